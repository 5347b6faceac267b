#include "stock/movements/movement_form.h"

#include <QApplication>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "core/modules/server_queries.h"
#include "database/cache/parameter_cache.h"
#include "forms/links/link_label.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "stock/movements/cell_placement.h"
#include "stock/movements/currency_dialog.h"
#include "stock/movements/movement_list.h"
#include "stock/movements/movement_menu.h"
#include "stock/movements/movement_messages.h"
#include "stock/movements/movement_queries.h"
#include "stock/movements/movement_rules.h"
#include "stock/movements/movement_sources.h"
#include "stock/serials/serial_line.h"
#include "stock/variants/bound_code_frame.h"
#include "stock/warehouses/warehouse_lookup.h"

namespace {

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, 498};
const LookupRequest kRepresentativeLookup{
    "CARIPLASIYER", {{"PLASIYER_KODU", 610}, {"PLASIYER_ACIKLAMA", 1050}}, 489};
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", msg::kProject}, {"PROJE_ACIKLAMA", 1155}}, 1156, "(TUR = 'M')"};

std::vector<Choice> KindChoices() {
  std::vector<Choice> choices;
  for (char kind = 'A'; const int message = MovementKindMessage(QLatin1Char(kind)); ++kind)
    choices.emplace_back(message, kind);
  return choices;
}

// What was typed may be a barcode, an account's own code or a variant's.
std::optional<ResolvedStock> ResolveStock(const QString& typed) {
  return StokKoduCoz(typed, {.barcode_table = IsBarcodeFromFile(true), .serials = IsBarcodeFromSerial(true)});
}

}  // namespace

void TStokHarForm::BuildScreen() {
  SetUpDataSet();
  SetContent(Column{
      StockHeader(),
      Separator(),
      RowFields(),
      VariantFields(),
      RowSaver(),
      MovementList(rows_, [this] { return SubelerDahilMi(); })
          .Name("sthar_grid")
          .As(list_)
          .With([this](TKavrelGrid2& list) { list.AfterNavigate = [this] { SetFocus(date_); }; }),
      Totals(),
  });
  TPopupMenu& menu = MakeMovementMenu(*this, [this] { return MovementSelection{card_, MenuRow()}; });
  list_->SetPopupMenu(menu);
  UseRecords(rows_);
  variant_->SetStokKoduCtrl(code_);
  variant_->OnBeforeCombination = [this] { BeforeCombination(); };
  variant_->OnAfterCombination = [this](bool) { AfterCombination(); };
  variant_->OnAfterWizard = [this](bool) { UseRecordsOfTheRow(); };
  EnableRowControls();
}

Node TStokHarForm::StockHeader() {
  const auto load = [this] { StockCodeLeft(); };
  return Row{
      Fields({{Label(msg::kStockCode).Link(ActStsabit, "STOK_KODU"),
               Edit("STOK_KODU")
                   .As(code_)
                   .MaxLength(35)
                   .Upper(!IsOracle())
                   .Lookup(
                       kStockLookup, [load](const LookupChoice&) { load(); }, "RehberBtn")
                   .OnExit(load)
                   .Beside(Description("STOK_ADI").As(name_).Width(45))}})
          .Stretch(),
      ToolBar{
          ToolButton("tbOnceki", -97988, kbtnPrior).OnClick([this] { KomsuStokAc(false); }),
          ToolButton("tbSonraki", 1939, kbtnNext).OnClick([this] { KomsuStokAc(true); }),
          ToolButton("tbSubeDahil", GV().HoldingMi() ? 1941 : 1940, kbtnBranch)
              .As(all_branches_)
              .Toggle()
              .Visible(GV().MerkezMi || GV().HoldingMi())
              .OnClick([this] { ShowStock(card_); }),
      },
  };
}

Node TStokHarForm::RowFields() {
  const auto document = [this] { return CurrentRow() ? SourceDocumentLink(*CurrentRow()) : TKavFormLink(); };
  const auto check_warehouse = [this] {
    KeepFocusUnless(warehouse_->AsInteger() == 0 || WarehouseExists(warehouse_->AsInteger()),
                    msg::kNoSuchWarehouse);
  };
  const auto check_representative = [this] {
    KeepFocusUnless(representative_->IsEmpty() || RepresentativeExists(representative_->Text()),
                    msg::kNoSuchRepresentative, representative_->Text());
  };
  const auto check_project = [this] {
    KeepFocusUnless(project_->IsEmpty() || ProjectExists(project_->Text()), msg::kNoSuchProject,
                    project_->Text());
  };

  // In the order that the clerk fills a row in: the kind, the direction, the warehouse and the quantity
  // before the price.
  return Fields(rows_,
                {
                    {Label(msg::kDate), Date("STHAR_TARIH").Name("TARIH").As(date_)},
                    {Label(msg::kVoucher).Link(document), Edit("FISNO").Width(15)},
                    {Label(msg::kKind), Combo("STHAR_HTUR", KindChoices()).OnExit([this] { KindLeft(); })},
                    {Radio("STHAR_GCKOD", {{598, kReceipt}, {1002, kIssue}})},

                    {Label(msg::kWarehouse).Link(ActDepoKodu, "DEPO_KODU"),
                     Integer("DEPO_KODU")
                         .Width(6)
                         .As(warehouse_)
                         .Lookup(BranchWarehouseLookup, "DepoRehberBtn")
                         .OnExit(check_warehouse)},
                    {Label(msg::kQuantity),
                     Number("sthar_gcmik", kdstMiktar).As(quantity_).OnExit([this] { QuantityLeft(); })},
                    {Label(msg::kPrice), Number("STHAR_NF", kdstFiyat)},
                    {Label(msg::kDescription), Edit("STHAR_ACIKLAMA").Width(24)},

                    {Label(msg::kRepresentative).Link(ActPlasiyer, "PLASIYER_KODU"),
                     Edit("PLASIYER_KODU")
                         .Width(8)
                         .As(representative_)
                         .Lookup(kRepresentativeLookup, "PlaRehberBtn")
                         .OnExit(check_representative)},
                    {Label(msg::kProject).Link(ActProje, "proje_kodu"),
                     Edit("proje_kodu")
                         .Width(15)
                         .As(project_)
                         .Lookup(kProjectLookup, "ProjeRehberBtn")
                         .OnExit(check_project)},
                    {Label(msg::kCostPrice), Number("STHAR_IAF", kdstFiyat).Enabled(false)},
                })
      .Columns(4);
}

// On a line of its own: in a column of the fields its width would push the screen past a laptop's.
Node TStokHarForm::VariantFields() {
  return Fields(rows_, {{VariantLabel(), Use(new TDBEsnekYap(rows_, "YAPKOD", "STHAR_GCMIK"))
                                             .Name("StharEsnekYap")
                                             .As(variant_)
                                             .OnExit([this] { VariantLeft(); })}});
}

// The stop after the row's fields, which saves the row. It stands in the form's column beside the fields, not
// in a column of its own with them: it takes the same place, and the window paints one container fewer.
Node TStokHarForm::RowSaver() {
  // A new row left as it came is not saved: Tab goes on past it to the list.
  return ShadowEdit("golge_text").OnEnter([this] {
    if (rows_.Active() && rows_.State() == dsInsert && !HasTypedChanges()) {
      SetFocus(list_);
      return;
    }
    if (rows_.Active()) rows_.Post();
    SetFocus(date_);
  });
}

Node TStokHarForm::Totals() {
  const auto quantity = [](const char* field) {
    return Number(field, kdstMiktar).Decimals(QuantityDecimals()).Width(14).ReadOnly();
  };
  const auto amount = [](const char* field) { return Number(field, kdstTutar).Width(14).ReadOnly(); };
  return Fields(totals_,
                {
                    {Label(557), quantity("TOP_GIRIS_MIK")},
                    {Label(558), quantity("TOP_CIKIS_MIK")},
                    {Label(559).Bold(), quantity("STOKBAK").Name("COLUMN5")},
                    {Label(818), amount("TOP_GIRIS_TUT")},
                    {Label(561), amount("TOP_CIKIS_TUT")},
                })
      .Columns(3);
}

void TStokHarForm::SetUpDataSet() {
  rows_.SetTable(MovementListView(), {"STOK_KODU", "STHAR_TARIH", "INCKEYNO"});
  rows_.OprTableName = "STHAR";
  rows_.PacketSize = 1;  // the list does the moving
  rows_.LockDateFields = "STHAR_TARIH";
  rows_.GetLastRecordId = true;
  rows_.SequenceName = "STHAR_SEQ";

  rows_.AfterInsert = [this] { StartRow(); };
  rows_.AfterCancel = [this] {
    if (rows_.State() == dsInsert) StartRow();
  };
  rows_.BeforePost = [this] { PrepareToPost(); };
  rows_.AroundPost = [this](const auto& write) { SaveRow(write); };
  rows_.AfterPost = [this] { Posted(); };
  rows_.BeforeDelete = [this] { CheckBeforeDelete(deleted_ = *CurrentRow()); };
  rows_.AroundDelete = [this](const auto& write) { DeleteMovement(deleted_.IncKeyNo, write); };
  rows_.AfterDelete = [this] { Deleted(); };
  // A new row's controls follow it once it has its defaults (StartRow).
  rows_.Source().OnDataChange = [this](const TField* field) {
    if (!field && rows_.State() != dsInsert) EnableRowControls();
  };
}

bool TStokHarForm::SubelerDahilMi() const { return all_branches_->isChecked(); }

// An empty or unknown code keeps the focus and says why; a locked card of an older version has said so.
void TStokHarForm::StockCodeLeft() {
  const QString typed = code_->Text().trimmed();
  if (typed.isEmpty()) RaiseWarning(msg::kStockNeeded);
  if (card_ && typed == card_->code) return;
  // Another stock would throw the row typed for this one away: kept, the code goes back to this stock.
  if (card_ && KeepsTypedRecord(*code_, card_->code)) return;
  if (StokYukle(typed)) return;
  if (!card_found_) RaiseWarning(msg::kNoSuchStock, typed);
  Abort();
}

bool TStokHarForm::StokYukle(const QString& typed) {
  std::optional<StockCard> card = FindStockCard(typed, card_reader_);
  const std::optional<ResolvedStock> resolved = card ? std::nullopt : ResolveStock(typed);
  if (resolved) card = FindStockCard(resolved->stock_code, card_reader_);
  card_found_ = card.has_value();

  const bool locked = card && card->locked;
  // Older versions do not even show a locked stock.
  ShowStock(locked && !IsVersionAtLeast(9, 0, 18) ? std::nullopt : card);
  if (card_ && resolved && GV().EsnekYapVarMi) rows_["YAPKOD"] = resolved->configuration;
  if (locked) ShowError(msg::kStockLocked);
  return card_.has_value();
}

void TStokHarForm::ShowStock(const std::optional<StockCard>& card) {
  card_ = card;
  rows_.Close();
  totals_.Close();
  list_->SetActive(false);
  name_->SetText(card_ ? card_->name : QString());
  if (!card_) return EnableRowControls();

  code_->SetText(card_->code);
  // The code picks the stock; it is no change of a row, for which closing would ask.
  code_->setModified(false);
  if (!GetPrgParamBool("STOK", "GRIDFILTRE")) list_->ClearFilter();
  totals_.RecSQL(MovementTotalsSql(SubelerDahilMi()), {card_->code});
  rows_.RecSQL(MovementListSql(SubelerDahilMi()), {card_->code});
}

void TStokHarForm::KomsuStokAc(bool next) {
  if (!card_ || !MayLoadInPlaceOfTypedChanges(*code_)) return;
  if (const QString code = NeighbourStock(card_->code, next); !code.isEmpty()) StokYukle(code);
  SetFocus(code_);
}

void TStokHarForm::ReadCard() {
  if (const auto card = FindStockCard(card_->code, card_reader_)) card_ = card;
}

// The totals are read again in place: their edits are shown the new row once, not the closed dataset and the
// opening on the way, after which each showed its number again.
void TStokHarForm::ReadTotals() {
  const ControlsDisabled still(totals_);
  totals_.RecParam({card_->code});
}

void TStokHarForm::ReadCardAndTotals() {
  ReadCard();
  ReadTotals();
}

QWidget& TStokHarForm::Control(const char* name) {
  QPointer<QWidget>& control = controls_[name];
  if (!control) control = ::FindComponent<QWidget>(*this, name);
  return *control;
}

std::optional<TStharData> TStokHarForm::CurrentRow() const {
  if (!rows_.Active()) return {};
  return TStharData::Of(rows_);
}

// Moving through the list leaves the form on its own row (a new one, as a rule), so the menu opened over
// the list reads the row that it stands on.
std::optional<TStharData> TStokHarForm::MenuRow() const {
  const QWidget* focus = QApplication::focusWidget();
  const int record = list_->FocusedRecord();
  if (rows_.Active() && record >= 0 && focus && (focus == list_ || list_->isAncestorOf(focus))) {
    const int key = list_->Value(record, "INCKEYNO").toInt();
    if (key > 0 && rows_["INCKEYNO"].AsInteger() != key) {
      const TXQuery row("SELECT * FROM " + MovementListView() + " WHERE INCKEYNO = #0", key);
      if (row.Found()) return TStharData::Of(row);
    }
  }
  return CurrentRow();
}

void TStokHarForm::StartRow() {
  rows_["STHAR_TARIH"].SetAsDateTime(Today());
  rows_["STHAR_HTUR"] = QString(MovementKind::kOpening);
  rows_["STHAR_GCKOD"] = QString(kReceipt);
  // A configurable stock's project comes with its variant.
  if (Session().Proje_Uygulamasi && !(GV().EsnekYapVarMi && card_->configurable))
    rows_["PROJE_KODU"] = GetRefProje(card_->code).value_or(RefProje()).proje_kodu;
  EnableRowControls();
  // After a save the date has the focus already, and shows the new row's once the controls are released.
  if (!row_held_ || ActiveControlOf(this) != date_) SetFocus(date_);
  ReleaseRowControls();
}

void TStokHarForm::EnableRowControls() {
  const std::optional<TStharData> row = CurrentRow();
  const bool locked = card_ && card_->locked;
  const bool editable = !row || (rows_.State() == dsInsert ? !locked : IsEditableMovement(*row, *card_));
  const bool has_quantity = !row || row->HTur != MovementKind::kCost;

  const std::pair<const char*, bool> controls[] = {
      {"TARIH", true},
      {"FISNO", true},
      {"STHAR_HTUR", true},
      {"STHAR_NF", true},
      {"STHAR_GCKOD", has_quantity},
      {"DEPO_KODU", GV().Local_Depo},
      {"sthar_gcmik", has_quantity},
      {"STHAR_ACIKLAMA", true},
      {"PLASIYER_KODU", GV().Plasiyer_Var},
      {"proje_kodu", Session().Proje_Uygulamasi},
      {"StharEsnekYap", card_ && card_->configurable},
      {"golge_text", true},
  };
  for (const auto& [name, applies] : controls) {
    QWidget& control = Control(name);
    control.setEnabled(SetKavrelVCLEnabled(control, editable && applies));
  }
  SeriListesiTemizle(serials_);
  // The quantity of a row that has serials is theirs.
  if (GV().Seri_Takibi && row && row->IncKeyNo != 0 && rows_.State() != dsInsert) {
    SerialList stored;
    SeriListesiYukle(stored, row->IncKeyNo);
    if (!stored.empty()) quantity_->setEnabled(false);
  }
  // The way to a read-only row's document stays open.
  Control("FISNO_L").setEnabled(true);
  UseRecords(rows_, locked ? RecordMode::kViewOnly : editable ? RecordMode::kFull : RecordMode::kNoDelete);
}

void TStokHarForm::KindLeft() {
  if (!rows_.Active()) return;
  KeepFocusUnless(IsEnterableKind(CurrentRow()->HTur), msg::kKindNotEnterable);
  EnableRowControls();
  if (GV().Doviz_Takibi) AskForCurrency();
  if (CurrentRow()->HTur == MovementKind::kCost && !SetFocus(warehouse_))
    SetFocus(::FindComponent<QWidget>(*this, "STHAR_ACIKLAMA"));
}

void TStokHarForm::AskForCurrency() {
  const TStharData row = *CurrentRow();
  CurrencyPrice was{.currency = rows_["STHAR_DOVTIP"].AsInteger(),
                    .price = rows_["STHAR_DOVFIAT"].AsFloat(),
                    .direction = row.GCKod};
  was.rate = HasRateOne(was.currency) ? 1 : was.price > 0 ? row.Fiyat / was.price : 0;

  const CurrencyPrice chosen = DovizOkuGoster(was, row.Tarih);
  if (chosen == was) return;
  rows_["STHAR_DOVTIP"] = chosen.currency;
  rows_["STHAR_DOVFIAT"] = chosen.price;
  rows_["STHAR_GCKOD"] = QString(chosen.direction);
  if (chosen.price != 0 && chosen.rate > 0) rows_["STHAR_NF"] = chosen.price * chosen.rate;
  if (chosen.price > 0 && chosen.currency > 0 && chosen.rate > 0) SetFocus(quantity_);
}

void TStokHarForm::QuantityLeft() {
  if (!rows_.Active() || quantity_->AsFloat() <= 0 || !NeedsSerials(*CurrentRow(), *card_)) return;
  const TStharData row = *CurrentRow();
  serials_direction_ = row.GCKod;
  if (row.IncKeyNo != 0) SeriListesiYukle(serials_, row.IncKeyNo);
  double quantity = row.Miktar;
  SeriGirisFormuAcKisa(card_->code, row.YapKod, quantity, row.GCKod, row.Tarih, row.IncKeyNo, row.DepoKodu,
                       serials_);
  rows_["STHAR_GCMIK"] = quantity;
  UseRecords(rows_);
}

// The combination's lines go into the row's warehouse. Where each of them would need its serials, the row is
// entered line by line.
void TStokHarForm::BeforeCombination() {
  const TStharData row = *CurrentRow();
  variant_->DepoKodu = QString::number(row.DepoKodu);
  if (quantity_->isEnabled() && NeedsSerials(row, *card_)) RaiseWarning(msg::kCombinationNeedsSerials);
}

// The quantities are the combination's lines', when it has any.
void TStokHarForm::AfterCombination() {
  const bool typed = variant_->EsnekCoreObj().KombKalemSayisi() == 0 && date_->isEnabled() &&
                     CurrentRow()->HTur != MovementKind::kCost;
  quantity_->setEnabled(SetKavrelVCLEnabled(*quantity_, typed));
  UseRecordsOfTheRow();
}

void TStokHarForm::UseRecordsOfTheRow() {
  UseRecords(rows_, date_->isEnabled() ? RecordMode::kFull : RecordMode::kNoDelete);
}

// A configurable stock's project comes with its variant; without one of its own the row keeps the project
// that it has.
void TStokHarForm::VariantLeft() {
  if (!Session().Proje_Uygulamasi || !card_ || rows_.State() != dsInsert) return;
  if (const auto reference = GetRefProje(card_->code, variant_->YapKod());
      reference && !reference->proje_kodu.isEmpty())
    rows_["PROJE_KODU"] = reference->proje_kodu;
}

void TStokHarForm::PrepareToPost() {
  const TStharData row = *CurrentRow();
  if (const std::optional<IncompleteField> incomplete = IncompleteFieldOf(row)) {
    rows_[incomplete->field].FocusControl();
    RaiseWarning(incomplete->message);
  }
  // Typed but never left, the warehouse may be one that does not exist. The same read gives the rules that
  // the save's balance check asks for: that check read them without a lock too, so a read a moment before
  // its transaction knows as much.
  warehouse_rules_ = row.DepoKodu != 0 ? BranchWarehouseRules(row.DepoKodu, warehouse_reader_) : std::nullopt;
  if (row.DepoKodu != 0 && !warehouse_rules_) {
    rows_["DEPO_KODU"].FocusControl();
    RaiseWarning(msg::kNoSuchWarehouse);
  }
  // Serials entered for the other direction do not belong to the row.
  if (!serials_.empty() && serials_direction_ != row.GCKod) SeriListesiTemizle(serials_);
  // The card as it was last read; the save reads it again once the row is written.
  CheckBeforePost(row, *card_, HasSerials());
  if (rows_.State() == dsInsert) rows_["STOK_KODU"] = card_->code;
  CompleteMovement(rows_);
}

bool TStokHarForm::HasSerials() const { return !serials_.empty() || !quantity_->isEnabled(); }

// The card is read again with the row written, before the transaction ends: it is the card that the row went
// in with, and the one that the screen shows after the save. Locked or demanding serials by now, it takes
// the row back, and says why once the row is out again.
void TStokHarForm::SaveRow(const std::function<void()>& write) {
  const bool has_serials = HasSerials();
  // The write takes the row's values as they stand, so that the row read before it is the row written.
  const TStharData row = *CurrentRow();
  PostRefusal refusal = PostRefusal::kNone;
  try {
    SaveMovement(row, SubelerDahilMi(), std::exchange(warehouse_rules_, std::nullopt), [&] {
      write();
      SaveSerials();
      ReadCard();
      if ((refusal = RefusalOf(row, *card_, has_serials)) != PostRefusal::kNone) Abort();
    });
    written_ = row;
  } catch (const EAbort&) {
    if (refusal == PostRefusal::kNone) throw;
    EnableRowControls();
    Refuse(refusal);
  }
}

// In the transaction of the row, so that a serial that cannot be stored takes the row back with it. The
// serials that a changed row has already follow its date, warehouse and direction.
void TStokHarForm::SaveSerials() {
  if (!GV().Seri_Takibi) return;
  const int key =
      rows_.State() == dsInsert || CurrentRow()->IncKeyNo == 0 ? rows_.LastRecordId : CurrentRow()->IncKeyNo;
  SeriListesiKaydetKisa(serials_, key);
}

void TStokHarForm::Posted() {
  SeriListesiTemizle(serials_);
  // The dataset's row is still the one written: the write and the dataset's browse state change none of its
  // fields, and a new row keeps its key 0.
  TStharData row = written_ ? *std::exchange(written_, std::nullopt) : *CurrentRow();
  const int last_listed = list_->RecordAt(list_->ViewRowCount() - 1);
  const bool was_last = last_listed < 0 || list_->Value(last_listed, "INCKEYNO").toInt() == row.IncKeyNo;
  rows_.AfterUpdateOpr = was_last ? auInsert : auNext;

  const bool inserted = row.IncKeyNo == 0;
  if (inserted) row.IncKeyNo = rows_.LastRecordId;
  if (PlacesCellsAfterPost(row)) PostCall(this, [row] { PlaceInCells(row); });
  ReadTotals();
  SetFocus(date_);
  if (!rows_.isDataImporting && ((inserted && rows_.AfterInsertOpr == aiInsert) || (!inserted && was_last)))
    HoldRowControls();
}

// The dataset is opened again on a new row, which StartRow fills in: the controls see that row, not the
// closed dataset and the empty row on the way, so that those whose value comes back the same stay as they
// are.
void TStokHarForm::HoldRowControls() {
  if (std::exchange(row_held_, true)) return;
  rows_.DisableControls();
  // Should the opening fail, the controls follow the dataset again all the same.
  PostCall(this, [this] { ReleaseRowControls(); });
}

void TStokHarForm::ReleaseRowControls() {
  if (std::exchange(row_held_, false)) rows_.EnableControls();
}

void TStokHarForm::Deleted() {
  ReadCardAndTotals();
  // The row is gone whatever becomes of the mail.
  Guarded([this] { AnnounceDeletedMovement(deleted_, *card_, Caption()); });
}
