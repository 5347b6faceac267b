/*
 * Fills the session object with the company's settings when ParamDoldur runs. One wide row of
 * TBLPARAM, joined with the company's year, is read once and passed to a series of readers that
 * each take their own columns. Smaller parameter tables follow, each with its own read, and the
 * branch list comes near the end. Several readers leave a field as it was when the database is too
 * old or a row is absent, so earlier values of the session can remain.
 */
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/integration_parameters.h"
#include "core/modules/module_object.h"
#include "core/modules/shared_parameters.h"
#include "database/cache/parameter_row.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

// All four arguments become part of the statement as SQL text, so they must come from the program
// itself and not from something a user typed.
ParameterRow ReadRow(const QString& columns, const QString& table, const QString& condition) {
  return ParameterRow::Read(
      FormatSQL("SELECT #0 FROM #1 #2 WHERE #3", columns, table, NoLockHint(), condition));
}

// The outer join keeps the parameter row even when the company is not listed in SIRKETLER30. The
// year is renamed to KAVSIRKETYILI so that it cannot clash with a column of PRM.*.
ParameterRow ReadMainRow(const TG_VClass& session) {
  return ParameterRow::Read(
      FormatSQL("SELECT PRM.*, SIRK.SIRKETYILI KAVSIRKETYILI FROM TBLPARAM PRM #0"
                "LEFT OUTER JOIN #1 SIRK ON (SIRK.SIRKET = $2) WHERE #3",
                NoLockHint(), KavrelTableName("SIRKETLER30"), GetCurrentCompanyName().trimmed(),
                session.WhereXValue()));
}

// A lower-case "e" counts as yes here too.
bool YesInAnyCase(const ParameterRow& row, const QString& column) {
  return FirstLetterUpper(row.Text(column), u'H') == u'E';
}

void ReadTradeSwitches(const ParameterRow& row, TG_VClass& session) {
  session.Local_Depo = row.Yes("LOCAL_DEPO");
  session.Promosyon = row.Yes("PROMOSYON");
  session.Fiat_Sistemi = row.Yes("FIAT_SISTEMI");
  session.Detay_Fiyat_Listesi = row.Yes("DETAYLI_FIAT_LISTESI");
  session.Birden_Fazla_Kasa = row.Yes("BIRDEN_FAZLA_KASA");
  session.Plasiyer_Var = row.Yes("PLASIYER_VAR");
  session.Proje_Uygulamasi = YesInAnyCase(row, "YEDEK11");
  session.Seri_Takibi = YesInAnyCase(row, "YEDEK12");
  session.Karma_Koli_Uygulamasi = row.Yes("YEDEK16");
}

void ReadCurrency(const ParameterRow& row, TG_VClass& session) {
  session.Doviz_Takibi = row.Yes("DOVIZ_TAKIBI");
  session.Firma_Dov_Tipi = row.Integer("FIRMA_DOV_TIPI");
  session.Doviz_Cevrim = row.Integer("DOVIZ_CEVRIM");
  session.KurFarkiIsle = row.Yes("YEDEK15");
  session.TamSayiParaBr = row.Text("YEDEK6");
  session.OndalikParaBr = row.Text("YEDEK7");
  // The two names are replaced as a pair: when the main unit is blank, a stored name for the small
  // unit is dropped as well. The small unit is then "Kr" or empty, depending on YTLSirket.
  if (!IsVersionAtLeast(3, 0, 10) || session.TamSayiParaBr.trimmed().isEmpty()) {
    session.TamSayiParaBr = "TL";
    session.OndalikParaBr = session.YTLSirket() ? "Kr" : "";
  }
}

void ReadAccounting(const ParameterRow& row, TG_VClass& session) {
  TMuhRec& chart = session.Muh_Ozel;
  chart.Hes_Sev_Sab = row.Yes("HES_SEV_SAB");
  chart.Hs_Sev = row.Integer("HS_SEV");
  // Levels count from 1, as the columns SEVIYELER1, SEVIYELER2 and so on do. The array sets the
  // upper limit, so enlarging it requires further columns in the table.
  for (int level = 1; level <= chart.Seviyeler.Count(); ++level)
    chart.Seviyeler[level] = row.Integer("SEVIYELER" + QString::number(level));

  session.Otomatik_Islem_Tipi = row.Yes("OTOMATIK_ISLEM_TIPI");
  session.IslTipBazHesKodDegisim = IsVersionAtLeast(3, 0, 12) && row.Text("ISLTIPBAZHESKODDEGISIM") == "E";
  // The accounts per operation type are loaded only once the switch is known to be on.
  if (session.IslTipBazHesKodDegisim) session.FillIslemHesKodlari();

  // MuhFisBas keeps its earlier value when ReadAccountingSwitches returns false.
  if (ReadAccountingSwitches(row, session)) session.MuhFisBas = row.Letter("FISBAS");
}

void ReadDesktop(const ParameterRow& row, TG_VClass& session) {
  ReadColor(row, "YEDEK31", session.FocusColor);
  ReadColor(row, "YEDEK32", session.FormColor);
  session.EnterSupport = row.Yes("YEDEK14");
  session.MessageBeep = row.Yes("YEDEK18");
  ReadLookUpType(row, session);
}

void ReadSecurity(const ParameterRow& row, TG_VClass& session) {
  session.SetIleriGuvenlikSistemi(FirstLetterUpper(row.Text("ILERIGUVENLIKSISTEMI"), u'H'));
  session.KFDVarMi = YesInAnyCase(row, "FORMBAZIGUVENLIK");
  session.KulHakDevir = row.Yes("KULHAKDEVIR");
  // Older databases leave both request fields untouched.
  if (IsVersionAtLeast(9, 0, 34)) {
    session.YetkiTalepSistemi = row.Yes("YETKITALEPSIS");
    session.YetkiTalepKullanici = row.Text("YETKITALEPKULLAN");
  }
}

void ReadOptionalSystems(const ParameterRow& row, TG_VClass& session) {
  session.DokumanSistemi = row.Integer("DOKUMAN");
  session.WorkPlaceVarMi = YesInAnyCase(row, "WORKPLACEVARMI");
  session.KWIVarMi = row.Integer("YEDEK34") == 1;
  // The column's presence is tested before its value is compared.
  session.ScriptSystemEnabled = row.Has("SCRIPTSYSTEM") && row.Text("SCRIPTSYSTEM") == "E";
  // The stored switch alone is not enough: the culture must not be ncIran and the version must be
  // 4.0.2 or later. KavrelCulture therefore has to be set before the parameters are read.
  session.CanRunKPM = row.Yes("YEDEK60") && session.KavrelCulture != ncIran && IsVersionAtLeast(4, 0, 2);
  ReadMailSettings(row, session, "TBLPARAM");
}

// The kind of foreign-currency accounting that results from the chosen one and its qualifier.
QChar CurrencyAccountingKind(QChar chosen, const QString& qualifier) {
  static const std::map<QString, QChar> kCombined{{"II", u'T'}, {"EE", u'T'}, {"BB", u'T'}, {"IH", u'I'},
                                                  {"EH", u'I'}, {"BI", u'I'}, {"BE", u'I'}};
  // "N" becomes "F" whatever its qualifier. Otherwise both letters are looked up together: "E"
  // with "E" gives "T", "E" with "H" gives "I", and a pair that is not listed, such as "E" with
  // "B", keeps the chosen "E".
  if (chosen == u'N') return u'F';
  const auto found = kCombined.find(chosen + qualifier);
  return found == kCombined.end() ? chosen : found->second;
}

void ReadAccountingRow(TG_VClass& session) {
  const auto row = ReadRow("DOVIZLI_MUHASEBE, REF, YEDEK4, YEDEK8", "TBLMUHAPRM", session.WhrIsletmeVal());
  session.SubeliMuhasebe = row.Yes("YEDEK4");
  session.Dovizli_Muhasebe = CurrencyAccountingKind(row.Letter("DOVIZLI_MUHASEBE", u'T'), row.Text("YEDEK8"));
  session.RefKullanim = row.Yes("REF");
}

void ReadCurrentAccountRow(TG_VClass& session) {
  const int kind =
      StrToIntDef(ReadRow("C_YEDEK1", "TBLCARIPARAM", session.WhrIsletmeVal()).Text("C_YEDEK1"), 0);
  // Only the two named kinds are converted to the enumeration. Other numbers, and text that is no
  // number, end as CktNormal, so no undefined value gets into the session.
  session.CariKulTipi = kind == CktIsletmeSube || kind == CktSubeli ? TCariKulTipi(kind) : CktNormal;
}

void ReadStockRow(TG_VClass& session) {
  // Two of the columns are renamed in the statement, C_YEDEK5 to ESNEKYAP and C_YEDEK8 to
  // ESNACIKTIP, and must be read by those new names below.
  const auto row =
      ReadRow("OZEL_MALIYET, C_YEDEK2, C_YEDEK5 ESNEKYAP, C_YEDEK6, C_YEDEK7, C_YEDEK8 ESNACIKTIP",
              "TBLSTOKPARAM", session.WhrIsletmeVal());
  const QChar description = row.Letter("ESNACIKTIP");
  session.EsnekYapVarMi = row.Yes("ESNEKYAP");
  // Only "K" and "A" are taken over; anything else, an empty column included, counts as "Y".
  session.EsnekAcikTipi = description == u'K' || description == u'A' ? description : u'Y';
  session.OzelMaliyet = row.Yes("OZEL_MALIYET");
  session.SubeDahilMaliyetSis = row.Yes("C_YEDEK2");
  session.C_Yedek6 = row.Text("C_YEDEK6");
  session.C_Yedek7 = row.Text("C_YEDEK7");
}

void ReadDiscountAccounts(TG_VClass& session) {
  constexpr int kStoredDiscounts = 5;
  TFatura_entegre& invoice = session.Ent_F;
  // With ozelkod2degisim set, the general discount accounts are not loaded and the invoice
  // settings stay as they are.
  if (invoice.ozelkod2degisim) return;
  try {
    // The row without an OZELKOD2DEGERI is the general one. If it is absent, the accounts already
    // in the session remain.
    const auto row = ReadRow("*", "TBLFATUISK", session.WhereXValue() + " AND OZELKOD2DEGERI IS NULL");
    if (!row.Found()) return;
    invoice.ozelkod2degeri = u' ';
    // Discount 1 fills element 1 from ALIS_HES_KOD_1 and VERISK_HES_KOD_1, and so on up to 5.
    for (int discount = 1; discount <= kStoredDiscounts; ++discount) {
      invoice.alis_hes_kod[discount] = row.Text("ALIS_HES_KOD_" + QString::number(discount));
      invoice.verisk_hes_kod[discount] = row.Text("VERISK_HES_KOD_" + QString::number(discount));
    }
  } catch (const Exception&) {
    // A company without the invoice module lacks the table, and must still open.
  }
}

void ReadBranches(TG_VClass& session) {
  // Clearing first keeps a repeated call from listing each branch twice.
  session.SubelerListesi.clear();
  for (const auto& row :
       TXQuery("SELECT SUBE_KODU, MERKEZMI FROM TBLSUBELER #0 WHERE SUBE_KODU > -1 AND #1 = 'E' "
               "AND ISLETME_KODU = #2",
               NoLockHint(), SQLIsNull("AKTIF", ftString), session.Isletme_Kodu)) {
    const int branch = row["SUBE_KODU"].AsInteger();
    // The head office goes to MerkezKodu and stays out of the list. If several rows are marked,
    // the last one read counts; if none is, MerkezKodu keeps its earlier value.
    if (row["MERKEZMI"].AsString() == "E")
      session.MerkezKodu = branch;
    else
      session.SubelerListesi.append(branch);
  }
}

}  // namespace

// Isletme_Kodu and the branch must already be set, because the default values and the branch query
// are built from them. Calling this again reads the parameters anew into the same session.
void TG_VClass::ParamDoldur() {
  DefaultDBValues = {QString("SUBE_KODU=%1").arg(Kavrel_Sube()),
                     QString("ISLETME_KODU=%1").arg(Isletme_Kodu)};
  PrgParam.LoadPrgItems();

  // This single read serves the seven readers below, so a new setting from TBLPARAM needs no
  // further query.
  const ParameterRow row = ReadMainRow(*this);
  SirketYili = row.Integer("KAVSIRKETYILI");
  ReadTradeSwitches(row, *this);
  ReadCurrency(row, *this);
  ReadIntegrationSettings(row, *this);
  ReadAccounting(row, *this);
  ReadDesktop(row, *this);
  ReadSecurity(row, *this);
  ReadOptionalSystems(row, *this);

  ReadAccountingRow(*this);
  ReadCurrentAccountRow(*this);
  ReadStockRow(*this);
  ReadLogRow(*this);
  SetKavrel_Modul(ModulNo(nmAMenu));
  ReadDiscountAccounts(*this);
  ReadBranches(*this);
  ReadSmsSwitch(*this);
  SetEnt_Kayit_Tar(Today());
}
