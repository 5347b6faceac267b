#include "stock/variants/bound_code_frame.h"

#include <QScopeGuard>
#include <map>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/ui/guard.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kProductionModule = 16;
constexpr int kAssortmentCaption = 3150;
constexpr int kAssortmentNameCaption = 4475;
constexpr int kAssortmentLookupCaption = 5951;
constexpr int kAssortmentCodeTitle = 5950;
constexpr int kAssortmentNameTitle = 5952;
constexpr int kCombinationCaption = 90954;
constexpr int kCodeModeCaption = 1991;
constexpr int kAssortmentModeHint = 90955;
constexpr int kCodeNeeded = -97962;
constexpr int kCodeUnknown = -97364;

// The table of stock movements as a document's lines read it, which has no assortment column.
constexpr char kLinesView[] = "STHAR_EKR";

}  // namespace

TDBEsnekYap::TDBEsnekYap(TXQuery& rows, const QString& field, const QString& quantity_field,
                         const VariantFrameHooks& hooks)
    : rows_(rows),
      field_(field),
      quantity_field_(quantity_field),
      assortments_(GetPrgParamBool("FATURA", "ASORTISAHA")) {
  const Node combination =
      ToolButton("sbCombination", kCombinationCaption, kbtnAddList).IconOnly().OnClick([this] {
        CombinationClicked({});
      });
  Fill(
      *this,
      Row{
          Column{
              ToolButton("sbYapKodSec", kCodeModeCaption, kbtnEdit).IconOnly().As(code_mode_).OnClick([this] {
                ChooseMode(false);
              }),
              ToolButton("sbAsortiSec", kAssortmentModeHint, kbtnAddList)
                  .IconOnly()
                  .As(assortment_mode_)
                  .OnClick([this] { ChooseMode(true); }),
          }
              .Name("pnlSecim")
              .As(modes_),
          Use(new TPanel).Name("pnlYapKodMain").As(code_panel_),
          Use(new TPanel).Name("pnlAsortiMain").As(assortment_panel_),
      },
      &rows_.Source());
  Fill(*code_panel_, CodeControls("dbeYapKod", combination, field), &rows_.Source());
  Fill(*assortment_panel_, AssortmentControls());
  assortment_panel_->OnEnter = [this] {
    if (assortment_->IsEmpty())
      assortment_->SetText(QueryString(
          "SELECT ASORTIKOD FROM STOKASORTITRA WHERE STOK_KODU=$0 AND VARSAYILAN=$1", StokKodu(), "1"));
  };
  if (GV().EsnekYapVarMi) Attach(hooks);
  ShowMode(false);
}

Node TDBEsnekYap::AssortmentControls() {
  const auto lookup = [this] {
    return LookupRequest{"STOKASORTITRAEKR",
                         {{"DISTINCT ASORTIKOD", {kCommonModule, kAssortmentCodeTitle}},
                          {"ASORTIACIK", {kCommonModule, kAssortmentNameTitle}}},
                         {kCommonModule, kAssortmentLookupCaption},
                         FormatSQL(" STOK_KODU=$0", StokKodu())};
  };
  return Fields({
      {Label(Msg(kProductionModule, kAssortmentCaption)),
       Edit("neAsortiKod")
           .As(assortment_)
           .Width(15)
           .Lookup(lookup, "rbAsorti")
           .OnExit([this] { AssortmentLeft(); })
           .Beside(ToolButton("sbAsortiComb", kCombinationCaption, kbtnAddList).IconOnly().OnClick([this] {
             CombinationClicked(assortment_->Text().trimmed());
           }))},
      {Label(Msg(kProductionModule, kAssortmentNameCaption)),
       Description("neAsortiAck").As(assortment_name_)},
  });
}

void TDBEsnekYap::Attach(const VariantFrameHooks& hooks) {
  if (hooks.AttachOnBeforePost)
    rows_.BeforePost = [this, previous = rows_.BeforePost] {
      CheckBeforePost();
      if (previous) previous();
    };
  const auto clear_after = [this](TDataSet::Event previous) {
    return [this, previous] {
      if (previous) previous();
      if (!in_post_ && core_.KombKalemSayisi() > 0) core_.ClearLastCombList();
    };
  };
  if (hooks.AttachOnAfterPost) rows_.AfterPost = clear_after(rows_.AfterPost);
  if (hooks.AttachOnAfterInsert) rows_.AfterInsert = clear_after(rows_.AfterInsert);
  if (hooks.AttachOnDataChange)
    rows_.Source().OnDataChange = [this, previous = rows_.Source().OnDataChange](TField* field) {
      DataChanged(field);
      if (previous) previous(field);
    };
}

bool TDBEsnekYap::StokKoduYapMi() const { return rows_.Active() && VariantCodeFrame::StokKoduYapMi(); }

void TDBEsnekYap::SetIsAsorti(bool offered) {
  assortments_ = offered;
  ShowMode(false);
}

void TDBEsnekYap::Refresh() { DataChanged(nullptr); }

void TDBEsnekYap::DataChanged(const TField* field) {
  if (!field) {
    description_->Clear();
    assortment_->Clear();
    assortment_name_->Clear();
    if (!code_->IsEmpty() && CheckYapKod()) ShowDescription();
  }
  SetYapKodEnabled(StokKoduYapMi());
}

void TDBEsnekYap::ShowMode(bool assortment) {
  modes_->setVisible(assortments_);
  code_panel_->setVisible(!assortment);
  assortment_panel_->setVisible(assortment);
}

void TDBEsnekYap::ChooseMode(bool assortment) {
  sbYapKodSecClicked = true;
  ShowMode(assortment);
  if (assortment)
    code_->Clear();
  else
    assortment_->Clear();
  SetFocus(assortment ? assortment_ : code_);
}

void TDBEsnekYap::AssortmentLeft() {
  const TXQuery found("SELECT ASORTIACIK FROM ASORTIMAS WHERE ASORTIKOD=$0", assortment_->Text().trimmed());
  if (!found.Found()) Abort();
  assortment_name_->SetText(found.Field(0).AsString());
  CombinationClicked(assortment_->Text().trimmed());
}

void TDBEsnekYap::CombinationClicked(const QString& assortment) {
  const bool one_shot = std::exchange(ShowOnEditMode, false);
  if (quantity_field_.isEmpty()) Abort();
  if (OnBeforeCombination) OnBeforeCombination();
  ShowOnUpdateMode = rows_.State() == dsEdit;
  if (rows_.State() != dsInsert && !one_shot) Abort();
  OpenCombination(!assortment.isEmpty() || (assortments_ && assortment_panel_->isVisible()), assortment);
}

void TDBEsnekYap::OpenCombination(bool is_assortment, const QString& assortment) {
  const bool done = core_.ShowCombination(StokKodu(), DepoKodu, is_assortment, assortment);
  if (OnAfterCombination) OnAfterCombination(done);
}

int TDBEsnekYap::WizardWarehouse() const { return DepoKodu.trimmed().toInt(); }

void TDBEsnekYap::RunWizard() {
  DepoKodu.clear();
  if (OnBeforeWizard) OnBeforeWizard();
  if (DepoKodu.isEmpty() && rows_.FindField("DEPO_KODU")) DepoKodu = rows_["DEPO_KODU"].AsString();
  const std::optional<QString> chosen = core_.ShowWizard(StokKodu(), WizardWarehouse());
  code_->SetText(chosen.value_or(QString()));
  ShowDescription();
  if (OnAfterWizard) OnAfterWizard(chosen.has_value());
}

void TDBEsnekYap::CheckBeforePost() {
  // The lines stored stand for the row typed, which waits as a new row, with its header values, for the next.
  if (rows_.State() == dsInsert && !in_post_ && core_.KombKalemSayisi() > 0 && PostCombinationLines())
    Abort();
  const bool checks = isEnabled() && controlYapKod && code_panel_->isVisibleTo(this);
  // The save is refused in words: the clerk who pressed F5 would otherwise see only the focus move.
  if (checks && !CheckYapKod()) {
    SetFocus(code_);
    ShowError(code_->IsEmpty() ? kCodeNeeded : kCodeUnknown);
    Abort();
  }
  if (code_panel_->isVisibleTo(this) && !CheckFamilyKod()) {
    SetFocus(code_);
    Abort();
  }
}

bool TDBEsnekYap::PostCombinationLines() {
  in_post_ = true;
  const auto done = qScopeGuard([this] { in_post_ = false; });
  std::map<QString, QVariant> record;
  for (TField* field : rows_.Fields()) {
    if (field->FieldName() == "ONAYTIPI" && field->AsString().isEmpty()) *field = QString("A");
    if (!TXQuery::CalculatedField(*field)) record[field->FieldName()] = field->Value();
  }
  // A line is stored once: those stored are dropped, even when a later one is refused, which stays with the
  // lines after it for the next save. A line of no quantity makes no row.
  int done_lines = 0;
  bool posted = false;
  const auto drop_stored = qScopeGuard([&] { core_.DropKombKalemler(done_lines); });
  for (; done_lines < core_.KombKalemSayisi(); ++done_lines) {
    const TKombinasyonKalemRec& line = core_.GetKombKalemler(done_lines);
    if (!quantity_field_.isEmpty() && line.Miktar == 0) continue;
    if (rows_.State() != dsInsert) rows_.Insert();
    for (const auto& [name, value] : record)
      if (rows_[name].Value() != value) rows_[name].SetValue(value);
    if (!line.Yapilandirmalar.empty()) rows_[field_].SetValue(line.Yapilandirmalar.front().YapKod);
    if (!quantity_field_.isEmpty()) rows_[quantity_field_].SetValue(line.Miktar);
    if (rows_.TableName != kLinesView && assortments_ && !line.AsortiKod.isEmpty())
      rows_[AsortiSahaAdi()].SetValue(line.AsortiKod);
    rows_.Post();
    posted = true;
  }
  if (rows_.State() != dsInsert) rows_.Insert();
  for (const auto& [name, value] : record)
    if (rows_[name].Value() != value) rows_[name].SetValue(value);
  return posted;
}
