/*
 * Builds the data for two kinds of trade, posts documents into it through the program's own
 * posting code, and then looks for contradictions in the tables. SalesTrade must run before
 * PostSalesInvoice, and OpenExitBordros before CompleteExitBordro, because the postings rely on
 * the accounts, parameters and papers that those store. The two checks read only the database and
 * share nothing with the posting functions, so they can follow a posting that succeeded, failed or
 * was refused. They rely on the fixed quantities, prices and cheque amounts used here, so a change
 * to one of those must be carried into the expected numbers.
 */
#include "tests/trials/trade_trial.h"

#include "controls/dialogs/error_list.h"
#include "core/business/current_account.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "finance/papers/bordro_complete.h"
#include "platform/base/date_time.h"
#include "tests/support/company.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_numbers.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kCheques = 9;
constexpr int kCustomers = 8;

// Pads to three digits, so customer 3 is C003.
QString Customer(int customer) { return QString("C%1").arg(customer, 3, 10, QChar(u'0')); }

}  // namespace

void AddLine(TGnlFat& fat, const QString& stock, double quantity) {
  TGnlKalem line;
  line.STra_KOD = stock;
  line.STra_GCMIK = quantity;
  line.STra_BF = line.Yed_Bf = 50;
  line.STra_KDV = 18;
  line.DEPO_KODU = 1;
  line.Stra_SubeKodu = fat.Ust.Sube;
  // Counted before the line is added, so the first line gets 1 and the second 2.
  line.Sira = fat.Kalemler().KalemAdedi() + 1;
  // Branch and kind are copied from the header at this moment, so the header must have them before
  // any line is added.
  line.STra_FTIRSIP = KindLetter(fat.Ust.FtIrSip);
  fat.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
}

void SalesTrade(Company& company) {
  company.Insert("TBLKASAMAS",
                 {{"SUBE_KODU", 1}, {"KSMAS_KOD", "K01"}, {"KSMAS_ISIM", "Merkez"}, {"MUH_KOD", "100.01"}});
  // These are the accounts that the cash box, the customers and the parameters below refer to by
  // code; change them together.
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('100.01', 'Kasa'), ('120.01.001', 'Alıcılar'), "
      "('600.01', "
      "'Yurt içi satışlar'), ('391.01', 'Hesaplanan KDV')");
  for (int customer = 1; customer <= kCustomers; ++customer)
    company.Account(
        Customer(customer),
        {{"CARI_ISIM", "Müşteri " + Customer(customer)}, {"CARI_TIP", "A"}, {"M_KOD", "120.01.001"}});
  AddWarehouse(company, 1);
  // An invoice takes 2 of A and 1 of B, so 100,000 of A lasts for 50,000 invoices.
  for (const char* stock : {"A", "B"}) {
    AddStock(company, stock);
    AddReceipt(company, stock, 1, 100'000);
  }
  // Slot 3 joins the rate of 18 to account 391.01, and AddLine gives its lines that same rate.
  company.Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                           {"SATIS_FATURA_ENT", "E"},
                           {"MUH_MUSTD", "E"},
                           {"SATIS_HES_KOD", "600.01"},
                           {"KAC_KDV", "3"},
                           {"KDV_ORAN_3", "18"},
                           {"TAHED_KDV_HES_KOD_3", "391.01"}});
  company.Set("TBLSFATUPRM", {{"FATURADA_SERI_VARMI", "E"}});
}

QString ProposedInvoiceNumber() {
  TXQuery query;
  return SonFaturaNoOku(query, u'A', true, afSFat, true);
}

QString PostSalesInvoice(const QString& number, const QString& account, bool cash, QStringList* errors) {
  THataForm listed(true);
  PARAM prm;
  prm.CariEditSilme = u'E';
  // SalesTrade writes the same flag to TBLSFATUPRM; keep the two alike.
  prm.FATURADA_SERI_VARMI = u'E';
  TGnlFat fat(&listed, prm, afSFat);
  fat.Yenile();
  fat.Flagler += fgSakla;
  fat.Ust.Tipi = cash ? ftKapali : ftAcik;
  fat.Ust.FatIrs_No = number;
  TXQuery query;
  CariMasOku(account, fat.Ust.Cari, query);
  fat.Ust.KasaKodu = "K01";
  fat.Ust.Tarih = fat.Ust.Entegre_Trh = fat.Ust.OdemeTarihi = EncodeDate(2026, 3, 5);
  AddLine(fat, "A", 2);
  AddLine(fat, "B", 1);
  fat.KDSVal[kdstTutar] = fat.KDSVal[kdstFiyat] = 2;
  // The VAT comes on top of the prices: 2 x 50 + 1 x 50 is 150.00, and 18 % of it is 27.00, so the
  // invoice totals 177.00.
  fat.Ust.KDV_Dahilmi = false;
  // The totals are made from the lines and the settings above, so both calls come after them and
  // before the posting.
  ToplamOlustur(fat, true, false);
  ToplamOlustur(fat, false, false);
  TFaturaDocNumber numbers(&listed);
  // Stays false when the posting raises, so an exception ends in an empty number just as a refusal
  // does.
  bool done = false;
  QStringList shown;
  try {
    done = HesaplaraIsle(fat, &numbers, true);
  } catch (const std::exception& error) {
    // What the screen's handler shows: a commit that fails raises.
    shown << QString::fromUtf8(error.what());
  }
  // Replaces what the caller's list held; messages listed during the posting come first, then the
  // one raised.
  if (errors) *errors = listed.HatalariGetir(true) + shown;
  // Read back from the document and not from `number`, since the posting may have stored the
  // invoice under another one.
  return done ? QString(fat.Ust.FatIrs_No).trimmed() : QString();
}

QStringList InvoiceProblems(Company& company) {
  QStringList problems;
  // Values are compared as text, so a count, a sum and a literal can be mixed: 177.0 and 177 both
  // read "177". There is no tolerance for rounding.
  const auto expect = [&](const QString& what, const QVariant& found, const QVariant& wanted) {
    if (found.toString() != wanted.toString())
      problems << QString("%1: %2, not %3").arg(what, found.toString(), wanted.toString());
  };
  double cash = 0;
  for (const QString& header :
       company.Rows("SELECT FATIRS_NO, CARI_KODU, TIPI, GENELTOPLAM FROM TBLFATUIRS WHERE FTIRSIP = '1'")) {
    // The cells follow the order of the SELECT: number, customer, type, total.
    const QStringList cell = header.split('|');
    const QString& number = cell[0];
    const bool paid = cell[2] == "1";
    // The reference that ties the other tables to an invoice: 011, then its number, then its
    // customer's code.
    const QString key = "011" + number + cell[1];
    if (paid) cash += cell[3].toDouble();
    // Lines are found by number alone, so two invoices under one number would each find 4 lines
    // and both be reported.
    expect(number + " lines", company.Count("TBLSTHAR", "STHAR_FTIRSIP = '1' AND FISNO = '" + number + "'"),
           2);
    expect(number + " current-account rows", company.Count("TBLCAHAR", "ENT_REF_KEY = '" + key + "'"),
           paid ? 0 : 1);
    expect(number + " cash rows", company.Count("TBLKASA", "ENTEGREFKEY = '" + key + "'"), paid ? 1 : 0);
    // A cash voucher names its box, whose account takes the debit when the voucher is made.
    expect(number + " voucher lines", company.Count("TBLMUHAGEC", "ENTEGREFKEY = '" + key + "'"),
           paid ? 2 : 3);
    // An open invoice has the customer's debit against sales and VAT, which add up to 0. A paid
    // one still lacks the debit of the box, so its two credits leave the whole total, 177.
    expect(number + " voucher balance",
           company.Number("SELECT ISNULL(SUM(TUTAR), 0) FROM TBLMUHAGEC WHERE ENTEGREFKEY = '" + key + "'"),
           paid ? cell[3].toDouble() : 0);
  }
  // Ends in AND so that each condition below can add its own match and close the bracket.
  const QString headers = "SELECT 1 FROM TBLFATUIRS F WHERE F.FTIRSIP = '1' AND ";
  // The loop above starts from headers and cannot see rows left behind without one; these counts
  // search from the other side. The 011 prefix keeps out rows of other postings, such as the
  // bordros' 09V keys.
  for (const auto& [table, condition] :
       {std::pair("TBLSTHAR R",
                  "R.STHAR_FTIRSIP = '1' AND NOT EXISTS (" + headers + "F.FATIRS_NO = R.FISNO)"),
        std::pair("TBLCAHAR R", "R.ENT_REF_KEY LIKE '011%' AND NOT EXISTS (" + headers +
                                    "'011' + F.FATIRS_NO + F.CARI_KODU = R.ENT_REF_KEY)"),
        std::pair("TBLKASA R", "R.ENTEGREFKEY LIKE '011%' AND NOT EXISTS (" + headers +
                                   "'011' + F.FATIRS_NO + F.CARI_KODU = R.ENTEGREFKEY)"),
        std::pair("TBLMUHAGEC R", "R.ENTEGREFKEY LIKE '011%' AND NOT EXISTS (" + headers +
                                      "'011' + F.FATIRS_NO + F.CARI_KODU = R.ENTEGREFKEY)")})
    expect(QString("rows of %1 without their invoice").arg(table), company.Count(table, condition), 0);
  // Takes in every row of the box, whatever its key, with G added and anything else subtracted.
  // Two paid invoices make 354.
  expect(
      "the receipts of box K01",
      company.Number("SELECT ISNULL(SUM(CASE IO WHEN 'G' THEN TUTAR ELSE -TUTAR END), 0) FROM TBLKASA WHERE "
                     "KSMAS_KOD = 'K01'"),
      cash);
  return problems;
}

QString ExitBordroNumber(int bordro) { return QString("B%1").arg(bordro, 14, 10, QChar(u'0')); }

void OpenExitBordros(Company& company, int count) {
  company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
      .Account("320.001", {{"CARI_ISIM", "Deniz Toptan"}, {"CARI_TIP", "S"}, {"M_KOD", "320.01.001"}})
      .Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                        {"MCEK_ENT", "E"},
                        {"MCEK_HES_KOD", "101.01"},
                        {"MUH_SATD", "E"},
                        {"YEDEK20", "E"}});
  // Bordro 1 gets cheques 3 and 4, bordro 2 gets 5 and 6, so no cheque number repeats.
  for (int bordro = 1; bordro <= count; ++bordro)
    for (const auto& [paper, amount] : {std::pair(1, 1000), std::pair(2, 2500)})
      company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                                 {"SC_NO", QString("A%1").arg(bordro * 2 + paper, 14, 10, QChar(u'0'))},
                                 {"SC_ALB_NO", "A00000000000001"},
                                 {"SC_VERB_NO", ExitBordroNumber(bordro)},
                                 {"SC_VERENK", "120.001"},
                                 {"SC_VERYCM", "E"},
                                 {"SC_GIRTRH", "2027-01-01"},
                                 {"SC_CIKTRH", "2027-01-10"},
                                 {"VADETRH", "2027-02-09"},
                                 {"GIRIS_BORDRO", "E"},
                                 {"SC_VERILENK", "320.001"},
                                 {"SC_YERI", "C"},
                                 {"TUTAR", amount}});
}

QString CompleteExitBordro(const QString& bordro, const std::function<void()>& before) {
  // Module and program are set on the shared session and not put back here.
  Session().SetKavrel_Modul(kCheques);
  Session().SetKavrel_Program(4);
  TXQuery papers(
      "SELECT DISTINCT SC_VERILENK, SC_VERYCM, SC_YERI, SC_VERB_NO, PLASIYER_KODU, SC_SONDUR FROM MCEK "
      "WHERE SC_VERB_NO = $0",
      bordro);
  TBordroParametreleri par;
  par.tnm = "MCEK";
  par.belgeno = bordro;
  par.mdl = kCheques;
  par.isno = 3;
  par.carid = u'E';
  par.taht = u'E';
  par.sade_TL = u'E';
  par.muhd = u'E';
  par.FKDSVal = {0, 2, 2, 2, 2, 2, 2, 4, 2};
  const auto provider = TTicariProviderFactory::createARProvider(true, true, true, false);
  bool print_parts = false;
  // Holds only what the completion reports through it; an exception is not caught here and reaches
  // the caller.
  QString message;
  // The default is an empty function, and calling that would throw.
  if (before) before();
  BordroTamamlaIsle(papers, u' ', {}, EncodeDate(2027, 1, 10), EncodeDate(2027, 1, 10), false, true,
                    print_parts, *provider, par, true, message);
  return message;
}

QStringList BordroProblems(Company& company) {
  QStringList problems;
  const auto expect = [&](const QString& what, const QVariant& found, const QVariant& wanted) {
    if (found.toString() != wanted.toString())
      problems << QString("%1: %2, not %3").arg(what, found.toString(), wanted.toString());
  };
  // Starts from the papers, so a bordro that has no completed record is checked as well: it must
  // have left nothing behind.
  for (const QString& bordro : company.Rows("SELECT DISTINCT SC_VERB_NO FROM TBLMCEK ORDER BY SC_VERB_NO")) {
    const bool completed = company.Count(
        "TBLBORDROMAS", "BORDROTIP = 3 AND BORDROTAMAMLANDI = 'E' AND BORDRONO = '" + bordro + "'");
    const QString key = "09V" + bordro + "320.001";
    expect(bordro + " papers stamped",
           company.Count("TBLMCEK", "CIKIS_BORDRO = 'E' AND SC_VERB_NO = '" + bordro + "'"),
           completed ? 2 : 0);
    // The two cheques together, 1,000 + 2,500, are owed to one supplier under one key.
    expect(bordro + " movements",
           company.Number(
               "SELECT ISNULL(SUM(BORC), 0) FROM TBLCAHAR WHERE CARI_KOD = '320.001' AND ENT_REF_KEY = '" +
               key + "'"),
           completed ? 3500 : 0);
    expect(bordro + " voucher lines", company.Count("TBLMUHAGEC", "ENTEGREFKEY = '" + key + "'"),
           completed ? 4 : 0);
    // Expected to be 0 in both cases: a completed voucher balances, and ISNULL turns the missing
    // rows of an open one into 0.
    expect(bordro + " voucher balance",
           company.Number("SELECT ISNULL(SUM(TUTAR), 0) FROM TBLMUHAGEC WHERE ENTEGREFKEY = '" + key + "'"),
           0);
  }
  return problems;
}
