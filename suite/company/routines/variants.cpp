#include "suite/tsql/engine.h"

namespace {

// The kind says how a company describes its variants: K by the codes of the features and their values, A by
// their names, anything else by the description that was entered.
QVariant DescribeVariant(tsql::Call& call) {
  const QString kind = call.Argument("TIP").toString();
  if (kind != "K" && kind != "A") return call.Argument("YAPACIK");

  const auto values = call.Open(
      "SELECT T.OZKOD, T.DEGERKOD, ISNULL(F.OZACIK, T.OZKOD), ISNULL(V.DEGERACIK, T.DEGERKOD) "
      "FROM TBLESNYAPTRA T JOIN TBLESNYAPMAS M ON M.YAPKOD = T.YAPKOD "
      "LEFT JOIN TBLESNOZMAS F ON F.OZKOD = T.OZKOD "
      "LEFT JOIN TBLESNOZTRA V ON V.OZKOD = T.OZKOD AND V.DEGERKOD = T.DEGERKOD "
      "LEFT JOIN TBLESNYAPPROF P ON P.STOK_KODU = M.YPLNDRSTOKKOD AND P.OZKOD = T.OZKOD "
      "WHERE T.YAPKOD = @YAPKOD ORDER BY P.SIRANO, T.OZKOD");
  const int feature = kind == "K" ? 0 : 2;
  QStringList parts;
  while (values->Next()) parts.append(values->Text(feature) + ": " + values->Text(feature + 1));
  return parts.isEmpty() ? call.Argument("YAPACIK") : parts.join(", ");
}

// The latest price of a feature's value that holds on the day; the price group's own goes first.
QVariant FindValuePrice(tsql::Call& call) {
  const QVariant price = call.Scalar(
      "SELECT TOP 1 CASE @FIYATNO WHEN 2 THEN FIYAT2 WHEN 3 THEN FIYAT3 WHEN 4 THEN FIYAT4 ELSE FIYAT1 END "
      "FROM TBLESNOZFIYAT WHERE STOKKODU = @STOKKODU AND OZKOD = @OZKOD AND DEGERKOD = @DEGERKOD "
      "AND A_S = @A_S AND FIYATDOVIZTIPI = @DOVTIP AND (FIYATGRUBU IS NULL OR FIYATGRUBU = @FIYATGRUBU) "
      "AND BASTAR <= @TARIH AND (BITTAR IS NULL OR BITTAR >= @TARIH) ORDER BY FIYATGRUBU DESC, BASTAR DESC");
  return price.toDouble();
}

}  // namespace

void AddVariantRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{"KSF_YAPACIK", "@YAPKOD VARCHAR(15), @TIP CHAR(1), @YAPACIK VARCHAR(255)",
                                  "VARCHAR(1000)", DescribeVariant});
  engine.Add(tsql::ScalarFunction{"KSP_ENSFIYATGETIR",
                                  "@STOKKODU VARCHAR(35), @A_S CHAR(1), @TARIH DATETIME, @OZKOD VARCHAR(15), "
                                  "@DEGERKOD VARCHAR(15), @FIYATNO INT, @DOVTIP INT, @FIYATGRUBU VARCHAR(30)",
                                  "DECIMAL(28,8)", FindValuePrice});
}
