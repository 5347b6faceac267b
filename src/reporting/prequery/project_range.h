#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

class TCustomEdit;
class TKavCheckBox;

// Restricts a report to a range of project codes, and may group it by project. It is hidden in a company
// without projects.
class TProjeRehber : public TPanel, public MessageTarget {
 public:
  TProjeRehber();

  // Shows or hides the box for grouping, and clears it.
  void SetKirilimEnable(bool enable);
  bool GetKirilimYap() const;

  QString GetAltkisit() const;
  QString GetUstKisit() const;
  bool GetKisitVar() const { return !GetSqlKisit().isEmpty(); }
  // The condition on PROJE_KODU; empty without a range.
  QString GetSqlKisit() const { return SqlTableNameKisit({}); }
  QString SqlTableNameKisit(const QString& table) const;

  // What a draft keeps.
  QString DurumVer() const;
  void DurumYukle(const QString& state);
  void WndProc(TMessage& message) override;

 private:
  // False keeps the focus in the edit.
  bool CheckProject(TCustomEdit& edit);

  TCustomEdit* lower_ = nullptr;
  TCustomEdit* upper_ = nullptr;
  TKavCheckBox* grouped_ = nullptr;
};

// The frame with its label, as one of a page's Fields.
FieldEntry ProjectRange(TProjeRehber*& frame);
