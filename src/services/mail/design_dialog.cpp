#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "services/mail/mail_designs.h"

namespace {

// Of the print design module.
namespace msg {
constexpr int kDescription = 33;
constexpr int kDesigns = 160;
constexpr int kName = 164;
constexpr int kNoSuchDesign = 209;
constexpr int kCaption = 9001;
constexpr int kType = 9002;
}  // namespace msg

constexpr int kNoDesign = -1;

QString Phrase(int number) { return GetModulMessageText(number, ModulNo(nmDizayn)); }

struct Design {
  int number = kNoDesign;
  QString description;
};

QString DesignsOfType(int type) {
  return FormatSQL("DIZAYNTIPI = #0 AND (#1#2)", type, Session().WhereXValue(),
                   Session().KavrelPrg == npDazid ? " OR SUBE_KODU=-1" : "");
}

LookupRequest DesignLookup(int type) {
  return {"EPOSTADIZAYNSABIT",
          {{"DZNADI", Phrase(msg::kName)}, {"DZNACIK", Phrase(msg::kDescription)}},
          Phrase(msg::kDesigns),
          DesignsOfType(type)};
}

Design FindDesign(int type, const QString& name) {
  const TXQuery row("SELECT DIZAYNNO, DZNACIK FROM EPOSTADIZAYNSABIT WHERE #0 AND DZNADI = $1",
                    DesignsOfType(type), name);
  return row.Found() ? Design{row["DIZAYNNO"].AsInteger(), row["DZNACIK"].AsString()} : Design();
}

class TfrmEPostaForm : public TBasisKavForm {
 public:
  TfrmEPostaForm(int type, const QString& name)
      : TBasisKavForm({.caption = Phrase(msg::kCaption)}), type_(type), first_name_(name) {}

  int DizaynNo() const { return design_.number; }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Fields({
            {Label(Phrase(msg::kType)), Integer("edTip").Value(type_).ReadOnly()},
            {Label(Phrase(msg::kName)), Edit("neIsim")
                                            .Value(first_name_)
                                            .Width(30)
                                            .Lookup(DesignLookup(type_), "rbDizayn")
                                            .As(name_)
                                            .OnExit([this] { LeaveName(); })},
            {Label(Phrase(msg::kDescription)), Description("neAciklama").Width(30).As(description_)},
        }),
        Buttons{OkButton("btnTamam").OnClick([this] { Accept(); }), CancelButton("btnIptal")},
    });
  }

  bool ReadDesign() {
    design_ = FindDesign(type_, name_->Text());
    description_->SetText(design_.description);
    return design_.number != kNoDesign;
  }

  void LeaveName() {
    if (!name_->Text().isEmpty() && !ReadDesign()) SetFocus(name_);
  }

  void Accept() {
    if (ReadDesign()) return;
    SetFocus(name_);
    Abort();
  }

  int type_;
  QString first_name_;
  Design design_;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* description_ = nullptr;
};

}  // namespace

int EPostaDizaynSec(int design_type, const std::optional<MailDesignEntry>& entry) {
  if (!entry || entry->SORULSUN == "E") {
    TfrmEPostaForm dialog(design_type, entry ? entry->DZNKOD : QString());
    return dialog.ShowModal() == mrOk ? dialog.DizaynNo() : kNoDesign;
  }
  const int number = FindDesign(design_type, entry->DZNKOD).number;
  if (number == kNoDesign) ShowInfo(Phrase(msg::kNoSuchDesign) + kLineBreak + entry->DZNKOD);
  return number;
}
