/*
 * Answers yes-or-no questions about a document before it is saved or changed, mainly from
 * parameter, log and risk tables. In the controls true means go on, and a control that does not
 * apply to the document's kind also says true. The two lookups for transfers and quality checks
 * mean the opposite: true says that a record exists, and the caller's dataset is left on the
 * result. DinamikRiskKontrol also leaves a mark in the engine, FRiskOnay, beside its answer. Some
 * functions talk to the user themselves, by a question or an error box.
 */
#include "trade/totals/document_guards.h"

#include <QDateTime>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/dataset/catalogue.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/ui/wait_cursor.h"
#include "production/utilities/stock_balance.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kReservedByMrp = 3369;
constexpr int kReservedQuantity = 3370;
constexpr int kContinue = 3044;
constexpr int kNoFreeBalance = 2111;
constexpr int kNoEntryFunction = 1361;
constexpr int kLibraryNotLoaded = 1362;

QString Lit(const QString& text) { return SQLQuotedStr(text); }

// Any answer other than yes counts as a refusal.
bool Asked(const QString& question) { return ShowMesaj(question, mkConfirmation) == maYes; }

}  // namespace

// Builds the text by which the reservation log names a planning run; with no run stored it is
// empty, and the caller then skips its check.
QString MrpCalismaDamgasi() {
  TXQuery query("SELECT ISLETME_KODU,CALISMAZAMANI FROM MGPMAS");
  if (query.Eof()) return {};
  const QDateTime time = ToQDateTime(query["CALISMAZAMANI"].AsDateTime());
  const auto two = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
  // The log is compared with this exact text, so its form must not change. Parts are padded to two
  // digits but not cut: 5 March 2024, 14:07:09.045 with code 1 gives 20240305140709451, and 123
  // milliseconds would take three digits.
  return QString::number(time.date().year()).rightJustified(4, u'0') + two(time.date().month()) +
         two(time.date().day()) + two(time.time().hour()) + two(time.time().minute()) +
         two(time.time().second()) + two(time.time().msec()) + query["ISLETME_KODU"].AsString();
}

bool MRPRezerveSaticiSipKontrol(TGnlFat& engine, TMRPRezerveSiparisKontrolTip KontrolTip, double UpdateMiktar,
                                int KalemIndex) {
  const ProfileScope timing("TGnlFat.MRPRezerveKontrol");
  if (engine.Ust.FtIrSip != afASip || !IsVersionAtLeast502()) return true;
  TXQuery parameters("SELECT SAT_SIP_DENGELE FROM MRP2PARAM");
  // The check has to be switched on with 'E'; a missing row or an empty value, read as 'H', lets
  // the order pass.
  if (parameters.Eof() || FirstCharOr(parameters.Field(0).AsString(), u'H') != u'E') return true;
  const QString stamp = MrpCalismaDamgasi();
  if (stamp.isEmpty()) return true;
  const bool update = KontrolTip == mrpsktKalemUpdate;
  // A quantity change needs the sum that is reserved; for the other kinds of control it is enough
  // to count the rows.
  QString sql = QString("SELECT ") + (update ? "SUM(AYRILAN_MIKTAR)" : "COUNT(*)") +
                " FROM TBLMRPSIPBELGELOG WHERE MGPMAS_ID = " + Lit(stamp) + " AND " +
                " SAT_SIP_SUBE_KODU = " + QString::number(engine.Ust.Sube) +
                " AND BELGENO = " + Lit(engine.Ust.FatIrs_No);
  // A negative index asks about the whole order, an index with a line about that line alone.
  if (KalemIndex >= 0)
    if (const TGnlKalem* line = engine.Kalemler().Kalem(KalemIndex))
      sql += " AND SIPKONT = " + QString::number(line->STra_SIPKONT);
  sql += " AND (ONERI =" + Lit("I") + " OR ONERI = " + Lit("U") + " OR ONERI = " + Lit("N") + ")";
  TXQuery log(sql);
  if (log.Eof()) return true;
  const double reserved = log.Field(0).AsFloat();
  if (update) {
    // With 40 reserved, a change to 50 or to 40 passes without a word, while a change to 30 asks
    // the user, who may still go on.
    if (reserved <= UpdateMiktar) return true;
    return Asked(
        GetModulMessageText(kReservedByMrp, 1) + kLineBreak +
        GetModulMessageText(kReservedQuantity, 1, FloatToStrDec(engine.Prm.MikOndHane, true, reserved)) +
        "." + kLineBreak + GetModulMessageText(kContinue, 1));
  }
  if (reserved <= 0) return true;
  return Asked(GetModulMessageText(kReservedByMrp, 1) + kLineBreak + GetModulMessageText(kContinue, 1));
}

bool UretimSerbestMiktarKontrol(TGnlFat& engine, const QString& StokKodu, const QString& YapKod, int DepoKodu,
                                double Miktar, double /*KalemMiktar*/) {
  // An exact fit passes: 10 wanted with 10 free is enough. A shortage is refused without a
  // question, and its message goes to the list.
  if (RezervasyonluSerbestBakiye(StokKodu, YapKod, DepoKodu) >= Miktar) return true;
  if (engine.FHata) engine.FHata->Ekle(htAciklama, GetModulMessageText(kNoFreeBalance, 16));
  return false;
}

bool FiyatFarkiVar(const TGnlFat& engine, bool DBKont) {
  // afAFat passes this test in any version, while other kinds need the newer one. The table is
  // looked up last, once the cheaper tests have passed.
  if (!DBKont || (engine.Ust.FtIrSip != afAFat && !IsVersionAtLeast5010())) return false;
  return DatabaseObjectExists("FIYFARKMAS");
}

bool DinamikRiskVarMi(const TGnlFat& engine) {
  // Orders follow dynamic risk regardless of the switch, waybills need it on, and invoices also
  // need its text to be FAT.
  switch (engine.Ust.FtIrSip) {
    case afSSip:
      return true;
    case afSIrs:
      return GetPrgParamBool("FATURA", "DINAMIKRISK");
    case afSFat:
      return GetPrgParamBool("FATURA", "DINAMIKRISK") &&
             ReadPrgParam("FATURA", "DINAMIKRISK").trimmed() == "FAT";
    default:
      return false;
  }
}

bool DinamikRiskKontrol(TGnlFat& engine) {
  const TUstBilgiler& header = engine.Ust;
  const TAltFat kind = header.FtIrSip;
  if (kind != afSFat && kind != afSIrs && kind != afSSip) return true;
  if (!CariRiskTakibiVarmi(engine.Prm.MUSTERI_RISK_UYARISI, header.Cari.Kod, header.Cari.RiskCari))
    return true;
  // With the document total kept dynamically, just an order with both flags set and without
  // fgYukToIrs goes on to the check; everything else passes here, leaving FRiskOnay as it was.
  if (engine.FDinamikBelgeToplam) {
    if (kind != afSSip || !engine.Flagler.Has(fgKavOpen) || !engine.Flagler.Has(fgRiskKontrol)) return true;
    if (engine.Flagler.Has(fgYukToIrs)) return true;
  }
  TXQuery risk(TXQuery::SQLWithNoLock(
      "SELECT SIPRISKDAVRAN, IRSRISKDAVRAN, FATRISKDAVRAN,IRSRISKO,RISKLIMITI FROM CARISK WHERE CARIKOD = " +
      Lit(header.Cari.Kod)));
  // An account without a risk row keeps behaviour 0 and limit 0, and is still checked below.
  int behaviour = 0;
  double limit = 0;
  if (!risk.Eof()) {
    behaviour = risk[kind == afSFat   ? "FATRISKDAVRAN"
                     : kind == afSIrs ? "IRSRISKDAVRAN"
                                      : "SIPRISKDAVRAN"]
                    .AsInteger();
    limit = risk["RISKLIMITI"].AsFloat();
    // Behaviours 1 and 4 do not stop the document, so the exposure is not even computed; the mark
    // of an earlier check is cleared.
    if (behaviour == 1 || behaviour == 4) {
      engine.FRiskOnay = false;
      return true;
    }
  }
  const QString kind_text = kind == afSSip ? "SIP" : kind == afSIrs ? "IRS" : "FAT";
  TXQuery exposure("SELECT " + SQLOwnerPrefix() + "DINAMIKSIPIRSCARISKBUL(" + Lit("E") + ", " +
                   Lit(kind_text) + ", " + Lit(header.Cari.Kod) + ", " +
                   DateToSQLLiteral(header.Entegre_Trh) + ", " + Lit("S") + ", " + Lit(header.FatIrs_No) +
                   ")" + (IsOracle() ? " FROM DUAL" : ""));
  // The sum is tested against zero and the tolerance, not against the limit, so the database
  // function's figure is treated as the excess.
  const double amount = exposure.Field(0).AsFloat() + engine.FMusteriRisk;
  double tolerance = 0;
  if (kind == afSSip && GetPrgParamBool("FATURA", "RISKLIMITORAN")) {
    // The account's own percentage, if above zero, goes before the general one. With a limit of
    // 10000 and 5 percent the tolerance is 500: an excess of 400 passes, 600 does not.
    const double share = header.Cari.kull6n > 0 ? header.Cari.kull6n : RiskLimitOrani();
    tolerance = share * limit / 100;
  }
  const bool passes = amount - tolerance <= 0;
  // Just a failed check under behaviour 2 sets the mark; under other behaviours the answer is
  // false without it.
  engine.FRiskOnay = behaviour == 2 && !passes;
  return passes;
}

bool SerbestVirmanYapilmis(const TGnlFat& engine, TXQuery& query) {
  const TUstBilgiler& header = engine.Ust;
  // A new document, or one being saved as part of a transfer itself, is not looked up.
  if (engine.Flagler.Has(fgVirman) || engine.Yeni()) return false;
  if ((header.FtIrSip != afAmbarG && header.FtIrSip != afAmbarC) || header.CikisYeri != u'S' ||
      header.AmbHarTur != u'A')
    return false;
  // The transfer record keeps its entry and exit slips in separate columns, so the document's
  // direction picks the one to search.
  const char* column = header.FtIrSip == afAmbarG ? "AMBARGIRIS_FIS_NO=" : "AMBARCIKIS_FIS_NO=";
  return query.RecSQL(
      TXQuery::SQLWithNoLock("SELECT * FROM STOKVIRMAN WHERE " + QString(column) + Lit(header.FatIrs_No)));
}

bool KaliteKontrolYapilmis(const TGnlFat& engine, TXQuery& query) {
  const TUstBilgiler& header = engine.Ust;
  const TAltFat kind = header.FtIrSip;
  if (kind != afAIrs && kind != afDepo && kind != afAmbarG) return false;
  QString letter;
  if (header.Tipi != ftIade) letter = kind == afAIrs ? "I" : kind == afAmbarG ? "A" : "D";
  QString sql = "SELECT KKNO FROM KKMAS WHERE " + SQLIsNull("V_YEDEK10", ftString) + " = " + Lit(letter) +
                "AND IRSALIYENO = " + Lit(header.FatIrs_No);
  // The account narrows the search for afAIrs; the two other kinds are found by letter and number.
  if (kind == afAIrs) sql += " AND STHAR_ACIKLAMA = " + Lit(header.Cari.Kod);
  return query.RecSQL(sql);
}

bool IadeOzelKod1HesapDegismesin() {
  const QString key = "IADE_ISE_OZEL_KOD1_OLDUGUNDA_HESAP_DEGISMESIN";
  if (!GetPrgParamBool("FATURA", key)) return false;
  const QString database = GetCurrentCompanyName();
  // The parameter holds company names separated by semicolons, compared without regard to case or
  // outer spaces; a lone 0 among them stands for every company.
  for (const QString& item : ReadPrgParam("FATURA", key).split(u';')) {
    const QString name = item.trimmed();
    if (name == "0" || SameText(name, database)) return true;
  }
  return false;
}

bool OkcBilgisiKullanilir(const TGnlFat& engine) {
  if (!GetPrgParamBool("FATURA", "OKCEARSIVKULLANMA")) return true;
  // With the parameter on, the answer is false just when all four conditions hold: a sales
  // invoice, no POS receipt, an account outside e-invoice, and e-archive in use.
  return !(engine.Ust.FtIrSip == afSFat && !engine.Flagler.Has(fgPosFisi) && !engine.EFaturaCarisi() &&
           engine.Prm.EARSIVUYGULANSIN == u'E');
}

bool IndKDVFatGirisCagir(const QString& number, QChar kind_letter, const QString& account,
                         QByteArray& record) {
  const WaitCursor cursor;
  const QString path = Session().Prog_Dir + kIndKdvLibrary;
  const auto library = LoadDLL(path);
  if (!library) {
    ShowMesaj(path + GetModulMessageText(kLibraryNotLoaded, 11) + kLineBreak + LibraryLoadError(path),
              mkError);
    return false;
  }
  // Looked up by name after the library has loaded; either failure shows its own error box and
  // answers false.
  const auto entry = GuardedExport(library, kIndKDVFatGiris);
  if (!entry) {
    ShowMesaj(GetModulMessageText(kNoEntryFunction, 11), mkError);
    return false;
  }
  // The library works on a record of fixed size: a shorter one is filled up with zero bytes and a
  // longer one is cut.
  if (record.size() != kIndKdvRecordSize) record.resize(kIndKdvRecordSize, '\0');
  // Both texts are kept in named variables because the call receives bare pointers into them,
  // which must stay valid until it returns.
  const QByteArray number_text = ToCodePage(number);
  const QByteArray account_text = ToCodePage(account);
  return entry(CreateDataGlobal(), number_text.constData(), kind_letter.unicode(), account_text.constData(),
               record);
}

bool IndKDVParamOku(int module_type, bool kind_flag, bool export_flag) {
  static constexpr char kModuleTypes[] = {'F', 'D', 'K', 'M'};
  // Has to come before the letter is read from the table: 0 gives 'F', 3 gives 'M', and anything
  // outside has no entry.
  if (module_type < 0 || module_type > 3) return false;
  QString sql = "SELECT C_YEDEK1,IHRKAYITLIGETIR FROM INDKDVPRM WHERE MODULTIPI =" +
                Lit(QString(QChar(kModuleTypes[module_type]))) + "AND INDTIP=" + Lit(kind_flag ? "A" : "B") +
                "AND C_YEDEK1=" + Lit("E");
  // The export condition is added for module type 0 with both flags set; in other cases the flag
  // has no effect.
  if (module_type == 0 && kind_flag && export_flag) sql += "AND IHRKAYITLIGETIR=" + Lit("E");
  TXQuery query(TXQuery::SQLWithNoLock(sql));
  return !query.Eof();
}
