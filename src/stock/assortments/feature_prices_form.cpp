/*
 * Keeps the prices of stock features in the dataset xqOzFiy, which the key fields, the four price
 * fields and the grid share. The header edits choose the open rows: leaving or changing most of
 * them runs OpenPrices, and a price list code fills several at once. Leaving the value field ends
 * the key, and FindOrStart then moves to its price or prepares a new record. Posting passes
 * through CheckPrice, which repeats the checks on the record itself. A failed check ends in
 * Refuse, which moves the focus and aborts whatever was running.
 */
#include "stock/assortments/feature_prices_form.h"

#include "stock/assortments/feature_price_change.h"
#include "stock/pricing/lists/price_list_headers.h"

#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"

namespace {

namespace msg {
constexpr int kFirst = 953;
constexpr int kLast = 954;
constexpr int kGroup = 1229;
constexpr int kGroupLookup = 1472;
constexpr int kPurchase = 1994;
constexpr int kSales = 1995;
constexpr int kCurrency = -94026;
constexpr int kCurrencyLookup = 590;
constexpr int kList = -94035;
constexpr int kListLookup = 2826;
constexpr int kQuickChange = -94027;
constexpr int kCancelList = -94028;
constexpr int kStock = 506;
constexpr int kFeature = 2002;
constexpr int kValue = -94029;
constexpr int kValueLookup = 2020;
constexpr int kPrice = -94030;
constexpr int kCopy = -94031;
constexpr int kAskCopy = -94032;
constexpr int kFeatureName = 2009;
constexpr int kValueCode = 2003;
constexpr int kValueName = 2010;
constexpr int kStockCode = 2001;
constexpr int kStockName = 2011;
constexpr int kCurrencyType = 2004;
// The grid counts up from here for the four price columns: FIYAT1 takes 2005, FIYAT2 2006, FIYAT3
// 2007 and FIYAT4 2008, so these message numbers must stay consecutive.
constexpr int kFirstPrice = 2005;
constexpr int kDirection = 2012;
constexpr int kDescription = 592;
constexpr int kCaption = 1992;
}  // namespace msg

// The program numbers under which BuildScreen asks for date locks; they decide whether the two
// tool buttons are enabled.
constexpr int kQuickChangeProgram = 335;
constexpr int kCancelProgram = 334;

// Callers put no return after this call and go on to read the row they looked for, so it must not
// come back: Abort() leaves the handler by an exception. The focus has to move first.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

// The date of an edit, or none when its text is no date.
TDateTime DateOf(const TCustomEdit& edit) {
  try {
    return edit.AsDate();
  } catch (const std::exception&) {
    return 0;
  }
}

// The lookups below serve typed codes: a user may enter a code without opening the lookup window,
// so its existence is tested when the field is left and again before posting.
bool GroupExists(const QString& group) {
  return QueryExists(SQLWithNoLock("SELECT * FROM FIATGRUP WHERE FGRUP = $0"), group);
}

// A stock that exists but whose YAPILANDIR is not 'E' counts as missing here; kStockLookup offers
// its rows under the same condition, so the two must change together.
bool ConfigurableStock(const QString& stock) {
  return QueryExists(SQLWithNoLock("SELECT * FROM STSABIT WHERE STOK_KODU = $0 AND YAPILANDIR = 'E'"), stock);
}

// A stock can carry only prices of features listed for it in ESNYAPPROF. Callers test this only
// when a stock is given, since a price without one applies to all stocks.
bool InProfile(const QString& stock, const QString& feature) {
  return QueryExists(SQLWithNoLock("SELECT * FROM ESNYAPPROF WHERE STOK_KODU = $0 AND OZKOD = $1"), stock,
                     feature);
}

// Empty text and "0" pass without a query, as they stand for no foreign currency row to look up.
// Other text goes through toInt(), which gives 0 for text that is no number, so "abc" is searched
// as SIRA = 0.
bool CurrencyExists(const QString& type) {
  return type.isEmpty() || type == "0" ||
         QueryExists("SELECT SIRA,ISIM FROM KUR WHERE SIRA = #0", type.toInt());
}

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupLookup}, {"GACIKLAMA", msg::kDescription}}, msg::kGroupLookup};
const LookupRequest kCurrencies{
    "KUR", {{"SIRA", msg::kCurrencyLookup}, {"ISIM", msg::kDescription}}, msg::kCurrencyLookup};
const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStock}, {"STOK_ADI", msg::kStockName}}, msg::kStock, "YAPILANDIR = 'E'"};

}  // namespace

// The dataset is set up before the content because the fields and the grid are bound to it.
// Between the price fields and the grid stands the edit golge_text: entering it, as happens when
// the user tabs on from the last price, posts the record.
void TfrmEsnOzFiy::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  SetUpPrices();
  const bool may_cancel = CheckDateLock(4, kCancelProgram, LockOperation::kDelete, {.show = false});
  // The quick change both inserts prices under a new key and updates those already there, so its
  // button needs both rights; one of them alone leaves it disabled.
  const bool may_change = CheckDateLock(4, kQuickChangeProgram, LockOperation::kInsert, {.show = false}) &&
                          CheckDateLock(4, kQuickChangeProgram, LockOperation::kUpdate, {.show = false});
  std::vector<Node> prices;
  // The number ties together label, field and control: for 2 the field is FIYAT2 and the control
  // Fiyat2. The Row below places exactly these four nodes.
  for (int price = 1; price <= 4; ++price)
    prices.push_back(Fields(
        xqOzFiy,
        {{Label(GetMessageText(msg::kPrice, QString::number(price))),
          Number("FIYAT" + QString::number(price), kdstDovFiyat).Name("Fiyat" + QString::number(price))}}));
  SetContent(Column{
      HeaderGroup(),
      ToolBar{
          ToolButton("tbHizliDeg", msg::kQuickChange, kbtnEdit).Enabled(may_change).OnClick([this] {
            TfrmHizliFiyatDegisiklik dialog;
            dialog.ShowModal();
            // The dialog writes to the database on its own, so the rows held here are read again
            // once it closes.
            OpenPrices();
          }),
          ToolButton("tblFiyLisIpt", msg::kCancelList, kbtnDelete).Enabled(may_cancel).OnClick([this] {
            Cancel();
          }),
      }
          .Name("tbMenu"),
      KeyPanel(),
      Row{prices[0], prices[1], prices[2], prices[3]}.Name("pnlFiyat"),
      ShadowEdit("golge_text").OnEnter([this] { xqOzFiy.Post(); }),
      Grid(xqOzFiy, {{"OZMASKOD", msg::kFeature},
                     {"CLC_OZACIK", msg::kFeatureName},
                     {"OZTRADEGKOD", msg::kValueCode},
                     {"CLC_DEGERACIK", msg::kValueName},
                     {"STOK_KODU", msg::kStockCode},
                     {"CLC_STOK_ADI", msg::kStockName},
                     {"FIYATDOVIZTIPI", msg::kCurrencyType},
                     {"FIYAT1", msg::kFirstPrice, kdstDovFiyat},
                     {"FIYAT2", msg::kFirstPrice + 1, kdstDovFiyat},
                     {"FIYAT3", msg::kFirstPrice + 2, kdstDovFiyat},
                     {"FIYAT4", msg::kFirstPrice + 3, kdstDovFiyat},
                     {"A_S", msg::kDirection},
                     {"BASTAR", msg::kFirst},
                     {"BITTAR", msg::kLast},
                     {"FIYATGRUBU", msg::kGroup}})
          .Name("OzFiyGrd")
          .OnDblClick([this] { SetFocus(stock_); })
          .Bind([this](TKavrelGrid2& grid) {
            // The command works on the record the grid stands on, not on the header or key edits.
            grid.PopupMenu().Add("mnKopyala", GetMessageText(msg::kCopy), [this] { CopyToAllValues(); });
          })
          .Stretch(),
  });
}

Node TfrmEsnOzFiy::HeaderGroup() {
  // The request is built by a lambda because Direction() reads direction_, which is still null at
  // this point and is assigned by As() further down. It limits the offered lists to those of the
  // chosen direction.
  const auto lists = [this] {
    return LookupRequest{"FIYATLISTINFO",
                         {{"FLISTKOD", msg::kListLookup}, {"FLISTACIKLMA", msg::kDescription}},
                         msg::kListLookup,
                         FormatSQL("A_S=$0", Direction())};
  };
  return Group("",
               Fields(
                   {
                       {Label(msg::kFirst),
                        Date("SorguBaslangicTarihi").DateValue(Today()).As(first_).OnExit([this] {
                          // A start date is required: without one OpenPrices would return silently
                          // and the old rows would stay on the screen.
                          if (DateOf(*first_) == 0) Refuse(first_);
                          OpenPrices();
                        })},
                       {Label(msg::kLast), Date("SorguBitisTarihi").As(last_)},
                       {Label(msg::kGroup),
                        Edit("sorgufiyatgrubu").As(group_).Lookup(kGroupLookup, "FGrupRehber").OnExit([this] {
                          OpenPrices();
                        })},
                       {Radio("AlisSatisRG", {msg::kPurchase, msg::kSales})
                            .Columns(2)
                            .As(direction_)
                            .OnChange([this] { OpenPrices(); })},
                       {Label(msg::kCurrency), Integer("DovTip")
                                                   .Value(0)
                                                   .As(currency_)
                                                   .Lookup(kCurrencies, "DovizRehber")
                                                   .OnExit([this] {
                                                     // The check precedes OpenPrices, which puts the
                                                     // currency into its condition as a number without
                                                     // testing it.
                                                     if (!CurrencyExists(currency_->Text().trimmed()))
                                                       Refuse(currency_);
                                                     OpenPrices();
                                                   })},
                       {Label(msg::kList), Edit("sorgufiyatlistKod")
                                               .As(list_)
                                               .Lookup(lists, "FiyatListKodReh")
                                               .OnExit([this] { PriceListLeft(); })
                                               .Beside(Button("btnyeni", "...").OnClick([] {
                                                 OpenForm<TfrmFiyatUstBilgi>(FormOrigin{});
                                               }))},
                   })
                   .Columns(2))
      .Name("gbOnDeger");
}

Node TfrmEsnOzFiy::KeyPanel() {
  // With a stock entered, only the features of its profile are offered, the same set that
  // InProfile accepts later; without one, all features of ESNOZMAS are.
  const auto features = [this] {
    const QString stock = stock_->Text().trimmed();
    if (!stock.isEmpty())
      return LookupRequest{"ESNYAPPROF",
                           {{"OZKOD", msg::kFeature}, {"STOK_KODU", msg::kStock}},
                           msg::kFeature,
                           FormatSQL("STOK_KODU = $0", stock)};
    return LookupRequest{
        "ESNOZMAS",
        {{"OZKOD", msg::kFeature}, {"OZACIK", msg::kDescription}, {"DEGERTIP", 2015}, {"OLCUBR", 757}},
        msg::kFeature};
  };
  const auto values = [this] {
    // Value codes are looked up within a feature, so the list cannot be opened before one is
    // entered. The comma keeps both calls under the if: focus first, then the abort.
    if (feature_->Text().trimmed().isEmpty()) SetFocus(feature_), Abort();
    return LookupRequest{
        "ESNOZTRA",
        {{"DEGERKOD", msg::kValueLookup}, {"DEGERACIK", msg::kDescription}, {"OZKOD", msg::kFeature}},
        msg::kValueLookup,
        FormatSQL("OZKOD = $0", feature_->Text().trimmed())};
  };
  return Fields(
             xqOzFiy,
             {
                 {Label(msg::kStock),
                  Edit("STOK_KODU")
                      .Name("StokKodu")
                      .As(stock_)
                      .Lookup(kStockLookup, "StokKoduRhb")
                      .OnExit([this] { StockLeft(); })
                      .Beside(
                          Description("CLC_STOK_ADI", xqOzFiy).Name("StokAdi").As(stock_name_).Width(30))},
                 {Label(msg::kFeature),
                  Edit("OZMASKOD")
                      .Name("OzKod")
                      .As(feature_)
                      .Lookup(features, "OzKodRhb")
                      .OnExit([this] { FeatureLeft(); })
                      .Beside(Description("CLC_OZACIK", xqOzFiy).Name("OzAdi").As(feature_name_).Width(30))},
                 {Label(msg::kValue),
                  Edit("OZTRADEGKOD")
                      .Name("OzDegKod")
                      .As(value_)
                      .Lookup(values, "OzDegKodRhb")
                      .OnExit([this] {
                        // The order matters: ValueLeft aborts on a wrong value, which keeps
                        // FindOrStart from running, and it fills value_name_, which FindOrStart
                        // copies into a new record.
                        ValueLeft();
                        FindOrStart();
                      })
                      .Beside(
                          Description("CLC_DEGERACIK", xqOzFiy).Name("OzDegAdi").As(value_name_).Width(30))},
             })
      .Name("PnlAlt");
}

// Rows are read from ESNOZFIYEKR, while OprTableName names TBLESNOZFIY, the table that FindOrStart
// and CopyToAllValues use directly. INCKEYNO is the key in both, which lets a number found in the
// table locate a row of the dataset.
void TfrmEsnOzFiy::SetUpPrices() {
  xqOzFiy.setObjectName("xqOzFiy");
  xqOzFiy.SetTable("ESNOZFIYEKR", {"INCKEYNO"});
  xqOzFiy.OprTableName = "TBLESNOZFIY";
  // The condition is false for every row, so the first Open() yields the columns without any
  // prices; OpenPrices replaces this statement once there is a start date.
  xqOzFiy.SetSQL("SELECT * FROM ESNOZFIYEKR WHERE 1 = 2");
  xqOzFiy.AfterOpenOpr = aoInsert;
  xqOzFiy.AfterInsertOpr = aiInsert;
  xqOzFiy.AfterDeleteOpr = adInsert;
  xqOzFiy.AfterUpdateOpr = auNext;
  // Gives a new record the header's values. FindOrStart later overwrites all of them except
  // BITTAR, so the end date from the header enters the record only here. A header date that is
  // missing or unreadable leaves its field unset.
  xqOzFiy.AfterInsert = [this] {
    xqOzFiy["A_S"] = Direction();
    if (const TDateTime first = DateOf(*first_)) xqOzFiy["BASTAR"].SetAsDateTime(first);
    if (const TDateTime last = DateOf(*last_)) xqOzFiy["BITTAR"].SetAsDateTime(last);
    xqOzFiy["FIYATGRUBU"] = group_->Text().trimmed();
    xqOzFiy["FIYATDOVIZTIPI"] = 0;
  };
  // Refuse aborts from inside this handler, so a record that fails a check is not written.
  xqOzFiy.BeforePost = [this] { CheckPrice(); };
  // After a post or a delete the focus returns to the start of the key, ready for the next price.
  xqOzFiy.AfterPost = xqOzFiy.AfterDelete = [this] { SetFocus(stock_); };
}

void TfrmEsnOzFiy::DoShow() {
  TFormChild::DoShow();
  // Index 0 is purchase, the first caption of the radio group, so the screen starts with direction
  // "A".
  direction_->SetItemIndex(0);
  xqOzFiy.Open();
  SetFocus(first_);
}

void TfrmEsnOzFiy::Activate() {
  TFormChild::Activate();
  UseRecords(xqOzFiy);
}

// Index 1 is sales and gives "S"; each other index, including that of no choice, gives "A".
// Queries, new records and the list lookup all take the direction from here, so they agree.
QString TfrmEsnOzFiy::Direction() const { return direction_->ItemIndex() == 1 ? "S" : "A"; }

// A price list is a shortcut for filling the header: its dates, group and currency replace what
// was entered, and the prices are then opened as if typed. An empty code changes nothing.
void TfrmEsnOzFiy::PriceListLeft() {
  const QString code = list_->Text().trimmed();
  if (code.isEmpty()) return;
  TXQuery list(SQLWithNoLock("SELECT * FROM FIYATLISTINFO WHERE FLISTKOD = $0"), code);
  if (!list.Found()) {
    // An unknown code clears the values an earlier list may have left, so they are not taken for
    // those of the code now shown.
    group_->SetText({});
    first_->SetText({});
    last_->SetText({});
    currency_->SetText({});
    Refuse(list_);
  }
  first_->SetAsDate(list["BASTAR"].AsDateTime());
  last_->SetAsDate(list["BITTAR"].AsDateTime());
  group_->SetText(list["FIYATGRUBU"].AsString());
  currency_->SetText(list["FIYATDOVIZTIPI"].AsString());
  OpenPrices();
}

// The prices of the start date, direction, currency and, when one is given, price group.
void TfrmEsnOzFiy::OpenPrices() {
  // Without a start date the open rows stay as they are.
  const TDateTime first = DateOf(*first_);
  if (first == 0) return;
  const QString group = group_->Text().trimmed();
  if (!group.isEmpty() && !GroupExists(group)) Refuse(group_);
  QString sql =
      FormatSQL("SELECT * FROM ESNOZFIYEKR WHERE BASTAR = $0 AND A_S = $1", SqlDate(first), Direction());
  // An empty group here means prices of every group, whereas FindOrStart takes it as prices with
  // no group. With groups X and Y in use, an empty header group lists both, yet a key typed below
  // matches neither. The end date takes no part in the selection.
  if (!group.isEmpty()) sql += FormatSQL(" AND FIYATGRUBU = $0", group);
  sql += FormatSQL(" AND FIYATDOVIZTIPI = #0", currency_->AsInteger());
  xqOzFiy.RecSQL(sql);
}

// An empty stock is accepted, as the price then holds for all stocks. For a given one the row is
// read rather than merely tested, because its name is shown too.
void TfrmEsnOzFiy::StockLeft() {
  const QString stock = stock_->Text().trimmed();
  if (stock.isEmpty()) return;
  TXQuery found(SQLWithNoLock("SELECT * FROM STSABIT WHERE STOK_KODU = $0 AND YAPILANDIR = 'E'"), stock);
  if (!found.Found()) Refuse(stock_);
  stock_name_->SetText(found["STOK_ADI"].AsString());
}

void TfrmEsnOzFiy::FeatureLeft() {
  const QString feature = feature_->Text().trimmed();
  if (feature.isEmpty()) return;
  TXQuery found(SQLWithNoLock("SELECT * FROM ESNOZMAS WHERE OZKOD = $0"), feature);
  if (!found.Found()) Refuse(feature_);
  feature_name_->SetText(found["OZACIK"].AsString());
  const QString stock = stock_->Text().trimmed();
  // The feature exists but does not belong to the stock. Both its code and its name are removed
  // from the record, so that the rejected pair cannot be posted, and the focus goes to the stock,
  // where the pair can be corrected from the start.
  if (!stock.isEmpty() && !InProfile(stock, feature)) {
    xqOzFiy["OZMASKOD"] = QString();
    xqOzFiy["CLC_OZACIK"] = QString();
    Refuse(stock_);
  }
}

void TfrmEsnOzFiy::ValueLeft() {
  const QString value = value_->Text().trimmed();
  if (value.isEmpty()) return;
  const QString feature = feature_->Text().trimmed();
  // A value code is identified together with its feature, so both are part of the condition. A
  // value without a feature is refused even though its code may exist, and the focus goes to the
  // feature because that is the field to settle first.
  TXQuery found(SQLWithNoLock("SELECT * FROM ESNOZTRA WHERE OZKOD = $0 AND DEGERKOD=$1"), feature, value);
  if (feature.isEmpty() || !found.Found()) {
    xqOzFiy["OZTRADEGKOD"] = QString();
    xqOzFiy["CLC_DEGERACIK"] = QString();
    Refuse(feature_);
  }
  value_name_->SetText(found["DEGERACIK"].AsString());
}

// Leaving the key finds its price, or starts one.
void TfrmEsnOzFiy::FindOrStart() {
  const QString stock = stock_->Text().trimmed(), feature = feature_->Text().trimmed(),
                value = value_->Text().trimmed();
  // The checks of the single fields are repeated because each ran only when its own field was
  // left. If the user goes back and changes the stock after the feature, StockLeft does not look
  // at the profile; the test of the pair below does.
  if (!stock.isEmpty() && !ConfigurableStock(stock)) Refuse(stock_);
  if (!feature.isEmpty() && !QueryExists("SELECT * FROM ESNOZMAS WHERE OZKOD = $0", feature))
    Refuse(feature_);
  if (!feature.isEmpty() && !stock.isEmpty() && !InProfile(stock, feature)) Refuse(stock_);
  if (!value.isEmpty() &&
      (feature.isEmpty() ||
       !QueryExists("SELECT * FROM ESNOZTRA WHERE OZKOD = $0 AND DEGERKOD=$1", feature, value)))
    Refuse(feature_);
  const TDateTime first = DateOf(*first_);
  // A price needs at least a start date and a feature; until both are there, leaving the value
  // field starts nothing.
  if (first == 0 || feature.isEmpty()) return;
  // A missing part of the key must be missing in the row as well. For feature F with value 01 and
  // no stock, the condition becomes STOK_KODU IS NULL AND OZTRADEGKOD = '01', so a price of one
  // particular stock is not mistaken for the general one.
  const auto equal_or_null = [](const QString& column, const QString& text) {
    return text.isEmpty() ? " AND " + column + " IS NULL" : FormatSQL(" AND " + column + " = $0", text);
  };
  const QString group = group_->Text().trimmed();
  const int key =
      QueryInt(FormatSQL("SELECT INCKEYNO FROM TBLESNOZFIY WHERE A_S = $0 AND BASTAR = $1 AND OZMASKOD = $2 "
                         "AND FIYATDOVIZTIPI = #3",
                         Direction(), SqlDate(first), feature, currency_->AsInteger()) +
               equal_or_null("FIYATGRUBU", group) + equal_or_null("STOK_KODU", stock) +
               equal_or_null("OZTRADEGKOD", value));
  // Zero means that no such price exists. Otherwise FindKey moves to it, and the user edits the
  // stored price instead of entering a second one.
  if (key != 0 && xqOzFiy.FindKey({QString::number(key)})) return;
  // The names are kept before Insert() because their edits are bound to fields of the dataset and
  // would show the new, empty record afterwards.
  const QString stock_name = stock_name_->Text(), feature_name = feature_name_->Text(),
                value_name = value_name_->Text();
  // A record already being inserted is reused and its key filled in again; this happens when the
  // user goes through the key fields twice before posting.
  if (xqOzFiy.State() != dsInsert) xqOzFiy.Insert();
  xqOzFiy["A_S"] = Direction();
  xqOzFiy["BASTAR"].SetAsDateTime(first);
  xqOzFiy["FIYATGRUBU"] = group;
  xqOzFiy["STOK_KODU"] = stock;
  xqOzFiy["OZMASKOD"] = feature;
  xqOzFiy["OZTRADEGKOD"] = value;
  xqOzFiy["FIYATDOVIZTIPI"] = currency_->AsInteger();
  xqOzFiy["FIYATLISTKOD"] = list_->Text().trimmed();
  xqOzFiy["CLC_STOK_ADI"] = stock_name;
  xqOzFiy["CLC_OZACIK"] = feature_name;
  xqOzFiy["CLC_DEGERACIK"] = value_name;
}

// Works on the fields of the record, because a post can also come from the grid or follow a change
// of the header. The order follows the dependencies: the stock and the feature are tested alone
// before the pair, and the value after its feature.
void TfrmEsnOzFiy::CheckPrice() {
  const QString group = xqOzFiy["FIYATGRUBU"].AsString().trimmed();
  const QString stock = xqOzFiy["STOK_KODU"].AsString().trimmed();
  const QString feature = xqOzFiy["OZMASKOD"].AsString().trimmed();
  const QString value = xqOzFiy["OZTRADEGKOD"].AsString().trimmed();
  if (xqOzFiy["A_S"].AsString().trimmed().isEmpty()) Refuse(direction_);
  if (!group.isEmpty() && !GroupExists(group)) Refuse(group_);
  if (!stock.isEmpty() && !ConfigurableStock(stock)) Refuse(stock_);
  // The feature is the one code that may not be empty; group, stock and value may.
  if (feature.isEmpty() || !QueryExists("SELECT * FROM ESNOZMAS WHERE OZKOD = $0", feature)) Refuse(feature_);
  if (!stock.isEmpty() && !InProfile(stock_->Text().trimmed(), feature)) Refuse(stock_);
  if (!value.isEmpty() &&
      !QueryExists("SELECT * FROM ESNOZTRA WHERE OZKOD = $0 AND DEGERKOD=$1", feature, value))
    Refuse(feature_);
  if (!CurrencyExists(xqOzFiy["FIYATDOVIZTIPI"].AsString().trimmed())) Refuse(currency_);
}

// The price goes to every other value of its feature that the stock's codes use and that has none yet.
void TfrmEsnOzFiy::CopyToAllValues() {
  if (!AskYesNo(msg::kAskCopy)) return;
  try {
    // The source record is read into locals first, so the copies do not depend on where the
    // dataset stands during the loop.
    const QString stock = xqOzFiy["STOK_KODU"].AsString().trimmed();
    const QString feature = xqOzFiy["OZMASKOD"].AsString().trimmed();
    const QString value = xqOzFiy["OZTRADEGKOD"].AsString().trimmed();
    const QString direction = xqOzFiy["A_S"].AsString(), group = xqOzFiy["FIYATGRUBU"].AsString().trimmed(),
                  list = xqOzFiy["FIYATLISTKOD"].AsString();
    const TDateTime first = xqOzFiy["BASTAR"].AsDateTime();
    const int currency = xqOzFiy["FIYATDOVIZTIPI"].AsInteger();
    std::array<double, 4> prices{};
    for (int price = 0; price < 4; ++price)
      prices[price] = xqOzFiy["FIYAT" + QString::number(price + 1)].AsFloat();
    // The first column, the value code, is what the loop uses. Conditions on TRA in the WHERE part
    // drop the rows for which the outer join found nothing, and the last one leaves out the value
    // being copied from.
    const QStringList others = QueryStrings(
        "SELECT DISTINCT  TRA.DEGERKOD,TRA.OZKOD FROM ESNYAPMAS MAS LEFT OUTER JOIN   ESNYAPTRA TRA  ON  "
        "(TRA.YAPKOD=MAS.YAPKOD ) WHERE  YPLNDRSTOKKOD=$0 AND OZKOD=$1 AND DEGERKOD <> $2",
        stock, feature, value);
    for (const QString& other : others) {
      // The test uses the whole key, including currency and group, so a price in another currency
      // does not block the copy. If values 01, 02 and 03 are in use, the price belongs to 01 and
      // 02 already has one, only 03 is added; running it again adds nothing.
      QString sql = FormatSQL(
          "SELECT 1 FROM TBLESNOZFIY WHERE A_S = $0 AND BASTAR = $1 AND STOK_KODU = $2 AND OZMASKOD = "
          "$3 AND OZTRADEGKOD = $4 AND FIYATDOVIZTIPI = #5",
          direction, SqlDate(first), stock, feature, other, currency);
      sql += group.isEmpty() ? " AND FIYATGRUBU IS NULL" : FormatSQL(" AND FIYATGRUBU = $0", group);
      if (QueryExists(sql)) continue;
      TXQuery copy;
      // The copies go straight to the table through a query of their own, which leaves the record
      // on the screen alone and does not run CheckPrice. The empty selection only supplies the
      // columns to insert into.
      copy.SetTable("TBLESNOZFIY", {"INCKEYNO"});
      copy.SetSQL("SELECT * FROM TBLESNOZFIY WHERE 1 = 2");
      copy.Open();
      copy.Insert();
      copy["A_S"] = direction;
      copy["BASTAR"].SetAsDateTime(first);
      copy["FIYATGRUBU"] = group;
      copy["STOK_KODU"] = stock;
      copy["OZMASKOD"] = feature;
      copy["OZTRADEGKOD"] = other;
      copy["FIYATDOVIZTIPI"] = currency;
      copy["FIYATLISTKOD"] = list;
      for (int price = 0; price < 4; ++price) copy["FIYAT" + QString::number(price + 1)] = prices[price];
      copy.Post();
    }
    // The copies were written past this dataset, so it has to be read again to show them.
    xqOzFiy.ReFresh();
  } catch (const EKavrelWarning&) {
    // A warning already carries its message for the user and passes unchanged; the text of other
    // exceptions is turned into a warning below.
    throw;
  } catch (const std::exception& error) {
    RaiseWarning(QString::fromUtf8(error.what()));
  }
}

// Hands the choices of the header and the key panel to the cancellation as its starting selection.
// A date that is missing becomes 2, the mark for none in these options, whereas this screen uses
// 0. Currency and price list have no place in the options and are not passed.
void TfrmEsnOzFiy::Cancel() {
  TOzellikFiyatOptions options{.Satis = direction_->ItemIndex() == 1,
                               .BaslangicTarih = DateOf(*first_) ? DateOf(*first_) : 2,
                               .BitisTarih = DateOf(*last_) ? DateOf(*last_) : 2,
                               .FiyatGrubu = group_->Text().trimmed(),
                               .StokKodu = stock_->Text().trimmed(),
                               .OzellikKodu = feature_->Text().trimmed(),
                               .OzellikDegerKodu = value_->Text().trimmed()};
  ShowCancelDialog(options);
  // The dialog may have deleted prices that are still listed here.
  OpenPrices();
}
