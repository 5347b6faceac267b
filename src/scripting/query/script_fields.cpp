/*
 * Guards field access by the life of the dataset, and copies the field definitions at
 * construction.
 */
#include "scripting/query/script_fields.h"

TField& TKavField::Field() const {
  if (!dataset_) throw EDatabaseError("The field's dataset no longer exists");
  return *field_;
}

TKavFieldDefs::TKavFieldDefs(const TDataSet& dataset) {
  for (const TField* field : dataset.Fields()) defs_.push_back(field->Definition());
}
