#include "reporting/printing/print_log.h"

#include <array>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"

namespace {

constexpr int kTextLength = 255;

constexpr std::array kKeyElements = {"YERKODU", "NO",          "TIP",        "STOK",     "CARI",
                                     "AY",      "KASAKODU",    "KESIDE",     "CEKSENET", "SERINO",
                                     "YIL",     "KAMYONPLAKA", "GELIRGIDER", "EFATURA"};

}  // namespace

bool IsPrintLogOn() { return GetCachedQuery(PRM_LOG).Yes("BASIMLOG"); }

void BasimLogYaz(const QString& key, const QString& printer, const QString& error, int design_type,
                 int design_number, int pages, int copies) {
  const TBasisClass& session = Session();
  const QString who = FormatSQL("#0, #1, #2, #3, $4, $5, $6, #7", session.GetValueState(),
                                session.Kavrel_Modul, session.Kavrel_Program, session.Kavrel_User,
                                session.ClientName, ExtractFileName(GetModuleFileNameStr()),
                                session.Kavrel_User_Name, DateTimeToSQLLiteral(true, Now()));
  ExecuteSQL(
      "INSERT INTO DZNBASIMLOG (#0, MODULNO, PROGRAMNO, KULLANICINO, ISTEMCIADI, UYGULAMAADI, KAYITYAPANKUL, "
      "KAYITTARIHI, YAZICIADI, DIZAYNTIPI, DIZAYNNO, ANAHTAR, HATA, SAYFA_SAYISI, NUSHA_SAYISI) "
      "VALUES (#1, $2, #3, #4, $5, $6, #7, #8)",
      session.GetTblWhrFN(), who, printer.left(kTextLength), design_type, design_number, key,
      error.left(kTextLength), pages, copies);
}

QString XmlElemanYaz(int element, const QString& value) {
  const QString name = kKeyElements.at(element);
  return '<' + name + '>' + AsciiUpper(value.trimmed()) + "</" + name + '>';
}
