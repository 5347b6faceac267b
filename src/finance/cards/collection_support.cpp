/*
 * Makes up the receipt number and integration key of a quick collection, reads stored collection
 * lines back by key, and converts card numbers for storage. The functions are free-standing and
 * share no state; the caller brings the query where one is needed and carries results from one
 * call to the next.
 */
#include "finance/cards/collection_support.h"

#include "core/baselib/messages.h"
#include "core/modules/integration_record.h"
#include "core/support/cipher.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

constexpr int kCashModule = 6;
constexpr char kQuickCollectionProgram[] = "15";
constexpr int kReceiptNumberLength = 15;

// Text longer than the width is kept whole, not cut, so a result can be wider than asked.
QString Padded(const QString& text, int width) { return text.rightJustified(width, '0'); }

// The number with its trailing digits increased by one; without digits at its end it stays as it is.
QString NextNumber(const QString& number) {
  // For "A0099" the walk back stops at 1; "0099" counts on to 100 and is padded to "0100", giving
  // "A0100". When the digits run over, as in "A99", the number grows to "A100".
  qsizetype start = number.size();
  while (start > 0 && number.at(start - 1).isDigit()) --start;
  if (start == number.size()) return number;
  const QString digits = number.mid(start);
  return number.left(start) +
         Padded(QString::number(digits.toULongLong() + 1), static_cast<int>(digits.size()));
}

}  // namespace

// The third value stands before the second in the key. The second closes it at its own length, so
// the padded parts before it keep their places.
QString KKEntegRefKeyOlustur(const QString& first, const QString& second, const QString& third) {
  return ModulNoToPStr(kCashModule) + kQuickCollectionProgram + Padded(first, 16) + Padded(third, 15) +
         second;
}

QString TarihYYYYAAGG(TDateTime date) { return ToQDate(date).toString("yyyyMMdd"); }

QString KKBelgeNoAl() {
  try {
    const TXQuery last("SELECT  FISNO FROM   KASA WHERE (KAYNAK = 1 AND GECERLI = 'E' )ORDER BY FISNO DESC");
    // With no earlier receipt the series starts at 1, filled with zeros to fifteen digits.
    if (!last.Found()) return Padded("1", kReceiptNumberLength);
    return NextNumber(last["FISNO"].AsString());
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98924) + "\n" + ExceptionText(error));
  }
}

std::vector<TTahsilatList> TahsilatSatirlariOku(TXQuery& query, const QString& key) {
  std::vector<TTahsilatList> lines;
  // The caller's query is run again here and loses its former result. Nothing sorts the rows, so
  // callers must not count on an order; a key without rows gives an empty list.
  query.RecSQL(SQLWithNoLock(" SELECT * FROM TAHSILAT WHERE ENTEGREFKEY = $0"), {key});
  for (const auto& row : query) {
    TTahsilatList line;
    line.IncKeyNo = row["INCKEYNO"].AsInteger();
    line.SozKodu = row["SOZKODU"].AsString();
    line.TaksitSay = row["TAKSITSAY"].AsInteger();
    line.DovTip = row["DOVTIP"].AsInteger();
    line.DovTutar = row["DOVTUTAR"].AsFloat();
    line.Kur = row["KUR"].AsFloat();
    line.Tutar = row["TUTAR"].AsFloat();
    line.KartNo = row["KARTNO"].AsString();
    line.KrtSozMasIncKeyNo = row["KRTSOZMASINCKEYNO"].AsInteger();
    line.KrtSozTraIncKeyNo = row["KRTSOZTRAINCKEYNO"].AsInteger();
    line.CRapKod1 = row["CRAPKOD1"].AsString();
    line.CRapKod2 = row["CRAPKOD2"].AsString();
    line.ProjeKodu = row["PROJE_KODU"].AsString();
    line.PlasiyerKodu = row["PLASIYER_KODU"].AsString();
    line.ReferansKodu = row["REFERANS_KODU"].AsString();
    line.CariDovizTutar = row["CARIDOVTUTAR"].AsFloat();
    line.CariDovTip = row["CARIDOVTIP"].AsInteger();
    line.Aciklama = row["ACIKLAMA"].AsString();
    line.KasaKod = row["KASA_KOD"].AsString();
    line.TahTipi = row["TAHTIP"].AsInteger();
    lines.push_back(line);
  }
  return lines;
}

QString KartNoCevir(const QString& number, bool store) {
  // The text passes through Latin-1 in both directions, so characters outside it cannot make the
  // round trip.
  if (store) return EncodeString(number.toLatin1());
  return QString::fromLatin1(DecodeString(number));
}

QString KKMuhKoduAl(bool accrual, const TXQuery& query) {
  return query[accrual ? "TAHAKKUKMUHKODU" : "MASRAFMUHKODU"].AsString();
}
