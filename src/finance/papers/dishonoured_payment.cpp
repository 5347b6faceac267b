/*
 * Matches collections with protested cheques and notes and keeps the sums of both sides.
 * MatchedAmount adds up what a collection has already spent, in the collection's currency and at
 * the rates of its date, while GetCekSenOdenenTutar adds up what a paper has received, in the
 * paper's currency. Both read the CekSenetTahEsles rows that WriteMatching inserts, so a change to
 * what its columns hold changes those sums.
 */
#include "finance/papers/dishonoured_payment.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

double DovizKuruBul(int currency, TDateTime day) {
  static constexpr const char* kColumns[] = {"dov_alis", "dov_satis", "eff_alis", "eff_satis"};
  const int kind = GV().Doviz_Cevrim;
  // The setting is one-based, so 1 reads dov_alis and 4 reads eff_satis; outside that range the
  // answer is 0, the same as for a day with no rate.
  if (kind < 1 || kind > 4) return 0;
  const TXQuery rate("select " + QString(kColumns[kind - 1]) + " from " + MapCurrencyTableName("DOVIZ") +
                         " where sira = #0 and tarih = $1",
                     currency, SqlDate(day));
  return rate.Found() ? rate.Field(0).AsFloat() : 0;
}

std::optional<double> ConvertAmount(double amount, int from, int to, TDateTime day) {
  // Equal currencies return before the rates are read, so they need none. Otherwise the amount
  // goes through local money, whose rate is 1: 100 at 30 into a currency at 40 gives 75.
  if (from == to) return amount;
  const double from_rate = from != 0 ? DovizKuruBul(from, day) : 1;
  const double to_rate = to != 0 ? DovizKuruBul(to, day) : 1;
  if (from_rate <= 0 || to_rate <= 0) return std::nullopt;
  return amount * from_rate / to_rate;
}

std::optional<double> MatchedAmount(const DishonouredCollection& collection) {
  TXQuery rows(
      "Select doviztipi, max(I_YEDEK1) I_YEDEK1, sum(BelgeTutar) BelgeToplam, sum(DovizTutari) DovizToplam "
      "From CekSenetTahEsles Where TahsilatBelgeTipi = #0 and TahsilatBelgeNo = $1 and TahsilatBelgeSiraNo = "
      "#2 group by doviztipi",
      collection.kind, collection.number, collection.sequence);
  if (!rows.Found()) return 0.0;
  // WriteMatching puts the collection's currency into I_YEDEK1, so the first group's value stands
  // for the whole collection.
  const int stored = rows["I_YEDEK1"].AsInteger();
  double matched = 0;
  for (const auto& row : rows) {
    const int paper = row["doviztipi"].AsInteger();
    const double total = row[paper == 0 && stored == 0 ? "BelgeToplam" : "DovizToplam"].AsFloat();
    const auto converted = ConvertAmount(total, paper, stored, collection.date);
    // One missing rate voids the whole sum rather than leaving a part out of it.
    if (!converted) return std::nullopt;
    matched += *converted;
  }
  return matched;
}

double GetCekSenOdenenTutar(const QString& paper, QChar kind) {
  return QueryFloat("Select sum(BelgeTutar) From CekSenetTahEsles Where BelgeNo = $0 and BelgeTipi = $1",
                    paper, QString(kind));
}

std::optional<ProtestedPaper> FindProtestedPaper(const QString& paper, QChar kind) {
  const TXQuery found(
      SQLWithNoLock(QString("Select Tutar, DovTip, DovTut From ") + (kind == u'C' ? "Mcek" : "Msen")) +
          " Where Sc_No = $0 and SC_SONDUR = 'P'",
      paper.trimmed());
  if (!found.Found()) return std::nullopt;
  return ProtestedPaper{found["Tutar"].AsFloat(), found["DovTip"].AsInteger(), found["DovTut"].AsFloat()};
}

void WriteMatching(const DishonouredCollection& collection, QChar kind, const QString& paper,
                   const ProtestedPaper& found, double paid) {
  // Read before the insert, so that TahsilatTutar becomes the running total of the paper: 300 paid
  // earlier and 200 now stores 500.
  const double so_far = GetCekSenOdenenTutar(paper, kind);
  // The values stand in the order of the column list below; paid fills both BelgeTutar and
  // DovizTutari, in the paper's currency.
  const QStringList values{QString::number(GV().Kavrel_Sube()),
                           QString::number(collection.kind),
                           SQLQuotedStr(collection.number),
                           QString::number(collection.sequence),
                           FloatToSQLStr(so_far + paid),
                           SQLQuotedStr(QString(kind)),
                           SQLQuotedStr(paper),
                           FloatToSQLStr(paid),
                           QString::number(found.currency),
                           FloatToSQLStr(paid),
                           QString::number(collection.currency),
                           SQLQuotedStr(collection.bank_account),
                           SQLQuotedStr(Session().Kavrel_User_Name),
                           SQLQuotedStr(DateToSQLStr(Today()))};
  ExecuteSQL(
      "Insert Into CekSenetTahEsles(Sube_Kodu,TahsilatBelgeTipi,TahsilatBelgeNo,TahsilatBelgeSiraNo,"
      "TahsilatTutar, BelgeTipi,BelgeNo,BelgeTutar,DovizTipi,DovizTutari,I_YEDEK1,S_YEDEK1,KAYITYAPANKUL,"
      "KAYITTARIHI) Values(" +
      values.join(",") + ")");
}
