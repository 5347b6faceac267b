/*
 * Computes how far a customer stands above its risk limit from sums that SQL queries return.
 * Exposure adds the balance and the open orders and takes off the limit; both registered functions
 * start from it, and the second adds waybills for one kind of document. The date bounds the
 * balance alone, while orders and waybills count whatever their day.
 */
#include "suite/tsql/engine.h"

namespace {

// What the customer owes up to the date, with its undelivered orders but the one given, less its risk limit:
// above 0 when it is over the limit.
double Exposure(tsql::Call& call, const QString& leave_out_order) {
  const QVariant customer = call.Argument("CARI");
  const QVariant date = call.Argument("TARIH");
  double exposure = 0;
  // A NULL date takes in the whole account.
  auto balance = call.Open(
      "SELECT ISNULL(SUM(BORC), 0) - ISNULL(SUM(ALACAK), 0) FROM TBLCAHAR WHERE CARI_KOD = :customer "
      "AND (:date IS NULL OR TARIH <= :date)",
      {{"customer", customer}, {"date", date}});
  if (balance->Next()) exposure += balance->Real(0);
  // The undelivered part with its tax: 10 ordered, 4 delivered, price 100 and a rate of 20 give 6
  // * 100 * 1.2 = 720. Without a number to leave out, :order is NULL and no order is excluded.
  auto orders = call.Open(
      "SELECT ISNULL(SUM((STHAR_GCMIK - ISNULL(FIRMA_DOVTUT, 0)) * STHAR_NF * (1 + ISNULL(STHAR_KDV, 0) / "
      "100)), 0) "
      "FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_CARIKOD = :customer AND ISNULL(STHAR_HTUR, '') <> "
      "'K' "
      "AND STHAR_GCMIK > ISNULL(FIRMA_DOVTUT, 0) AND (:order IS NULL OR FISNO <> :order)",
      {{"customer", customer},
       {"order", leave_out_order.isEmpty() ? QVariant() : QVariant(leave_out_order)}});
  if (orders->Next()) exposure += orders->Real(0);
  auto limit =
      call.Open("SELECT RISKLIMITI FROM TBLCARISK WHERE CARIKOD = :customer", {{"customer", customer}});
  // Without a limit row nothing comes off, so all that is owed counts as excess.
  if (limit->Next()) exposure -= limit->Real(0);
  return exposure;
}

QVariant CustomerRisk(tsql::Call& call) { return Exposure(call, call.Argument("SIPNO").toString()); }

// The same, with the customer's other open documents of the kind: waybills not yet invoiced for IRS.
QVariant DynamicCustomerRisk(tsql::Call& call) {
  const QString kind = call.Argument("TIP").toString().trimmed().toUpper();
  const QString number = call.Argument("BELGENO").toString();
  // For other kinds the number is not taken as an order's, so no order is left out.
  double exposure = Exposure(call, kind == "SIP" ? number : QString());
  if (kind == "IRS") {
    auto waybills = call.Open(
        "SELECT ISNULL(SUM(GENELTOPLAM), 0) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = :customer "
        "AND FATIRS_NO <> :number",
        {{"customer", call.Argument("CARI")}, {"number", number}});
    if (waybills->Next()) exposure += waybills->Real(0);
  }
  return exposure;
}

}  // namespace

void AddCustomerRiskRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{"CARISKBUL",
                                  "@MOD CHAR(1), @TOPLAM VARCHAR(3), @CARI VARCHAR(15), @TARIH DATETIME, "
                                  "@SIPNO VARCHAR(15), @DIGER VARCHAR(15)",
                                  "DECIMAL(28,8)", CustomerRisk});
  engine.Add(tsql::ScalarFunction{"DINAMIKSIPIRSCARISKBUL",
                                  "@MOD CHAR(1), @TIP VARCHAR(3), @CARI VARCHAR(15), @TARIH DATETIME, "
                                  "@YON CHAR(1), @BELGENO VARCHAR(15)",
                                  "DECIMAL(28,8)", DynamicCustomerRisk});
}
