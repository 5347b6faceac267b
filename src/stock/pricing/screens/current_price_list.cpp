/*
 * Reports the stock prices that hold on a chosen date, for the purchase or the sale side. The form
 * gathers the choices into a CurrentPriceListRequest and starts a CurrentPriceListThread, which
 * opens the stocks that have such prices, then queries the price rows of one stock at a time and
 * writes a line for each. The Detay_Fiyat_Listesi setting runs through it all: with it prices are
 * told apart by FIYATLISTEKODU, without it by FiyatGrubu, and headings, conditions and visible
 * fields follow. Both queries take their date and side test from Holding, so they agree on which
 * rows count.
 */
#include "stock/pricing/screens/current_price_list.h"

#include "controls/edits/check_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/common/variant_price.h"
#include "stock/pricing/lists/price_list_library.h"
#include "stock/reports/stock_report_thread.h"

namespace {

namespace msg {
constexpr int kPurchase = 540;
constexpr int kNoSuchList = -97433;  // no price list of the code
constexpr int kSale = 543;
constexpr int kPriceCode = 1202;
constexpr int kPriceCodeLookup = 1212;
constexpr int kDescription = 592;
constexpr int kGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupCode = 1474;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kVariant = 2359;
constexpr int kVariantName = 2401;
constexpr int kUnit = 744;
constexpr int kListCode = 2826;
constexpr int kListGroup = 1229;
constexpr int kPrice = 511;  // to 514
constexpr int kCurrency = 603;
constexpr int kStart = 953;
constexpr int kEnd = 954;
constexpr int kProducer = 519;
}  // namespace msg

constexpr int kProgram = 316;

const LookupRequest kPriceCodeLookup{
    "STOKFIATKOD", {{"FIYATKODU", msg::kPriceCode}, {"ACIKLAMA", msg::kDescription}}, msg::kPriceCodeLookup};
const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroup};

QString Quoted(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// The rows that hold on the date, of the side and of the list or group.
QString Holding(const CurrentPriceListRequest& r, const QString& group_by) {
  // Gives a bare condition; the caller writes the where or and before it. Both ends are included:
  // on 15 March a row from 1 March to 15 March holds, one that starts on 16 March does not, and
  // one with a NULL Bittar has no end.
  QString sql = " Bastar <= " + Quoted(r.date) + " And ((Bittar Is Null) Or (Bittar >= " + Quoted(r.date) +
                ")) And a_s = " + SQLQuotedStr(QString(r.side));
  // The key of the current mode narrows the rows and the other one is ignored even when filled in;
  // an empty key lets all lists or groups through. The list code is tested as it comes because
  // RaporBtn1Click has already trimmed it.
  const bool detailed = GV().Detay_Fiyat_Listesi;
  if (detailed && !r.list_code.isEmpty()) sql += " And FIYATLISTEKODU = " + SQLQuotedStr(r.list_code);
  if (!detailed && !r.group.trimmed().isEmpty())
    sql += " And FiyatGrubu = " + SQLQuotedStr(r.group.trimmed());
  // Must be added last, since no further condition can follow a GROUP BY. The caller's group_by
  // begins with a comma to continue the list.
  if (!group_by.isEmpty())
    sql += detailed ? " Group By A_S,FIYATLISTEKODU" + group_by : " Group By A_S,FiyatGrubu" + group_by;
  return sql;
}

class CurrentPriceListThread : public StockReportThread {
 public:
  // Keeps its own copy of the request, so later edits on the form do not reach a running report.
  CurrentPriceListThread(TRaporForm& form, CurrentPriceListRequest request)
      : StockReportThread(form), request_(std::move(request)) {}

 private:
  // The order of the columns is a contract with Values, which pushes its values in the same order
  // and under the same tests of variants_ and producer. A column added here must be added there
  // too, or the later values land under the wrong headings.
  void KavrelExecute() override {
    const bool detailed = GV().Detay_Fiyat_Listesi;
    std::vector<ReportColumn> columns{{msg::kStockCode, ActStsabit}, {msg::kStockName}};
    if (variants_) columns.insert(columns.end(), {{msg::kVariant}, {msg::kVariantName}});
    columns.push_back({msg::kUnit});
    columns.push_back({detailed ? msg::kListCode : msg::kListGroup});
    for (int i = 0; i < 4; ++i) columns.push_back({msg::kPrice + i, kdstFiyat});
    columns.insert(columns.end(), {{msg::kCurrency}, {msg::kStart}, {msg::kEnd}});
    if (request_.producer) columns.push_back({msg::kProducer});
    SetColumns(columns);
    WriteHeadings();
    TXQuery stocks;
    // Each pair of alternatives is bracketed because the parts added below are joined with and,
    // which binds tighter than or.
    QString condition =
        "(" + Session().WhereXValue() + " or (sube_kodu =-1)) and ((Depo_kodu = 0) or (Depo_kodu is null))";
    if (!request_.price_code.trimmed().isEmpty())
      condition += " and FiyatKodu = " + SQLQuotedStr(request_.price_code.trimmed());
    if (variants_ && !request_.variants.isEmpty()) condition += " AND " + request_.variants;
    OpenStocks(stocks, CurrentPriceStocksSql(request_, variants_), condition);
    TXQuery prices;
    // Termination is looked at between stocks, so a stock once begun gets all its price lines.
    for (; !stocks.Eof() && !GetTerminated(); stocks.Next()) {
      const QString stock = stocks["STOK_KODU"].AsString();
      ShowStockProgress(stock, stocks);
      // An empty variant switches off both the YAPKOD filter in CurrentPriceRowsSql and the
      // variant amount in Values.
      const QString variant = variants_ ? stocks["YAPKOD"].AsString() : QString();
      prices.RecSQL(TXQuery::SQLWithNoLock(CurrentPriceRowsSql(request_, stock, variant)));
      for (; !prices.Eof(); prices.Next()) WriteLine(stocks, Values(stocks, prices, variant));
    }
  }

  ReportValues Values(const TXQuery& stock, const TXQuery& price, const QString& variant) const {
    const bool detailed = GV().Detay_Fiyat_Listesi;
    ReportValues values = StockValues(stock);
    const int card_unit = stock["FIAT_BIRIMI"].AsInteger();
    QString unit;
    // Unit numbers count from 1 and kStockUnits from 0. The card's number may be 1 to 3, the price
    // row's 1 to 5; any other, such as 0, leaves the unit blank and keeps the index inside those
    // ranges.
    if (request_.price_unit) {
      if (card_unit >= 1 && card_unit <= 3) unit = stock[kStockUnits[card_unit - 1].name].AsString();
    } else if (const int number = price["OLCUBR"].AsInteger(); number >= 1 && number <= 5) {
      unit = stock[kStockUnits[number - 1].name].AsString();
    }
    values.push_back(unit);
    values.push_back(detailed ? price["FIYATLISTEKODU"].AsString() : price["Fiyatgrubu"].AsString());
    for (int n = 1; n <= 4; ++n) {
      double value = price["fiyat" + QString::number(n)].AsFloat();
      // In detailed mode a stored price other than 0 is final: 100 stays 100, while a 0 is filled
      // from EsnekYapFiyatGetir. In group mode that amount goes on top, so 100 and 15 give 115.
      const bool plain = variants_ && detailed && value != 0;
      double extra = 0;
      // The amount is asked for as of the price row's own start, not the report date.
      if (variants_ && !variant.isEmpty() && !plain)
        extra = EsnekYapFiyatGetir({.stock_code = stock["STOK_KODU"].AsString(),
                                    .variant = variant,
                                    .price_group = price["Fiyatgrubu"].AsString(),
                                    .currency = price["fiyatdoviztipi"].AsInteger(),
                                    .price_number = n,
                                    .side = request_.side == u'A' ? 'A' : 'S',
                                    .date = price["bastar"].AsDateTime()});
      if (request_.price_unit) {
        value += extra;
      } else {
        value += extra;
        // Converts by the card's price unit: with FIAT_BIRIMI 2, PAY_1 1 and PAYDA_1 12, a price
        // of 24 becomes 2. A zero denominator gives the factor 1, which leaves the price alone.
        // The variant amount is already in the value and is converted with it.
        const auto ratio = [&stock](const char* top, const char* bottom) {
          const double below = stock[bottom].AsFloat();
          return below != 0 ? stock[top].AsFloat() / below : 1.0;
        };
        if (card_unit == 2) value *= ratio("PAY_1", "PAYDA_1");
        if (card_unit == 3) value *= ratio("PAY2", "PAYDA2");
      }
      values.push_back(ReportValue(value));
    }
    values.push_back(price["fiyatdoviztipi"].AsInteger());
    values.push_back(DateToStr(price["bastar"].AsDateTime()));
    values.push_back(price["bittar"].IsNull() ? QString() : DateToStr(price["bittar"].AsDateTime()));
    if (request_.producer) values.push_back(stock["URETICI_KODU"].AsString());
    return values;
  }

  const CurrentPriceListRequest request_;
};

// Two texts that are equal, an empty one equal to an empty one; on Oracle an empty text is NULL, which ''
// leaves NULL.
QString SameText(const QString& left, const QString& right, const QString& equals) {
  // NULL = NULL is not true in SQL, so without the wrapping a stock with no YAPKOD would miss its
  // own price rows in the join.
  if (IsOracle()) return SQLIsNull(left, ftString) + equals + SQLIsNull(right, ftString);
  return SQLIsNullFuncName() + "(" + left + ",'')" + equals + SQLIsNullFuncName() + "(" + right + ",'')";
}

}  // namespace

// A stock priced in two lists forms two groups in the inner select. DISTINCT folds them into one,
// or the join would repeat the stock and all its lines.
QString CurrentPriceStocksSql(const CurrentPriceListRequest& r, bool variants) {
  return " select STOKANA.* from " + StockViewName(variants) +
         " INNER JOIN (select DISTINCT STOKKODU,YAPKOD from stokfiat where" + Holding(r, ",STOKKODU,YAPKOD") +
         ") STOK_LIST ON (STOK_LIST.STOKKODU=STOKANA.STOK_KODU AND " +
         SameText("STOK_LIST.YAPKOD", "STOKANA.YAPKOD", "=") + ")";
}

// If list A has rows from 1 January and 1 March and list B one from 1 January, 15 March gives A's
// March row and B's January row. Holding is needed twice: inside the brackets it stops a future
// row or one of the other side from setting the latest start, and after them it drops rows that
// share that start but fail the test. Its columns carry no alias, so they bind to L inside and to
// F outside.
QString CurrentPriceRowsSql(const CurrentPriceListRequest& r, const QString& stock, const QString& variant) {
  const bool detailed = GV().Detay_Fiyat_Listesi;
  const QString code = SQLQuotedStr(stock);
  const QString key = detailed ? "FIYATLISTEKODU" : "FIYATGRUBU";
  // Each list's own latest start, so that a superseded row of one list never shows beside another's latest.
  QString sql =
      "Select "
      "Fiyatgrubu,fiyat1,fiyat2,fiyat3,fiyat4,bastar,bittar,fiyatdoviztipi,FIYATLISTEKODU,YAPKOD,OLCUBR from "
      "stokfiat F Where F.Stokkodu = " +
      code + " And F.Bastar = (select max(bastar) from stokfiat L where L.stokkodu = " + code + " and" +
      Holding(r, QString()) + " and " + SameText("L." + key, "F." + key, " = ") + ") and" +
      Holding(r, QString());
  // In group mode the variant does not filter the rows; Values adds its amount to the group's
  // price.
  if (detailed && GV().EsnekYapVarMi && !variant.isEmpty()) sql += " And YAPKOD = " + SQLQuotedStr(variant);
  return sql + (detailed ? " Order by FIYATLISTEKODU" : " Order by fiyatgrubu");
}

TGuncelFiatListesi::TGuncelFiatListesi(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

// Fields that do not apply to the mode are built but hidden, so RaporBtn1Click can read them all
// without testing the mode. The side starts at index 1, the sale; index 0 means purchase wherever
// it is read.
Node TGuncelFiatListesi::GeneralPage() {
  const bool detailed = GV().Detay_Fiyat_Listesi;
  return Column{
      Fields({
          {Label(""), Radio("fiyattipi", {msg::kPurchase, msg::kSale}).Columns(2).Index(1).As(fiyattipi)},
          {Label(-97911), Edit("fiyatkodu").As(fiyatkodu).Lookup(kPriceCodeLookup, "FiyatKoduRhb")},
          {Label(-97509),
           Edit("Fiyatgrubu").As(Fiyatgrubu).Lookup(kGroupLookup, "FiyatGrupRhb").Visible(!detailed)},
          {Label(-97592), Date("Tarih__1").DateValue(Today()).As(Tarih__1)},
          {Check("ukb", -97821).As(ukb)},
          {Check("chkFiyatBr", -97820).As(chkFiyatBr).Visible(!detailed)},
          {Label(-97915),
           Edit("neFiyatListeKod")
               .As(neFiyatListeKod)
               .Visible(detailed)
               .Button("rbFiyatListeKod",
                       [this] {
                         // Cleared first, so that a value left by an earlier lookup is not taken
                         // for a choice when this one ends without any.
                         LastLookupValue().clear();
                         FiyatListeKoduRehberiAc(TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(
                                                     fiyattipi->ItemIndex() == 0 ? lftAlis : lftSatis),
                                                 false);
                         if (!LastLookupValue().isEmpty()) neFiyatListeKod->SetText(LastLookupValue());
                         SetFocus(neFiyatListeKod);
                       })
               .OnExit([this] {
                 // The selected side goes into the check, so the code has to exist as a list of
                 // that side.
                 const QString code = neFiyatListeKod->Text().trimmed();
                 if (!FiyatListeKoduVarMi(code, fiyattipi->ItemIndex() == 0 ? lftAlis : lftSatis))
                   RaiseWarning(msg::kNoSuchList, code);
               })},
      }),
      Spacer(),
  };
}

// Price code and group are handed over as typed and trimmed where the SQL is built.
void TGuncelFiatListesi::RaporBtn1Click() {
  Session().SetKavrel_Program(kProgram);
  RunReport<CurrentPriceListThread>(CurrentPriceListRequest{.price_code = fiyatkodu->Text(),
                                                            .group = Fiyatgrubu->Text(),
                                                            .list_code = neFiyatListeKod->Text().trimmed(),
                                                            .date = Tarih__1->AsDate(),
                                                            .side = fiyattipi->ItemIndex() == 0 ? u'A' : u'S',
                                                            .producer = ukb->Checked(),
                                                            .price_unit = chkFiyatBr->Checked(),
                                                            .variants = YapKodKisit()});
}
