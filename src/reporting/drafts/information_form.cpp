#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/rights/program_registry.h"
#include "core/session/session.h"
#include "forms/base_form.h"
#include "platform/base/exception.h"
#include "reporting/drafts/authorised_box.h"
#include "reporting/drafts/draft_dialogs.h"
#include "reporting/drafts/draft_engine.h"

namespace {

constexpr int kSaved = -4067;

// Only the free reports of the report modules can stand in another module's menu.
bool CanBeModuleReport(const TRaporTaslakBilgi& draft) {
  if (draft.ModulNo == ModulNo(nmRapor)) return draft.ProgramNo == 108 || draft.ProgramNo == 125;
  return draft.ModulNo == ModulNo(nDemirRap) && draft.ProgramNo == 13;
}

std::vector<Choice> AuthorisationKinds() {
  std::vector<Choice> kinds;
  for (const auto kind : {tytBanaOzel, tytTumKullanicilar, tytGrupBazinda, tytKullaniciBazinda})
    kinds.emplace_back(YetkilendirmeTipiToStr(kind), int{kind});
  return kinds;
}

class TRaporTaslakBilgiGirisiForm : public TBasisKavForm {
 public:
  explicit TRaporTaslakBilgiGirisiForm(const TRaporTaslakBilgiGirisiParams& params)
      : TBasisKavForm({.text_modul = kCommonModule,
                       .caption = (GetMessageText(-9603) + ' ' + params.AdditionalFormCaption).trimmed()}),
        params_(params),
        draft_(params.TaslakBilgi),
        entries_(draft_.YetkiliKullanicilar) {
    CanDoSaveFormLayout = false;
  }

 private:
  void BuildScreen() override {
    const LookupRequest groups{"RAPORTASLAK", {{"DISTINCT S_YEDEK1", -2723}}, -2723, "S_YEDEK1 IS NOT NULL"};
    SetContent(Column{
        Fields({
            {Label(-9604), Edit("txtAciklama")
                               .As(description_)
                               .MaxLength(255)
                               .Width(45)
                               .Value(draft_.RapForDataAciklama)
                               .Enabled(params_.AciklamaIsEnable)},
            {Label(-2723), Edit("txtGrupAcik")
                               .As(group_)
                               .MaxLength(50)
                               .Width(25)
                               .Value(draft_.GrupAciklama)
                               .Lookup(groups, QString("RehberBtn1"))},
            {Label(-9605), Combo("cbYetkilendirme", AuthorisationKinds())
                               .As(kind_)
                               .Index(draft_.YetkilendirmeTipi)
                               .Enabled(params_.YetkilendirmeIsEnable)
                               .OnChange([this] { KindChanged(); })},
            {Label(""),
             Button("btnYetkiDuzenleme", -9606).As(edit_entries_).OnClick([this] { EditEntries(); })},
            {Check("chkVarsayilanTaslak", -9607)
                 .As(default_)
                 .Checked(draft_.VarsayilanTaslak)
                 .Enabled(params_.VarsaliyanTaslagimIsEnable)},
            {Check("chkSubeOrtak", -9608)
                 .As(common_)
                 .Checked(draft_.SubelerOrtak)
                 .Visible(Session().KavrelPrg == npDazid)},
            {Row{ModuleReportBox(), ModuleEdit()}},
        }),
        Buttons{Button("btnDinamikTarih", -9610).OnClick([this] { EditDinamikTarih(draft_); }), Spacer(),
                Button("btnOk", -9611, kbtnOk).Result(mrOk).OnClick([this] { Confirm(); }),
                CancelButton("btnIptal")},
    });
    KindChanged();
    EnableModuleEdit();
  }

  Node ModuleReportBox() {
    return Check("chkModulRaporuMu", -9609)
        .As(in_menu_)
        .Checked(draft_.ModulRaporunaEkle)
        .Enabled(params_.ModulInfoIsEnable && CanBeModuleReport(draft_))
        .OnClick([this] { EnableModuleEdit(); })
        .OnExit([this] {
          if (!in_menu_->Checked()) module_->Clear();
        });
  }

  Node ModuleEdit() {
    return Integer("txtModulNo")
        .As(module_)
        .Width(6)
        .Value(draft_.ModulRaporunaEkle ? QString::number(draft_.ModulRaporunaEklenecekModulNo) : "")
        .Button("rhbModulNo", [this] { ChooseModule(); })
        .OnExit([this] {
          if (!module_->IsEmpty() && TModulProgManager::Instance().ModulFindIt(module_->AsInteger()) < 0)
            Abort();
        });
  }

  TRaporTaslakYetkilendirmeTipi Kind() const {
    return static_cast<TRaporTaslakYetkilendirmeTipi>(kind_->ItemIndex());
  }
  // The entries of another kind are other numbers, unless they were chosen for it.
  QStringList EntriesOfKind() const {
    return entries_edited_ || Kind() == draft_.YetkilendirmeTipi ? entries_ : QStringList();
  }

  void KindChanged() {
    entries_edited_ = false;
    edit_entries_->setEnabled(params_.YetkilendirmeIsEnable &&
                              (Kind() == tytGrupBazinda || Kind() == tytKullaniciBazinda));
  }

  void EnableModuleEdit() { module_->setEnabled(in_menu_->Checked() && params_.ModulInfoIsEnable); }

  void ChooseModule() {
    const QString restriction = Session().KavrelPrg == npDazid ? " modul_no < 100 " : "";
    if (const auto choice = OpenModulLookup(-547, -537, -553, restriction)) module_->SetText(choice.Key());
  }

  void EditEntries() {
    if (const auto chosen = ChooseAuthorised(Kind(), EntriesOfKind(), common_->Checked())) {
      entries_ = *chosen;
      entries_edited_ = true;
    }
  }

  void Confirm() {
    const std::optional<int> module = TryStrToInt(module_->Text());
    if (in_menu_->Checked() && !module) {
      SetFocus(module_);
      Abort();
    }
    draft_.RapForDataAciklama = description_->Text();
    draft_.GrupAciklama = group_->Text();
    draft_.YetkiliKullanicilar = EntriesOfKind();
    draft_.YetkilendirmeTipi = Kind();
    draft_.VarsayilanTaslak = default_->Checked();
    draft_.SubelerOrtak = common_->Checked();
    draft_.ModulRaporunaEkle = in_menu_->Checked();
    draft_.ModulRaporunaEklenecekModulNo = in_menu_->Checked() ? *module : -1;
  }

  const TRaporTaslakBilgiGirisiParams& params_;
  TRaporTaslakBilgi& draft_;
  QStringList entries_;
  // Since the kind was last changed.
  bool entries_edited_ = false;

  TCustomEdit* description_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TCustomEdit* module_ = nullptr;
  TKavComboBox* kind_ = nullptr;
  QWidget* edit_entries_ = nullptr;
  TKavCheckBox* default_ = nullptr;
  TKavCheckBox* common_ = nullptr;
  TKavCheckBox* in_menu_ = nullptr;
};

}  // namespace

TRaporTaslakBilgiGirisiParams TRaporTaslakBilgiGirisiParams::For(TRaporTaslakBilgi& draft) {
  const bool managed = draft.CanBeManaged();
  return {.TaslakBilgi = draft,
          .AciklamaIsEnable = managed,
          .YetkilendirmeIsEnable = managed,
          .ModulInfoIsEnable = managed};
}

bool ShowRaporTaslakBilgiGirisi(const TRaporTaslakBilgiGirisiParams& params) {
  return TRaporTaslakBilgiGirisiForm(params).ShowModal() == mrOk;
}

bool EditRaporTaslagi(TRaporTaslakBilgi& draft) {
  TRaporTaslakBilgi edited = draft;
  if (!ShowRaporTaslakBilgiGirisi(TRaporTaslakBilgiGirisiParams::For(edited))) return false;
  if (const auto result = TRaporTaslakEngine().RaporTaslakBilgiKaydet(edited); !result) {
    ShowError(result.MessageString);
    return false;
  }
  draft = edited;
  ShowInfo(kSaved);
  return true;
}
