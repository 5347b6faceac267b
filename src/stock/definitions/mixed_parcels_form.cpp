/*
 * Keeps the components of a mixed parcel in one dataset, with a header that picks the parcel and
 * edits that fill one component row at a time. Leaving the header runs OpenParcel, which selects
 * the rows of that code and variant and then puts the dataset into insert, so that a blank row
 * waits. ComponentLeft checks the typed component and fills in its price, and CheckBeforePost has
 * the last word before a row is posted. After posts and deletes the totals are worked out again,
 * and NewParcel and CloseQuery refuse to go on unless the ratios show 100 or the parcel has no
 * rows. The variant in glbKoliStokYapKod is shared by the SQL, the row defaults and CurrentParcel,
 * so it must be set before any of them runs.
 */
#include "stock/definitions/mixed_parcels_form.h"

#include <QAbstractButton>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "stock/cards/stock_card.h"
#include "stock/common/variant_price.h"
#include "stock/pricing/price_lookup.h"
#include "stock/variants/bound_code_frame.h"

namespace {

namespace msg {
constexpr int kStockCode = 506;
constexpr int kCodeNeeded = -97991;
constexpr int kQuantityAboveZero = -97362;
constexpr int kNoSuchStock = -95401;
constexpr int kItself = -97995;
constexpr int kStockLookup = 498;
constexpr int kStockName = 507;
constexpr int kProjectCode = 1154;
constexpr int kProjectName = 1155;
constexpr int kProjectLookup = 1156;
constexpr int kComponentCode = 1420;
constexpr int kQuantity = 599;
constexpr int kFreeGoods = 572;
constexpr int kPrice = 591;
constexpr int kRatio = 779;
constexpr int kComponentName = 1424;
constexpr int kComponentVariant = 2238;
constexpr int kComponentVariantName = 2397;
constexpr int kNoParcel = 1425;
constexpr int kRatiosDoNotAddUp = 1426;
constexpr int kAskCancel = 1427;
constexpr int kCancelFailed = 1428;
constexpr int kCount = 1464;
constexpr int kTotalQuantity = 1421;
constexpr int kTotalValue = 1422;
constexpr int kTotalRatio = 1423;
constexpr int kNewParcel = 16548;
constexpr int kCancelParcel = 16549;
constexpr int kComputeRatios = 16550;
constexpr int kForInformation = 16551;
constexpr int kPriceByRatio = 16552;
constexpr int kDiscountRate = 16553;
constexpr int kNoComponentDiscount = 16554;
constexpr int kParcelVat = 16555;
}  // namespace msg

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, msg::kStockLookup};
// Restricts the choice to projects whose TUR is 'M'.
const LookupRequest kProjectLookup{"PROJE",
                                   {{"PROJE_KODU", msg::kProjectCode}, {"PROJE_ACIKLAMA", msg::kProjectName}},
                                   msg::kProjectLookup,
                                   "(TUR = 'M')"};

// The condition is false for every row, so the result has the table's columns but no records. The
// bound edits and the grid thus have their fields before a parcel is chosen.
constexpr char kEmptyParcel[] = "SELECT * FROM STOKKOLIEKR WHERE 1=2";

// An unknown code gives nullopt, which callers can tell from a stock whose name is empty.
std::optional<QString> StockName(const QString& code) {
  const TXQuery found(SQLWithNoLock("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU=$0"), code);
  return found.Found() ? std::optional(found.Field(0).AsString()) : std::nullopt;
}

// With the switch FATURA / KOLIMALFISK a component may come free.
bool AllowsFreeComponents() { return GetPrgParamBool("FATURA", "KOLIMALFISK"); }
// Governs both the visibility of the discount edit and the range check in CheckBeforePost, so a
// hidden edit never has to take the focus for a refusal.
bool TakesDiscountRates() { return GetPrgParamBool("KARMAKOLI", "ISKORAN"); }

// The focus moves first because Abort does not come back: it ends the running operation, here the
// post that CheckBeforePost guards.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

// The grid columns, the key fields, the SQL filter and the moment a parcel is opened all follow
// this one answer, so they must not be decided separately.
bool TKarmaKoliForm::EsnekYapKullaniliyor() const { return GV().EsnekYapVarMi; }

// Uses the variant of the parcel that was opened, not what the header frame shows at the moment.
// The last member is true when variants are in use and the parcel's stock card is configurable;
// either one alone is not enough.
Parcel TKarmaKoliForm::CurrentParcel() const {
  return {parcel_->Text().trimmed(), glbKoliStokYapKod, EsnekYapKullaniliyor() && configurable_parcel_};
}

QStringList TKarmaKoliForm::GetLogKeyData() { return {parcel_->Text().trimmed(), glbKoliStokYapKod}; }

// The query gets its keys and handlers before the controls are bound to it. It is opened after
// SetContent, so the handlers that touch edits find their pointers filled.
void TKarmaKoliForm::BuildScreen() {
  SetUpQuery();
  const bool variants = EsnekYapKullaniliyor();
  SetContent(Column{
      Row{Header(), Component()},
      Figures(),
      ShadowEdit("GOLGE_TEXT").OnEnter([this] {
        // Tabbing past the last edit lands here and stores the row being edited; in browse state
        // there is nothing to post. The focus goes to the component before Post, so that a refusal
        // in CheckBeforePost can still send it to the control at fault.
        if (StokKoli_Query.State() != dsInsert && StokKoli_Query.State() != dsEdit) return;
        SetFocus(component_);
        StokKoli_Query.Post();
      }),
      Buttons{
          Button("YeniKayitBtn", msg::kNewParcel, kbtnAdd).OnClick([this] { NewParcel(); }),
          Button("KoliIptalBtn", msg::kCancelParcel, kbtnDelete).OnClick([this] { CancelParcel(); }),
          Button("OranHesapBtn", msg::kComputeRatios, kbtnRefresh).OnClick([this] { CalculateRatios(); }),
      },
      Grid(StokKoli_Query,
           {
               {"BILESENSTOK_KODU", msg::kComponentCode},
               {.DataField = "CLC_BILESENSTOK_ADI", .Title = msg::kComponentName},
               {.DataField = "BILESENYAPKOD", .Title = msg::kComponentVariant, .ColVisible = variants},
               {.DataField = "CLC_BILESENYAPACIK",
                .Title = msg::kComponentVariantName,
                .ColVisible = variants},
               {"MIKTAR", msg::kQuantity, kdstMiktar},
               {"MALFAZLASI", msg::kFreeGoods, kdstMiktar},
               {"FIYAT", msg::kPrice, kdstFiyat},
               {"ORAN", msg::kRatio, kdstOran},
               {"KOLISTOK_KODU", msg::kStockCode},
               {.DataField = "KOLIYAPKOD", .Title = msg::kComponentVariant, .ColVisible = variants},
           })
          .Name("XGrid1")
          .As(grid_)
          .Stretch()
          .OnDblClick([this] { FixQuantityIfUsed(false); }),
      StatusBar(),
  });
  // Starts without a parcel; UseRecords follows once the dataset is open.
  StokKoli_Query.SetSQL(kEmptyParcel);
  StokKoli_Query.Open();
  UseRecords(StokKoli_Query);
  parcel_variant_->SetStokKoduCtrl(parcel_);
  component_variant_->SetStokKoduCtrl(component_);
  // A wizard is a form of its own, which takes the record buttons along.
  for (VariantCodeFrame* frame :
       {static_cast<VariantCodeFrame*>(parcel_variant_), static_cast<VariantCodeFrame*>(component_variant_)})
    frame->OnAfterWizard = [this](bool) { UseRecords(StokKoli_Query); };
  // The lines of a combination are rows of their own, posted at once.
  component_variant_->OnAfterCombination = [this](bool) {
    if (StokKoli_Query.State() == dsInsert || StokKoli_Query.State() == dsEdit) StokKoli_Query.Post();
  };
}

// With variants the header holds a code and its variant; leaving it opens that parcel.
void TKarmaKoliForm::HeaderLeft() {
  // Without variants ParcelCodeLeft has already opened the parcel. With them this runs each time
  // the component code is entered, so the pair shown is compared with the one opened: K1 with V1
  // entered again does nothing, while K1 with V2 reloads the rows.
  if (!EsnekYapKullaniliyor() || parcel_->IsEmpty()) return;
  const std::pair<QString, QString> shown{parcel_->Text().trimmed(), parcel_variant_->YapKod()};
  if (shown != opened_) OpenParcel();
}

// The edits here are not bound to the dataset, since they choose which rows it holds. Leaving the
// code runs ParcelCodeLeft, while the variant frame has no exit handler here and is picked up
// later by HeaderLeft.
Node TKarmaKoliForm::Header() {
  return Group(msg::kStockCode,
               Column{
                   Fields({
                       {Label(msg::kStockCode), Edit("KoliStok_Kodu")
                                                    .Width(20)
                                                    .As(parcel_)
                                                    .Lookup(kStockLookup, "KoliStok_KoduReh")
                                                    .OnExit([this] { ParcelCodeLeft(); })},
                       {VariantLabel(), Use(new TEsnekYap).Name("KKKoliEsnekYap").As(parcel_variant_)},
                   }),
                   Description("KoliStok_Ismi").As(parcel_name_).Width(30),
                   Check("BilgiAmacli", msg::kForInformation).Unbound().As(informative_).OnClick([this] {
                     // The flag belongs to the parcel as a whole, although each row carries it in
                     // BILGIAMACLI. A click therefore writes it for the parcel directly instead of
                     // through the row being edited.
                     if (!parcel_->IsEmpty()) BilgiAmacliYaz(CurrentParcel(), informative_->Checked());
                   }),
               })
      .Name("gbKoli");
}

// Entering the component code is what closes the header: its OnEnter calls HeaderLeft, which opens
// the parcel when variants are in use. The quantity and the free goods share one exit check.
Node TKarmaKoliForm::Component() {
  return Column{
      Group(msg::kComponentCode,
            Fields(StokKoli_Query,
                   {
                       {Label(msg::kComponentCode),
                        Edit("BILESENSTOK_KODU")
                            .Name("BilesenStok_Kodu")
                            .As(component_)
                            .OnEnter([this] { HeaderLeft(); })
                            .Lookup(kStockLookup, "BilesenStok_KoduReh")
                            .OnExit([this] { ComponentLeft(); })
                            .Beside(Description("BilesenStok_Ismi").As(component_name_).Width(30))},
                       {VariantLabel(), Use(new TDBEsnekYap(StokKoli_Query, "BILESENYAPKOD", "MIKTAR"))
                                            .Name("KKBilesenEsnekYap")
                                            .As(component_variant_)},
                   }))
          .Name("gbBilesen"),
      Group(
          msg::kQuantity,
          Fields(
              StokKoli_Query,
              {
                  {Label(msg::kQuantity),
                   Number("MIKTAR", kdstMiktar).Name("Miktar").As(quantity_).OnExit([this] {
                     QuantityLeft();
                   })},
                  {Label(msg::kFreeGoods),
                   Number("MALFAZLASI", kdstMiktar).Name("dbMalFazlasi").OnExit([this] { QuantityLeft(); })},
                  {Label(msg::kPrice), Number("FIYAT", kdstFiyat).Name("Fiyat").As(price_)},
                  {Check("BILESENOZELFIYAT", msg::kPriceByRatio)
                       .Name("FiyatUzerinden")
                       .As(by_ratio_)
                       .OnClick([this] { ShowComponentName(); })},
              }))
          .Name("gbMiktar"),
  };
}

// The discount rate is shown when its switch is on, and the project can be edited when the session
// uses projects.
Node TKarmaKoliForm::Figures() {
  return Group(msg::kRatio,
               Fields(StokKoli_Query,
                      {
                          {Label(msg::kRatio), Number("ORAN", kdstOran).Name("Oran")},
                          {Label(msg::kDiscountRate).Visible(TakesDiscountRates()),
                           Number("ISKORAN", kdstOran)
                               .Name("IskOran")
                               .As(discount_)
                               .Visible(TakesDiscountRates())},
                          {Label(msg::kProjectCode), Edit("PROJE_KODU")
                                                         .Name("ProjeKodu")
                                                         .Enabled(Session().Proje_Uygulamasi)
                                                         .Lookup(kProjectLookup, "SpeedButton1")},
                          {Check("BILESENISKONTO", msg::kNoComponentDiscount).Name("biliskontodan")},
                          {Check("KOLIKDV", msg::kParcelVat).Name("KoliKdv")},
                      })
                   .Columns(2))
      .Name("GroupBox4");
}

// Builds a caption and a value label for each figure, named StatusValue1 to StatusValue4. The
// order count, quantity, value, ratio must match the indexes that ShowTotals writes to, and
// RatiosAddUp reads the last one.
Node TKarmaKoliForm::StatusBar() {
  std::vector<Node> panels;
  const int captions[] = {msg::kCount, msg::kTotalQuantity, msg::kTotalValue, msg::kTotalRatio};
  for (size_t i = 0; i < figures_.size(); ++i) {
    panels.push_back(Label(captions[i]));
    panels.push_back(Label("0").Bold().Name("StatusValue" + QString::number(i + 1)).As(figures_[i]));
  }
  panels.push_back(Spacer());
  return Row(std::move(panels)).Name("StatusBar1");
}

// Ties the dataset's events to the form, so that defaults, checks, totals and focus follow a row
// however it is inserted, posted or deleted.
void TKarmaKoliForm::SetUpQuery() {
  StokKoli_Query.TableName = "STOKKOLIEKR";
  StokKoli_Query.OprTableName = "STOKKOLI";
  // ComponentLeft passes its FindKey values in this same order, with four values when variants are
  // used and two when they are not. A change here must be made there too.
  StokKoli_Query.SetMasterFields(
      EsnekYapKullaniliyor() ? QStringList{"KOLISTOK_KODU", "KOLIYAPKOD", "BILESENSTOK_KODU", "BILESENYAPKOD"}
                             : QStringList{"KOLISTOK_KODU", "BILESENSTOK_KODU"});
  StokKoli_Query.AfterInsertOpr = aiInsert;
  StokKoli_Query.AfterDeleteOpr = adInsert;
  StokKoli_Query.AfterUpdateOpr = auNext;
  StokKoli_Query.AfterInsert = [this] { YeniBilesenVarsayilanlari(); };
  StokKoli_Query.BeforePost = [this] { CheckBeforePost(); };
  StokKoli_Query.AfterPost = [this] {
    ShowTotals();
    SetFocus(component_);
  };
  // A cancel that leaves the dataset in insert needs the defaults again, since the row is blank
  // once more.
  StokKoli_Query.AfterCancel = [this] {
    if (StokKoli_Query.State() == dsInsert)
      YeniBilesenVarsayilanlari();
    else
      SetFocus(component_);
  };
  StokKoli_Query.AfterDelete = [this] { Deleted(); };
  // A null field means that the record as a whole changed, for instance by moving in the grid, and
  // not a single value. During insert the name is left to ComponentLeft and the defaults, which
  // would otherwise see it overwritten.
  StokKoli_Query.Source().OnDataChange = [this](const TField* field) {
    if (!field && StokKoli_Query.State() != dsInsert) ShowComponentName();
  };
}

// The old name is cleared first, so a refused code does not keep the name of the stock before it.
// RaiseWarning must not return, as the name is dereferenced right after the check.
void TKarmaKoliForm::ParcelCodeLeft() {
  parcel_name_->Clear();
  const QString code = parcel_->Text().trimmed();
  if (code.isEmpty()) RaiseWarning(msg::kCodeNeeded);
  const std::optional<QString> name = StockName(code);
  if (!name) RaiseWarning(msg::kNoSuchStock, code);
  parcel_name_->SetText(*name);
  const std::optional<StockCard> card = FindStockCard(code);
  // Set before the parcel is opened because CurrentParcel reads it; a stock without a card counts
  // as not configurable.
  configurable_parcel_ = card && card->configurable;
  // With variants the parcel is not known until its variant is chosen as well, so opening waits
  // for HeaderLeft.
  if (!EsnekYapKullaniliyor()) OpenParcel();
}

// Leaving the header opens the parcel's components, and a new one waits.
void TKarmaKoliForm::OpenParcel() {
  if (parcel_->IsEmpty()) return;
  // Stored before the SQL is built and before Insert, as the defaults of the new row and the
  // totals both read it.
  glbKoliStokYapKod = EsnekYapKullaniliyor() ? parcel_variant_->YapKod() : QString();
  opened_ = {parcel_->Text().trimmed(), glbKoliStokYapKod};
  QString sql = "SELECT * FROM STOKKOLIEKR WHERE KOLISTOK_KODU = " + SQLQuotedStr(parcel_->Text().trimmed());
  // A parcel without a variant is matched by IS NULL, so the rows of the same code with variants
  // stay out of it.
  if (EsnekYapKullaniliyor())
    sql += glbKoliStokYapKod.isEmpty() ? " AND KOLIYAPKOD IS NULL"
                                       : " AND KOLIYAPKOD = " + SQLQuotedStr(glbKoliStokYapKod);
  StokKoli_Query.Close();
  StokKoli_Query.SetSQL(sql + " ORDER BY KOLISTOK_KODU,KOLIYAPKOD,BILESENSTOK_KODU,BILESENYAPKOD");
  StokKoli_Query.Open();
  // Any row will do, as the flag is the same for the whole parcel; the check box must be set
  // before Insert below, whose defaults copy it into the new row.
  const TXQuery first(SQLWithNoLock(sql));
  if (first.Found()) informative_->SetChecked(first["BILGIAMACLI"].AsString() == "E");
  StokKoli_Query.Insert();
  ShowTotals();
  // Insert has just sent the focus to the component, and this method runs inside an exit or enter
  // event. Setting the focus later lets that event finish first, so the check box keeps it.
  CallLater([this] { SetFocus(informative_); });
}

// Runs after each insert, including the one ComponentLeft makes itself. Flags are stored as "E" or
// "H"; a new row starts with BILESENOZELFIYAT at "E" and the other two at "H".
void TKarmaKoliForm::YeniBilesenVarsayilanlari() {
  StokKoli_Query["KOLISTOK_KODU"] = parcel_->Text().trimmed();
  if (!glbKoliStokYapKod.isEmpty()) StokKoli_Query["KOLIYAPKOD"] = glbKoliStokYapKod;
  StokKoli_Query["BILGIAMACLI"] = QString(informative_->Checked() ? "E" : "H");
  StokKoli_Query["KOLIKDV"] = "H";
  StokKoli_Query["BILESENOZELFIYAT"] = "E";
  StokKoli_Query["BILESENISKONTO"] = "H";
  // ComponentLeft has already shown the name and will place the focus itself. The flag is used up
  // here, so the next ordinary insert clears the name again.
  if (FromBilesenStok_Kodu) {
    FromBilesenStok_Kodu = false;
    return;
  }
  component_name_->Clear();
  if (isVisible() && !parcel_->IsEmpty()) SetFocus(component_);
}

// Checks the code, shows its name, then either settles on a row that is already there or starts a
// fresh one with a price. The focus then moves on within the same row.
void TKarmaKoliForm::ComponentLeft() {
  component_name_->Clear();
  const QString code = StokKoli_Query["BILESENSTOK_KODU"].AsString().trimmed();
  if (code.isEmpty()) {
    // The parcel's own buttons act on the parcel, not on this component.
    QWidget* going_to = FocusDestination(this);
    // An empty code is accepted when the focus goes to the grid or something inside it, to the
    // check box, or to any button. Otherwise the warning would keep the user from leaving a
    // waiting row.
    const bool leaves = going_to && (going_to == grid_ || grid_->isAncestorOf(going_to) ||
                                     going_to == informative_ || qobject_cast<QAbstractButton*>(going_to));
    if (!leaves) RaiseWarning(msg::kCodeNeeded);
    return;
  }
  // Case is ignored, so "ab1" is refused as a component of "AB1".
  if (code.compare(parcel_->Text().trimmed(), Qt::CaseInsensitive) == 0) RaiseWarning(msg::kItself);
  const TXQuery card(SQLWithNoLock("SELECT STOK_ADI,SATIS_FIAT1 FROM STSABIT WHERE STOK_KODU=$0"), code);
  if (!card.Found()) RaiseWarning(msg::kNoSuchStock, code);
  component_name_->SetText(card.Field(0).AsString());

  const QString variant = component_variant_->YapKod();
  const QVariantList key = EsnekYapKullaniliyor()
                               ? QVariantList{parcel_->Text().trimmed(), glbKoliStokYapKod, code, variant}
                               : QVariantList{parcel_->Text().trimmed(), code};
  // A new row is started when the dataset is inserting, the row has been changed and FindKey does
  // not find the key. In the other cases the current row stays, and if it is not an insert its
  // quantity may have to be locked.
  if (StokKoli_Query.State() != dsInsert || !StokKoli_Query.Modified() || StokKoli_Query.FindKey(key)) {
    if (StokKoli_Query.State() != dsInsert) FixQuantityIfUsed(true);
  } else {
    // Must be set before Insert, which runs YeniBilesenVarsayilanlari at once.
    FromBilesenStok_Kodu = true;
    StokKoli_Query.Insert();
    StokKoli_Query["KOLIYAPKOD"] = glbKoliStokYapKod;
    StokKoli_Query["BILESENSTOK_KODU"] = code;
    // Goes before the price, because ComponentPrice reads the variant from the row and not from
    // the frame.
    if (!variant.isEmpty()) StokKoli_Query["BILESENYAPKOD"] = variant;
    StokKoli_Query["FIYAT"] = ComponentPrice(code, card.Field(1).AsFloat());
  }
  // From the code the clerk goes on to its variant or, where there is none to choose, to its price.
  if (!SetFocus(component_variant_)) SetFocus(price_);
}

// A component is taken by a quantity above 0, unless free components are allowed; the row waiting for a
// component holds nobody.
void TKarmaKoliForm::QuantityLeft() {
  // The free goods edit comes here too, so leaving it while the quantity is 0 also returns the
  // focus to the quantity.
  if (AllowsFreeComponents() || quantity_->AsFloat() > 0 || component_->IsEmpty()) return;
  SetFocus(quantity_);
  RaiseWarning(msg::kQuantityAboveZero);
}

// The quantities of a parcel that has been moved or ordered stay as they are.
void TKarmaKoliForm::FixQuantityIfUsed(bool by_variant) {
  // The argument can switch the variant off but not on. A double click in the grid passes false,
  // while ComponentLeft passes true and so keeps what CurrentParcel decided.
  Parcel parcel = CurrentParcel();
  parcel.by_variant = by_variant && parcel.by_variant;
  quantity_->setEnabled(parcel.code.isEmpty() || !KoliKullaniliyorMu(parcel));
}

// With the price system off the card price is taken unasked. Otherwise a variant is priced for
// today and a plain stock from the sales price lookup, and a result of 0 counts as no price: with
// 12.5 on the card, a found 10 gives 10 and a found 0 gives 12.5.
double TKarmaKoliForm::ComponentPrice(const QString& code, double card_price) const {
  if (!GV().Fiat_Sistemi) return card_price;
  const QString variant = StokKoli_Query["BILESENYAPKOD"].AsString();
  double price = 0;
  if (EsnekYapKullaniliyor() && !variant.isEmpty())
    price = EsnekYapFiyatGetir({.stock_code = code, .variant = variant, .date = Today()});
  else if (const auto listed = DetayliFiyatGetir({.side = PriceSide::kSale, .stock = code}))
    price = listed->Fiyat;
  return price == 0 ? card_price : price;
}

// Repeats the checks of the exit handlers, since a row can be posted without its edits being left
// one by one. Each refusal aborts the post and leaves the row in edit.
void TKarmaKoliForm::CheckBeforePost() {
  // The header values are written again because the check box may have been clicked after the row
  // got its defaults.
  StokKoli_Query["KOLISTOK_KODU"] = parcel_->Text().trimmed();
  StokKoli_Query["BILGIAMACLI"] = QString(informative_->Checked() ? "E" : "H");
  if (parcel_->Text().trimmed().isEmpty()) {
    ShowError(msg::kNoParcel);
    Abort();
  }
  const QString component = StokKoli_Query["BILESENSTOK_KODU"].AsString().trimmed();
  if (component.isEmpty() || component.compare(parcel_->Text().trimmed(), Qt::CaseInsensitive) == 0)
    Refuse(component_);
  if (!AllowsFreeComponents() && StokKoli_Query["MIKTAR"].AsFloat() <= 0) Refuse(quantity_);
  const double discount = StokKoli_Query["ISKORAN"].AsFloat();
  // Both ends are allowed, so 0 and 100 pass while 100.5 is refused.
  if (TakesDiscountRates() && (discount < 0 || discount > 100)) Refuse(discount_);
}

// The totals are counted first, as the decision rests on them. Once the last component is gone the
// parcel has no rows left, so the variant and the opened pair are cleared and the user returns to
// the parcel code; HeaderLeft will then open whatever is entered.
void TKarmaKoliForm::Deleted() {
  ShowTotals();
  if (totals_.count > 0) {
    SetFocus(component_);
    return;
  }
  parcel_variant_->Clear();
  opened_ = {};
  glbKoliStokYapKod.clear();
  component_name_->Clear();
  SetFocus(parcel_);
}

// An unknown or empty code shows an empty name. The discount check box is disabled while by_ratio_
// is checked, which is why a click on that one comes here as well.
void TKarmaKoliForm::ShowComponentName() {
  component_name_->SetText(StockName(StokKoli_Query["BILESENSTOK_KODU"].AsString()).value_or(QString()));
  ::FindComponent<QWidget>(*this, "biliskontodan")->setEnabled(!by_ratio_->Checked());
}

// Keeps the result in totals_ besides showing it, because Deleted and RatiosAddUp read it right
// after the call.
void TKarmaKoliForm::ShowTotals() {
  totals_ = ToplamlariHesapla(CurrentParcel());
  figures_[0]->SetCaption(RatioText(totals_.count));
  figures_[1]->SetCaption(RatioText(totals_.quantity));
  figures_[2]->SetCaption(RatioText(totals_.value));
  figures_[3]->SetCaption(RatioText(totals_.ratio));
}

// Compares the caption and not the number, so the rounding in RatioText decides and a tiny
// remainder of floating point sums does no harm by itself. A parcel without rows passes, or an
// empty screen could not be closed.
bool TKarmaKoliForm::RatiosAddUp() {
  ShowTotals();
  if (totals_.count == 0 || figures_[3]->text() == "100") return true;
  ShowError(msg::kRatiosDoNotAddUp);
  return false;
}

// Empties the header and the dataset together. The code and the stored variant are cleared before
// ShowTotals, which would otherwise count the parcel just left.
void TKarmaKoliForm::NewParcel() {
  if (!RatiosAddUp()) return;
  parcel_->Clear();
  parcel_name_->Clear();
  parcel_variant_->Clear();
  // Without this, entering the same code and variant again would look already opened to
  // HeaderLeft.
  opened_ = {};
  glbKoliStokYapKod.clear();
  StokKoli_Query.Close();
  StokKoli_Query.SetSQL(kEmptyParcel);
  StokKoli_Query.Open();
  ReleaseRecords();
  ShowTotals();
  // The parcel just left may have locked the quantity.
  quantity_->setEnabled(true);
  SetFocus(parcel_);
  UseRecords(StokKoli_Query);
}

void TKarmaKoliForm::CancelParcel() {
  // A parcel without rows is left alone without a question.
  if (ToplamlariHesapla(CurrentParcel()).count == 0 || !AskYesNo(msg::kAskCancel)) return;
  try {
    // On failure the reason is shown and the screen keeps the parcel, as the method returns before
    // NewParcel.
    KoliIptal(CurrentParcel());
  } catch (const std::exception& error) {
    ShowError(GetMessageText(msg::kCancelFailed) + kLineBreak + ExceptionText(error));
    return;
  }
  totals_ = {};
  NewParcel();
}

// Needs an open dataset and a parcel code. The ratios are worked out for the parcel outside this
// dataset, so the rows are read again before a new waiting row is inserted and the totals are
// shown.
void TKarmaKoliForm::CalculateRatios() {
  if (!StokKoli_Query.Active() || parcel_->IsEmpty()) return;
  quantity_->setEnabled(true);
  OranHesapla(CurrentParcel(), EsnekYapKullaniliyor());
  StokKoli_Query.ReFresh();
  StokKoli_Query.Insert();
  ShowTotals();
}

// The ratios come first: if they do not add up, the form stays open and the base class is not
// asked.
bool TKarmaKoliForm::CloseQuery() { return RatiosAddUp() && TFormChild::CloseQuery(); }
