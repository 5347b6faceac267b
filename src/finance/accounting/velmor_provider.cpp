/*
 * Writes voucher lines through KSP_MUHFIS_DBOP, each followed by its row in MUHFISEK, and decides
 * whether an earlier posting is reversed or deleted. ReadCurrencySettings loads the currency
 * settings, which WriteMuhFisLine then adjusts by the line's key and account to decide between one
 * row and two. For each row the procedure runs first and the e-ledger row follows, because
 * SetMuhFisParams fills in the year that WriteEDefterRow uses. The prepared call, the insert query
 * and the amount decimals are kept for the following lines.
 */
#include "finance/accounting/velmor_provider.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "database/driver/query_params.h"
#include "finance/accounting/account_names.h"
#include "finance/accounting/e_ledger.h"
#include "finance/accounting/voucher_rounding.h"
#include "platform/base/date_time.h"

namespace {

// An unset QChar is a NUL character; a blank is bound in its place.
QString Letter(QChar letter) { return letter.isNull() ? QString(u' ') : QString(letter); }
QString DateArgument(TDateTime date) { return date > 0 ? DateToSQLStr(date) : QString(); }

void BlankNul(QChar& letter) {
  if (letter.isNull()) letter = u' ';
}

}  // namespace

TVelmorARProvider::~TVelmorARProvider() = default;

// With MuhTersKayit on, each letter but "H" leads to a reversal; with it off, just "E" does, and
// an empty letter deletes. The flags are set before the branch, so that the derived class's
// DoReverseOld or DoDeleteOld already sees them.
void TVelmorARProvider::DoProcessOld(const QString& key) {
  IsInverse = false;
  process_old_ = true;
  const TBasisClass& session = Session();
  const QString letter = GetMuhTersKayitRight(session.Kavrel_Modul, session.Kavrel_Program);
  const bool reverse = session.MuhTersKayit ? letter != "H" : letter == "E";
  if (reverse)
    DoReverseOld(key);
  else
    DoDeleteOld(key);
}

// Outside npDazid the method is read from the provider's own database, and it keeps its former
// value when Muhaprm has no row. Under npDazid it comes from the cached parameters, and the two
// currency settings change just when DOVIZLI_MUHASEBE is "E".
void TVelmorARProvider::ReadCurrencySettings() {
  if (Session().KavrelPrg != npDazid) {
    FDovizliMuhasebe = Letter(Session().Dovizli_Muhasebe).trimmed();
    TMuhXQuery query(GetConnectInfo());
    if (query.RecSQL("Select Yedek8 From Muhaprm")) FTopYontem = query.Field(0).AsString();
    return;
  }
  const ParameterRow parameters = GetCachedQuery(PRM_MUHASEBE);
  FTopYontem = parameters.Text("YEDEK8");
  if (parameters.Text("DOVIZLI_MUHASEBE") == "E") {
    FEnfDovizliMuh = "E";
    FDovizliMuhasebe = Letter(Session().Dovizli_Muhasebe).trimmed();
  }
}

void TVelmorARProvider::NormalizeMuhFisItem(MuhFis_rec& line) {
  if (line.PROJE_KODU.trimmed().isEmpty() || !Session().Proje_Uygulamasi) line.PROJE_KODU.clear();
  BlankNul(line.UPDATEKODU);
  BlankNul(line.YONTEM);
  BlankNul(line.YEDEK5);
}

// -1 stands for "not read yet". The decimals start at 2 before GetDecimalValues is asked.
int TVelmorARProvider::VoucherAmountDecimals() {
  if (voucher_decimals_ < 0) {
    TKDSVal decimals{};
    decimals[kdstTutar] = 2;
    GetDecimalValues(Session().Kavrel_User, 12, 4, decimals);
    voucher_decimals_ = decimals[kdstTutar];
  }
  return voucher_decimals_;
}

// The binds go by position, so their order must stay that of the procedure's parameters, fixed
// blanks and zeros included. The line is changed as well as read: its texts are normalized and its
// year is set, and the caller's row keeps both. TUTAR alone is rounded to the voucher decimals.
void TVelmorARProvider::SetMuhFisParams(MuhFis_rec& line, TKSPCall& call) {
  const int amount_decimals = VoucherAmountDecimals();
  NormalizeMuhFisItem(line);
  // The year always follows the line's date, so a value that the caller put in YIL_KODU is
  // overwritten.
  line.YIL_KODU = ToQDate(line.TARIH).year();
  const QString none, blank(u' ');
  call.Bind(ToDBMonth(line.AY_KODU))
      .Bind(line.FISNO)
      .Bind(line.SIRA)
      .Bind(line.HES_KOD)
      .Bind(DateArgument(line.TARIH))
      .Bind(Letter(line.BA))
      .Bind(line.ACIKLAMA.left(100))
      .Bind(RoundDecimal(amount_decimals, line.TUTAR))
      .Bind(line.MIKTAR)
      .Bind(line.REF_KOD)
      .Bind(line.ACIKLAMA2)
      .Bind(line.DOVIZTIP)
      .Bind(line.DOVIZTUT)
      .Bind(line.FIRMADOVTIP)
      .Bind(line.FIRMADOVTUT)
      .Bind(Letter(line.UPDATEKODU))
      .Bind(DateArgument(line.EVRAKTARIHI))
      .Bind(line.HESAPISMI.left(50))
      .Bind(Letter(line.YONTEM))
      .Bind(line.ENTEGREFKEY)
      .Bind(none)
      .Bind(none)
      .Bind(0)
      .Bind(0)
      .Bind(line.VADEGUNU)
      .Bind(0)
      .Bind(0)
      .Bind(blank)
      .Bind(blank)
      .Bind(0)
      .Bind(none)
      .Bind(line.PROJE_KODU)
      .Bind(line.SUBE_KODU)
      .Bind(Letter(line.YEDEK5))
      .Bind(0)
      .Bind(Session().Kavrel_User_Name.trimmed().isEmpty() ? QString("Null")
                                                           : Session().Kavrel_User_Name.left(12))
      .Bind(StampArgument())
      .Bind(none)
      .Bind(QVariant())
      .Bind(none)
      .Bind(none)
      .Bind(line.ISLEMSIRANO)
      .Bind(line.GUID)
      .Bind(Letter(line.KAYITSEKLI))
      .Bind(QString(u'I'))
      .Bind(line.MGECDK)
      .Bind(Session().Kavrel_User)
      .Bind(line.ISLEMTIPI)
      .Bind(line.YIL_KODU);
}

// Year, month, voucher number and line number repeat those of the voucher row, which ties the two
// together. Blank texts are stored as NULL, and the branch comes from branch_code_ rather than
// from the line.
void TVelmorARProvider::WriteEDefterRow(const MuhFis_rec& line) {
  const auto text_or_null = [](const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
  };
  static const QString kNames[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11", "P12"};
  static const QString kInsert =
      "INSERT INTO MUHFISEK(MUHYIL_KODU,MUHAY_KODU,MUHFISNO,MUHSIRA,AYSIRA,BELGE_TIPI,BELGE_NO,TARIH,"
      "ISLEM_TIPI,SUBE_KODU,S_YEDEK1,KAYNAKDOVKUR) "
      "VALUES(:P1,:P2,:P3,:P4,:P5,:P6,:P7,:P8,:P9,:P10,:P11,:P12)";
  const QVariant values[] = {line.YIL_KODU,
                             ToDBMonth(line.AY_KODU),
                             text_or_null(line.FISNO),
                             line.SIRA,
                             0,
                             text_or_null(line.BELGE_TIPI),
                             text_or_null(line.BELGE_NO),
                             line.BELGE_TARIH > 2 ? QVariant(DateToSQLStr(line.BELGE_TARIH)) : QVariant(),
                             1,
                             branch_code_.toInt(),
                             text_or_null(line.ODEME_TURU),
                             text_or_null(line.KAYNAKDOVKUR)};
  TKavrelQueryParams params;
  params.Reserve(std::size(values));
  for (std::size_t index = 0; index < std::size(values); ++index) params.Add(kNames[index], values[index]);
  if (!edefter_query_) edefter_query_ = std::make_unique<TMuhXQuery>(GetConnectInfo());
  // As an opened query would: without the session's log, the statement carries none.
  edefter_query_->SetLog(WithLog() && Session().Log_Tutulacak);
  edefter_query_->ExecStatement(kInsert, &params);
}

// The line is taken by value, but the currency settings adjusted here are members, so a change
// made for one line is still in force for the next.
void TVelmorARProvider::WriteMuhFisLine(MuhFis_rec line, bool& written, int& passes) {
  const QString key = line.ENTEGREFKEY;
  if (key.startsWith("202")) {
    FDovizliMuhasebe = "I";
    FTopYontem = "H";
    FEnfDovizliMuh.clear();
  }
  // mid counts from 0, so the mark is looked for at the 9th and the 14th character of the key. A
  // key without it that does not begin with "28" loses the inflation setting, and if that was "E",
  // FDovizliMuhasebe goes with it.
  if (key.mid(8, 12) != "SAT.MAL.MAL." && key.mid(13, 12) != "SAT.MAL.MAL." && !key.startsWith("28")) {
    if (FEnfDovizliMuh == "E") FDovizliMuhasebe.clear();
    FEnfDovizliMuh.clear();
  }
  const bool currency = FDovizliMuhasebe == "E" || FEnfDovizliMuh == "E";
  // Falling back to "H" can bring in a second row: "E" with "E" becomes "E" with "H", which counts
  // as a difference case below.
  if ((currency && FTopYontem == "E") || (FDovizliMuhasebe == "I" && FTopYontem == "I")) {
    if (!StokHesDegVarMi(line.HES_KOD)) FTopYontem = "H";
  } else if (FDovizliMuhasebe == "N") {
    FDovizliMuhasebe = "B";
  }
  const bool difference = ((FDovizliMuhasebe == "E" || FEnfDovizliMuh == "E") && FTopYontem == "H") ||
                          (FDovizliMuhasebe == "B" && FTopYontem == "I");
  // The two rows together come to the firm-currency amount. A debit of 120 with a base of 100
  // gives a debit of 120 and a credit of 20; a debit of 80 gives debits of 80 and 20.
  const double base = line.FIRMADOVTUT;
  passes = difference && base > 0 && base != line.TUTAR ? 2 : 1;
  const int firm_currency = AccountData().FirmaDovTipi;

  for (int pass = 1; pass <= passes; ++pass) {
    // Each pass starts from a fresh copy, so what the first row clears does not carry over to the
    // difference row.
    MuhFis_rec row = line;
    if (pass == 1) {
      if (row.DOVIZTIP == firm_currency && difference && FEnfDovizliMuh == "E" && FTopYontem == "H") {
        row.DOVIZTIP = 0;
        row.DOVIZTUT = 0;
      }
      row.HESAPISMI.clear();
    } else {
      // The side turns just when the amount is above the base, and this must be tested before
      // TUTAR is replaced by the difference.
      if (row.TUTAR > base) row.BA = row.BA == u'1' ? u'2' : u'1';
      row.HES_KOD = GetEnfFarkHesKod(row.HES_KOD);
      row.TUTAR = std::abs(row.TUTAR - base);
      row.ACIKLAMA2 = "ENFLASYON FİRMA DÖVİZ-TUTAR FARKI";
      row.FIRMADOVTIP = 0;
      row.FIRMADOVTUT = 0;
      row.DOVIZTIP = 0;
      row.DOVIZTUT = 0;
      row.MIKTAR = 0;
      row.SIRA = line.SIRA + 1;
      row.HESAPISMI.clear();
    }
    if ((FDovizliMuhasebe == "B" && FTopYontem == "B") || (FDovizliMuhasebe == "E" && FTopYontem == "E") ||
        (FDovizliMuhasebe == "I" && FTopYontem == "I")) {
      row.FIRMADOVTIP = 0;
      if (row.DOVIZTIP == firm_currency) {
        row.DOVIZTIP = 0;
        row.DOVIZTUT = 0;
      }
    }
    row.FIRMADOVTUT = pass == 1 ? base : 0;
    row.KULL_ID = Session().Kavrel_User;
    // A row without any amount is skipped even if it has a quantity; `passes` still counts it.
    if (row.TUTAR == 0 && row.DOVIZTUT == 0 && row.FIRMADOVTUT == 0) continue;
    // This stands outside the try, so an exception from it reaches the caller without setting
    // last_error_.
    EnsureEDefterPeriodOpen(row.TARIH);
    try {
      if (!line_call_) {
        line_call_ = std::make_unique<TKSPCall>("KSP_MUHFIS_DBOP ");
        OnProviderDatabase(*line_call_);
      }
      SetMuhFisParams(row, *line_call_);
      line_call_->RunBound();
      // Set before the e-ledger row is written, so it is true even when that second step fails.
      written = true;
      // The value goes into the e-ledger row alone; the procedure has already run by now.
      if (Session().KavrelPrg == npPersonel)
        row.KAYNAKDOVKUR = [this] {
          TMuhXQuery form(GetConnectInfo());
          return form.RecSQL(TXQuery::SQLWithNoLock("SELECT  DIGERDOVKUR FROM BFORMMAS "))
                     ? form.Field(0).AsString()
                     : QString();
        }();
      WriteEDefterRow(row);
    } catch (const std::exception& error) {
      // The text is stored before the warning is raised, because the warning leaves the loop:
      // after a failed first row the difference row is not tried.
      last_error_ = QString::fromUtf8(error.what());
      RaiseWarning(last_error_);
    }
  }
}
