#pragma once

#include "database/dataset/xquery.h"
#include "forms/kav_form.h"

class TCustomEdit;

// Asks for the name of a group code that was typed but does not exist yet, and adds it to its code table when
// the user leaves the name. ShowModal then answers mrOk.
class TGrInput_Form : public TKavForm {
 public:
  // The table has the columns GRUP_KOD, GRUP_ISIM and ISLETME_KODU, and may have SUBE_KODU.
  TGrInput_Form(const QString& caption, const QString& code_title, const QString& name_title,
                const QString& table, const QString& code);

 private:
  void BuildScreen() override;
  void DoShow() override;
  void StampOwner();
  void SaveAndClose();

  QString code_title_;
  QString name_title_;
  QString code_;
  TXQuery groups_{this};
  TCustomEdit* name_ = nullptr;
};
