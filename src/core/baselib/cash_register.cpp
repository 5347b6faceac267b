#include "core/baselib/cash_register.h"

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

QString GetDefaultKasaKodu() {
  constexpr char kNoRegister[] = "00";
  if (Session().KavrelPrg != npDazid) return kNoRegister;
  // Every line of a voucher asks this, so the read's text is made once for each kind of server.
  thread_local struct {
    bool ms_sql = false;
    QString sql;
  } read{};
  if (read.sql.isEmpty() || read.ms_sql != IsMsSQL())
    read = {IsMsSQL(), IsMsSQL() ? "SELECT TOP(1) KSMAS_KOD FROM KASAMAS" + NoLockHint() +
                                       "WHERE SUBE_KODU = #0 ORDER BY KSMAS_KOD"
                                 : "SELECT * FROM (SELECT KSMAS_KOD FROM KASAMAS WHERE SUBE_KODU = #0 ORDER "
                                   "BY KSMAS_KOD) KASAMAS2 WHERE ROWNUM <= 1 ORDER BY ROWNUM"};
  const TXQuery first(read.sql, Session().TblWhrFNValue.toInt());
  return first.Found() ? first["KSMAS_KOD"].AsString() : kNoRegister;
}
