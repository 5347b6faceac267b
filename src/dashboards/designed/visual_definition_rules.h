#pragma once

#include <QString>
#include <QStringList>

#include "dashboards/designed/definitions.h"

// The captions that change with what is attached to a form: a data visual or a report draft.
struct AttachmentCaptions {
  int kind;    // the kind column and the items of the kind choice
  int code;    // the code's label, and the lookup's first column
  int name;    // the lookup's second column
  int lookup;  // the lookup's caption
  int field;   // the label of a restriction's field
};
AttachmentCaptions CaptionsFor(TFormVeriGorselTip kind);
// The caption of a kind in the grid.
QString KindCaption(int datatip);

// Where a form's visuals may be designed: module 22, program 91.
inline constexpr int kDesignerModule = 22;
inline constexpr int kDesignerProgram = 91;

// The fields of a report draft's view or table, or the input parameters of its procedure; none on any error.
QStringList ReportDraftFields(int draft_id);

// Whether the visual's data set may be attached under the business unit and the branch: one of -1 is common.
bool DataSetBelongsTo(int visual_id, int business_unit, int branch);

// The restrictions of an attachment as the lines of a filter, with the texts that the form's controls had.
QStringList FilterLines(int attachment_id, const QStringList& control_names,
                        const QStringList& control_texts);
