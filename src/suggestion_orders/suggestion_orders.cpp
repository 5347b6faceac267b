/*
 * Turns a day's suggestions into purchase orders in one pass over rows sorted by supplier. When
 * the supplier changes, Finish saves the order that is open and Begin opens the next; AddLine
 * prices each row and adds it to the document. The shared state is order_: while it is null, rows
 * are passed over, which is how an unknown supplier or a failed order is skipped without stopping
 * the run. Suggestions get their order number only in Finish, after the save, so those of an
 * abandoned order stay open for another run.
 */
#include "suggestion_orders/suggestion_orders.h"

#include <memory>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/current_account.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "sales_conditions/condition_engine.h"
#include "stock/common/variant_price.h"
#include "stock/pricing/price_lookup.h"
#include "trade/engine/document.h"
#include "trade/library/document_numbers.h"
#include "trade/lines/document_line_lookup.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/document_parameters.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kPurchaseOrderSeries = 7;

// One supplier's order while its lines are collected.
struct OpenOrder {
  QString supplier;
  // Declared before condition, which is built with a pointer to it, so the document is destroyed
  // after it. Both live on the heap, so their addresses hold when the OpenOrder changes owner.
  std::unique_ptr<TGnlFat> document;
  std::unique_ptr<TKosul> condition;
  // Counts accepted lines and supplies their numbers, so it equals the size of suggestions between
  // two calls of AddLine.
  int lines = 0;
  std::vector<int> suggestions;  // those that became lines
};

class SuggestionOrders {
 public:
  SuggestionOrders(const SuggestionOrderOptions& options, THataForm& errors,
                   const std::function<void(const QString&)>& progress)
      : options_(options), errors_(errors), progress_(progress), variants_(GV().EsnekYapVarMi) {
    FaturaParametreleriCache(nullptr, parameters_, GV().Kavrel_Sube());
  }

  SuggestionOrderResult Run() {
    // The supplier whose order is open, was abandoned or is no account. Suggestions without a supplier come
    // first and are passed over: no supplier is current then.
    QString current;
    // This works only because the query sorts by supplier: a supplier whose rows were scattered
    // would get several orders.
    for (const auto& row : TXQuery(SuggestionQuery())) {
      const QString supplier = row["SATICI_KODU"].AsString();
      if (supplier != current) {
        // Must come before Begin, which replaces order_ and would drop the previous supplier's
        // lines.
        Finish();
        // Set before Begin is tried, so a supplier that fails is not tried again on its next row.
        current = supplier;
        try {
          Begin(supplier);
        } catch (const Exception& error) {
          // The supplier's order is abandoned; the others are still made.
          errors_.Ekle(htHata, error.Message());
          order_.reset();
        }
      }
      if (!order_) continue;
      try {
        AddLine(row);
      } catch (const Exception& error) {
        // Nothing of the order is kept, and its number goes into no suggestion.
        errors_.Ekle(htHata, error.Message());
        order_.reset();
      }
    }
    // The last supplier has no following row to trigger its save.
    Finish();
    return std::move(result_);
  }

 private:
  // The suggestions of the day and the ranges in the session's branch that have no order yet, by supplier.
  QString Chosen(const QString& columns, const QString& condition) const {
    // Both dialects end so that the date condition can follow directly: the Oracle text after its
    // join condition with AND, the other with WHERE.
    QString sql =
        "SELECT " + columns +
        (IsOracle() ? " FROM REPLANISH, STSABIT WHERE (STSABIT.STOK_KODU(+) = REPLANISH.STOK_KODU) AND"
                    : " FROM REPLANISH INNER JOIN STSABIT ON (STSABIT.STOK_KODU = REPLANISH.STOK_KODU) "
                      "WHERE") +
        FormatSQL(" REPLANISH.TARIH = $0", SqlDate(options_.suggestion_date));
    for (const SuggestionOrderOptions::Range& range : options_.ranges) {
      if (range.first.isEmpty() && range.last.isEmpty()) continue;
      // Without variants in use, a range on the configuration code is ignored even when filled.
      if (!variants_ && QString(range.column) == "REPLANISH.YAPKOD") continue;
      // The column name enters the SQL as it stands, so it must be a column of REPLANISH or
      // STSABIT; only the bounds go through placeholders. BETWEEN includes both bounds.
      sql += FormatSQL(QString(" AND ") + range.column + " BETWEEN $0 AND $1", range.first, range.last);
    }
    return sql + FormatSQL(" AND ((REPLANISH.SIPARIS_NO IS NULL) OR (REPLANISH.SIPARIS_NO = '')) AND " +
                               condition + " AND REPLANISH.SUBE_KODU = #0",
                           GV().Kavrel_Sube());
  }

  QString SuggestionQuery() const {
    return Chosen("REPLANISH.*", "REPLANISH.SIP_MIK > 0") + " ORDER BY REPLANISH.SATICI_KODU";
  }

  const PARAM& Parameters() const { return parameters_[1]; }

  // Opens the supplier's order. False when the supplier is no account, which is said.
  bool Begin(const QString& supplier) {
    // Built in a local and moved into order_ at the very end, so an early return or an exception
    // leaves no half-prepared order open. Run ignores the return value and looks at order_
    // instead.
    auto order = std::make_unique<OpenOrder>();
    order->supplier = supplier;
    order->document = std::make_unique<TGnlFat>(&errors_, Parameters(), afASip);
    TGnlFat& document = *order->document;
    document.Yenile();
    order->condition = std::make_unique<TKosul>(&document);
    TUstBilgiler& header = document.Ust;
    TXQuery query;
    if (!CariMasOku(supplier, header.Cari, query)) {
      ShowMesaj(GetMessageText(-98939, supplier), mkInformation);
      return false;
    }
    if (!header.Cari.KosulKodu.isEmpty()) {
      order->condition->Hazirla(header.Cari.KosulKodu, document);
      header.KosulKodu = header.Cari.KosulKodu.left(8);
      header.KosulTarihi = header.FiyatTarihi = header.Tarih;
      const TIskontolar rates = order->condition->GenelIskontolariVer(document);
      for (int at = 0; at < 3; ++at) {
        header.Gen_Isk[at].O = rates[at];
        header.Gen_Isk[at].Tip = order->condition->KosulGenel().GenelIskTipleri[at];
      }
    } else {
      // Without a condition only the first of the three general discounts is filled, from the
      // account's own rate.
      header.Gen_Isk[0].O = header.Cari.ISKONTO_ORANI;
    }
    const TXQuery series(
        FormatSQL("SELECT NUMARA FROM FATUNO WHERE TIP = #0 AND SERI IS NULL AND ", kPurchaseOrderSeries) +
        Session().WhereXValue());
    // The number follows the stored one of the series-less row and is cut to 15 characters; with
    // no such row numbering starts at 00000001.
    header.FatIrs_No =
        series.Found() ? BelgeNoArttir(series.Field(0).AsString()).left(15) : QString("00000001");
    if (progress_) progress_(header.FatIrs_No);
    document.Flagler += fgSakla;
    header.Cari.Kod = supplier;
    header.Tarih = header.Siparis_Test = options_.order_date;
    header.Tipi = options_.abroad ? ftYurtDisi : ftYurtici;
    header.KDV_Dahilmi = Parameters().KDV_DH == u'E';
    order_ = std::move(order);
    return true;
  }

  void AddLine(const TDataSet& row) {
    TGnlFat& document = *order_->document;
    const TUstBilgiler& header = document.Ust;
    const QString stock = row["STOK_KODU"].AsString().left(35);
    TGnlKalem line;
    // A stock that is not found gives no line and is not recorded, so its suggestion keeps its
    // empty order number.
    if (!KalemBulVeGetir(document, stock, 0, false, line)) return;
    if (!header.KosulKodu.isEmpty()) {
      const TKosulDetay detail = order_->condition->DetayVer({.Kalem = &line,
                                                              .VadeGun = header.OdemeGunu,
                                                              .KosulTarihi = header.KosulTarihi,
                                                              .FiyatTarihi = header.FiyatTarihi,
                                                              .NullListeFiyat = 0});
      const TIskontolar rates = order_->condition->IskontolariVer(line);
      line.STra_SatIsk = rates[0];
      line.STra_SatIsk2 = rates[1];
      line.STra_SatIsk3 = rates[2];
      // A price of zero here means the condition gave none, and the steps below look further.
      line.Yed_Bf = detail.KalemBrutFiyat;
    }
    // The stock's purchase currency, unless the list's row gives its price in a currency of its own.
    int currency = line.DOVTIP;
    const int list = header.Cari.LISTE_FIATI;
    // The list is asked only while the price is still zero, so a condition's price wins over it.
    if (GV().Fiat_Sistemi && line.Yed_Bf == 0) {
      const auto price = DetayliFiyatGetir({.side = PriceSide::kPurchase,
                                            .stock = stock,
                                            .account = order_->supplier,
                                            .date = header.Tarih,
                                            .price_number = list,
                                            .price_group = header.Cari.FIYATGRUBU});
      if (price) {
        line.Yed_Bf = price->Fiyat;
        currency = price->DovTip;
      }
    }
    if (line.Yed_Bf == 0) {
      const TXQuery card(
          "SELECT ALIS_FIAT1, ALIS_FIAT2, ALIS_FIAT3, ALIS_FIAT4 FROM STSABIT WHERE STOK_KODU = $0", stock);
      // Price numbers 2 to 4 pick their own column and anything else the first: 3 reads Field(2),
      // ALIS_FIAT3, while 0, 1 or 5 reads ALIS_FIAT1. A missing card gives 0.
      line.Yed_Bf = card.Found() ? card.Field(list >= 2 && list <= 4 ? list - 1 : 0).AsFloat() : 0;
      const QString variant = variants_ ? row["YAPKOD"].AsString().trimmed() : QString();
      // The variant's price is an addition to the card's price; a price from the condition or the
      // list is used without it.
      if (!variant.isEmpty())
        line.Yed_Bf += EsnekYapFiyatGetir({.stock_code = stock,
                                           .variant = variant,
                                           .price_group = header.Cari.FIYATGRUBU,
                                           .currency = currency,
                                           .price_number = list > 0 ? list : 1,
                                           .side = 'A',
                                           .date = header.Tarih});
    }
    line.STra_SIPKONT = ++order_->lines;
    line.STra_GCMIK = row["SIP_MIK"].AsFloat();
    line.STra_BF = line.Yed_Bf;
    // With a currency the found price is kept as the foreign price and converted for the line: 10
    // at a rate of 30 gives STra_DOVFIAT 10 and STra_BF 300. Currency 0 leaves the price as it is.
    if (currency > 0) {
      const double rate = DovizKuruGetir(currency, header.Tarih);
      line.STra_DOVFIAT = line.Yed_Bf;
      line.Yed_Bf = line.STra_BF = line.STra_DOVFIAT * rate;
      line.STra_DOVTIP = currency;
    }
    const int warehouse = row["DEPO_KODU"].AsInteger();
    // The suggestion's own warehouse comes first: with option 5, a row with 0 gets 5 and a row
    // with 3 keeps 3.
    line.DEPO_KODU = warehouse == 0 && options_.warehouse > 0 ? options_.warehouse : warehouse;
    const QString project = row["PROJE_KODU"].AsString();
    line.ProjeKodu = project.isEmpty() && !options_.project.isEmpty() ? options_.project.left(15) : project;
    if (options_.abroad) line.STra_KDV = 0;
    // A line that the list refuses is left out; the reason is among the errors.
    if (!document.Kalemler().KalemEkleDuzelt(line, nullptr, true)) {
      --order_->lines;
      return;
    }
    order_->suggestions.push_back(row["INCKEYNO"].AsInteger());
  }

  // Saves the open order, when it has lines, and writes its number into the suggestions that became its lines
  // and into its supplier's chosen suggestions with nothing to order; only when the save went through.
  void Finish() {
    if (!order_) return;
    // Taking the order out of order_ first means it is closed however this method ends, and cannot
    // be saved twice.
    const std::unique_ptr<OpenOrder> order = std::move(order_);
    if (order->lines == 0) return;
    TGnlFat& document = *order->document;
    // The totals are built once all lines are in, and before the document is posted.
    ToplamOlustur(document, true, !document.Ust.KosulKodu.isEmpty());
    if (HesaplaraOtoIsle(document, true)) {
      QStringList keys;
      // The key list cannot be empty here: lines is above zero, and each counted line has put its
      // key into suggestions.
      for (const int key : order->suggestions) keys << QString::number(key);
      // Reuses the run's own day, ranges and branch, so rows outside the user's choice are not
      // marked. These rows never reach AddLine, since the main query takes only quantities above
      // zero.
      const QString nothing_to_order =
          Chosen("REPLANISH.INCKEYNO",
                 FormatSQL("REPLANISH.SIP_MIK = 0 AND REPLANISH.SATICI_KODU = $0", order->supplier));
      ExecuteSQL(FormatSQL("UPDATE REPLANISH SET SIPARIS_NO = $0 WHERE INCKEYNO IN (" + keys.join(',') +
                               ") OR INCKEYNO IN (" + nothing_to_order + ")",
                           QString(document.Ust.FatIrs_No)));
      result_.orders.emplace_back(order->supplier, QString(document.Ust.FatIrs_No));
    }
    // Reached whether or not the posting succeeded, but not for an order without lines.
    errors_.Kontrol();
  }

  // The options, error list and callback are references to the caller's objects, so an instance
  // must not outlive the call that made it.
  const SuggestionOrderOptions& options_;
  THataForm& errors_;
  const std::function<void(const QString&)>& progress_;
  const bool variants_;
  TSatisAlisParam parameters_;
  std::unique_ptr<OpenOrder> order_;
  SuggestionOrderResult result_;
};

}  // namespace

SuggestionOrderResult RunSuggestionOrders(const SuggestionOrderOptions& options, THataForm& errors,
                                          const std::function<void(const QString&)>& progress) {
  return SuggestionOrders(options, errors, progress).Run();
}
