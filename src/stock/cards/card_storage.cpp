/*
 * Reads and writes the rows that belong to a stock card besides the card itself: note,
 * attachments, planning rows and links to variants. The copy functions let the database copy from
 * one code to another in a single INSERT with SELECT, replacing the key and owner columns on the
 * way. No function here opens a transaction, so a caller who needs several steps to succeed or
 * fail together has to hold one.
 */
#include "stock/cards/card_storage.h"

#include "controls/attachments/table_type.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "database/driver/database_errors.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/stock_card.h"

namespace {

constexpr int kProductProfilesProgram = 338;
constexpr int kVariantCodesProgram = 341;

// Those of TBLCARISTOK that a copy takes over as they are.
constexpr char kPlanningColumns[] =
    "CARI_KOD,CARISTOKISMI,OLCU_BR,LOT_SIZE,TEDARIK_SURESI,MINSIPARISMIKTARI,KILIT,YUKLEME_PERIYOD_TIPI,"
    "YUKLEME_GUNU,NAKLIYE_SURESI,KESINLESME_PERIYOD_TIPI,KESINLESME_SURESI,HABER_PERIYOD_TIPI,"
    "PLAN_HAFTA_SAYISI,PLAN_AY_SAYISI,DAGITIM_ORANI,SIPARIS_POLITIKA,YEDEK1,YEDEK2,FAZTESORAN,SATISKDVORANI,"
    "ALISKDVORANI,FAZLAURORAN,YAPKOD,ABCKODU,PERFORMANSKODU,AZAMI_STOK,ASGARI_STOK,KUL_MIK,KULL1N,KULL2N,"
    "KULL3N,KULL4N,KULL5N,KULL6N,KULL7N,KULL8N,KULL1S,KULL2S,KULL3S,KULL4S,KULL5S,KULL6S,KULL7S,KULL8S,"
    "EXTRAINFO,BASTAR,ONCELIK,SIPARISKARSILAMA,SIPARISTAKIP,PLANLAMATIPI,MAXSIPARISMIKTARI,ZAMANSKALASI,"
    "TEDARIKCITERCIH,AUPSIPARISBAK,MALIYET,KAPASITEPERYOTTIPI,KAPASITE";

// Asks for the right with show switched off, since the caller only wants to know whether to run or
// skip a step.
bool UserMay(int program, LockOperation operation) {
  return CheckDateLock(kStockModule, program, operation, {.show = false});
}

}  // namespace

void SetCardTables(TXQuery& cards) {
  cards.SetSQL("SELECT * from STSABIT ORDER BY STOK_KODU");
  cards.SetTable("STSABIT", {"STSABIT.STOK_KODU", "*STSABITEK.STOK_KODU"});
  cards.SuppTableName = "STSABITEK";
  cards.SuppFieldCount = TXQuery::kAllSuppFields;
  cards.DefDBValExceptions = "STSABIT.ISLETME_KODU;STSABIT.SUBE_KODU";
}

QString LastCodeBeginningWith(const QString& beginning) {
  // MAX compares text and not numbers: of A9 and A10 it returns A9, so codes need equal length for
  // the highest to be the latest number.
  return QueryString("SELECT MAX(STOK_KODU) FROM STSABIT" + NoLockHint() + "WHERE STOK_KODU LIKE " +
                     SQLLikePrefix(beginning));
}

QString ReadCardNote(const QString& code) {
  return QueryString("SELECT BILGI FROM STOKBIL WHERE STOK_KODU = $0", code);
}

void SaveCardNote(const QString& code, const QString& note) {
  const bool exists = QueryExists("SELECT STOK_KODU FROM STOKBIL WHERE STOK_KODU = $0", code);
  // Both statements use $0 for the code and $1 for the note, so one argument list serves either.
  ExecuteSQL(exists ? "UPDATE STOKBIL SET BILGI = $1 WHERE STOK_KODU = $0"
                    : "INSERT INTO STOKBIL (STOK_KODU, BILGI) VALUES ($0, $1)",
             code, note);
}

void EvraklariKopyala(const QString& source, const QString& code) {
  try {
    // The new rows take today's date and the current user, while description, file name and
    // content come from the source. Only rows with EVRAKTIPI 0 are copied.
    ExecuteSQL(
        "INSERT INTO EVRAK (TABLOTIPI,KOD,EVRAKTIPI,ACIKLAMA,KAYITTAR,KULID,DOSYAADI,BILGIBOYUT,BILGI) "
        "SELECT TABLOTIPI,$0,0,ACIKLAMA,$1,#2,DOSYAADI,BILGIBOYUT,BILGI "
        "FROM EVRAK WHERE TABLOTIPI = #3 AND KOD = $4 AND EVRAKTIPI = 0",
        code, SqlDate(Today()), GV().Kavrel_User, int{ttStok}, source);
  } catch (const EKavDataBaseError& error) {
    // The driver's text is appended, so the user sees which step failed and why.
    RaiseWarning(GetMessageText(card_msg::kDocumentsNotCopied) + kLineBreak + error.Message());
  }
}

void CopyPlanningRows(const QString& source, const TDataSet& card) {
  // The switch works in reverse of its name: when it is on, nothing is copied. The flexible
  // configuration module also stops the copy.
  if (GV().EsnekYapVarMi || GetPrgParamBool("STOK", "STOKPLANKOPYALAMA")) return;
  // Rows that the card already has go first, so the source's rows replace them instead of joining
  // them.
  ExecuteSQL("DELETE FROM TBLCARISTOK WHERE STOK_KODU = $0", card["STOK_KODU"]);
  // %1 stands twice and both are filled with the same column list, which keeps the INSERT and
  // SELECT columns in step. The new code goes into both STOK_KODU and CARISTOK_KODU.
  ExecuteSQL(QString("INSERT INTO TBLCARISTOK (STOK_KODU,CARISTOK_KODU,ISLETME_KODU,SUBE_KODU,%1) "
                     "SELECT $0,$0,#1,#2,%1 FROM CARISTOK WHERE STOK_KODU = $3")
                 .arg(kPlanningColumns),
             card["STOK_KODU"], card["ISLETME_KODU"].AsInteger(), card["SUBE_KODU"].AsInteger(), source);
}

void DeleteCardRows(const QString& code) {
  // TIP and TABLENAME narrow two of the deletions, because those tables tell kinds of records
  // apart by them and the same code may occur under another kind.
  for (const char* sql :
       {"DELETE FROM TBLSTOKMALIYET WHERE STOK_KODU = $0", "DELETE FROM STOKBIL WHERE STOK_KODU = $0",
        "DELETE FROM STBIRIM WHERE TIP = 'S' AND KOD = $0",
        "DELETE FROM TBLSTSABITSAHATABLOESLEME WHERE STOK_KODU = $0",
        "DELETE FROM TBLKODHARICHAR WHERE TABLENAME = 'TBLSTSABIT' AND KOD = $0"})
    ExecuteSQL(sql, code);
}

// The three rights are tested one by one, so a missing right skips its own table and the others
// are still handled.
void EsnekBaglantilariniSil(const QString& code) {
  if (UserMay(kProductProfilesProgram, LockOperation::kInsert))
    ExecuteSQL("DELETE FROM TBLESNYAPPROF WHERE STOK_KODU = $0", code);
  // The variant itself is kept and only loses its link to the stock.
  if (UserMay(kVariantCodesProgram, LockOperation::kInsert))
    ExecuteSQL("UPDATE TBLESNYAPMAS SET YPLNDRSTOKKOD = NULL WHERE YPLNDRSTOKKOD = $0", code);
  if (UserMay(kStockCardProgram, LockOperation::kDelete))
    ExecuteSQL("DELETE FROM TBLESNSTMASEK WHERE EKSTOKKODU = $0", code);
}
