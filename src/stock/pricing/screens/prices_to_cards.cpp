/*
 * Copies purchase or sales prices from the price rows in stokfIatEKR onto the stock cards in
 * StSabit. The form's run gathers its controls into a request and adds the pre-query's card
 * selection as SQL text; FiyatToStokSql turns that into two UPDATE statements, which FiyatToStok
 * executes one after the other. PriceSubSelect supplies both the subqueries that fetch a card's
 * price and the code lists that decide which cards are touched, so the two uses must go on
 * filtering alike. The session's Detay_Fiyat_Listesi setting decides whether rows are found by
 * list code or by date and group.
 */
#include "stock/pricing/screens/prices_to_cards.h"

#include "controls/edits/check_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/label.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/pricing/lists/price_list_library.h"

namespace {

namespace msg {
constexpr int kDate = 953;
constexpr int kCurrentAt = 2358;
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupCode = 1474;
constexpr int kDone = 1440;
constexpr int kLocalFailed = 1468;
constexpr int kForeignFailed = 1467;
constexpr int kDateNotValid = -2577;
constexpr int kNoSuchList = -97433;
constexpr int kPurchaseOrSale = -97434;
constexpr int kPriceNeeded = -97435;
}  // namespace msg

constexpr int kProgram = 318;

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroup};

// A negative price column holds a percentage of FIYAT1 instead of an amount: with FIYAT1 at 200, a
// FIYAT2 of -15 gives 200*(-1)*(-15)*0.01 = 30. Zero and positive values pass through unchanged.
QString Amount(const QString& column) {
  return " ( CASE WHEN " + column + " >= 0 THEN " + column + " ELSE FIYAT1*(-1)*" + column + "* 0.01 END)";
}

// The price rows' column for a card, or with `list` the cards that have a row.
QString PriceSubSelect(const PricesToCardsRequest& r, const QString& column, bool list, bool plain,
                       bool foreign) {
  const QString side = SQLQuotedStr(r.purchase ? "A" : "S");
  // A subquery assigned to a column may return one row at most, so the foreign price is cut to one
  // here, and by ROWNUM further down on Oracle. The plain form feeds an IN list, where several
  // rows are welcome.
  const QString top = foreign && !IsOracle() && !plain ? "TOP 1" : "";
  // The database function picks the row number that holds on the date, for the card of the outer
  // UPDATE. This branch ignores `list` and the chosen cards, which is why FiyatToStokSql adds the
  // card condition itself when `current` is set.
  if (r.current) {
    const QString head = plain ? "Select STOKFIATEKR." + column + " From stokfIatEKR "
                               : "Select " + top + Amount("STOKFIATEKR." + column) + " From stokfIatEKR ";
    return head + "WHERE INCKEYNO = " + SQLOwnerPrefix() + "GUNCELFIYATSATIRGETIR (STSABIT.STOK_KODU," +
           SQLQuotedStr(DateToSQLStr(r.date)) + "," + side + "," + SQLQuotedStr(r.group.trimmed()) + "," +
           SQLQuotedStr(foreign ? "E" : "H") + ")";
  }
  QString sql = plain ? "Select " + column + " From stokfIatEKR "
                      : "Select " + top + Amount(column) + " From stokfIatEKR ";
  sql += list ? " Where stokkodu in(" + r.cards + ")" + " And a_S=" + side
              : " Where stokkodu=StsabIt.Stok_kodu  And a_S=" + side;
  // A detailed list is identified by its code alone; the date and the group play no part in it. An
  // empty code looks for rows whose code is null, because an equality test would not match those.
  if (r.detailed)
    sql += r.code.trimmed().isEmpty() ? QString(" And FIYATLISTEKODU Is Null")
                                      : " And FIYATLISTEKODU=" + SQLQuotedStr(r.code.trimmed());
  else
    sql += " And Bastar=" + SQLQuotedStr(DateToSQLStr(r.date));
  // Detailed rows are narrowed to unit 1 and to the session's branch or the common -1. Otherwise
  // the price group narrows them, again with a null test when it is blank.
  if (r.detailed)
    sql += " And OLCUBR =1 And SUBE_KODU IN (-1," + QString::number(GV().Kavrel_Sube()) + ")";
  else
    sql += r.group.trimmed().isEmpty() ? QString(" And FiyatGrubu Is Null")
                                       : " And FiyatGrubu=" + SQLQuotedStr(r.group.trimmed());
  // Local rows have currency type 0 and foreign rows another value, so the two UPDATE statements
  // read separate sets of rows.
  if (foreign) {
    sql += " And fIyatdovIztIPI<>0";
    if (IsOracle() && !plain) sql += " AND ROWNUM=1";
  } else {
    sql += " And fIyatdovIztIPI=0";
  }
  return sql;
}

}  // namespace

// Needs at least one chosen price, which RaporBtn1Click checks beforehand: the local SET list is
// built from the chosen prices, and the foreign statement takes its column number from the first
// of them.
QStringList FiyatToStokSql(const PricesToCardsRequest& r) {
  const QString prefix = r.purchase ? "ALIS_FIAT" : "SATIS_FIAT";
  QStringList assignments;
  for (int i = 0; i < 4; ++i)
    if (r.prices[i])
      assignments << prefix + QString::number(i + 1) + "=(" +
                         PriceSubSelect(r, "FIYAT" + QString::number(i + 1), false, false, false) + ")";
  // Cards with YAPILANDIR at "E" are left out, and so are those where it is null, since a
  // comparison with null is not true.
  const QString tail = QString(r.current ? " and stok_kodu in (" + r.cards + ")" : QString()) +
                       " AND (STSABIT.YAPILANDIR <>" + SQLQuotedStr("E") + ")";
  // The IN list keeps cards without a matching row out of the UPDATE; without it their subqueries
  // would find nothing and set the prices to null.
  const QString local = "Update StSabit Set UPDATE_KODU=" + SQLQuotedStr("X") + "," + assignments.join(",") +
                        " Where Stok_kodu in (" + PriceSubSelect(r, "stokkodu", true, true, false) + ")" +
                        tail;
  // The card takes a single foreign price, so just the first chosen one is carried: with prices 3
  // and 4 ticked, `first` stops at 2 and FIYAT3 is read.
  int first = 0;
  while (first < 4 && !r.prices[first]) ++first;
  const QString number = QString::number(first + 1);
  const QString foreign = "Update StSabit Set UPDATE_KODU=" + SQLQuotedStr("X") + "," +
                          (r.purchase ? "DOV_ALIS_FIAT=(" : "DOV_SATIS_FIAT=(") +
                          PriceSubSelect(r, "FIYAT" + number, false, false, true) + ")" +
                          (r.purchase ? ",ALIS_DOV_TIP=(" : ",SAT_DOV_TIP=(") +
                          PriceSubSelect(r, "fIyatdovIztIPI", false, false, true) + ")" +
                          " Where Stok_kodu in (" + PriceSubSelect(r, "stokkodu", true, true, true) + ")" +
                          tail;
  return {local, foreign};
}

// Opens no transaction of its own, so a failure of the foreign statement does not make this
// function take back the local prices.
bool FiyatToStok(const PricesToCardsRequest& request) {
  const QStringList statements = FiyatToStokSql(request);
  try {
    ExecuteSQL(statements[0]);
  } catch (const Exception& error) {
    ShowMesaj(GetMessageText(msg::kLocalFailed) + kLineBreak + error.Message(), mkError);
  }
  try {
    ExecuteSQL(statements[1]);
    return true;
  } catch (const Exception& error) {
    ShowMesaj(GetMessageText(msg::kForeignFailed) + kLineBreak + error.Message(), mkError);
    return false;
  }
}

TFiatToStokFrm::TFiatToStokFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) { OfferOnlyTheRun(); }

Node TFiatToStokFrm::GeneralPage() {
  // The enabled fields mirror the filters in PriceSubSelect: a detailed session works with the
  // list code, any other with date, group and the current-price box.
  const bool detailed = GV().Detay_Fiyat_Listesi;
  std::vector<Node> prices;
  for (int i = 0; i < 4; ++i)
    prices.push_back(Check("fiat" + QString::number(i + 1), GetMessageText(-97926) + QString::number(i + 1))
                         .Checked()
                         .As(fiat[i]));
  return Column{
      Fields({
          {Label(msg::kDate).As(date_label_),
           Date("bastarih").DateValue(Today()).As(bastarih).Enabled(!detailed).OnExit([this] {
             if (!TryStrToDate(bastarih->Text().trimmed())) RaiseWarning(msg::kDateNotValid);
           })},
          {Label(""), Radio("alsatgrup", {msg::kPurchase, msg::kSale}).Columns(2).Index(-1).As(alsatgrup)},
          {Label(-97509),
           Edit("fiatgrup").As(fiatgrup).Lookup(kGroupLookup, "fGrupRehber").Enabled(!detailed)},
          {Label(-97831), Row(prices)},
          {Check("cbGuncel", -97830).As(cbGuncel).Enabled(!detailed).OnClick([this] {
            date_label_->setText(GetMessageText(cbGuncel->Checked() ? msg::kCurrentAt : msg::kDate));
          })},
          {Label(-97915),
           Edit("neFiyatListeKod")
               .As(neFiyatListeKod)
               .Enabled(detailed)
               .Button("rbFiyatListeKod",
                       [this] {
                         SetFocus(neFiyatListeKod);
                         // Cleared before the lookup opens, so that leaving it without a choice
                         // cannot bring back the value of an earlier lookup.
                         LastLookupValue().clear();
                         FiyatListeKoduRehberiAc(TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(
                                                     alsatgrup->ItemIndex() == 0 ? lftAlis : lftSatis),
                                                 false);
                         if (!LastLookupValue().isEmpty()) neFiyatListeKod->SetText(LastLookupValue());
                       })
               .OnExit([this] {
                 // Before a side is chosen no list is found: the code waits for the side.
                 const QString code = neFiyatListeKod->Text().trimmed();
                 if (alsatgrup->ItemIndex() < 0 && !code.isEmpty()) RaiseWarning(msg::kPurchaseOrSale);
                 if (!FiyatListeKoduVarMi(code, alsatgrup->ItemIndex() == 0 ? lftAlis : lftSatis))
                   RaiseWarning(msg::kNoSuchList, code);
               })},
      }),
      Spacer(),
  };
}

void TFiatToStokFrm::RaporBtn1Click() {
  Session().SetKavrel_Program(kProgram);
  if (!CheckDateLock(4, kProgram, LockOperation::kUpdate, {.date = Today()})) return;
  PricesToCardsRequest request{.purchase = alsatgrup->ItemIndex() == 0,
                               .date = bastarih->AsDate(),
                               .group = fiatgrup->Text(),
                               .current = cbGuncel->Checked(),
                               .detailed = GV().Detay_Fiyat_Listesi,
                               .code = neFiyatListeKod->Text()};
  // Box i stands for price i+1, the same shift that FiyatToStokSql uses for the column names.
  for (int i = 0; i < 4; ++i) request.prices[i] = fiat[i]->Checked();
  if (std::ranges::none_of(request.prices, std::identity())) {
    SetFocus(fiat[0]);
    RaiseWarning(msg::kPriceNeeded);
  }
  TXQuery cards;
  // The query is not opened here: it just gives SetWhereClause_NoSheet a statement to put the
  // pre-query's conditions on. Its text is then nested inside IN (...), so it must go on selecting
  // the stock code as its one column.
  cards.SetSQL("Select Stok_Kodu From Stokana");
  SetWhereClause_NoSheet(cards);
  request.cards = cards.SQL();
  // The window closes only after the foreign statement went through; otherwise it stays open with
  // the choices still in place.
  if (FiyatToStok(request)) {
    ShowMesaj(GetMessageText(msg::kDone), mkError);
    Close();
  }
}
