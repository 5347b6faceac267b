/*
 * Writes single bank movements and undoes everything a bank document left behind. BankaHareketEkle
 * checks the account, adjusts the caller's record and inserts it; BankaHareketSil deletes by
 * integration key and branch. BankaEntegrasyonSil starts from that deletion and goes on to current
 * accounts, accounting, logs, loan instalments, card payments and receipts, the last through
 * DekontSil. The steps run in one transaction, its own or the caller's, and their order matters
 * because several read rows that a later one deletes. Branch, user and integration settings come
 * from the session and GV().
 */
#include "finance/accounts/bank_movements.h"

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider_factory.h"
#include "finance/accounts/account_movement.h"
#include "platform/base/exception.h"

namespace {

constexpr int kBankModule = 37;
constexpr int kBankEntryProgram = 9;
constexpr int kNoSuchAccount = -858;
constexpr int kFixedRateLoan = -859;
constexpr int kCurrencyDiffers = -860;
constexpr int kAccountLocked = -1372;
constexpr int kCurrentAccountLocked = -1369;
constexpr int kBordroModule = 100;
constexpr int kCannotRemove = 410;

QString AccountRefusal(const QString& code, int message) { return code + GetMessageText(message); }

void ReadAccount(TXQuery& account, const QString& code) {
  // The row found stays in the caller's query, where BankaHareketEkle goes on to read the
  // account's type and currency.
  account.RecSQL(SQLWithNoLock("Select * From BnkHesSabitOtrAll Where KavHesKodu = $0"), {code});
  if (!account.Found()) RaiseWarning(AccountRefusal(code, kNoSuchAccount));
  if (account["KILIT"].AsString() == "E") RaiseWarning(AccountRefusal(code, kAccountLocked));
}

QString Literal(const SqlParam& value) { return value.Literal(); }

}  // namespace

QString BankaYedek3Kosulu(bool with_and, int selector) {
  // Selector 2 gives no condition at all, not even the AND. 1 gives "= 1", and any other, such as
  // the -1 that BankRemoval starts with, gives "<> 1". SQLIsNull wraps the column because a bare
  // comparison with null is never true in SQL.
  if (selector == 2) return {};
  const QString condition = SQLIsNull("YEDEK3", ftInteger) + (selector == 1 ? " = 1" : " <> 1");
  return (with_and ? " AND " : "") + condition;
}

void BankaHareketEkle(TBnkHesTraKayit& record, bool log, int branch, const QString& company) {
  // A movement without any amount is dropped silently, before its account is checked.
  if (record.Tutar == 0 && record.DovizTutar == 0) return;
  if (Session().KavrelPrg == npDazid) {
    TKDSVal decimals{};
    try {
      GetDecimalValues(Session().Kavrel_User, kBankModule, kBankEntryProgram, decimals);
    } catch (const Exception&) {
      // A failed read may have filled part of the array; it is cleared so that old and new
      // settings don't mix.
      decimals = {};
    }
    // Rounds in the caller's record, so the caller goes on with the same amounts that are stored.
    record.Tutar = RoundDecimal(decimals[kdstTutar], record.Tutar);
    record.DovizTutar = RoundDecimal(decimals[kdstDovTutar], record.DovizTutar);
  }
  TXQuery query;
  // Must come before ReadAccount: the account check and the insert share this query, so both run
  // in the given company.
  if (!company.isEmpty())
    query.SwitchMultiLogin(Session().KavrelPrg, Session().DataBaseType, company, Session().DB_UserName,
                           Session().DB_PassWord);
  query.SetLog(log);
  ReadAccount(query, record.KavHesKodu);
  const int kind = query["HESAPTIPI"].AsInteger();
  // Of the account types only 0 and 7 are held to this; with FAIZDEGVAR 'H' they take no movement.
  if ((kind == 0 || kind == 7) && query["FAIZDEGVAR"].AsString() == "H")
    RaiseWarning(AccountRefusal(record.KavHesKodu, kFixedRateLoan));
  const int currency = query["DOVIZTIPI"].AsInteger();
  // An account of currency type 2 refuses a movement of type 1. Type 0 accepts any, but the
  // movement then loses its foreign amount and type, in the caller's record too.
  if (currency != 0 && currency != record.DovizTipi)
    RaiseWarning(AccountRefusal(record.KavHesKodu, kCurrencyDiffers));
  if (currency == 0) {
    record.DovizTutar = 0;
    record.DovizTipi = 0;
  }
  const int branch_code = branch == -1 ? GV().Kavrel_Sube() : branch;
  const QString project = record.ProjeKodu.trimmed();
  // The values are matched to the INSERT's columns by position alone, 39 of each. A field added or
  // moved here must be added or moved in the column list below in the same place. A blank project
  // is stored as NULL and a missing approval type as "A".
  const QStringList values{
      Literal(QString(record.KavHesKodu)),
      Literal(record.HarTipi),
      Literal(SqlDate(record.Tarih)),
      Literal(record.HarTuru),
      Literal(SqlDate(record.VadeTarih)),
      Literal(SqlDate(record.EffektifTarih)),
      FloatToSQLStr(record.FaizOran),
      Literal(QString(record.BA)),
      Literal(QString(record.PlasiyerKodu)),
      project.isEmpty() ? "NULL" : Literal(project),
      Literal(QString(record.EntegrefKey)),
      FloatToSQLStr(record.Tutar),
      Literal(record.DovizTipi),
      FloatToSQLStr(record.DovizTutar),
      Literal(QString(record.Aciklama)),
      Literal(QString(record.BelgeNo)),
      Literal(Session().Kavrel_User_Name),
      Literal(SqlDate(Today())),
      Literal(record.BnkKstIncKeyNo),
      Literal(branch_code),
      Literal(record.OnayTipi.isNull() ? QString("A") : QString(record.OnayTipi)),
      Literal(record.OnayNum),
      FloatToSQLStr(record.LiborOran),
      FloatToSQLStr(record.SpreadOran),
      Literal(QString(record.Ihracat)),
      Literal(record.Taksit),
      Literal(record.Donem),
      FloatToSQLStr(record.TaksitTutar),
      FloatToSQLStr(record.TaksitDovTutar),
      FloatToSQLStr(record.KalanTutar),
      FloatToSQLStr(record.KalanDovTutar),
      Literal(QString(record.Yedek1)),
      Literal(record.HangiTaksit),
      FloatToSQLStr(record.Yedek7),
      FloatToSQLStr(record.Yedek8),
      Literal(record.Yedek6),
      Literal(record.Yedek3),
      FloatToSQLStr(record.Yedek9),
      Literal(record.Yedek15),
  };
  query.Execute(
      "INSERT INTO BNKHESTRA (KAVHESKODU,HARTIPI,TARIH,HARTURU,VADETARIH,EFFEKTIFTARIH,FAIZORAN,BA,"
      "PLASIYERKODU,PROJEKODU,ENTEGREFKEY,TUTAR,DOVIZTIPI,DOVIZTUTAR,ACIKLAMA,BELGENO,KAYITYAPANKUL,"
      "KAYITTARIHI,BNKKSTINCKEYNO,SUBE_KODU,ONAYTIPI,ONAYNUM,LIBORORAN,SPREADORAN,IHRACAT,TAKSIT,DONEM,"
      "TAKSITTUTAR,TAKSITDOVTUTAR,KALANTUTAR,KALANDOVTUTAR,YEDEK1,HANGITAKSIT,YEDEK7,YEDEK8,YEDEK6,"
      "YEDEK3,YEDEK9,YEDEK15) VALUES (" +
      values.join(",") + ")");
}

void BankaHareketSil(const TBnkHesTraKayit& record) {
  TXQuery query;
  // A record without an account code skips this check and is deleted by key alone, which is how
  // BankaEntegrasyonSil calls it.
  if (!record.KavHesKodu.isEmpty()) ReadAccount(query, record.KavHesKodu);
  // An empty key must not reach the DELETE, where it would match rows by an empty key instead of
  // by document.
  if (record.EntegrefKey.isEmpty()) return;
  query.SetLog(true);
  query.Execute("Delete From TblBnkHesTra Where EntegrefKey=$0 and Sube_Kodu = $1" +
                    BankaYedek3Kosulu(true, record.Yedek3),
                {QString(record.EntegrefKey), QString::number(GV().Kavrel_Sube())});
}

namespace {

// A receipt and the accounting of its lines.
void DekontSil(const QString& series, const QString& number) {
  // The same condition and parameters serve the read and both deletes, so they concern the same
  // receipt.
  const QString where = Session().WhereXValue() + " and seri_no = $0 and dekont_no = $1";
  const bool integrated = Session().MuhEnteg;
  std::unique_ptr<TBaseARProvider> provider;
  // The lines are read before they are deleted, since their ENTEGREFKEY is what leads to the
  // postings. Without accounting integration the loop ends at once and only the rows go.
  for (const auto& line : TXQuery("select * from dekotra where " + where, series, number)) {
    if (!integrated) break;
    // Made at the first line and kept for the rest; a receipt without lines never creates one.
    if (!provider) {
      provider = TTicariProviderFactory::createARProvider(true, true, true, false);
      // A removal prints no voucher.
      provider->CanDoPrint = false;
    }
    provider->ProcessOldRecord(line["ENTEGREFKEY"].AsString());
    // When no old posting was found, a record that tells of the removal is added instead. Series
    // A, number 12 and FISNO 7 give the text "DK:F A 12 7 silindi." and A12 in yedek1.
    if (!provider->GetOldRecFound()) {
      Enteg_rec record = InitApiRecord();
      record.MGecDK = "DD";
      record.KayitTipi = 5;
      record.Tarih = line["TARIH"].AsDateTime();
      record.proje_kodu = line["PROJE_KODU"].AsString();
      record.Aciklama = "DK:F " + series + " " + number + " " + line["FISNO"].AsString() + " silindi.";
      record.yedek1 = series + number;
      record.EntegrefKey = line["ENTEGREFKEY"].AsString();
      provider->AddToAccList(record);
    }
    provider->ProcessNewRecord(Session().GetValue());
  }
  // Checked before the deletes, so an accounting error leaves the receipt's rows in place.
  if (provider && !provider->GetLastError().isEmpty()) throw Exception(provider->GetLastError());
  try {
    ExecuteSQL("delete from dekotra where " + where, series, number);
    ExecuteSQL("delete from dekomas where " + where, series, number);
  } catch (const Exception& error) {
    throw Exception(error.Message());
  }
}

}  // namespace

void BankaEntegrasyonSil(const BankRemoval& removal, QString& message) {
  const QString key = removal.key;
  const QString reference = removal.reference;
  // Without a key nothing can be matched to the document; the caller gets only the message, and no
  // transaction is opened.
  if (key.isEmpty()) {
    message = GetModulMessageText(1961, kBankModule) + "\n" + GetModulMessageText(1962, kBankModule);
    return;
  }
  try {
    std::optional<Transaction> transaction;
    // With `outer_transaction` the caller owns the transaction and must end it. As errors come
    // back only as text in `message`, the caller has to judge by that whether to commit.
    if (!removal.outer_transaction) transaction.emplace();
    TBnkHesTraKayit record;
    record.EntegrefKey = removal.key;
    record.Yedek3 = removal.yedek3;
    const QString branch = QString::number(GV().Kavrel_Sube());
    QStringList card_transfers;
    // Has to run before BankaHareketSil, which deletes the rows it reads; the keys are needed for
    // the accounting further down.
    if (removal.card_transfer)
      card_transfers =
          QueryStrings(SQLWithNoLock("SELECT ENTEGREFKEY FROM BNKHESTRA WHERE ENTEGREFKEY = $0 AND "
                                     "SUBE_KODU =$1 AND HARTURU = 6"),
                       key, branch);
    BankaHareketSil(record);
    // Frees the movements that point to this document through YEDEK16, so that they no longer
    // refer to a removed one.
    if (removal.card_transfer && IsVersionAtLeast(5, 0, 12))
      ExecuteSQL(
          "UPDATE BNKHESTRA SET YEDEK1 = NULL,YEDEK16 = NULL WHERE YEDEK16 IS NOT NULL AND YEDEK16 =$0", key);

    TCaharKayit movements;
    movements.EntRefKey = removal.key;
    movements.Islem = kCaharDelete;
    QString locked;
    int unused = 0;
    // A false answer ends the whole removal. If an account code came back in `locked`, the message
    // names that account; otherwise it is the general one.
    if (!CaharKayitYaz(movements, locked, unused, false))
      RaiseWarning(locked.isEmpty() ? GetModulMessageText(kCannotRemove, kBordroModule)
                                    : locked + GetMessageText(kCurrentAccountLocked));

    if (GV().Mh_Hes_Ent) {
      const std::unique_ptr<TBaseARProvider> provider =
          TTicariProviderFactory::createARProvider(true, true, true, false);
      provider->CanDoPrint = false;
      bool processed = false;
      // `keep_posting` spares the document's own posting only; those of the card transfers are
      // still processed.
      if (!removal.keep_posting) {
        provider->ProcessOldRecord(key);
        provider->ProcessNewRecord(Session().GetValue());
        processed = true;
      }
      for (const QString& transfer : card_transfers) {
        provider->ProcessOldRecord(transfer);
        provider->ProcessNewRecord(Session().GetValue());
        processed = true;
      }
      // A log entry is written only when something was processed and no old posting was found. Its
      // text is cut to 100 characters.
      if (processed && !provider->GetOldRecFound()) {
        try {
          Enteg_rec log = InitApiRecord();
          log.Kull_Id = Session().Kavrel_User;
          log.EntegrefKey = removal.key;
          const QString text =
              (removal.description + " " + GetModulMessageText(1963, kBankModule) + reference).left(100);
          log.Aciklama = text;
          provider->AddToAccList(log);
          provider->ProcessLogRecord(Session().GetValue(), text);
        } catch (const Exception&) {
          // This raises inside the outer try, so a failed log entry stops the removal before the
          // commit, and `message` gets this text.
          RaiseWarning(GetModulMessageText(1964, kBankModule));
        }
      }
    }

    ExecuteSQL("DELETE FROM TBLBNKLOGTRA WHERE TERSREFERANSNO = $0", reference);
    // With `keep_posting` the document's own log row stays, while rows that name it as their
    // reversed reference are gone already.
    if (!removal.keep_posting) ExecuteSQL("DELETE FROM TBLBNKLOGTRA WHERE REFERANSNO = $0", reference);
    ExecuteSQL("DELETE FROM BNKMSRF WHERE REFERANSNO = $0 OR REFERANSNO = $1", reference,
               removal.reverse_reference);
    if (IsVersionAtLeast(5, 0, 12)) {
      // A document that is no instalment payment takes the plan stored under its reference with
      // it. A payment leaves the plan and only sets its own row back: instalment 3 turns
      // FAIZISLENMIS to 'H' where SIRANO is 3. Without an instalment number or loan reference the
      // plan is not touched.
      if (!removal.instalment_payment)
        ExecuteSQL("DELETE FROM BNKODEPLAN  WHERE HESACREFERANSNO =$0", reference);
      else if (removal.instalment > 0 && !removal.loan_reference.isEmpty())
        ExecuteSQL("UPDATE BNKODEPLAN SET FAIZISLENMIS ='H' WHERE HESACREFERANSNO=$0 AND SIRANO = #1",
                   removal.loan_reference, removal.instalment);
    }
    if (IsVersionAtLeast(9, 0, 30)) {
      ExecuteSQL(
          "UPDATE KARTODEMETRA SET ODENDI ='H',C_YEDEK1='H',FAIZTUTAR=0,ODENENTUTAR=0 WHERE V_YEDEK1 = $0",
          reference);
      // Finds the row even after the update above, which leaves V_YEDEK1 as it was. I_YEDEK1 holds
      // the OTOSIRANO of the bank movement to free.
      const TXQuery paid(SQLWithNoLock("SELECT I_YEDEK1 FROM KARTODEMETRA WHERE V_YEDEK1 = $0"), reference);
      if (paid.Found())
        ExecuteSQL("UPDATE BNKHESTRA SET YEDEK1 = NULL WHERE OTOSIRANO =#0", paid["I_YEDEK1"].AsInteger());
    }
    if (IsVersionAtLeast(9, 0, 38)) {
      // These rows are the only link from the reference to the receipts, so the receipts go first
      // and the links after them.
      for (const auto& receipt : TXQuery(SQLWithNoLock("SELECT SERI_NO,DEKONT_NO FROM BNKMUHVIRMAN WHERE "
                                                       "REFERANSNO=$0"),
                                         reference))
        DekontSil(receipt["SERI_NO"].AsString(), receipt["DEKONT_NO"].AsString());
      ExecuteSQL("DELETE FROM BNKMUHVIRMAN WHERE REFERANSNO = $0", reference);
    }
    // Last of all, so that an error in any step above leaves the transaction uncommitted. The
    // success message follows only after the commit.
    if (transaction) transaction->Commit();
    message = GetModulMessageText(1965, kBankModule);
  } catch (const std::exception& error) {
    message = ExceptionText(error);
  }
}
