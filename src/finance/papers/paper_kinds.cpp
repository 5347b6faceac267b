/*
 * Maps the four kinds of paper to their tables, log codes and texts, keeps the master rows of
 * bordros and reads a paper's last operation from the log. The table and key functions take the
 * module number, 7 to 10, while the log functions take the code that LogKind derives from it, 1 to
 * 4 in another order, so the two must not be swapped. CekSenetSonIslem finds the newest log row
 * and has CekSenetIslemAciklamaTablodan word it, which uses the fixed texts when there is no
 * marker.
 */
#include "finance/papers/paper_kinds.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

constexpr int kLockedAccount = -1369;
constexpr int kNotesTexts = 7;
constexpr int kChequesTexts = 9;

}  // namespace

QString PaperTable(int kind) {
  switch (kind) {
    case kCustomerNotes:
      return "MSEN";
    case kOwnNotes:
      return "BSEN";
    case kCustomerCheques:
      return "MCEK";
    case kOwnCheques:
      return "BCEK";
    default:
      return {};
  }
}

QString CekSenetTabloAdi(const QString& kind) {
  const QString table = PaperTable(StrToInt(kind));
  // Without this check an unknown kind would yield a bare "TBL".
  return table.isEmpty() ? QString() : "TBL" + table;
}

QString NumberTable(int kind) {
  switch (kind) {
    case kCustomerCheques:
      return "MCEKNO";
    case kOwnCheques:
      return "BCEKNO";
    case kCustomerNotes:
      return "MSENNO";
    // Own notes and an unknown kind both end here, whereas PaperTable answers empty for an unknown
    // kind.
    default:
      return "BSENNO";
  }
}

int LogKind(int kind) {
  switch (kind) {
    case kCustomerCheques:
      return 1;
    case kCustomerNotes:
      return 2;
    case kOwnCheques:
      return 3;
    case kOwnNotes:
      return 4;
    default:
      return 0;
  }
}

bool IsChequeKind(int kind) { return kind == kCustomerCheques || kind == kOwnCheques; }

QString ScYeriAciklama(QChar place) {
  int message = 0;
  switch (place.unicode()) {
    case 'C':
      message = 548;
      break;
    case 'T':
      message = 550;
      break;
    case 'P':
      message = 554;
      break;
    case 'E':
      message = 552;
      break;
    case 'I':
      message = 556;
      break;
    default:
      return {};
  }
  return GetModulMessageText(message, kChequesTexts);
}

QString BordroEntegRefKey(int kind, bool entry, const QString& bordro, const QString& account) {
  // Kind 9, an entry, bordro "123" and account "120-01" give "09A", twelve blanks, "123" and
  // "120-01". The fixed part takes 18 characters, which leaves 32 for the account; a longer
  // account is cut at the end. A bordro number over 15 characters is not shortened and moves the
  // account to the right.
  const QString key = QString::number(kind).rightJustified(2, '0') + (entry ? "A" : "V") +
                      bordro.trimmed().rightJustified(kPaperNumberLength, ' ') + account.trimmed();
  return key.left(50);
}

void BordroMasYaz(const TBordroMasKayit& record) {
  if ((record.BordroTip != kEntryBordro && record.BordroTip != kExitBordro) || record.BordroNo.isEmpty() ||
      record.ModulNo <= 0)
    return;
  // Any letter other than E is stored as H.
  const QChar letter = record.Tamamlandi == u'E' ? u'E' : u'H';
  // Null when the project is blank or projects are switched off: an update then leaves the column
  // alone and an insert stores null.
  const QVariant project = !record.ProjeKodu.trimmed().isEmpty() && Session().Proje_Uygulamasi
                               ? QVariant(record.ProjeKodu)
                               : QVariant();
  const int branch = GV().Kavrel_Sube();
  if (QueryExists(TXQuery::SQLWithNoLock("SELECT 1 FROM BORDROMAS") +
                      " WHERE BORDROTIP = #0 AND BORDRONO = $1 AND MODULNO = #2 AND SUBE_KODU = #3",
                  record.BordroTip, record.BordroNo, record.ModulNo, branch)) {
    // A write that carries no project, as the descriptions' and the completion mark's, keeps the one stored.
    QStringList sets;
    // The numbers in the placeholders are positions in the argument list below, so a fragment
    // keeps its number whichever others are present. A new argument belongs at the end, or all the
    // numbers have to move.
    if (!project.isNull()) sets << "PROJE_KODU = $0";
    if (record.AciklamaYaz) sets << "ACIKLAMA1 = $5, ACIKLAMA2 = $6, ACIKLAMA3 = $7";
    if (record.TamamlandiYaz) sets << "BORDROTAMAMLANDI = $8";
    // With no column to set, the UPDATE would be malformed.
    if (sets.isEmpty()) return;
    ExecuteSQL("UPDATE TBLBORDROMAS SET " + sets.join(", ") +
                   " WHERE BORDROTIP = #1 AND BORDRONO = $2 AND MODULNO = #3 AND SUBE_KODU = #4",
               project, record.BordroTip, record.BordroNo, record.ModulNo, branch, record.Aciklama1,
               record.Aciklama2, record.Aciklama3, QString(letter));
    return;
  }
  // A new row takes the descriptions and the completion letter even when AciklamaYaz and
  // TamamlandiYaz are false; those flags only guard a row that exists.
  ExecuteSQL(
      "INSERT INTO TBLBORDROMAS (SUBE_KODU, BORDROTIP, BORDRONO, ACIKLAMA1, ACIKLAMA2, ACIKLAMA3, MODULNO, "
      "PROJE_KODU, BORDROTAMAMLANDI) VALUES (#0, #1, $2, $3, $4, $5, #6, $7, $8)",
      branch, record.BordroTip, record.BordroNo, record.Aciklama1, record.Aciklama2, record.Aciklama3,
      record.ModulNo, project, QString(letter));
}

void BordroMasSil(const TBordroMasKayit& record, bool branch_only) {
  if ((record.BordroTip != kEntryBordro && record.BordroTip != kExitBordro) || record.BordroNo.isEmpty() ||
      record.ModulNo <= 0)
    return;
  // Without branch_only the rows of all branches go, since bordro numbers are matched with no
  // regard to SUBE_KODU.
  if (branch_only)
    ExecuteSQL(
        "DELETE FROM TBLBORDROMAS WHERE BORDROTIP = #0 AND BORDRONO = $1 AND MODULNO = #2 AND SUBE_KODU = #3",
        record.BordroTip, record.BordroNo, record.ModulNo, GV().Kavrel_Sube());
  else
    ExecuteSQL("DELETE FROM TBLBORDROMAS WHERE BORDROTIP = #0 AND BORDRONO = $1 AND MODULNO = #2",
               record.BordroTip, record.BordroNo, record.ModulNo);
}

bool CariIsimGetir(const QString& account, QString& name) {
  TXQuery found(TXQuery::SQLWithNoLock("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0"), account);
  // An unknown account empties the caller's name, so no earlier name stays in it.
  name = found.Found() ? found["CARI_ISIM"].AsString() : QString();
  return found.Found();
}

bool CariKilitUyarisi(const QString& account) {
  if (!IsCariKilitli(account, Session().Kavrel_Modul, Session().Kavrel_Program, false)) return false;
  ShowMesaj(account + "\n" + GetMessageText(kLockedAccount), mkError);
  return true;
}

QString CekSenetIslemAciklama(int operation, int log_kind) {
  // Only operations 6 and 9 are worded differently for cheques: operation 6 gives 1236 for log
  // kinds 1 and 3, and 1237 for the others.
  const bool cheques = log_kind == 1 || log_kind == 3;
  int message = 0;
  switch (operation) {
    case 1:
      message = 1231;
      break;
    case 2:
      message = 548;
      break;
    case 3:
      message = 1233;
      break;
    case 4:
      message = 1234;
      break;
    case 5:
      message = 1235;
      break;
    case 6:
      message = cheques ? 1236 : 1237;
      break;
    case 7:
      message = 1238;
      break;
    case 8:
      message = 1239;
      break;
    case 9:
      message = cheques ? 1240 : 1241;
      break;
    case 10:
      message = 1232;
      break;
    default:
      return {};
  }
  return GetModulMessageText(message, kNotesTexts);
}

QString CekSenetIslemAciklamaTablodan(int operation, int log_kind, const QString& marker) {
  if (marker.isEmpty()) return CekSenetIslemAciklama(operation, log_kind);
  // Turns a log kind back into its module number, the reverse of LogKind: log kind 3 is at index 2
  // and gives 10.
  static const int kModules[] = {9, 7, 10, 8};
  try {
    const int message = QueryInt("SELECT ISLEMACIK FROM TBLCSISLEMTIP WHERE ISLEMTURU = #0", operation);
    // The table holds a message number, not a text; zero or less means there is no description.
    return message > 0
               ? GetModulMessageText(message, log_kind >= 1 && log_kind <= 4 ? kModules[log_kind - 1] : 7)
               : QString();
  } catch (const std::exception&) {
    return {};
  }
}

TSonIslem CekSenetSonIslem(const QString& number, int log_kind) {
  static const char* const kTables[] = {"MCEK", "MSEN", "BCEK", "BSEN"};
  TSonIslem last;
  if (log_kind < 1 || log_kind > 4) return last;
  const QString table = kTables[log_kind - 1];
  // The table name is joined into the text, which the range check above limits to the four names;
  // the paper number goes as a parameter. The newest log row comes first, and only that one is
  // read.
  TXQuery found("SELECT L.TARIH, L.ISLEM, L.DEVIR FROM CEKSENLOG L INNER JOIN " + table +
                    " P ON P.SC_NO = L.SC_NO WHERE L.TURU = #0 AND L.SC_NO = $1 ORDER BY L.INCKEYNO DESC",
                log_kind, number);
  if (!found.Found()) {
    // A paper with no log row answers operation 0 and the first day of 1900, while an unknown log
    // kind leaves the date empty too.
    last.SonIslemTrh = DateToSQLStr(EncodeDate(1900, 1, 1));
    return last;
  }
  last.SonIslemTip = found["ISLEM"].AsInteger();
  // Only whether the marker is empty counts, so any filled DEVIR leads to the description from the
  // table.
  last.SonIslemAcik = CekSenetIslemAciklamaTablodan(last.SonIslemTip, log_kind,
                                                    found["DEVIR"].AsString().isEmpty() ? QString() : "H");
  last.SonIslemTrh = DateToStr(found["TARIH"].AsDateTime());
  return last;
}
