/*
 * Runs the screen on which a free transfer is entered, changed, cancelled or looked at. The number
 * decides the mode: leaving it either loads the stored transfer into stored_ and the controls, or
 * starts a new STOKVIRMAN record. That record is held by virmanQ, while the two stock sides are
 * unbound controls that Collect gathers with the rest into a TGirisCikisPrm. Save checks the
 * input, runs the voucher dialog inside a transaction, copies the voucher data to the row and
 * posts it. BeforePost turns back a post made while saving_ is false, so that the row does not go
 * in without its vouchers.
 */
#include "stock_transfers/free_transfer_form.h"

#include <QScopedValueRollback>

#include "controls/edits/buttons.h"
#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "stock/costing/last_cost.h"
#include "stock/costing/stock_cost.h"
#include "stock/variants/code_frame.h"
#include "stock_transfers/transfer_numbers_dialog.h"

namespace {

namespace msg {
// Numbers of the texts shown on this screen. Several serve twice, so changing one changes both
// places: kStockCode, for instance, labels the stock field and heads the first column of the stock
// lookup.
constexpr int kNumber = 3036;
constexpr int kQuantity = 599;
constexpr int kDate = 588;
constexpr int kJournal = -92502;
constexpr int kPriceFromCost = -92503;
constexpr int kIssueSide = -92504;
constexpr int kReceiptSide = -92505;
constexpr int kSave = -92506;
constexpr int kCancelTransfer = -92507;
constexpr int kDetails = -92508;
constexpr int kAccountType = -92511;
constexpr int kPrice = -92512;
constexpr int kReferenceLookup = -92513;
constexpr int kTransferLookup = -92514;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kWarehouse = 556;
constexpr int kWarehouseName = 646;
constexpr int kProject = 1154;
constexpr int kReference = 1200;
constexpr int kAskSave = -3425;
constexpr int kAskCancel = -1398;
constexpr int kCancelled = 3073;
constexpr int kCancelFailed = 3200;
constexpr int kNumberNeeded = -97360;
constexpr int kStockNeeded = -97361;
constexpr int kNoSuchStock = -95401;
constexpr int kWarehouseNeeded = -96171;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kQuantityAboveZero = -97362;
constexpr int kProjectNeeded = -97363;
constexpr int kNoSuchProject = -96175;
constexpr int kVariantInvalid = -97364;
}  // namespace msg

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, 498};
// ProjectLeft repeats this TUR = 'M' condition in its own query. Keep the two alike, or the lookup
// would offer projects that the field check then refuses.
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", msg::kProject}, {"PROJE_ACIKLAMA", 1155}}, 1156, "(TUR = 'M')"};
const LookupRequest kReferenceLookup{
    "MUHAREF", {{"GRUP_KOD", msg::kReference}, {"GRUP_ISIM", 990}}, msg::kReferenceLookup};
const LookupRequest kTransferLookup{"VIRMANREHBER",
                                    {{"VIRMANNO", msg::kNumber},
                                     {"TARIH", msg::kDate},
                                     {"CIKIS_STOK_KODU", 3037},
                                     {"CIKIS_STOK_ADI", 3038},
                                     {"GIRIS_STOK_KODU", 3039},
                                     {"GIRIS_STOK_ADI", 3040},
                                     {"MIKTAR", msg::kQuantity},
                                     {"AMBARGIRIS_FIS_NO", 3041},
                                     {"AMBARCIKIS_FIS_NO", 3042}},
                                    msg::kTransferLookup};

// A function and not a constant like the other lookups, because the filter contains the session's
// own condition, which is not known when static objects are built. WarehouseLeft tests a typed
// code with the same two conditions.
LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP",
                       {{"DEPO_KODU", msg::kWarehouse}, {"DEPO_ISMI", msg::kWarehouseName}},
                       492,
                       "(DEPO_KILITLE = 'H' ) AND " + Session().WhereXValue()};
}

// The order carries meaning: the position in this list, not the text number, goes to
// CIKIS_HESAPTIPI and GIRIS_HESAP_TIPI and to VirmanHesapKoduBul. Inserting a choice in the middle
// would shift the meaning of rows already stored; picking 774, for example, stores 2.
std::vector<Choice> AccountTypes() { return {770, 772, 774, 775, 776, 3046}; }

// A field check keeps the focus where it is and says why.
template <typename... Args>
[[noreturn]] void StayIn(TCustomEdit* edit, int message, const Args&... args) {
  // The focus has to be set first, since RaiseWarning leaves by an exception and nothing after it
  // runs.
  SetFocus(edit);
  RaiseWarning(message, args...);
}

// The price that the previous period's cost proposes for the issue stock.
double PreviousPeriodCost(const QString& stock, const QString& material, TDateTime date) {
  // Material types for which the average cost is asked. Other types, and an empty one, take the
  // last issue cost: "Y" goes to OncekiOrtalamaMaliyetVer, "" to SonCikisMaliyetiVer.
  static const QStringList kProduced{"M", "Y", "A", "F", "R"};
  return kProduced.contains(material) ? OncekiOrtalamaMaliyetVer(stock, false, date)
                                      : SonCikisMaliyetiVer(stock, date);
}

}  // namespace

TSerbestVirmanForm::TSerbestVirmanForm(const FormOrigin& origin) : TFormChild(origin), virmanQ(this) {}

// Sets up the dataset and its events, then the controls, and opens the dataset last. NewRecord and
// RecordChanged test for controls that do not exist yet, but Reset does not, so it must not run
// before SetContent.
void TSerbestVirmanForm::BuildScreen() {
  virmanQ.SetSQL("SELECT *  FROM STOKVIRMAN WHERE SUBE_KODU = " +
                 QString::number(Session().GetValue().toInt()));
  virmanQ.SetTable("STOKVIRMAN", {"VIRMANNO"});
  virmanQ.AfterInsertOpr = aiInsert;
  virmanQ.AfterUpdateOpr = auInsert;
  virmanQ.AfterInsert = [this] { NewRecord(); };
  virmanQ.BeforePost = [this] { BeforePost(); };
  // Runs within Post, hence before Save commits. It blanks the screen and drops stored_, which is
  // why Save shows the details from its own copy of the transfer.
  virmanQ.AfterPost = [this] {
    Reset(false);
    SetFocus(edtVirmanNo);
  };
  // A null field means that the record as a whole changed, not a single value in it. Edits of one
  // field therefore do not reset the buttons and ticks.
  virmanQ.Source().OnDataChange = [this](const TField* field) {
    if (!field) RecordChanged();
  };
  SetContent(Column{
      TopFields(),
      Row{Group(msg::kIssueSide, SideFields(false)), Group(msg::kReceiptSide, SideFields(true))},
      Buttons{
          Button("tamambtn", msg::kSave, kbtnOk).OnClick([this] { Save(); }),
          Button("iptalbtn", msg::kCancelTransfer, kbtnCancel).As(iptalbtn).OnClick([this] {
            CancelTransfer();
          }),
          Button("btnDetay", msg::kDetails).OnClick([this] { ShowDetails(); }),
      },
  });
  // The parameters that close a field here are the ones that Save asks before it demands a
  // warehouse or a project, so a closed field is not demanded. ProjectLeft has no such test of its
  // own and relies on a disabled field never getting the focus it could lose.
  for (const bool receipt : {false, true}) {
    SideControls& side = SideOf(receipt);
    side.variant->SetStokKoduCtrl(side.stock);
    side.warehouse->setEnabled(GV().Local_Depo);
    side.project->setEnabled(Session().Proje_Uygulamasi);
    side.reference->setEnabled(GV().RefKullanim);
  }
  // A row deleted alone would leave its vouchers behind: the transfer is cancelled as a whole.
  UseRecords(virmanQ, RecordMode::kNoDelete);
  virmanQ.Open();
  Reset(false);
  SetFocus(edtVirmanNo);
}

// Gives a new row its branch and defaults. The number is not set here: NumberLeft writes it after
// the insert. The null tests cover an insert that comes before the controls are built; the date is
// then today and the account types are 0.
void TSerbestVirmanForm::NewRecord() {
  virmanQ["SUBE_KODU"] = Session().GetValue().toInt();
  virmanQ["TARIH"].SetAsDateTime(DateOf(dtpTarih ? dtpTarih->AsDate() : Today()));
  virmanQ["MAHSUP_OLUSTUR"] = "E";
  virmanQ["CIKIS_HESAPTIPI"] = issue_.account_type ? issue_.account_type->ItemIndex() : 0;
  virmanQ["GIRIS_HESAP_TIPI"] = receipt_.account_type ? receipt_.account_type->ItemIndex() : 0;
}

// Last step before the row is written: it copies the values of the unbound controls, such as the
// date and the account types, into the row. It lets through only a post made by Save, which has
// set saving_.
void TSerbestVirmanForm::BeforePost() {
  // The record keys would save the row without its vouchers: they take the road of the save button.
  if (!saving_) {
    // Save is put off until this post has been given up, because it posts the same record itself;
    // calling it directly would nest one post in another.
    CallLater([this] { Save(); });
    Abort();
  }
  virmanQ["VIRMANSERI"] = TransferSeries(virmanQ["VIRMANNO"].AsString());
  virmanQ["TARIH"].SetAsDateTime(DateOf(dtpTarih->AsDate()));
  virmanQ["MAHSUP_OLUSTUR"] = chkMahsup->Checked() ? "E" : "H";
  virmanQ["BIRIM_FY_ONCEKI_AY"] = chkBirimFiyat->Checked() ? "E" : "H";
  virmanQ["CIKIS_HESAPTIPI"] = issue_.account_type->ItemIndex();
  virmanQ["GIRIS_HESAP_TIPI"] = receipt_.account_type->ItemIndex();
}

// Brings the buttons and ticks in line with the current record. A new record cannot be cancelled,
// and its journal tick is left as it stands on the screen. The price is open unless the row says
// "E".
void TSerbestVirmanForm::RecordChanged() {
  if (!iptalbtn) return;
  const bool stored = virmanQ.State() != dsInsert;
  iptalbtn->setEnabled(stored);
  if (stored) chkMahsup->SetChecked(virmanQ["MAHSUP_OLUSTUR"].AsString() == "E");
  edtBirimFiyat->setEnabled(virmanQ["BIRIM_FY_ONCEKI_AY"].AsString() != "E");
  JournalClicked();
}

Node TSerbestVirmanForm::TopFields() {
  return Row{
      Fields(virmanQ,
             {
                 {Label(msg::kNumber).Name("edtVirmanNo_L"),
                  Edit("VIRMANNO")
                      .Name("edtVirmanNo")
                      .Width(15)
                      .MaxLength(15)
                      .As(edtVirmanNo)
                      .Lookup(
                          kTransferLookup, [this](const LookupChoice&) { NumberLeft(); }, "RehberBtn1")
                      .OnChange([this] { NumberChanged(); })
                      .OnExit([this] { NumberLeft(); })},
                 {Label(msg::kQuantity).Name("edtMiktar_L"),
                  Number("MIKTAR", kdstMiktar).Name("edtMiktar").As(edtMiktar).OnExit([this] {
                    QuantityLeft();
                  })},
                 {Label(msg::kDate).Name("dtpTarih_L"), Date("dtpTarih").Unbound().As(dtpTarih)},
             }),
      Check("chkMahsup", msg::kJournal).As(chkMahsup).Visible(GV().Mh_Hes_Ent).OnClick([this] {
        JournalClicked();
      }),
  };
}

// Builds the same block of fields for the issue side and the receipt side, told apart by the flag.
// These fields are not bound to virmanQ: NumberLeft fills them for a stored transfer and Collect
// reads them. The handlers keep a reference to the side, so it has to live as long as the controls
// do.
Node TSerbestVirmanForm::SideFields(bool receipt) {
  SideControls& side = SideOf(receipt);
  const QString suffix = receipt ? "2" : "1";
  std::vector<FieldEntry> rows{
      {Label(msg::kStockCode),
       Edit(receipt ? "STOK_KODU2" : "STOK_KODU")
           .MaxLength(35)
           .As(side.stock)
           .Lookup(
               kStockLookup, [this, receipt](const LookupChoice&) { StockLeft(receipt); },
               "StokRehberBtn" + suffix)
           .OnExit([this, receipt] { StockLeft(receipt); })
           .Beside(Description(receipt ? "STOK_ADI2" : "STOK_ADI").Width(30).As(side.name))},
      {VariantLabel(),
       Use(new TEsnekYap).Name("EsnYap" + suffix).As(side.variant).Visible(GV().EsnekYapVarMi)},
      {Label(msg::kWarehouse),
       Integer(receipt ? "DEPO_KODU" : "edtCikisDepo")
           .Width(6)
           .As(side.warehouse)
           .Lookup(WarehouseLookup, receipt ? "DepoRehberBtn" : "cikisdepoReh")
           .OnExit([this, &side] { WarehouseLeft(*side.warehouse, *side.warehouse_name); })
           .Beside(
               Description(receipt ? "DEPO_ISMI" : "edtCikisDepoIsim").Width(30).As(side.warehouse_name))},
      {Label(msg::kAccountType),
       Combo(receipt ? "cmbGirisHesapTipi" : "cmbCikisHesapTipi", AccountTypes()).As(side.account_type)},
      {Label(msg::kProject), Edit(receipt ? "edtGirisProje" : "proje_kodu")
                                 .MaxLength(15)
                                 .As(side.project)
                                 .Lookup(kProjectLookup, receipt ? "GirisProjeReh" : "ProjeRehberBtn")
                                 .OnExit([this, &side] { ProjectLeft(*side.project); })},
      {Label(msg::kReference), Edit(receipt ? "edtGirisReferans" : "ReferansKodu")
                                   .MaxLength(15)
                                   .As(side.reference)
                                   .Lookup(kReferenceLookup, receipt ? "RehberBtn4" : "ReferansKoduReh")},
  };
  // The receipt side ends here; the price and its tick exist once per transfer and stand under the
  // issue side, whose stock supplies the cost.
  if (receipt) return Fields(rows);
  return Column{
      Fields(rows),
      Fields(virmanQ,
             {
                 {Check("BIRIM_FY_ONCEKI_AY", msg::kPriceFromCost)
                      .Name("chkBirimFiyat")
                      .Values("E", "H")
                      .As(chkBirimFiyat)
                      .OnClick([this] { PriceFromCostClicked(); })},
                 {Label(msg::kPrice).Name("edtBirimFiyat_L"),
                  Number("BIRIM_FIYAT", kdstFiyat).Name("edtBirimFiyat").As(edtBirimFiyat).OnExit([this] {
                    QuantityLeft();
                  })},
             }),
  };
}

// Blanks the screen for another transfer. NumberLeft passes true, as the number just typed must
// survive; the other callers pass false, which also forgets the resolved number so that typing it
// again loads it again.
void TSerbestVirmanForm::Reset(bool keep_number) {
  if (!keep_number) {
    edtVirmanNo->Clear();
    resolved_number_.clear();
  }
  // Without this, Collect would start from the former transfer and carry its voucher numbers and
  // movement keys into the next one.
  stored_.reset();
  dtpTarih->SetAsDate(Today());
  edtMiktar->SetText("0");
  chkMahsup->SetChecked(true);
  for (const bool receipt : {false, true}) {
    SideControls& side = SideOf(receipt);
    side.stock->Clear();
    side.name->Clear();
    side.variant->Clear();
    side.warehouse->SetText("0");
    side.warehouse_name->Clear();
    side.account_type->SetItemIndex(0);
    side.project->Clear();
    side.reference->Clear();
    side.material.clear();
    side.group.clear();
  }
  chkBirimFiyat->SetChecked(false);
  edtBirimFiyat->setEnabled(true);
  edtBirimFiyat->SetText("0");
  iptalbtn->setEnabled(false);
  // Called directly so that the account type lists follow the tick set above, whether or not
  // setting it from code counts as a click.
  JournalClicked();
}

// Turns a single typed series letter into a proposed number. Typing "b" asks VirmanNoBul for
// series B and puts its answer in the field; longer text, digits and letters outside A to Z, such
// as "Ç", are left alone.
void TSerbestVirmanForm::NumberChanged() {
  const QString text = edtVirmanNo->Text();
  // Changed text is no longer the number last read, so the next NumberLeft has to look it up.
  if (text.trimmed() != resolved_number_) resolved_number_.clear();
  if (text.size() != 1 || !text.at(0).isLetter()) return;
  const QChar letter = text.at(0).toUpper();
  if (letter < u'A' || letter > u'Z') return;
  edtVirmanNo->SetText(VirmanNoBul(letter));
  // What is typed next replaces the proposed digits.
  edtVirmanNo->setSelection(1, 14);
}

// Looks the number up and puts the screen in one of two states. An unknown number gives a blank
// screen over a row being inserted; a known one fills the controls and stored_. It runs on leaving
// the field and after a choice in the lookup.
void TSerbestVirmanForm::NumberLeft() {
  const QString number = edtVirmanNo->Text().trimmed();
  if (number.isEmpty()) StayIn(edtVirmanNo, msg::kNumberNeeded);
  // Passing through the number again keeps what was typed for it; typing it anew reads it anew.
  if (number == resolved_number_) return;
  StoredTransfer stored;
  // Both are needed: FindKey places virmanQ on the row, and LoadFreeTransfer then reads the two
  // sides, which the row's bound fields do not show. If either fails, the number is treated as
  // new.
  if (!virmanQ.FindKey({number}) || !LoadFreeTransfer(number, stored)) {
    // A row already being inserted is kept and merely gets the new number; otherwise the current
    // record is left first and a new one begun.
    if (virmanQ.State() != dsInsert) {
      virmanQ.Cancel();
      virmanQ.Insert();
    }
    Reset(true);
    // Written after Insert and Reset, so that it lands in the new row and is not wiped again.
    virmanQ["VIRMANNO"] = number;
    resolved_number_ = number;
    return;
  }
  const TGirisCikisPrm& prm = stored.prm;
  dtpTarih->SetAsDate(prm.Tarih);
  for (const bool receipt : {false, true}) {
    SideControls& side = SideOf(receipt);
    side.stock->SetText(receipt ? prm.GirisStokKodu : prm.CikisStokKodu);
    side.name->SetText(receipt ? stored.receipt_name : stored.issue_name);
    side.variant->SetYapKodEnabled(receipt ? stored.receipt_configurable : stored.issue_configurable);
    side.variant->SetYapKod(receipt ? prm.GirisYapKod : prm.CikisYapKod);
    side.warehouse->SetAsInteger(receipt ? prm.GirisDepoKodu : prm.CikisDepoKodu);
    side.project->SetText(receipt ? prm.GirisProjeKodu : prm.cikisProjeKodu);
    side.reference->SetText(receipt ? prm.GirisReferansKodu : prm.CikisReferansKodu);
    side.account_type->SetItemIndex(receipt ? stored.receipt_account_type : stored.issue_account_type);
    // Fills in the warehouse name, which the stored transfer does not bring along. It is the full
    // field check, so it can also raise here, for instance when the warehouse has since been
    // locked.
    WarehouseLeft(*side.warehouse, *side.warehouse_name);
  }
  stored_ = stored;
  RecordChanged();
  // Set last on purpose: if a check above raises, the number still counts as unread and leaving
  // the field tries again.
  resolved_number_ = number;
}

// Checks the stock code and fetches what depends on it: the name, whether a variant may be
// entered, and the material type and group that Collect needs to find the account and
// PriceFromCostClicked to find the cost. The inner join means that a stock without a STSABITEK row
// counts as unknown.
void TSerbestVirmanForm::StockLeft(bool receipt) {
  // On the way to the cancel button the check is skipped; otherwise an empty or unknown code would
  // hold the focus and the button could not be reached.
  if (FocusDestination(this) == iptalbtn) return;
  SideControls& side = SideOf(receipt);
  const QString code = side.stock->Text().trimmed();
  if (code.isEmpty()) StayIn(side.stock, msg::kStockNeeded);
  TXQuery card;
  if (!card.RecSQL(TXQuery::SQLWithNoLock(
          "SELECT STSABIT.STOK_ADI,STSABITEK.TUR,STSABITEK.MGRUP, STSABIT.YAPILANDIR FROM STSABIT INNER JOIN "
          "STSABITEK ON (STSABIT.STOK_KODU=STSABITEK.STOK_KODU) WHERE STSABIT.STOK_KODU=" +
          SQLQuotedStr(code))))
    StayIn(side.stock, msg::kNoSuchStock, code);
  side.name->SetText(card["STOK_ADI"].AsString());
  side.material = card["TUR"].AsString();
  side.group = card["MGRUP"].AsString();
  side.variant->SetYapKodEnabled(card["YAPILANDIR"].AsString() == "E");
  // Only the issue stock proposes a price, for the date on the screen; it replaces whatever price
  // was there.
  if (!receipt) edtBirimFiyat->SetAsFloat(OzelMaliyetBirimMaliyeti(DateToSQLStr(dtpTarih->AsDate()), code));
}

// Checks one side's warehouse and shows its name. Without local warehouses nothing is checked.
// Otherwise 0, the value Reset leaves, is refused as missing, and a locked or foreign code as
// unknown.
void TSerbestVirmanForm::WarehouseLeft(TCustomEdit& edit, TCustomEdit& name) {
  if (!GV().Local_Depo) return;
  const int warehouse = edit.AsInteger();
  if (warehouse <= 0) StayIn(&edit, msg::kWarehouseNeeded);
  TXQuery found;
  if (!found.RecSQL(TXQuery::SQLWithNoLock("SELECT * FROM STOKDP WHERE (DEPO_KILITLE = 'H' ) AND " +
                                           Session().WhereXValue() +
                                           " AND DEPO_KODU=" + QString::number(warehouse))))
    StayIn(&edit, msg::kNoSuchWarehouse);
  name.SetText(found["DEPO_ISMI"].AsString());
}

// Refuses an empty project and one that is not stored with TUR = 'M'. An empty code is caught
// first because it has its own message.
void TSerbestVirmanForm::ProjectLeft(TCustomEdit& edit) {
  const QString code = edit.Text().trimmed();
  if (code.isEmpty()) StayIn(&edit, msg::kProjectNeeded);
  if (!QueryExists(TXQuery::SQLWithNoLock("SELECT * FROM PROJE WHERE (TUR = 'M') AND PROJE_KODU=$0"), code))
    StayIn(&edit, msg::kNoSuchProject, code);
}

// Refuses zero and below: 0.5 passes, 0 does not. Leaving the price field runs it too, and Save
// repeats the test for a quantity field that was never left.
void TSerbestVirmanForm::QuantityLeft() {
  if (edtMiktar->AsFloat() <= 0) StayIn(edtMiktar, msg::kQuantityAboveZero);
}

// Ticking closes the price field and fills it with the cost for the issue stock. Unticking opens
// the field again and keeps the figure. The cost is worked out at the click, from the stock,
// material type and date of that moment.
void TSerbestVirmanForm::PriceFromCostClicked() {
  edtBirimFiyat->setEnabled(!chkBirimFiyat->Checked());
  if (chkBirimFiyat->Checked())
    edtBirimFiyat->SetAsFloat(
        PreviousPeriodCost(issue_.stock->Text().trimmed(), issue_.material, dtpTarih->AsDate()));
}

// The account types can be chosen only while a journal voucher is wanted. Closing the lists does
// not clear them: Collect and BeforePost still read their positions.
void TSerbestVirmanForm::JournalClicked() {
  for (const bool receipt : {false, true}) SideOf(receipt).account_type->setEnabled(chkMahsup->Checked());
}

// Builds the transfer from the screen. It has no effect on the form, so Save can call it once the
// checks are done.
TGirisCikisPrm TSerbestVirmanForm::Collect() const {
  // Starting from the stored transfer keeps the values that have no control here, such as the
  // movement keys and voucher numbers. A changed transfer with GirisStharIncKeyNo 41 still holds
  // 41 afterwards; a new one has 0.
  TGirisCikisPrm prm = stored_ ? stored_->prm : TGirisCikisPrm{};
  prm.VirmanNo = edtVirmanNo->Text().trimmed();
  prm.Tarih = DateOf(dtpTarih->AsDate());
  prm.Miktar = edtMiktar->AsFloat();
  prm.MahsupOlus = chkMahsup->Checked();
  prm.FiyatOncekiAy = chkBirimFiyat->Checked();
  prm.Fiyat = edtBirimFiyat->AsFloat();
  // One routine reads both sides, so the two calls must pass their targets in exactly this order.
  // Most are strings, and the compiler would not notice two of them swapped.
  const auto fill = [](const SideControls& side, QString& stock, QString& variant, int& warehouse,
                       QString& project, QString& reference, QString& account, QString& name) {
    stock = side.stock->Text().trimmed();
    variant = side.variant->YapKod();
    warehouse = side.warehouse->AsInteger();
    project = side.project->Text().trimmed();
    reference = side.reference->Text().trimmed();
    account = VirmanHesapKoduBul(side.account_type->ItemIndex(), stock, side.group, side.material);
    name = side.name->Text();
  };
  fill(issue_, prm.CikisStokKodu, prm.CikisYapKod, prm.CikisDepoKodu, prm.cikisProjeKodu,
       prm.CikisReferansKodu, prm.CikisHesapKodu, prm.CikisStokAd);
  fill(receipt_, prm.GirisStokKodu, prm.GirisYapKod, prm.GirisDepoKodu, prm.GirisProjeKodu,
       prm.GirisReferansKodu, prm.GirisHesapKodu, prm.GirisStokAd);
  return prm;
}

// Saves the transfer on the screen. The checks come before the question, and the question before
// the transaction, so a refusal or a "no" leaves the database untouched.
void TSerbestVirmanForm::Save() {
  if (edtMiktar->AsFloat() <= 0) StayIn(edtMiktar, msg::kQuantityAboveZero);
  for (const bool receipt : {false, true}) {
    SideControls& side = SideOf(receipt);
    // The variant is checked only where one can be entered; for a stock that is not configurable
    // the field is closed and passed over.
    if (side.variant->isEnabled() && !side.variant->isHidden() && !side.variant->CheckYapKod())
      StayIn(&side.variant->CodeEdit(), msg::kVariantInvalid);
    if (GV().Local_Depo && side.warehouse->AsInteger() <= 0) StayIn(side.warehouse, msg::kWarehouseNeeded);
    if (Session().Proje_Uygulamasi && side.project->IsEmpty()) StayIn(side.project, msg::kProjectNeeded);
  }
  if (!AskYesNo(msg::kAskSave)) return;
  TGirisCikisPrm prm = Collect();
  try {
    Transaction transaction(virmanQ);
    // The state tells a new transfer from a changed one and has to be read before Post, which ends
    // the insert. Leaving the dialog with anything but OK aborts before Commit is reached.
    TVirmanAmbarFis numbers(virmanQ.State() == dsInsert ? ftKayit : ftDuzelt, prm);
    if (numbers.ShowModal() != mrOk) Abort();
    // A stored row that was not touched through its bound fields is still in browse state and must
    // be put into edit before SetTransferVouchers writes to it.
    if (virmanQ.State() == dsBrowse) virmanQ.Edit();
    SetTransferVouchers(virmanQ, prm);
    // Opens BeforePost for this one post. The old value returns when the block is left, also by an
    // exception, so a failed save does not leave the way open for the record keys.
    const QScopedValueRollback saving(saving_, true);
    virmanQ.Post();
    transaction.Commit();
  } catch (const EAbort&) {
    // An abort is a deliberate stop and passes on without a message. Other errors are shown below
    // and then turned into an abort, so they are not reported twice.
    throw;
  } catch (const std::exception& error) {
    ShowInfo(ExceptionText(error));
    Abort();
  }
  TVirmanAmbarFis details(ftDetay, prm);
  details.ShowModal();
}

// Cancels the transfer as it was loaded, not as it now stands on the screen: edits not yet saved
// play no part. Without a loaded transfer it does nothing.
void TSerbestVirmanForm::CancelTransfer() {
  if (!stored_ || !AskYesNo(msg::kAskCancel)) return;
  TGirisCikisPrm prm = stored_->prm;
  try {
    CancelFreeTransfer(prm);
  } catch (const std::exception&) {
    ShowInfo(msg::kCancelFailed);
    Abort();
  }
  // The row was removed behind the dataset's back, so it is read again; otherwise virmanQ would
  // still stand on a row that is gone.
  virmanQ.Close();
  virmanQ.Open();
  Reset(false);
  SetFocus(edtVirmanNo);
  ShowError(msg::kCancelled);
}

// Shows the vouchers of the loaded transfer, or an empty set when none is loaded. Of the screen's
// values only the date is taken over, and it goes into a copy, so stored_ stays as it was read.
void TSerbestVirmanForm::ShowDetails() {
  TGirisCikisPrm prm = stored_ ? stored_->prm : TGirisCikisPrm{};
  prm.Tarih = dtpTarih->AsDate();
  TVirmanAmbarFis details(ftDetay, prm);
  details.ShowModal();
}
