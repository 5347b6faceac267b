/*
 * Shares the transport costs of orders among the document lines that came from them, and finds the
 * transport days for a customer and stock. The first job writes the first two footer costs of the
 * engine's header. The second leaves the header alone and hands back its result as return value
 * and reference arguments. Both only read the database.
 */
#include "trade/totals/transport.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "stock/common/customer_stock.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

// The customer's transport factor, or 0.
double TransportFactor(const QString& account) {
  TXQuery query("SELECT NAKLIYE_KATSAYISI FROM CASABIT WHERE CARI_KOD = " + SQLQuotedStr(account));
  return query.Eof() ? 0 : query.Field(0).AsFloat();
}

}  // namespace

void NakliyeDestegi(TGnlFat& engine) {
  TUstBilgiler& header = engine.Ust;
  if (header.FtIrSip != afSFat && header.FtIrSip != afSIrs) return;
  // Cleared first because the loop adds to them, so calling again gives the same sums. Other
  // document kinds have already left with their costs untouched.
  header.Fat_AltM[0] = 0;
  header.Fat_AltM[1] = 0;
  const bool support = GetPrgParamBool("FATURA", "NAKLIYEDESTEGI");
  // A branch of -1 in the engine means that the header's own branch applies.
  const QString branch = QString::number(engine.SubeKodu() == -1 ? header.Sube : engine.SubeKodu());
  TXQuery& query = engine.Query();
  for (const auto& line : engine.Kalemler().KlmList()) {
    if (line->STra_SIPNUM.isEmpty()) continue;
    // Runs on the engine's shared query, so a result the caller still had open there is lost.
    query.RecSQL("Select Fat_AltM1,Fat_AltM2,Toplam_Mik From Sipamas Where Ftirsip = " +
                 SQLQuotedStr(QString(KindLetter(afSSip))) +
                 "\nAnd Cari_Kodu = " + SQLQuotedStr(header.Cari.Kod) +
                 "\nAnd Fatirs_No = " + SQLQuotedStr(line->STra_SIPNUM) + "\nAnd sube_kodu = " + branch);
    // Lines discounted by 100 percent or by an amount take no share.
    if (query.Eof() || line->STra_SatIsk == 100 || line->Isk_Flag == itTutar) continue;
    const double cost = query["FAT_ALTM1"].AsFloat();
    const double own_support = query["FAT_ALTM2"].AsFloat();
    const double total = query["TOPLAM_MIK"].AsFloat();
    // An order without a total quantity has no share to give, whichever rule applies.
    if (total <= 0 || line->ST_NAKT == 0) continue;
    const double weight = line->STra_GCMIK * line->ST_BRAGIR;
    // With an order cost of 100 and a total of 50, 10 units of weight 2 take 20 * 100 / 50 = 40.
    header.Fat_AltM[0] += weight * cost / total;
    if (!support) header.Fat_AltM[1] += own_support / total * weight;
  }
}

double NakliyeSuresi(TGnlFat& engine, QString& teslimatTipi, int& teslimatGunu, QString& extraInfo,
                     const QString& kalemCariKodu, const QString& StokKodu) {
  teslimatTipi.clear();
  extraInfo.clear();
  teslimatGunu = 0;
  const TUstBilgiler& header = engine.Ust;
  const QString customer = SQLQuotedStr(header.Cari.Kod);
  const QString stock = SQLQuotedStr(StokKodu);
  const QString dated = BasTarKisitiEkle(header.Tarih);
  const QString columns =
      "Nakliye_Suresi,Bastar,TESLIMAT_PERIYOD_TIPI,TESLIMAT_GUNU,Cast(TESLIMAT_EXTRAINFO as varchar(max)) "
      "TESLIMAT_EXTRAINFO from caristok where";
  // The letter ranks the sources: the delivery customer if used, then customer with stock,
  // customer alone, stock alone.
  char letter = 'a';
  QStringList branches;
  if (GetPrgParamBool("CARI", "TESLIMCARIGOSTERME") && engine.Prm.TeslimCariBaziYuklemeGunu) {
    branches << QString(
                    "select 'a' a ,Nakliye_Suresi,null Bastar,TESLIMAT_PERIYOD_TIPI,TESLIMAT_GUNU,"
                    "Cast(TESLIMAT_EXTRAINFO as varchar(max)) TESLIMAT_EXTRAINFO from CASABITTESLIM where\n"
                    "(cari_kod = %1)")
                    .arg(SQLQuotedStr(header.TesCari.Kod));
    ++letter;
  }
  branches << QString("select '%1' a ,%2\n(cari_kod = %3) AND (stok_kodu = %4)%5")
                  .arg(QChar(letter++), columns, customer, stock, dated);
  branches << QString("select '%1' a,%2\n(cari_kod = %3) AND (stok_kodu is null)%4")
                  .arg(QChar(letter++), columns, customer, dated);
  branches << QString("select '%1' a,%2\n(cari_kod is null) AND (stok_kodu = %3)%4")
                  .arg(QChar(letter++), columns, stock, dated);
  TXQuery query(TXQuery::SQLWithNoLock(branches.join("\nunion\n") + BasTarSiralamaEkle("a")));

  double days = 0;
  for (const auto& row : query) {
    // Days and delivery kind are filled independently: a first row with 0 days and kind H, then
    // one with 3 days and G, gives 3 days and H.
    if (days == 0) days = row["NAKLIYE_SURESI"].AsFloat();
    // G is provisional and gives way to later rows; if all are G, day and extra text come from the
    // last one read.
    if (teslimatTipi.isEmpty() || teslimatTipi == "G") {
      const QString kind = row["TESLIMAT_PERIYOD_TIPI"].AsString().trimmed();
      teslimatTipi = kind.isEmpty() ? "G" : kind.left(1);
      teslimatGunu = row["TESLIMAT_GUNU"].AsInteger();
      extraInfo = row["TESLIMAT_EXTRAINFO"].AsString();
    }
    if (days > 0 && !teslimatTipi.isEmpty() && teslimatTipi != "G") break;
  }

  // The line's own delivery customer goes first and ends the search; without a positive factor the
  // header's delivery customer is tried.
  if (engine.Prm.SATIRBAZITESLIMCARI == u'E' && !SameTurkish(kalemCariKodu, header.Cari.Kod)) {
    const double factor = TransportFactor(kalemCariKodu);
    if (factor > 0) return days * factor;
  }
  if (engine.Prm.FARKLI_TESLIM_YERI == u'E' && !SameTurkish(header.TesCari.Kod, header.Cari.Kod)) {
    const double factor = TransportFactor(header.TesCari.Kod);
    // Without a positive factor the days stay as found; 3 days with factor 1.5 become 4.5.
    if (factor > 0) days *= factor;
  }
  return days;
}
