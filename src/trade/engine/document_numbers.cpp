/*
 * Finds a free number for a trade document and reserves it for this client. The free functions
 * turn a header into the name of its series, its table and the SQL conditions.
 * TDocNumberController takes the lock, searches and writes the reservation, and asks its subclass
 * two things about stored data: whether a number is used and which one is the highest.
 * TFaturaDocNumber answers from the header bound by SetUstBilgiler, so that call comes before
 * GetUniqueNumber. The lock covers only the search and the insert; afterwards the row in
 * TBLDOCNUMBER keeps the number.
 */
#include "trade/engine/document_numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>

#include "controls/dialogs/error_list.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "database/driver/database_errors.h"
#include "trade/engine/document_header.h"
#include "trade/library/edocument_checks.h"

namespace {

constexpr char kNumberController[] = "NC";
constexpr char kTableMissing[] =
    "TBLDOCNUMBER veritabanı nesnesi bulunamadı. Son set dosyaları ile DBUpdate uygulamasını "
    "çalıştırmalısınız.";
// A series whose numbers cannot be moved on (they end in no digit) would otherwise be searched forever.
constexpr int kMostSteps = 10000;

QString Quoted(const QString& text) { return SQLQuotedStr(text); }

// Yedek letters that take part in a document's key: not blank, and neither D nor M.
bool YedekKeyed(QChar yedek) { return yedek > u' ' && yedek != u'D' && yedek != u'M'; }

}  // namespace

// Built on the first call and kept for the process: with a new time in it at each call, the
// deletes by IPSNO would no longer find the rows inserted before.
QString DocumentNumberClientId() {
  static const QString id = QSysInfo::machineHostName() + "/" +
                            QString::number(QCoreApplication::applicationPid()) + "/" +
                            QString::number(QDateTime::currentMSecsSinceEpoch());
  return id;
}

QString NumaraOnEki(const QString& number) {
  qsizetype at = 0;
  while (at < number.size() && !number[at].isDigit()) ++at;
  return number.left(at);
}

// Zeros fill up the left first, then the trailing digits go up by one: 7 with width 3 becomes 007
// and then 008.
QString NumaraArttir(const QString& text, int width) {
  const QString padded = text.size() < width ? QString(width - text.size(), u'0') + text : text;
  qsizetype start = padded.size();
  while (start > 0 && padded[start - 1].isDigit()) --start;
  if (start == padded.size()) return padded;
  const QString digits = padded.mid(start);
  // Adds one to the decimal digits as text, so that a run of any length carries.
  QString raised = digits;
  qsizetype at = raised.size() - 1;
  while (at >= 0 && raised[at] == u'9') raised[at--] = u'0';
  // All digits were nines and are now zeros, so the carry becomes a new digit in front and the
  // text grows by one.
  if (at < 0)
    raised.prepend(u'1');
  else
    raised[at] = QChar(raised[at].unicode() + 1);
  return padded.left(start) + raised;
}

QString FonksiyonAdi(const TUstBilgiler& header) {
  const QChar yedek = header.Yedek.isNull() || header.Yedek == u' ' ? u'0' : header.Yedek;
  QString id = "FDoc_" + QString::number(header.FtIrSip) + "_" + yedek;
  if (CariBazliNumaraMi(header.FtIrSip)) id += "_" + header.Cari.Kod;
  return id;
}

QString AnaTabloAdi(const TUstBilgiler& header) {
  switch (header.FtIrSip) {
    case afSProforma:
    case afAProforma:
    case afAKProforma:
      return "TBLPROFORMAMAS";
    case afASip:
    case afSSip:
      return "TblSipamas";
    case afAlTalep:
    case afAlTeklif:
    case afSatTalep:
    case afSatTeklif:
      return "TblTeklifMas";
    default:
      return "TblFatuIrs";
  }
}

// A waybill and its kept kind share their numbers, so a search for one finds the other's. The
// parentheses hold the OR together when a caller appends And.
QString FtIrSipKosulu(TAltFat kind) {
  const QString letter = Quoted(KindLetter(kind));
  if (kind == afSIrs)
    return " (FtIrSip = " + letter + "  OR   FtIrSip = " + Quoted(KindLetter(afSSIrs)) + " ) ";
  if (kind == afAIrs)
    return " (FtIrSip = " + letter + "  OR   FtIrSip = " + Quoted(KindLetter(afSAIrs)) + " ) ";
  return " FtIrSip = " + letter + " ";
}

// extra enters the statement as it stands and must be a finished SQL condition; the other texts
// are quoted here. A blank Yedek, D or M adds no condition, so documents then match whatever their
// letter.
QString BelgeNoKosulu(TAltFat kind, const QString& number, QChar yedek, const QString& extra,
                      const QString& customer) {
  QString sql = "Where " + FtIrSipKosulu(kind) + " And FatIrs_No = " + Quoted(number.left(15));
  if (!extra.isEmpty()) sql += "\nAnd " + extra;
  if (YedekKeyed(yedek)) sql += "\nAnd Yedek = " + Quoted(yedek);
  if (!customer.isEmpty()) sql += "\nAnd Cari_Kodu = " + Quoted(customer);
  return sql;
}

TDocNumberController::TDocNumberController(const QString& number, const QString& function_id,
                                           const QString& client_id)
    : fNumber(number), fFunctionId(function_id), client_id_(client_id), fQuery(std::make_unique<TXQuery>()) {
  fQuery->RightChecking = false;
  fQuery->SwitchIPS({}, kNumberController);
}

TDocNumberController::~TDocNumberController() {
  // Only a completed insert sets fLoaded. An exception must not leave a destructor, which is why a
  // failed delete ends here.
  if (!fLoaded) return;
  try {
    fQuery->Execute("delete from TBLDOCNUMBER WHERE IPSNO = " + Quoted(client_id_));
  } catch (...) {
    // Whatever stays is cleared with the client's session.
  }
}

bool TDocNumberController::CheckDocNumber() {
  if (fFunctionId.isEmpty() || fNumber.isEmpty()) RaiseWarning("Document info not assigned.");
  return fQuery->RecSQL(TXQuery::SQLWithNoLock("SELECT * FROM TBLDOCNUMBER WHERE FONKSIYON=" +
                                               Quoted(fFunctionId) + " AND NUMARA = " + Quoted(fNumber)));
}

// Clients with the same program number, database and series wait for each other; other series go
// on undisturbed.
QString TDocNumberController::KilitAdi() const {
  const TBasisClass& session = Session();
  const QString database = IsOracle() ? session.DB_UserName : session.DataBaseName;
  return "P" + QString::number(session.KavrelPrg) + "_" + database + "_" + fFunctionId;
}

// The lock belongs to the database session, so KilitAl and KilitBirak both run on fQuery's
// connection.
void TDocNumberController::KilitAl() {
  const QString name = Quoted(KilitAdi());
  if (IsOracle()) {
    fQuery->RecSQL("SELECT DBMS_LOCK.REQUEST(dbms_utility.get_hash_value(" + name +
                   ", 1 , power(2,30))) FROM DUAL");
    if (const int code = fQuery->Field(0).AsInteger(); code != 0)
      RaiseWarning("Oracle-DBMSLock. Error " + QString::number(code));
    return;
  }
  // Below 0 the lock was not granted, and no number may be given out without it.
  fQuery->RecSQL("DECLARE @Result INT\nexec @Result = sp_getapplock @Resource = " + name +
                 ", @LockOwner='Session', @LockMode = 'Exclusive'\nSELECT @Result");
  // sp_getapplock also answers 1 when the lock came after a wait, so only negative codes are
  // failures.
  if (const int code = fQuery->Field(0).AsInteger(); code < 0)
    RaiseWarning("sp_getapplock. Error " + QString::number(code));
}

void TDocNumberController::KilitBirak() {
  const QString name = Quoted(KilitAdi());
  if (IsOracle()) {
    fQuery->RecSQL("SELECT DBMS_LOCK.RELEASE(dbms_utility.get_hash_value(" + name +
                   ", 1 , power(2,30))) FROM DUAL");
    if (const int code = fQuery->Field(0).AsInteger(); code != 0)
      RaiseWarning("Oracle-DBMSLock. Error " + QString::number(code));
    return;
  }
  fQuery->Execute("exec sp_releaseapplock @Resource = " + name + ", @LockOwner='Session'");
}

// The query does not look at IPSNO. The rows found are those of others because GetUniqueNumber has
// deleted this client's own before.
bool TDocNumberController::HeldByOthers(const QString& number) {
  return fQuery->RecSQL("SELECT * FROM TBLDOCNUMBER WHERE FONKSIYON=" + Quoted(fFunctionId) +
                        " AND NUMARA = " + Quoted(number));
}

// Past what others hold of the series and what is stored, until the number is free of both.
QString TDocNumberController::FreeNumber(QString number) {
  const int width = static_cast<int>(fNumber.size());
  for (int step = 0; step < kMostSteps; ++step) {
    const QString before = number;
    if (HeldByOthers(number)) {
      // Jumps past the highest reservation instead of trying each number: with 005 and 009 held,
      // 005 leads to 010.
      QString sql = "SELECT MAX(NUMARA) FROM TBLDOCNUMBER WHERE FONKSIYON=" + Quoted(fFunctionId) +
                    " AND NUMARA >= " + Quoted(number);
      // Numbers compare as text, where B001 is above A005; the prefix keeps such other series out
      // of the maximum.
      if (OnEkKullanilsin() && !number.isEmpty())
        sql += " AND NUMARA LIKE " + Quoted(NumaraOnEki(number) + "%");
      fQuery->RecSQL(sql);
      const QString highest = fQuery->Field(0).AsString();
      number = NumaraArttir(highest.isEmpty() ? number : highest, width);
    } else if (NumaraKullanildiMi(number)) {
      const QString last = SonNumaraGetir();
      number = NumaraArttir(last.isEmpty() ? number : last, width);
    } else {
      return number;
    }
    // Without trailing digits NumaraArttir changes nothing, and further rounds would not either.
    if (number == before) return number;
  }
  return number;
}

QString TDocNumberController::GetUniqueNumber() {
  try {
    KilitAl();
    QString number = fNumber;
    try {
      // Deletes by client alone, so a reservation in another series is given up as well. It comes
      // before the search, which would otherwise take the client's own row for another's.
      fQuery->Execute("delete from TBLDOCNUMBER WHERE IPSNO = " + Quoted(client_id_));
      fLoaded = false;
      fQuery->RecSQL("SELECT * FROM TBLDOCNUMBER WHERE FONKSIYON=" + Quoted(fFunctionId) +
                     " AND NUMARA = " + Quoted(number));
      if (fQuery->FindField("DBSESSIONNAME") && IsMsSQL())
        fQuery->Execute("exec KSP_CLEARORPHANSESSIONRECORDS");
      number = FreeNumber(number);
      // Still under the lock, so that the next client to get it finds this row.
      fQuery->Execute("INSERT INTO TBLDOCNUMBER (IPSNO, FONKSIYON, NUMARA) VALUES (" + Quoted(client_id_) +
                      "," + Quoted(fFunctionId) + "," + Quoted(number) + ")");
      fLoaded = true;
    } catch (...) {
      // A session lock outlives the failed statement and would keep the other clients of the
      // series waiting.
      KilitBirak();
      throw;
    }
    KilitBirak();
    return number;
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const std::exception& error) {
    if (IsDBErrorKind(error, DBErrorKind::kTableMissing)) RaiseWarning(kTableMissing);
    throw;
  }
}

TFaturaDocNumber::TFaturaDocNumber(THataForm* errors, const QString& client_id)
    : TDocNumberController("Dummy", "Dummy", client_id), FErrFrm(errors) {}

// Keeps the pointer, so the header must live as long as numbers are asked for, but copies the
// number and the series name: a change to either in the header needs a new call. Null unbinds the
// header and leaves both texts as they were.
void TFaturaDocNumber::SetUstBilgiler(const TUstBilgiler* header) {
  FUstB = header;
  if (!header) return;
  fFunctionId = FonksiyonAdi(*header);
  fNumber = header->FatIrs_No;
}

const TUstBilgiler& TFaturaDocNumber::Header() const {
  if (!FUstB) throw Exception("TFaturaDocNumber internal error. Master information pointer cannot be null!");
  return *FUstB;
}

bool TFaturaDocNumber::NumaraKullanildiMi(const QString& number) {
  const TUstBilgiler& header = Header();
  TXQuery query;
  try {
    const QString customer = CariBazliNumaraMi(header.FtIrSip) ? QString(header.Cari.Kod) : QString();
    if (query.RecSQL(
            TXQuery::SQLWithNoLock("Select FtIrSip From " + AnaTabloAdi(header) + "\n" +
                                   BelgeNoKosulu(header.FtIrSip, number, header.Yedek, {}, customer))))
      return true;
    // A sales invoice sent as an e-archive invoice keeps its number even when the invoice is gone.
    return header.FtIrSip == afSFat && IsEArsivRecord(number, header.FtIrSip, false);
  } catch (...) {
    if (FErrFrm) FErrFrm->EkleOK(false, query);
    throw;
  }
}

QString TFaturaDocNumber::SonNumaraGetir() {
  const TUstBilgiler& header = Header();
  const QString number = fNumber;
  // An e-invoice's prefix may hold digits: A012024000000007 belongs to A01, while NumaraOnEki
  // would stop at A.
  const QString prefix = FEfatura ? number.left(3) : NumaraOnEki(number);
  // The range covers the series at the number's own length: A00123 gives A00000 to A99999. It
  // starts from fNumber, not from the number under test, so it stays the same through the search.
  const auto bound = [&](const char* digits) { return Quoted((prefix + digits).left(number.size())); };
  QString sql = "Select Max(FatIrs_No) From " + AnaTabloAdi(header) + "\nWhere " +
                FtIrSipKosulu(header.FtIrSip) + "\nAnd FatIrs_No >= " + bound("00000000000000") +
                "\nAnd FatIrs_No <= " + bound("99999999999999");
  if (YedekKeyed(header.Yedek)) sql += "\nAnd Yedek = " + Quoted(header.Yedek);
  TXQuery query;
  try {
    query.RecSQL(TXQuery::SQLWithNoLock(sql));
    return query.Field(0).AsString();
  } catch (...) {
    if (FErrFrm) FErrFrm->EkleOK(false, query);
    throw;
  }
}
