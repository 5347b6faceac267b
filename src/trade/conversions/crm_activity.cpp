/*
 * Replaces the CRM activity row of a posted document: it looks up the CRM code of the session's
 * user, builds code and description from message texts and the document number, then deletes the
 * earlier row and inserts the new one. An order is stored as type 2, any other document as type 1.
 */
#include "trade/conversions/crm_activity.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "trade/engine/document.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kCrmModule = 42;

QString Quoted(const QString& text) { return SQLQuotedStr(text); }

}  // namespace

bool CRMSatisAktivitesiYaz(TGnlFat& fat, QString& error) {
  TXQuery& query = *fat.FQuery2;
  // The query belongs to the engine and is shared, so master fields and a table name left from
  // earlier use are cleared before it runs other SQL.
  query.SetMasterFields({});
  query.TableName.clear();
  query.RecSQL(TXQuery::SQLWithNoLock("SELECT CRMKULKOD FROM CRMKULLANP WHERE KULLANICI_NO=" +
                                      Quoted(QString::number(Session().Kavrel_User))));
  // A user without a CRM code does not stop the activity; it is written with an empty one.
  const QString crm_user = query.Eof() ? QString() : query.Field(0).AsString();

  const QString number = fat.Ust.FatIrs_No;
  const bool order = fat.Ust.FtIrSip == afSSip;
  const QString type = order ? "2" : "1";
  const QString code =
      (order ? GetModulMessageText(683, kTradeModule) : GetModulMessageText(1341, kCrmModule)) + number;
  const QString description = GetModulMessageText(order ? 1342 : 1343, kCrmModule, number);
  const QString today = DateToSQLLiteral(Today());
  // Only the delete and the insert report failure through the result; an exception from the user
  // lookup or the message texts above reaches the caller.
  try {
    // The document's own row goes, whatever the language of the words its code begins with; a document whose
    // number holds this one other than at its end keeps its activity.
    query.Execute("DELETE FROM CRMSATAKT WHERE SATAKTKOD LIKE " + SQLLikeSuffix(number) +
                  "\nAND SATAKTTIPKOD=" + Quoted(type));
    // The code also serves as the activity's name, and one literal of today fills all three date
    // columns. Text goes through Quoted, while the date literal and the branch number are inserted
    // as they are.
    query.Execute(
        "INSERT INTO CRMSATAKT "
        "(SATAKTKOD,SATAKTISIM,CARI_KOD,SATAKTYAPILAN,SATAKTTIPKOD,ACIKLAMA,DURUM,CRMKULKOD,"
        "KAYITTARIH,AKTTARIH,KAYITTARIHI,KAYITYAPANKUL,SUBE_KODU)  VALUES (" +
        Quoted(code) + "," + Quoted(code) + "," + Quoted(QString(fat.Ust.Cari.Kod)) + "," + Quoted("C") +
        "," + Quoted(type) + "," + Quoted(description) + "," + Quoted("K") + "," + Quoted(crm_user) + "," +
        today + "," + today + "," + today + "," + Quoted(Session().Kavrel_User_Name) + "," +
        QString::number(GV().Kavrel_Sube()) + ")");
    return true;
  } catch (const Exception& failure) {
    error = failure.Message();
    return false;
  }
}
