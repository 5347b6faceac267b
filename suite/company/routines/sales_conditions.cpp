#include "suite/tsql/engine.h"

namespace {

// What the customer has bought under the condition since the start date, other than the given line: by
// quantity when the measure is 1, else by amount. Orders take the place of invoices and waybills when asked;
// a line that is the turnover bonus itself does not count.
QVariant TurnoverSoFar(tsql::Call& call) {
  const bool orders = call.Argument("SIPARIS").toInt() == 1;
  const bool by_quantity = call.Argument("OLCU").toInt() == 1;
  const bool bonus = call.Argument("MALFAZLASI").toInt() == 1;
  const QString table = orders ? "TBLSIPATRA" : "TBLSTHAR";
  QString sql = QString("SELECT ISNULL(SUM(") + (by_quantity ? "STHAR_GCMIK" : "STHAR_GCMIK * STHAR_BF") +
                "), 0) FROM " + table +
                " WHERE STHAR_ACIKLAMA = @CARI AND KOSULKODU = @KOSUL AND STHAR_GCKOD = 'C' "
                "AND STHAR_TARIH >= @BASTAR AND INCKEYNO <> @INCKEYNO";
  if (!orders) sql += " AND STHAR_FTIRSIP IN ('1', '3')";
  if (bonus) sql += " AND ISNULL(EKALAN1, '') <> ISNULL(@MALFDEGER, '')";
  return call.Scalar(sql).toDouble();
}

// The customer's current-account movements up to the date, other than those of the integration key, and of
// the order's number when one is given.
QVariant AccountSum(tsql::Call& call, const QString& expression) {
  return call
      .Scalar("SELECT ISNULL(SUM(" + expression +
              "), 0) FROM TBLCAHAR WHERE CARI_KOD = @CARI AND (@TARIH IS NULL OR TARIH <= @TARIH) "
              "AND (ISNULL(@ENTREFKEY, '') = '' OR ISNULL(ENT_REF_KEY, '') <> @ENTREFKEY) "
              "AND (ISNULL(@SIPNO, '') = '' OR BELGE_NO = @SIPNO)")
      .toDouble();
}

// The key of the stock's price row of the side and group (none for an empty group), in foreign currency ("E")
// or local ("H"), that holds on the date: the latest start, then the highest key; NULL when there is none.
QVariant CurrentPriceRow(tsql::Call& call) {
  const QVariant key = call.Scalar(
      "SELECT INCKEYNO FROM TBLSTOKFIAT WHERE STOKKODU = @STOK AND A_S = @AS "
      "AND ((ISNULL(@GRUP, '') = '' AND FIYATGRUBU IS NULL) OR FIYATGRUBU = @GRUP) "
      "AND ((@DOVIZ = 'E' AND ISNULL(FIYATDOVIZTIPI, 0) <> 0) OR (@DOVIZ <> 'E' AND ISNULL(FIYATDOVIZTIPI, "
      "0) = 0)) "
      "AND BASTAR <= @TARIH AND (BITTAR IS NULL OR BITTAR >= @TARIH) ORDER BY BASTAR DESC, INCKEYNO DESC");
  return key;
}

constexpr char kAccountArguments[] =
    "@CARI VARCHAR(15), @SIPNO VARCHAR(15), @ENTREFKEY VARCHAR(50), @TARIH DATETIME";

}  // namespace

void AddSalesConditionRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{
      "CIROISKONTOBUL",
      "@CARI VARCHAR(15), @KOSUL VARCHAR(8), @BASTAR DATETIME, @BASTAR2 DATETIME, @RAPORKODU INT, "
      "@INCKEYNO INT, @BOS INT, @OLCU INT, @SIPARIS INT, @MALFAZLASI INT, @MALFDEGER VARCHAR(100)",
      "DECIMAL(28,8)", TurnoverSoFar});
  engine.Add(tsql::ScalarFunction{
      "GUNCELFIYATSATIRGETIR",
      "@STOK VARCHAR(35), @TARIH DATETIME, @AS VARCHAR(1), @GRUP VARCHAR(15), @DOVIZ VARCHAR(1)", "INT",
      CurrentPriceRow});
  engine.Add(tsql::ScalarFunction{"KSF_UKR_CARIALACAK", kAccountArguments, "DECIMAL(28,8)",
                                  [](tsql::Call& call) { return AccountSum(call, "ALACAK"); }});
  engine.Add(tsql::ScalarFunction{"KSF_UKR_CARIBORC", kAccountArguments, "DECIMAL(28,8)",
                                  [](tsql::Call& call) { return AccountSum(call, "BORC"); }});
  engine.Add(tsql::ScalarFunction{"KSF_UKR_CARIBAKIYE", kAccountArguments, "DECIMAL(28,8)",
                                  [](tsql::Call& call) { return AccountSum(call, "BORC - ALACAK"); }});
}
