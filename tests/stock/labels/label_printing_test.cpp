#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"

#include "core/support/cipher.h"
#include "module/start_up.h"
#include "platform/base/text.h"
#include "platform/system/registry.h"
#include "reporting/prequery/control_state.h"
#include "stock/labels/label_library.h"
#include "stock/variants/query_frame.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"
#include "tests/support/waybills.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// W holds 4 of its variant V1 and 3 without a variant.
void AddStockWithAndWithoutAVariant(Company& company) {
  TurnOnVariants(company);
  AddFeature(company, "RENK", {"K"});
  AddStock(company, "W");
  AddProfile(company, "W", {"RENK"});
  AddVariantCode(company, "V1", "W", {{"RENK", "K"}});
  AddReceipt(company, "W", 1, 4, {{"YAPKOD", "V1"}});
  AddReceipt(company, "W", 1, 3);
}

constexpr int kStockLabels = 294;

// What a program writes, or "failed".
QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return "failed";
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// ETK1 on a Zebra TLP 2844 through the desktop's printer: the stock code as Code 128, the name, and the first
// sales price with two decimals.
class LabelPrinting : public CompanyTest {
 protected:
  LabelPrinting() {
    company.Insert("BARKODMAS", {{"DIZAYN_KODU", "ETK1"},
                                 {"DIZAYN_ADI", "Raf etiketi"},
                                 {"PRINTER_TIPI", "12"},
                                 {"ETIKET_EN", 50},
                                 {"ETIKET_BOY", 30},
                                 {"PORT", 5}});
    company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"},
                                 {"BARKOD", "E"},
                                 {"BASILACAK_ALAN", 0},
                                 {"BARKOD_TIP", "2"},
                                 {"X_KOORDINAT", 24},
                                 {"Y_KOORDINAT", 16}});
    company.Insert(
        "BARKODBIL",
        {{"DIZAYN_KODU", "ETK1"}, {"BASILACAK_ALAN", 1}, {"X_KOORDINAT", 24}, {"Y_KOORDINAT", 150}});
    company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"},
                                 {"BASILACAK_ALAN", 20},
                                 {"ONDALIK", 2},
                                 {"X_KOORDINAT", 24},
                                 {"Y_KOORDINAT", 190}});
    AddStock(company, "DEN-001", {{"STOK_ADI", "Deneme ürünü"}, {"SATIS_FIAT1", 12.5}});
    SetLabelJobObserver([this](const TBarkodYazParam& job) { jobs.push_back(job.EtiketSayisi); });
    // In place of the desktop's printer, which the machine may lack.
    RawPort("WINDOWS", folder.filePath("printer.pdf"));
  }
  ~LabelPrinting() override { SetLabelJobObserver({}); }

  TBarkodYazParam Job(int count) const {
    TBarkodYazParam job;
    job.Bul = true;
    job.DizaynKodu = "ETK1";
    job.Kod = "DEN-001";
    job.EtiketSayisi = count;
    return job;
  }

  void RawPort(const QString& port, const QString& path) {
    TRegistry(R"(Software\Kavrel\9.0\Ticari\Etiket)").WriteString(port, path);
  }

  // A printer's bytes are in the Turkish code page, a text file's in UTF-8.
  static QString Read(const QString& path, bool printer = true) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return printer ? FromCodePage(file.readAll()) : QString::fromUtf8(file.readAll());
  }

  std::vector<int> jobs;
  QTemporaryDir folder;
};

// The desktop's printer may be a PDF file.
TEST_F(LabelPrinting, DrawTheLabelsOnAPdfThatScans) {
  const QString pdf = folder.filePath("etk1.pdf");
  RawPort("WINDOWS", pdf);
  auto screen = Open(kStockLabels);
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Stok_kodu_edit", "DEN-001"}, {"Adet", 2}});
  screen.Click("RaporBtn1");

  ASSERT_EQ(Output("pdftoppm", {"-r", "300", "-png", pdf, folder.filePath("page")}), "");
  EXPECT_EQ(Output("zbarimg", {"-q", folder.filePath("page-1.png")}), "CODE-128:DEN-001");
  const QString text = Output("pdftotext", {pdf, "-"});
  EXPECT_THAT(text.toStdString(), HasSubstr("Deneme ürünü"));
  EXPECT_THAT(text.toStdString(), HasSubstr("12,50"));
  EXPECT_THAT(Output("pdfinfo", {pdf}).simplified().toStdString(), HasSubstr("Pages: 2"));
}

// The demo's shelf label: the name stands below the bars and the code under them, the price below the name.
class DemoLabel : public DemoTest {
 protected:
  QTemporaryDir folder;
};

TEST_F(DemoLabel, NoTextIsDrawnOverTheBarcode) {
  const QString pdf = folder.filePath("etk1.pdf");
  TRegistry(R"(Software\Kavrel\9.0\Ticari\Etiket)").WriteString("WINDOWS", pdf);
  auto screen = Open(kStockLabels);
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Stok_kodu_edit", "BAK-001"}, {"Adet", 1}});
  screen.Click("RaporBtn1");
  ASSERT_EQ(Output("pdftoppm", {"-r", "300", "-png", pdf, folder.filePath("page")}), "");
  EXPECT_EQ(Output("zbarimg", {"-q", folder.filePath("page-1.png")}), "CODE-128:BAK-001");
  // Each word's box, top to bottom: the code under the bars, the name's words, the price.
  const QString boxes = Output("pdftotext", {"-bbox", pdf, "-"});
  const auto top_and_bottom = [&boxes](const QString& word) {
    const QRegularExpression box(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">)re" +
                                 QRegularExpression::escape(word) + "<");
    const QRegularExpressionMatch match = box.match(boxes);
    return match.hasMatch() ? std::pair(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : std::pair(-1.0, -1.0);
  };
  const auto code = top_and_bottom("BAK-001");
  const auto name = top_and_bottom("Baldo");
  const auto price = top_and_bottom("79,40");
  ASSERT_GT(code.first, 0) << boxes.toStdString();
  ASSERT_GT(name.first, 0) << boxes.toStdString();
  ASSERT_GT(price.first, 0) << boxes.toStdString();
  EXPECT_GE(name.first, code.second) << "the name stands over the barcode";
  EXPECT_GE(price.first, name.second) << "the price stands over the name";
}

// A Zebra takes one label a call; the PDF of the run still holds every label of every stock, in order.
TEST_F(LabelPrinting, KeepEveryLabelOfTheRunInThePdf) {
  AddStock(company, "DEN-002", {{"STOK_ADI", "İkinci"}});
  company.Update("BARKODMAS", {{"PRINTER_TIPI", "0"}});
  const QString pdf = folder.filePath("run.pdf");
  RawPort("WINDOWS", pdf);
  auto screen = Open(kStockLabels);
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Adet", 3}});
  screen.Click("RaporBtn1");

  EXPECT_EQ(jobs, std::vector<int>(6, 1));
  EXPECT_THAT(Output("pdfinfo", {pdf}).simplified().toStdString(), HasSubstr("Pages: 6"));
  const QString text = Output("pdftotext", {pdf, "-"});
  EXPECT_EQ(text.count("Deneme ürünü"), 3);
  EXPECT_EQ(text.count("İkinci"), 3);
  ASSERT_EQ(Output("pdftoppm", {"-r", "300", "-png", pdf, folder.filePath("page")}), "");
  EXPECT_EQ(Output("zbarimg", {"-q", folder.filePath("page-1.png")}), "CODE-128:DEN-001");
  EXPECT_EQ(Output("zbarimg", {"-q", folder.filePath("page-6.png")}), "CODE-128:DEN-002");

  // The document program's copies, each a call, go to the one file too.
  company.Account("C001");
  AddSalesWaybill(company, "00000125", "C001", "2027-02-01");
  AddWaybillLine(company, "00000125", "C001", 1, "DEN-002", 2, 0);
  auto documents = Open(293);
  documents.Fill({{"RG_IrsFatDep", 0},
                  {"RG_AlSat", 1},
                  {"CariKod", "C001"},
                  {"FatNo", "125"},
                  {"Dizayn_Kodu", "ETK1"},
                  {"Adet", 3}});
  documents.Click("btnTamam");
  EXPECT_THAT(Output("pdfinfo", {pdf}).simplified().toStdString(), HasSubstr("Pages: 6"));
}

// Each model gets its own language through a raw port; a model without one needs a template.
TEST_F(LabelPrinting, SpeakThePrintersLanguage) {
  const QString device = folder.filePath("lpt1");
  RawPort("LPT1", device);
  company.Update("BARKODMAS", {{"PORT", 0}});
  const struct {
    const char* printer;
    std::vector<std::string> parts;
  } cases[] = {
      {"0",
       {"^XA^PW400^LL240", "^FO24,16^BY2^BCN,80,Y,N,N^FDDEN-001^FS", "^FDDeneme ürünü^FS", "^FD12,50^FS",
        "^PQ3"}},
      {"12", {"q400", "B24,16,0,1,2,6,80,B,\"DEN-001\"", "A24,190,0,3,1,1,N,\"12,50\"", "P3"}},
      {"15", {"SIZE 50.0 mm,30.0 mm", "BARCODE 24,16,\"128\",80,1,0,2,6,\"DEN-001\"", "PRINT 1,3"}},
  };
  for (const auto& [printer, parts] : cases) {
    company.Update("BARKODMAS", {{"PRINTER_TIPI", printer}});
    BarkodYaz(Job(3));
    const std::string sent = Read(device).toStdString();
    for (const std::string& part : parts) EXPECT_THAT(sent, HasSubstr(part)) << printer;
  }

  company.Update("BARKODMAS", {{"PRINTER_TIPI", "7"}});
  messages.AllowErrors();
  Job(1).BarkodYazdir();
  EXPECT_THAT(messages, Showed(4, 2178));

  company.Update("BARKODMAS", {{"OUTPUT", EncodeString("<{F1}|{F3}>")}});
  BarkodYaz(Job(2));
  EXPECT_EQ(Read(device), "<DEN-001|12,50><DEN-001|12,50>");
}

TEST_F(LabelPrinting, AppendPlainLabelsToTheTextFile) {
  const QString path = folder.filePath("etiket.txt");
  RawPort("TEXT", path);
  company.Update("BARKODMAS", {{"PORT", 4}});
  BarkodYaz(Job(1));
  BarkodYaz(Job(1));
  EXPECT_EQ(Read(path, false), "DEN-001\nDeneme ürünü\n12,50\n\nDEN-001\nDeneme ürünü\n12,50\n\n");
}

// 19 on hand: a Zebra TLP 2844 takes the count at once, a Zebra label by label.
TEST_F(LabelPrinting, PrintAsManyAsTheBalanceOfTheWarehouses) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddReceipt(company, "DEN-001", 1, 19);
  AddReceipt(company, "DEN-001", 2, 5);
  const auto print = [&](int first = 1, const char* last = "1") {
    auto screen = Open(kStockLabels);
    screen.Fill({{"Dizayn_Kodu", "ETK1"},
                 {"Stok_kodu_edit", "DEN-001"},
                 {"depobas", first},
                 {"depobit", last},
                 {"ChbBakMik", true},
                 {"edYazici", "0"}});
    screen.Click("RaporBtn1");
  };
  print();
  EXPECT_THAT(jobs, ElementsAre(19));
  EXPECT_EQ(LastBarcodeDesignOku(), "ETK1");

  // From warehouse 0 on, the total that warehouse 0 holds is not counted over again.
  jobs.clear();
  print(0, "");
  EXPECT_THAT(jobs, ElementsAre(24));

  jobs.clear();
  company.Update("BARKODMAS", {{"PRINTER_TIPI", "0"}});
  print();
  EXPECT_EQ(jobs, std::vector<int>(19, 1));
}

// By the balance the labels of a stock's row without a variant are those of what it holds without one.
TEST_F(LabelPrinting, CountTheRowWithoutAVariantByWhatHasNone) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
  AddWarehouse(company, 1);
  AddStockWithAndWithoutAVariant(company);
  auto screen = Open(kStockLabels);
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"depobas", 1}, {"ChbBakMik", true}, {"edYazici", "0"}});
  screen.Click("RaporBtn1");
  EXPECT_THAT(jobs, UnorderedElementsAre(1, 3, 4));
}

TEST_F(LabelPrinting, ResetTheUpdateCodesOfWhatWasPrinted) {
  AddStock(company, "DEN-002", {{"UPDATE_KODU", "X"}});
  company.Update("TBLSTSABIT", {{"UPDATE_KODU", "X"}}, "STOK_KODU = 'DEN-001'");
  AddStock(company, "DEN-003");
  auto screen = Open(kStockLabels);
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Update", 1}, {"UpdateSet", true}, {"Adet", 2}});
  screen.Click("RaporBtn1");
  EXPECT_THAT(jobs, ElementsAre(2, 2));
  EXPECT_EQ(company.Count("TBLSTSABIT", "UPDATE_KODU = 'X'"), 0);

  // With nothing left to print nothing is reset, and nothing fails.
  jobs.clear();
  screen.Click("RaporBtn1");
  EXPECT_TRUE(jobs.empty());
}

}  // namespace

namespace {

constexpr int kPriceListLabels = 296;

// The sales lists of DEN-001: 10.00 from 1 January, 11.00 from 1 March, and DEN-002's 4.00 from 15 February.
class PriceListLabels : public LabelPrinting {
 protected:
  PriceListLabels() {
    AddStock(company, "DEN-002", {{"STOK_ADI", "İkinci"}});
    for (const auto& [stock, day, price] :
         {std::tuple{"DEN-001", "2027-01-01", 10.0}, std::tuple{"DEN-001", "2027-03-01", 11.0},
          std::tuple{"DEN-002", "2027-02-15", 4.0}})
      company.Insert("TBLSTOKFIAT", {{"STOKKODU", stock}, {"A_S", "S"}, {"BASTAR", day}, {"FIYAT1", price}});
    company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"}, {"BASILACAK_ALAN", 33}, {"ONDALIK", 2}});
    RawPort("TEXT", folder.filePath("etiket.txt"));
    company.Update("BARKODMAS", {{"PORT", 4}});
  }

  QString Print(const std::vector<ScreenDriver::Entry>& choices) {
    auto screen = Open(kPriceListLabels);
    screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Tarih", "15.02.2027"}});
    screen.Fill(choices);
    screen.Click("RaporBtn1");
    return Read(folder.filePath("etiket.txt"), false);
  }
};

// The list in force on the day, though a later one exists; or only the lists that begin on it.
TEST_F(PriceListLabels, PrintTheListInForceOnTheDay) {
  QString printed = Print({{"Adet", 2}});
  EXPECT_EQ(printed.count("DEN-001\n"), 2);
  EXPECT_EQ(printed.count("10,00\n"), 2);
  EXPECT_EQ(printed.count("DEN-002\n"), 2);
  EXPECT_THAT(jobs, ElementsAre(2, 2));

  jobs.clear();
  QFile::remove(folder.filePath("etiket.txt"));
  printed = Print({{"hangifiat", 1}, {"Stok_kodu_edit", "DEN"}});
  EXPECT_EQ(printed, "4,00\nDEN-002\nİkinci\n0,00\n\n");
}

// Beside the restrictions a second lookup chooses the design.
TEST_F(PriceListLabels, ChooseTheDesignBesideTheRestrictions) {
  company.Insert("BARKODMAS", {{"DIZAYN_KODU", "ETK2"}, {"DIZAYN_ADI", "Fiyat etiketi"}, {"PORT", 4}});
  auto screen = Open(kPriceListLabels);
  EXPECT_EQ(screen.Text("hangifiat"), "Ortak");
  screen.Click("GenelKisit_TSheet");
  ChooseInLookup("ETK2");
  screen.Click("DizaynRehberBtn");
  EXPECT_EQ(screen.Text("Dizayn_Kodu"), "ETK2");
  EXPECT_EQ(screen.Get<QWidget>("DizaynRehberBtn").toolTip(), "Dizayn Kodu");
  EXPECT_EQ(screen.Get<QWidget>("srok_kodu_reh").toolTip(), "Stok Rehberi");
}

// Printing without a design code or a date takes the focus there and says why.
TEST_F(PriceListLabels, PrintingWithoutADesignOrADateSaysWhy) {
  auto screen = Open(kPriceListLabels);
  screen.Click("RaporBtn1");
  EXPECT_EQ(screen.Focused(), "Dizayn_Kodu");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetModulMessageText(2176, kStock)));
  messages.Clear();
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Tarih", ""}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(screen.Focused(), "Tarih");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-2577)));
  EXPECT_THAT(jobs, testing::IsEmpty());
}

// In balance mode a stock without movements counts 0: a printer that takes counts gets one call, another
// none.
TEST_F(PriceListLabels, CountTheBalance) {
  AddReceipt(company, "DEN-001", 1, 3);
  Print({{"StokBakBas", true}});
  EXPECT_THAT(jobs, ElementsAre(3, 0));

  jobs.clear();
  company.Update("BARKODMAS", {{"PRINTER_TIPI", "0"}});
  Print({{"StokBakBas", true}});
  EXPECT_THAT(jobs, ElementsAre(1, 1, 1));
}

// A list of W without a variant gives its row without one and that of V1, each counting its own balance.
TEST_F(PriceListLabels, CountTheRowWithoutAVariantByWhatHasNone) {
  AddStockWithAndWithoutAVariant(company);
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "W"}, {"A_S", "S"}, {"BASTAR", "2027-01-01"}, {"FIYAT1", 6}});
  Print({{"StokBakBas", true}, {"Stok_kodu_edit", "W"}});
  EXPECT_THAT(jobs, UnorderedElementsAre(3, 4));
}

}  // namespace

namespace {

constexpr int kDocumentLabels = 293;

// A sales waybill with three of DEN-001 and two of DEN-002, printed twice: each copy has a label for each
// piece, with the document's number from the catalogue.
TEST_F(LabelPrinting, PrintTheLinesOfADocument) {
  AddStock(company, "DEN-002", {{"STOK_ADI", "İkinci"}});
  company.Account("C001");
  AddSalesWaybill(company, "00000123", "C001", "2027-02-01");
  AddWaybillLine(company, "00000123", "C001", 1, "DEN-001", 3, 0);
  AddWaybillLine(company, "00000123", "C001", 2, "DEN-002", 2, 0);
  company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"}, {"BASILACAK_ALAN", 1001}, {"Y_KOORDINAT", 220}});
  RawPort("TEXT", folder.filePath("etiket.txt"));
  company.Update("BARKODMAS", {{"PORT", 4}});

  auto screen = Open(kDocumentLabels);
  screen.Fill({{"RG_IrsFatDep", 0}, {"RG_AlSat", 1}, {"CariKod", "C001"}, {"FatNo", "123"}});
  EXPECT_EQ(screen.Text("FatNo"), "00000123");
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Adet", 2}});
  screen.Click("btnTamam");

  EXPECT_THAT(jobs, ElementsAre(3, 2, 3, 2));
  const QString printed = Read(folder.filePath("etiket.txt"), false);
  EXPECT_EQ(printed.count("DEN-001\nDeneme ürünü\n12,50\n00000123\n"), 6);
  EXPECT_EQ(printed.count("DEN-002\n"), 4);
}

// A refused account, number or design keeps the focus and says why; going back to choose another kind of
// document is let be.
TEST_F(LabelPrinting, TheDocumentProgramSaysWhyItRefusesAField) {
  company.Account("C001");
  AddSalesWaybill(company, "00000123", "C001", "2027-02-01");
  auto screen = Open(kDocumentLabels);
  screen.Fill("RG_IrsFatDep", 0);
  const struct {
    const char* field;
    const char* value;
    QString message;
    const char* back;  // where Shift+Tab goes without a word
    const char* valid;
  } refusals[] = {
      {"CariKod", "", GetMessageText(-97367), "RG_AlSat", "C001"},
      {"CariKod", "YOK", GetMessageText(-4252, "YOK"), "RG_AlSat", "C001"},
      {"FatNo", "", GetMessageText(-97390), "CariKod", "123"},
      {"FatNo", "999", GetMessageText(-97391, "C001", "00000999"), "CariKod", "123"},
      {"Dizayn_Kodu", "", GetModulMessageText(2176, kStock), nullptr, nullptr},
      {"Dizayn_Kodu", "YOK", GetMessageText(-95400, "YOK"), nullptr, nullptr},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(QString("%1 %2").arg(refusal.field, refusal.value).toStdString());
    messages.Clear();
    EXPECT_FALSE(screen.Fill(refusal.field, refusal.value));
    EXPECT_EQ(screen.Focused(), refusal.field);
    EXPECT_THAT(messages.Texts(), ElementsAre(refusal.message));
    if (!refusal.back) continue;
    messages.Clear();
    screen.Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(screen.Focused(), refusal.back);
    EXPECT_THAT(messages, ShowedNothing());
    EXPECT_TRUE(screen.Fill(refusal.field, refusal.valid));
  }
  screen.Fill("Dizayn_Kodu", "ETK1");
  screen.Focus("FatNo");
  screen.Press(Qt::Key_A, Qt::ControlModifier);
  screen.Press(Qt::Key_Delete);
  screen.Press(Qt::Key_Tab, Qt::ShiftModifier);
  messages.Clear();
  screen.Click("btnTamam");
  EXPECT_EQ(screen.Focused(), "FatNo");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97390))) << "Tamam says what is missing";
}

// The stock and price-list programs refuse a design code as the document program does, and close.
TEST_F(LabelPrinting, TheDesignCodeSaysWhyItIsRefused) {
  for (int program : {294, 296}) {
    SCOPED_TRACE(program);
    auto screen = Open(program);
    for (const auto& [value, message] : {std::pair{"", GetModulMessageText(2176, kStock)},
                                         std::pair{"YOK", GetMessageText(-95400, "YOK")}}) {
      messages.Clear();
      EXPECT_FALSE(screen.Fill("Dizayn_Kodu", value));
      EXPECT_EQ(screen.Focused(), "Dizayn_Kodu");
      EXPECT_THAT(messages.Texts(), ElementsAre(message));
    }
    screen.Click("CancelBtn1");
    EXPECT_FALSE(screen.IsOpen()) << "Kapat closes the form";
  }
}

}  // namespace

namespace {

// The demo's shelf label ETK1, printed from each of the three programs into a PDF in place of the printer.
class LabelsOfTheDemo : public DemoTest {
 protected:
  LabelsOfTheDemo() { TRegistry(R"(Software\Kavrel\9.0\Ticari\Etiket)").WriteString("WINDOWS", pdf); }

  QString FirstBarcode() const {
    QFile::remove(folder.filePath("page.png"));
    if (Output("pdftoppm", {"-r", "300", "-singlefile", "-png", pdf, folder.filePath("page")}) != "")
      return {};
    return Output("zbarimg", {"-q", folder.filePath("page.png")});
  }

  QTemporaryDir folder;
  const QString pdf = folder.filePath("labels.pdf");
};

TEST_F(LabelsOfTheDemo, PrintFromCardsPriceListsAndDocuments) {
  auto cards = Open(kStockLabels);
  // Its barcode finds the stock.
  cards.Fill({{"Dizayn_Kodu", "ETK1"}, {"Stok_kodu_edit", "8691234000014"}});
  EXPECT_EQ(cards.Text("Stok_kodu_edit"), "BAK-001");
  cards.Screenshot("stock_labels_demo");
  cards.Click("RaporBtn1");
  EXPECT_EQ(FirstBarcode(), "CODE-128:BAK-001");
  cards.Close();

  // A configurable stock gets labels of its variants.
  std::vector<QString> variants;
  SetLabelJobObserver([&](const TBarkodYazParam& job) { variants.push_back(job.YapilandirmaKodu); });
  auto shirts = Open(kStockLabels);
  shirts.Fill({{"Dizayn_Kodu", "ETK1"}, {"Stok_kodu_edit", "TSH-001"}});
  shirts.Click("RaporBtn1");
  SetLabelJobObserver({});
  EXPECT_THAT(variants, testing::Contains(QString("TSH00001")));
  shirts.Close();

  // With the variants restricted only variants that answer are printed, no stock without variants.
  std::vector<std::pair<QString, QString>> printed;
  SetLabelJobObserver(
      [&](const TBarkodYazParam& job) { printed.emplace_back(job.Kod, job.YapilandirmaKodu); });
  auto white = Open(kStockLabels);
  white.Fill({{"Dizayn_Kodu", "ETK1"}});
  TMessage state{.Msg = kFrameStateMessage,
                 .LParam = kLoadFrameState,
                 .Data = "OZKISIT=" + EncodeString(QString("DEGERKOD = 'BYZ'").toUtf8())};
  white.Get<TFrYapKodSorgula>("FrYapKod").WndProc(state);
  white.Click("RaporBtn1");
  SetLabelJobObserver({});
  EXPECT_THAT(printed, ElementsAre(std::pair<QString, QString>("TSH-001", "TSH00001")));
  white.Close();

  QFile::remove(pdf);
  auto prices = Open(kPriceListLabels);
  prices.Fill({{"Dizayn_Kodu", "ETK1"}});
  prices.Screenshot("price_list_labels_general_demo");
  prices.Fill({{"Stok_kodu_edit", "BAK-002"}});
  prices.Screenshot("price_list_labels_demo");
  prices.Click("GenelKisit_TSheet");
  prices.Screenshot("price_list_labels_quick_demo");
  prices.Click("RaporBtn1");
  EXPECT_EQ(FirstBarcode(), "CODE-128:BAK-002");
  prices.Close();

  QFile::remove(pdf);
  auto documents = Open(kDocumentLabels);
  EXPECT_TRUE(documents.Fill({{"RG_IrsFatDep", 1},
                              {"RG_AlSat", 1},
                              {"CariKod", "120-001"},
                              {"FatNo", "SAT2026000201"},
                              {"Dizayn_Kodu", "ETK1"}}));
  documents.Screenshot("document_labels_demo");
  documents.Click("btnTamam");
  EXPECT_EQ(FirstBarcode(), "CODE-128:BAK-001");
}

}  // namespace

namespace {

// With the PDF flag the labels of a document go to a file that the caller asks for afterwards.
TEST_F(LabelPrinting, GiveTheDocumentsLabelsAsAPdf) {
  company.Account("C001");
  AddSalesWaybill(company, "00000124", "C001", "2027-02-01");
  AddWaybillLine(company, "00000124", "C001", 1, "DEN-001", 2, 0);
  THataForm errors;
  TGnlFat document(&errors, ParametersFor(afSIrs), afSIrs);
  ASSERT_TRUE(BulVeGetir(document, afSIrs, "00000124", "C001"));
  ASSERT_TRUE(document.KalemleriGetir(false));
  StartUp();  // which lets the labels read the document
  StokSatirBarkodYazdir(document, 1, "ETK1", nullptr, true);
  QString pdf;
  GetBarkodPdfOutput(pdf);
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_THAT(Output("pdfinfo", {pdf}).simplified().toStdString(), HasSubstr("Pages: 1"));
  EXPECT_THAT(jobs, ElementsAre(1));
}

}  // namespace

namespace {

// Without a printer the run's labels are shown once, under their design's name, and nothing is refused.
TEST_F(LabelPrinting, ShowTheLabelsOfARunWhereTheDesktopHasNoPrinter) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this desktop has a printer";
  AddStock(company, "DEN-002", {{"STOK_ADI", "İkinci"}});
  company.Update("BARKODMAS", {{"PRINTER_TIPI", "0"}});
  RawPort("WINDOWS", "");
  ExpectDialog([](ScreenDriver& preview) {
    EXPECT_EQ(preview.Form().objectName(), "LabelPreview");
    EXPECT_THAT(preview.Form().windowTitle().toStdString(), HasSubstr("Raf etiketi"));
    preview.Screenshot("label_preview");
    preview.Close();
  });
  auto screen = Open(kStockLabels);
  screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Adet", 2}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(jobs, std::vector<int>(4, 1));
  EXPECT_THAT(messages, ShowedNothing());
}

}  // namespace
