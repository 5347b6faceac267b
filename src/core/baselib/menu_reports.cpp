#include "core/baselib/menu_reports.h"

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kLongestTitle = 50;

// YETKI_TIPI: 1 everybody, 2 the listed groups, 3 the listed users.
QString MenuReportsSQL(int modul) {
  const bool admin = Session().AdminMi;
  QString sql =
      "SELECT DISTINCT RT.INCKEYNO, RFD.SIRANO, RT.MODUL_NO, RT.PROGRAM_NO, RFD.ACIKLAMA, "
      "RT.RAPORUNA_EKLENEN_MODULNO, RT.RAPORUNA_EKLENEN_PROGNO FROM RAPORTASLAK RT" +
      NoLockHint() + "INNER JOIN " + SQLTableName("KAVREL", "RAPFORDATA") + " RFD" + NoLockHint() +
      "ON RT.RAPFORDATA_SIRANO=RFD.SIRANO";
  if (!admin) sql += " LEFT JOIN RAPORTASLAKYETKILILER RTY ON RTY.RAPORTASLAKBILGI_ID=RT.INCKEYNO";
  sql += " WHERE RT.MODUL_RAPORUNA_EKLE='E'";
  if (modul >= 0) sql += " AND" + SQLIsNullFuncName() + "(RT.RAPORUNA_EKLENEN_MODULNO,-1)=#0";
  if (!admin)
    sql +=
        " AND (RT.KULNO=#1 OR (RT.YETKI_TIPI=1) OR (RT.YETKI_TIPI=3 AND RTY.YETKILI=$1 AND RTY.S_YEDEK1=$3)"
        " OR (RT.YETKI_TIPI=2 AND RTY.YETKILI=$2 AND RTY.S_YEDEK1=$3))";
  return sql + " ORDER BY RT.RAPORUNA_EKLENEN_MODULNO";
}

}  // namespace

QMap<int, QList<TModulSerbestRaporu>> LoadModulSerbestRaporlari(int modul) {
  QMap<int, QList<TModulSerbestRaporu>> reports;
  for (const auto& row : TXQuery(MenuReportsSQL(modul), modul, Session().Kavrel_User,
                                 Session().Kavrel_UserGrp, Session().GetValue())) {
    const int added_to = row["RAPORUNA_EKLENEN_MODULNO"].AsInteger();
    reports[added_to].append({row["INCKEYNO"].AsInteger(), row["SIRANO"].AsInteger(),
                              row["MODUL_NO"].AsInteger(), row["PROGRAM_NO"].AsInteger(),
                              row["ACIKLAMA"].AsString().left(kLongestTitle), added_to,
                              row["RAPORUNA_EKLENEN_PROGNO"].AsInteger()});
  }
  return reports;
}
