#include "finance/banks/transfers/transfer_form.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "controls/edits/radio_group.h"
#include "controls/grids/grid.h"
#include "core/baselib/sibling_exports.h"
#include "finance/banks/transfers/quick_transfer.h"
#include "finance/banks/transfers/transfer_import.h"
#include "platform/ui/form.h"
#include "reporting/printing/docx_package.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "suite/siblings/bank_designs.h"
#include "tests/support/mail_server.h"

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "tests/support/banks.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"
#include "tests/support/screen_driver.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;

constexpr int kBank = 37;
constexpr int kCustomerTransfers = 13;

class TransferEntry : public CompanyTest {
 protected:
  TransferEntry() { AddTransferBanks(company); }

  // The transfer page of BNK01 in the direction, on a new transfer.
  ScreenDriver Start(bool incoming) {
    auto screen = Open(kBank, kCustomerTransfers);
    screen.Fill("RGTip", incoming ? "Gelen Havale/EFT" : "Gönderilen Havale/EFT");
    screen.Fill("KavHesKodu", "BNK01");
    screen.Click("BtnDigerSayfa");
    return screen;
  }

  // An incoming transfer of 1,000.00 from 120.001 on 5 January 2027, receipt D-77.
  void EnterIncoming(ScreenDriver& screen) {
    screen.Fill({{"BnkOpTarih", "05.01.2027"}, {"DekontNo", "D-77"}, {"KarsiHesKod", "120.001"}});
    messages.Yes().Yes();
    screen.Fill({{"IBANNo", "TR960004600301888000015566"}, {"Tutar", 1000}});
    messages.Yes();
    screen.Save();
  }

  static QStringList Lines(const RecordingProviders& accounting) {
    QStringList lines;
    for (const auto& posting : accounting.postings)
      for (const Enteg_rec& line : posting.lines)
        lines << QString("%1|%2").arg(QString(line.Kod)).arg(line.Tutar);
    return lines;
  }
};

TEST_F(TransferEntry, PostsAnIncomingCustomerTransferToTheBankTheAccountAndTheVoucher) {
  GV().Mh_Hes_Ent = true;
  GV().Ent_C.muh_mustd = true;
  GV().CRapKod = true;
  RecordingProviders accounting;
  auto screen = Start(true);
  const QString reference = screen.Text("ReferansNo");
  screen.Fill({{"BnkOpTarih", "05.01.2027"}, {"DekontNo", "D-77"}, {"KarsiHesKod", "120.001"}});
  ASSERT_TRUE(screen.Fill("yedek1", "BOLGE-12"));
  // The bank and the account number are taken from the IBAN.
  messages.Yes().Yes();
  screen.Fill({{"IBANNo", "TR960004600301888000015566"}, {"Tutar", 1000}});
  EXPECT_EQ(screen.Text("KarsiBankaHesNo"), "0301888000015566");
  messages.Yes();
  screen.Save();
  GV().Mh_Hes_Ent = false;

  EXPECT_THAT(
      company.Rows("SELECT REFERANSNO, ISLEMTIPI, BA, TERSKAYIT, ENTEGREFKEY, TUTAR FROM TBLBNKLOGTRA"),
      ElementsAre(reference + "|0|B|H|37013" + reference + "|1000"));
  EXPECT_THAT(company.Rows("SELECT KAVHESKODU, BA, TUTAR, HARTURU FROM TBLBNKHESTRA"),
              ElementsAre("BNK01|B|1000|2"));
  // The account's report code of the transfer is the movement's second report code, whole.
  EXPECT_THAT(
      company.Rows("SELECT CARI_KOD, BORC, ALACAK, HAREKET_TURU, RAPOR_KODU, RAPOR_KODU2 FROM TBLCAHAR"),
      ElementsAre("120.001|0|1000|K| |BOLGE-12"));
  EXPECT_THAT(Lines(accounting), ElementsAre("102.01|-1000", "120.001|1000"));
}

TEST_F(TransferEntry, TakesTheSuppliersDefaultBankAndPostsTheChargeAndItsBsmv) {
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-78"}, {"KarsiHesKod", "320.001"}});
  EXPECT_EQ(screen.Text("KarsiBankaKodu"), "0064");
  EXPECT_EQ(screen.Text("KarsiSubeKodu"), "1042");
  EXPECT_EQ(screen.Text("IBANNo"), "TR940006400000110420001042");
  screen.Fill("Tutar", 5000);
  screen.Click("TSMasraf");
  screen.Fill("GelGidTutar", 10);
  EXPECT_EQ(screen.Number("VergiTutar1"), 0.5);
  screen.Screenshot("transfer_charges");
  messages.Yes();
  screen.Save();

  EXPECT_THAT(company.Rows("SELECT BA, TUTAR, HARTURU FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("A|5000|2", "A|10|6", "A|0.5|6"));
  EXPECT_THAT(company.Rows("SELECT ACIKLAMA FROM TBLBNKHESTRA WHERE HARTURU = 6 ORDER BY INCKEYNO"),
              ElementsAre("D-78 İŞLEM MASRAFI", "D-78 BSMV"));
  EXPECT_EQ(company.Number("SELECT SUM(TUTAR) FROM TBLBNKHESTRA WHERE BA = 'A'"), 5010.5);
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, BORC FROM TBLCAHAR"), ElementsAre("320.001|5000"));
}

// The BSMV of a charge is taken from the charge's bank account, also when the transfer is saved from another
// page than the charges': its movement and its voucher line are on that account.
TEST_F(TransferEntry, TheTaxOfAChargeIsTakenFromTheChargesBankAccountFromAnyPage) {
  GV().Mh_Hes_Ent = true;
  GV().Ent_C.muh_satd = true;
  RecordingProviders accounting;
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-80"}, {"KarsiHesKod", "320.001"}, {"Tutar", 5000}});
  screen.Click("TSMasraf");
  screen.Fill("GelGidTutar", 10);
  screen.Click("TSHavale");
  messages.Yes();
  screen.Save();
  GV().Mh_Hes_Ent = false;
  EXPECT_THAT(company.Rows("SELECT GELGIDKAVHESKODU, VERGIKAVHESKODU1, VERGITUTAR1 FROM TBLBNKLOGTRA"),
              ElementsAre("BNK01|BNK01|0.5"));
  EXPECT_THAT(Lines(accounting), ElementsAre("102.01|5000", "320.001|-5000", "102.01|10", "780.01|-10",
                                             "102.01|0.5", "780.02|-0.5"));
}

TEST_F(TransferEntry, StoresNoChargeWhenItsAmountIsZero) {
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-79"}, {"KarsiHesKod", "320.001"}, {"Tutar", 5000}});
  messages.Yes();
  screen.Save();
  EXPECT_THAT(
      company.Rows("SELECT GELGIDKAVHESKODU, GELGIDMUHKODU, GELGIDTUTAR, VERGIMUHKODU1, VERGITUTAR1 FROM "
                   "TBLBNKLOGTRA"),
      ElementsAre("NULL|NULL|0|NULL|0"));
  EXPECT_EQ(company.Count("TBLBNKHESTRA"), 1);
}

// Story of a customer's transfer that is reversed two days later and then cancelled with its reversal.
TEST_F(TransferEntry, ReversesATransferAndCancelsItWithItsReversal) {
  auto screen = Start(true);
  const QString reference = screen.Text("ReferansNo");
  EnterIncoming(screen);
  screen.Fill("ReferansNo", reference);
  messages.Yes();
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("Tarih", "07.01.2027");
    dialog.Click("BtnTamam");
  });
  screen.Click("TersKayt1");

  const QString reversal = company.Text("SELECT REFERANSNO FROM TBLBNKLOGTRA WHERE TERSKAYIT = 'E'");
  EXPECT_THAT(company.Rows("SELECT REFERANSNO, BA, TERSKAYIT, TERSREFERANSNO, BNKOPTARIH FROM TBLBNKLOGTRA "
                           "ORDER BY REFERANSNO"),
              ElementsAre(reference + "|B|H|" + reversal + "|2027-01-05",
                          reversal + "|A|E|" + reference + "|2027-01-07"));
  EXPECT_THAT(company.Rows("SELECT BA, TUTAR, LEFT(ACIKLAMA, 5) FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("B|1000|HAVAL", "A|1000|TERS/"));
  EXPECT_EQ(company.Number("SELECT SUM(BORC) - SUM(ALACAK) FROM TBLCAHAR WHERE CARI_KOD = '120.001'"), 0);

  screen.Fill("ReferansNo", reference);
  messages.Yes();
  screen.Click("KaydptalEt1");
  EXPECT_THAT(messages, Showed(kBank, 1965));
  EXPECT_EQ(company.Count("TBLBNKLOGTRA"), 0);
  EXPECT_EQ(company.Count("TBLBNKHESTRA"), 0);
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
}

TEST_F(TransferEntry, ShowsAReversedTransferReadOnly) {
  company.Insert("TBLBNKLOGTRA", {{"SUBE_KODU", 1},
                                  {"REFERANSNO", "HVL000000000001"},
                                  {"KAVHESKODU", "BNK01"},
                                  {"BA", "B"},
                                  {"TUTAR", 100},
                                  {"TERSREFERANSNO", "HVL000000000002"},
                                  {"ENTEGREFKEY", "37013HVL000000000001"}});
  auto screen = Start(true);
  screen.Fill("ReferansNo", "HVL000000000001");
  EXPECT_FALSE(screen.IsEnabled("Tutar"));
  EXPECT_FALSE(screen.IsEnabled("KarsiHesKod"));
}

// Another user saved a transfer under the proposed number meanwhile: this one takes the next free number.
TEST_F(TransferEntry, ReplacesANumberTakenMeanwhileAndTellsTheClerk) {
  auto screen = Start(true);
  const QString proposed = screen.Text("ReferansNo");
  screen.Fill({{"BnkOpTarih", "05.01.2027"}, {"DekontNo", "D-77"}, {"KarsiHesKod", "120.001"}});
  messages.Yes().Yes();
  screen.Fill({{"IBANNo", "TR960004600301888000015566"}, {"Tutar", 1000}});
  company.Insert("TBLBNKLOGTRA", {{"SUBE_KODU", 1}, {"REFERANSNO", proposed}, {"KAVHESKODU", "BNK02"}});
  messages.Yes();
  screen.Save();
  screen.WaitUntil([&] { return messages.Texts().size() > 3; });
  EXPECT_THAT(messages, Showed(kBank, 346));
  EXPECT_THAT(messages, Showed(kBank, 347));
  EXPECT_THAT(company.Rows("SELECT REFERANSNO, KAVHESKODU FROM TBLBNKLOGTRA ORDER BY REFERANSNO"),
              ElementsAre(proposed + "|BNK02", "000000000000002|BNK01"));
  EXPECT_EQ(company.Text("SELECT ENTEGREFKEY FROM TBLBNKHESTRA"), "37013000000000000002");
}

// The quick collection's transfer: the customer comes filled in and the form closes once it is saved.
TEST_F(TransferEntry, HandsTheQuickCollectionTheReferenceOfTheSavedTransfer) {
  // The module runs: the quick collection opens from a document that is being saved.
  auto document = Open(kBank, kCustomerTransfers);
  ExpectDialog([this](ScreenDriver& screen) {
    EXPECT_FALSE(screen.IsEnabled("RGTip"));
    screen.Fill("KavHesKodu", "BNK01");
    screen.Click("BtnDigerSayfa");
    EXPECT_EQ(screen.Text("KarsiHesKod"), "120.001");
    messages.Yes().Yes();
    screen.Fill({{"IBANNo", "TR960004600301888000015566"}, {"Tutar", 2000}});
    messages.Yes();
    screen.Save();
    screen.WaitUntil([&] { return !screen.IsOpen(); });
  });
  const QString reference = HizliHavaleAc("120.001", "", "");
  EXPECT_EQ(reference, company.Text("SELECT REFERANSNO FROM TBLBNKLOGTRA"));
  EXPECT_THAT(company.Rows("SELECT BA, TUTAR FROM TBLBNKHESTRA"), ElementsAre("B|2000"));
}

class TransferPrints : public TransferEntry {
 protected:
  TransferPrints() {
    for (const auto& [reference, amount] :
         {std::pair{"HVL000000000001", 100}, {"HVL000000000002", 250}, {"HVL000000000003", 400}})
      company.Insert("TBLBNKLOGTRA", {{"SUBE_KODU", 1},
                                      {"REFERANSNO", reference},
                                      {"KAVHESKODU", "BNK01"},
                                      {"KARSIHESKOD", "120.001"},
                                      {"KARSIBANKAKODU", "0064"},
                                      {"KARSISUBEKODU", "9999"},
                                      {"BA", "B"},
                                      {"TUTAR", amount},
                                      {"DEKONTNO", "D-90"},
                                      {"BNKOPTARIH", "2027-01-05"},
                                      {"ENTEGREFKEY", QString("37013") + reference}});
    BankDesignCalls().clear();
  }

  ScreenDriver Shown(const QString& reference) {
    auto screen = Start(true);
    screen.Fill("ReferansNo", reference);
    return screen;
  }
};

TEST_F(TransferPrints, PrintOneTransferOrTheBatchOfAReceiptThroughTheDesignLibrary) {
  auto screen = Shown("HVL000000000002");
  screen.Click("HavaleEftBasm1");
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_EQ(dialog.Text("DekontNo"), "D-90");
    dialog.Fill("Tarih", "");
    dialog.Click("Tamam");
  });
  screen.Click("TopluHavaleEftBasm1");
  EXPECT_THAT(BankDesignCalls(), ElementsAre("HavaleEftBasim 21 0 HVL000000000002 D-90 - tek",
                                             "HavaleEftBasim 21 0  D-90 - toplu"));
}

TEST_F(TransferPrints, KeepTheBatchDialogOpenOnADayWithoutTransfers) {
  auto screen = Shown("HVL000000000002");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"DekontNo", ""}, {"Tarih", "06.01.2027"}});
    dialog.Click("Tamam");
    EXPECT_EQ(dialog.Focused(), "Tarih");
    dialog.Click("Iptal");
  });
  screen.Click("TopluHavaleEftBasm1");
  EXPECT_TRUE(BankDesignCalls().isEmpty());
}

// A transfer being edited still offers its receipt and day to the batch print.
TEST_F(TransferPrints, OfferTheBatchOfTheTransferBeingEdited) {
  auto screen = Shown("HVL000000000002");
  screen.Fill("Aciklama", "Düzeltme");
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_EQ(dialog.Text("DekontNo"), "D-90");
    EXPECT_EQ(dialog.Text("Tarih"), "05.01.2027");
    dialog.Click("Iptal");
  });
  screen.Click("TopluHavaleEftBasm1");
}

TEST_F(TransferPrints, WriteABatchInstructionWithTheTotalsOnEveryLetter) {
  QTemporaryDir folder;
  const QString body =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p>)"
      R"(<w:fldSimple w:instr=" MERGEFIELD nmfIslemSirasi "><w:r><w:t>x</w:t></w:r></w:fldSimple>)"
      R"(<w:r><w:t xml:space="preserve">/</w:t></w:r>)"
      R"(<w:fldSimple w:instr=" MERGEFIELD nmfToplamIslemSayisi "><w:r><w:t>x</w:t></w:r></w:fldSimple>)"
      R"(<w:r><w:t xml:space="preserve"> </w:t></w:r>)"
      R"(<w:fldSimple w:instr=" MERGEFIELD nmftoplamtutar "><w:r><w:t>x</w:t></w:r></w:fldSimple>)"
      R"(<w:r><w:t xml:space="preserve"> </w:t></w:r>)"
      R"(<w:fldSimple w:instr=" MERGEFIELD nmfkarsibankaismi "><w:r><w:t>x</w:t></w:r></w:fldSimple>)"
      R"(<w:r><w:t xml:space="preserve"> </w:t></w:r>)"
      R"(<w:fldSimple w:instr=" MERGEFIELD nmfkarsicariismi "><w:r><w:t>x</w:t></w:r></w:fldSimple>)"
      R"(<w:r><w:t xml:space="preserve">;</w:t></w:r></w:p><w:sectPr/></w:body></w:document>)";
  const QString letter = folder.filePath("talimat.docx");
  WriteDocx(letter, {{"word/document.xml", body.toUtf8()}});
  QTextBrowser word_processor;
  QString opened;
  QDesktopServices::setUrlHandler("file", &word_processor, "anchorClicked");
  QObject::connect(&word_processor, &QTextBrowser::anchorClicked,
                   [&](const QUrl& url) { opened = url.toLocalFile(); });

  // An account without extended card data still gives its name.
  company.Execute("DELETE FROM TBLCASABITEK");
  auto screen = Shown("HVL000000000002");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("Sablon", "talimat.docx");
    dialog.Click("Tamam");
    dialog.Fill("Sablon", "/yok/talimat.docx");
    dialog.Click("Tamam");
    dialog.Click("Iptal");
  });
  screen.Click("TopluHavaleEftTalimatBasm1");
  EXPECT_THAT(messages, Showed(kBank, 767));
  EXPECT_THAT(messages, Showed(kBank, 768));

  const auto print = [&] {
    ExpectDialog([&](ScreenDriver& dialog) {
      dialog.Fill({{"DekontNo", "D-90"}, {"Sablon", letter}});
      dialog.Screenshot("transfer_instruction_dialog");
      dialog.Click("Tamam");
    });
    opened.clear();
    screen.Click("TopluHavaleEftTalimatBasm1");
    return opened.isEmpty() ? QString() : ReadDocx(opened).front().Read().TextOf("w:t");
  };
  // A branch that the central bank does not list still gives the bank's name.
  EXPECT_EQ(print(),
            "1/3 750,00 Türkiye İş Bankası Güneş Market;2/3 750,00 Türkiye İş Bankası Güneş Market;"
            "3/3 750,00 Türkiye İş Bankası Güneş Market;");
  // Before 9.0.18 the letters were neither counted nor numbered from 1.
  Session().OnayliVer = {9, 0, 17};
  EXPECT_EQ(print(),
            "0/0 750,00 Türkiye İş Bankası Güneş Market;1/0 750,00 Türkiye İş Bankası Güneş Market;"
            "2/0 750,00 Türkiye İş Bankası Güneş Market;");
  QDesktopServices::unsetUrlHandler("file");
}

TEST_F(TransferPrints, GiveAReverseEntryNoDayThatIsNotADate) {
  auto screen = Shown("HVL000000000001");
  messages.Yes();
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("Tarih", "");
    dialog.Click("BtnTamam");
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.Focused(), "Tarih");
    dialog.Click("BtnIptal");
  });
  screen.Click("TersKayt1");
  EXPECT_EQ(company.Count("TBLBNKLOGTRA", "TERSKAYIT = 'E'"), 0);
}

// Rows of an Excel file: the first is checked and saved under its padded number, the second refused.
TEST_F(TransferEntry, ImportsTheRowsOfAnExcelFileThatPassTheirChecks) {
  QTemporaryDir folder;
  const QString path = folder.filePath("havaleler.xlsx");
  const std::vector<QVariantList> rows{
      {"Referans No", "İşlem Tarihi", "Dekont No", "Cari Kodu", "Karşı Banka Kodu", "Karşı Şube Kodu",
       "Hesap No", "Tutar", "İşlem Masrafı Gider Hesabı", "İşlem Masrafı Masraf Tutarı"},
      {"123", "05.01.2027", "D-80", "320.001", "0064", "1042", "1042777", 700, "", 0},
      {"124", "05.01.2027", "D-81", "320.001", "0064", "1042", "1042777", 300, "780.01", 0},
  };
  WriteWorkbook(path, "Havaleler", rows);

  auto screen = Start(false);
  screen.Form<TBasisKavForm>().DataImportWizardShow(path);
  ScreenDriver wizard(*OpenForms().back());
  wizard.Click("btnIleri");
  wizard.Screenshot("transfer_import_preview");
  QStringList statuses;
  auto& grid = wizard.Get<TGrid>("grdPreview");
  for (int record = 0; record < grid.RecordCount(); ++record) statuses << grid.CellText(record, 0);
  EXPECT_TRUE(statuses.value(1).contains(GetModulMessageText(2886, kBank)))
      << statuses.join(" | ").toStdString();
  wizard.Get<TGrid>("grdPreview").FocusRecord(1);
  wizard.Click("btnDelRow");
  wizard.Click("btnIleri");
  wizard.Close();

  EXPECT_THAT(company.Rows("SELECT REFERANSNO, DEKONTNO, BA, TUTAR FROM TBLBNKLOGTRA"),
              ElementsAre("000000000000123|D-80|A|700"));
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, BORC FROM TBLCAHAR"), ElementsAre("320.001|700"));
}

// A refused row names the group and the field as the screen shows them, in the user's language.
TEST_F(TransferEntry, AnImportRowIsRefusedUnderTheCaptionsOfTheScreen) {
  company.SetLanguage(Language::kEnglish);
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK02"},
                                    {"KAVMUHKODU", "102.01"},
                                    {"HESAPTIPI", 0},
                                    {"TCMBBANKAKODU", "0046"},
                                    {"TCMBSUBEKODU", "0123"},
                                    {"ACIKLAMA", "Akbank Masraf"}});
  auto screen = Open(kBank, kCustomerTransfers);
  screen.Fill("RGTip", GetModulMessageText(327, kBank));
  screen.Fill("KavHesKodu", "BNK01");
  screen.Click("BtnDigerSayfa");
  auto& form = screen.Form<TFrmBnkHavale>();
  const auto refusal = [&form](double charge, const QString& charge_account, double tax) {
    TBnkHavaleExcelData row;
    row.FReferansNo = "900";
    row.FTutar = 100;
    row.FKarsiHesKod = "320.001";
    row.FKarsiBankaKodu = "0064";
    row.FKarsiSubeKodu = "1042";
    row.FKarsiBankaHesNo = "1042777";
    row.FGelGidTutar = charge;
    row.FGelGidKavHesKodu = charge_account;
    row.FVergiTutar1 = tax;
    form.ResetImportRowStatus(row);
    return row.StatusMessage;
  };
  const QString charge = screen.Get<QGroupBox>("GBMasraf").title();
  EXPECT_EQ(refusal(10, "", 0), charge + ", " + GetModulMessageText(2876, kBank));
  EXPECT_EQ(refusal(10, "BNK02", 0.5), screen.Get<QGroupBox>("GBBsmv").title() + ", " +
                                           screen.Text("VergiMuhKodu1_L") + " " +
                                           GetModulMessageText(2871, kBank));
  EXPECT_FALSE(refusal(10, "", 0).contains("İşlem"));
}

// A row in a currency is a transfer in that currency at the rate of its two amounts, whatever the account's
// own; a row without one is in the account's currency, so a currency account refuses it without its amount.
// What is typed after the import is in the account's own currency again.
TEST_F(TransferEntry, AnImportedRowIsATransferInTheCurrencyItNames) {
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK02"},
                                    {"KAVMUHKODU", "102.01"},
                                    {"HESAPTIPI", 0},
                                    {"DOVIZTIPI", 1},
                                    {"TCMBBANKAKODU", "0046"},
                                    {"TCMBSUBEKODU", "0123"}});
  const auto import = [this](const QString& account, const QString& reference, int currency) {
    auto screen = Open(kBank, kCustomerTransfers);
    screen.Fill("RGTip", "Gönderilen Havale/EFT");
    screen.Fill("KavHesKodu", account);
    auto& form = screen.Form<TFrmBnkHavale>();
    auto row = std::make_shared<TBnkHavaleExcelData>();
    row->FKavHesKodu = account;
    row->FReferansNo = reference;
    row->FBnkOpTarih = EncodeDate(2027, 1, 5);
    row->FKarsiHesKod = "320.001";
    row->FKarsiBankaKodu = "0064";
    row->FKarsiSubeKodu = "1042";
    row->FKarsiBankaHesNo = "1042777";
    row->FDovizTipi = currency;
    row->FDovizTutar = currency > 0 ? 100 : 0;
    row->FTutar = 3000;
    form.ResetImportRowStatus(*row);
    ImportRows rows{row};
    form.SetImportDataFlag(true);
    form.ImportData(rows, [](int) {});
    screen.New();
    return std::pair{row->Status() == dsImportSuccess, screen.IsEnabled("DovizTutar")};
  };
  EXPECT_EQ(import("BNK01", "801", 1), std::pair(true, false));
  EXPECT_EQ(import("BNK02", "802", 0), std::pair(false, true));
  EXPECT_THAT(company.Rows("SELECT REFERANSNO, DOVIZTIPI, DOVIZTUTAR, TUTAR FROM TBLBNKLOGTRA"),
              ElementsAre("000000000000801|1|100|3000"));
}

// A row in a currency without its currency amount has no rate, so a counter account in that currency refuses
// it.
TEST_F(TransferEntry, AnImportRowWithoutACurrencyAmountHasNoRate) {
  company.Update("TBLCASABIT", {{"DOVIZLIMI", "E"}, {"DOVIZ_TIPI", 1}}, "CARI_KOD = '320.001'");
  auto screen = Start(false);
  TBnkHavaleExcelData row;
  row.FReferansNo = "803";
  row.FKarsiHesKod = "320.001";
  row.FKarsiBankaKodu = "0064";
  row.FKarsiSubeKodu = "1042";
  row.FKarsiBankaHesNo = "1042777";
  row.FDovizTipi = 1;
  row.FTutar = 3000;
  screen.Form<TFrmBnkHavale>().ResetImportRowStatus(row);
  EXPECT_EQ(row.StatusMessage, GetModulMessageText(2152, 5));
}

// The counter account's transfer contact gets the transfer's standard page once it is saved.
TEST_F(TransferEntry, MailsASavedTransferToTheCounterAccount) {
  MailServer server(company);
  company.Insert("TBLCARIEMAIL", {{"CARI_KOD", "120.001"},
                                  {"ISLEMTIPI", DisIslemLetter(disitCariHvl)},
                                  {"EMAIL", "muhasebe@gunes.example"}});
  auto screen = Start(true);
  const QString reference = screen.Text("ReferansNo");
  EnterIncoming(screen);
  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].subject, "Havale-Eft Bilgileri");
  EXPECT_TRUE(mails[0].body.contains(reference));
  QString text = mails[0].body;
  text.remove(QRegularExpression("<[^>]*>"));
  EXPECT_TRUE(text.contains(QRegularExpression("Cari İsmi\\s*Güneş Market"))) << text.toStdString();
}

// An edited transfer is posted anew only once its earlier postings are gone; when they stay, nothing changes.
TEST_F(TransferEntry, KeepsAnEditedTransferAsItWasWhenItsPostingsCannotBeRemoved) {
  auto screen = Start(true);
  const QString reference = screen.Text("ReferansNo");
  EnterIncoming(screen);
  screen.Fill("ReferansNo", reference);
  screen.Fill("Tutar", 1200);
  company.FailSql("TBLBNKLOGTRA WHERE TERSREFERANSNO");
  screen.Save();
  EXPECT_FALSE(messages.Notices().isEmpty());
  EXPECT_EQ(company.Number("SELECT TUTAR FROM TBLBNKLOGTRA"), 1000);
  EXPECT_THAT(company.Rows("SELECT TUTAR FROM TBLBNKHESTRA"), ElementsAre("1000"));
  EXPECT_THAT(company.Rows("SELECT ALACAK FROM TBLCAHAR"), ElementsAre("1000"));

  screen.Fill("ReferansNo", reference);
  screen.Fill("Tutar", 1200);
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT TUTAR FROM TBLBNKHESTRA"), ElementsAre("1200"));
  EXPECT_THAT(company.Rows("SELECT ALACAK FROM TBLCAHAR"), ElementsAre("1200"));
}

// The customer's transfer contact hears of the transfer by SMS, and the followers of cancellations by mail
// once the cancel has removed it.
TEST_F(TransferEntry, TellsTheCustomerOfItsTransferAndTheFollowersOfItsCancellation) {
  MailServer server(company);
  std::vector<Sms> sent;
  RegisterLibrary(kSmsLibrary).Add(kSendSMS, [&sent](const IDataGlobal&, const Sms& sms) {
    sent.push_back(sms);
    return true;
  });
  Session().KavrelSMSAcik = true;
  company
      .Insert(
          "TBLCARIEMAIL",
          {{"CARI_KOD", "120.001"}, {"CEPTEL", "5551112233"}, {"SMSISLEMTIPI", DisIslemLetter(disitCariHvl)}})
      .Insert("TBLKULEMAIL", {{"SUBE_KODU", 1}, {"ISLEMTIPI", ProcessKindCode(29)}, {"EMAILKULID", "1"}});
  auto screen = Start(true);
  Session().KavrelSMSAcik = true;
  const QString reference = screen.Text("ReferansNo");
  EnterIncoming(screen);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].numbers, "5551112233");
  EXPECT_TRUE(server.Take().empty());

  screen.Fill("ReferansNo", reference);
  messages.Yes();
  screen.Click("KaydptalEt1");
  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(mails[0].subject.contains("[İptal]"));
  EXPECT_TRUE(mails[0].body.contains(reference));
  Session().KavrelSMSAcik = false;
}

// The BSMV's currency amount is open exactly while the charge's is.
TEST_F(TransferEntry, TheTaxCurrencyAmountFollowsTheChargeAccount) {
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK02"},
                                    {"KAVMUHKODU", "102.02"},
                                    {"HESAPTIPI", 0},
                                    {"DOVIZTIPI", 1},
                                    {"TCMBBANKAKODU", "0046"},
                                    {"TCMBSUBEKODU", "0123"},
                                    {"ACIKLAMA", "Akbank USD"}});
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-78"}, {"KarsiHesKod", "320.001"}, {"Tutar", 5000}});
  screen.Click("TSMasraf");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("kur", 30.0);
    dialog.Click("tamam");
  });
  ASSERT_TRUE(screen.Fill("GelGidKavHesKodu", "BNK02"));
  EXPECT_TRUE(screen.IsEnabled("GelGidDovizTutar"));
  EXPECT_TRUE(screen.IsEnabled("VergiDovizTutar1"));
  ASSERT_TRUE(screen.Fill("GelGidKavHesKodu", "BNK01"));
  EXPECT_FALSE(screen.IsEnabled("GelGidDovizTutar"));
  EXPECT_FALSE(screen.IsEnabled("VergiDovizTutar1"));
}

// A charge's reference and project are checked as they are left; a reference that its account asks for is
// the next field.
TEST_F(TransferEntry, TheChargesReferenceAndProjectAreCheckedWhenLeft) {
  company.Set("TBLMUHAPRM", {{"REF", "E"}, {"CREF1", "R"}})
      .Update("TBLMUPLAN", {{"HS_BLKZ", "R"}}, "HESAP_KODU IN ('780.01', '780.02')");
  GV().Mh_Hes_Ent = true;
  Session().Proje_Uygulamasi = true;
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-78"}, {"KarsiHesKod", "320.001"}, {"Tutar", 5000}});
  screen.Click("TSMasraf");
  for (const auto& [account, reference, project] :
       {std::tuple("GelGidMuhKodu", "GelGidMuhRefKod", "GelGidProjeKodu"),
        std::tuple("VergiMuhKodu1", "VergiMuhRefKod1", "VergiProjeKodu1")}) {
    SCOPED_TRACE(account);
    screen.Fill(account, "780.01");
    EXPECT_EQ(screen.Focused(), reference);
    EXPECT_FALSE(screen.Fill(reference, "XX"));
    EXPECT_EQ(screen.Focused(), reference);
    screen.Fill(reference, "");
    EXPECT_FALSE(screen.Fill(project, "XX"));
    EXPECT_EQ(screen.Focused(), project);
    screen.Fill(project, "");
  }
  GV().Mh_Hes_Ent = false;
  Session().Proje_Uygulamasi = false;
}

// The charge and its BSMV leave the bank's account for the expense accounts of the branch's bank parameters.
TEST_F(TransferEntry, PostsTheChargeAndItsBsmvToTheirExpenseAccounts) {
  GV().Mh_Hes_Ent = true;
  GV().Ent_C.muh_satd = true;
  RecordingProviders accounting;
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-78"}, {"KarsiHesKod", "320.001"}, {"Tutar", 5000}});
  screen.Click("TSMasraf");
  screen.Fill("GelGidTutar", 10);
  messages.Yes();
  screen.Save();
  GV().Mh_Hes_Ent = false;
  EXPECT_THAT(Lines(accounting), ElementsAre("102.01|5000", "320.001|-5000", "102.01|10", "780.01|-10",
                                             "102.01|0.5", "780.02|-0.5"));
}

}  // namespace

namespace {

// The names beside the counter account, its bank and branch and the IBAN follow the record: a new transfer,
// by F8 or after a save, shows none of the previous one's.
TEST_F(TransferEntry, ShowsNoNamesOfThePreviousTransferOnANewOne) {
  const auto names = [](const ScreenDriver& screen) {
    QStringList texts;
    for (const char* name : {"KarsiHesKodIsim", "KarsiBankaIsmi", "KarsiSubeIsmi", "KarsiIBANAcik"})
      texts << screen.Text(name);
    return texts.join('|');
  };
  auto screen = Start(false);
  const QString reference = screen.Text("ReferansNo");
  screen.Fill({{"DekontNo", "D-80"}, {"KarsiHesKod", "320.001"}, {"Tutar", 100}});
  ASSERT_TRUE(names(screen).startsWith("Bereket Bakliyat|İş Bankası|Mersin|"));
  const QString typed = names(screen);
  messages.Yes();
  screen.Save();
  EXPECT_EQ(screen.Text("KarsiHesKod"), "");
  EXPECT_EQ(names(screen), "|||");

  // Shown again, the transfer has the names that it was typed with.
  screen.Fill("ReferansNo", reference);
  EXPECT_EQ(names(screen), typed);
  screen.New();
  EXPECT_EQ(names(screen), "|||");

  // A counter account without a bank of its own takes the previous one's bank, branch and IBAN away.
  screen.Fill("KarsiHesKod", "320.001");
  screen.Fill("KarsiHesKod", "120.001");
  EXPECT_EQ(names(screen), "Güneş Market|||");
}

TEST_F(TransferEntry, RefusesAnAmountBelowZeroWithAMessage) {
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-82"}, {"KarsiHesKod", "320.001"}, {"Tutar", -1}});
  screen.Save();
  EXPECT_THAT(messages, Showed(kBank, 2875));
  EXPECT_EQ(screen.Focused(), "Tutar");
  EXPECT_EQ(company.Count("TBLBNKLOGTRA"), 0);
}

// A counter account or bank that keeps the focus or stops the save says why; none is saved without its
// account.
TEST_F(TransferEntry, SaysWhyTheCounterAccountOrItsBankStopsTheTransfer) {
  auto screen = Start(false);
  EXPECT_FALSE(screen.Fill("KarsiHesKod", "YOK"));
  EXPECT_THAT(messages, Showed(kCommon, 98923));
  ASSERT_TRUE(screen.Fill("KarsiHesKod", ""));
  screen.Fill({{"DekontNo", "D-83"}, {"Tutar", 100}});
  screen.Save();
  EXPECT_THAT(messages, Showed(kCommon, 97367));
  EXPECT_EQ(screen.Focused(), "KarsiHesKod");

  ASSERT_TRUE(screen.Fill({{"KarsiHesKod", "120.001"}, {"KarsiSubeKodu", "99999"}}));
  screen.Save();
  EXPECT_THAT(messages, Showed(kCommon, 97369));
  EXPECT_EQ(screen.Focused(), "KarsiBankaKodu");
  EXPECT_EQ(company.Count("TBLBNKLOGTRA"), 0);
}

// The status line names the account's state in the user's language.
TEST_F(TransferEntry, TheStatusLineNamesTheAccountsStateInTheUsersLanguage) {
  company.SetLanguage(Language::kEnglish);
  auto screen = Open(kBank, kCustomerTransfers);
  screen.Fill("KavHesKodu", "BNK01");
  screen.Click("BtnDigerSayfa");
  EXPECT_TRUE(screen.Text("StatusBar2").endsWith("  Active")) << screen.Text("StatusBar2").toStdString();
}

// A transfer typed and not saved goes only after a question: when another transfer's number is typed, on Esc
// and on going back to the accounts' page. No keeps it as typed.
TEST_F(TransferEntry, ATypedTransferIsNotThrownAwayWithoutAQuestion) {
  auto screen = Start(false);
  const QString saved = screen.Text("ReferansNo");
  screen.Fill({{"DekontNo", "D-91"}, {"KarsiHesKod", "320.001"}, {"Tutar", 100}});
  messages.Yes();
  screen.Save();
  const QString typed = screen.Text("ReferansNo");
  screen.Fill({{"DekontNo", "D-92"}, {"KarsiHesKod", "320.001"}, {"Tutar", 200}});
  const QString drop = GetMessageText(-97383);

  messages.No();
  EXPECT_FALSE(screen.Fill("ReferansNo", saved));
  EXPECT_EQ(screen.Text("ReferansNo"), typed);
  messages.No();
  screen.Focus("RGRehber");
  screen.Press(Qt::Key_Escape);
  ASSERT_TRUE(screen.IsOpen());
  messages.No();
  screen.Click("TSOnSorgu");
  EXPECT_EQ(screen.Number("Tutar"), 200);
  EXPECT_THAT(messages.Texts(), ElementsAre(testing::_, drop, GetMessageText(-92902), drop));

  messages.Yes();
  screen.Click("TSOnSorgu");
  EXPECT_TRUE(screen.IsVisible("KavHesKodu"));
  EXPECT_THAT(company.Rows("SELECT REFERANSNO FROM TBLBNKLOGTRA"), ElementsAre(saved));
}

// The journal description that the receipt number gives follows the user's language.
TEST_F(TransferEntry, TheReceiptsJournalDescriptionIsInTheUsersLanguage) {
  company.SetLanguage(Language::kEnglish);
  auto screen = Open(kBank, kCustomerTransfers);
  screen.Fill("KavHesKodu", "BNK01");
  screen.Click("BtnDigerSayfa");
  screen.Fill("DekontNo", "D-90");
  EXPECT_EQ(screen.Text("YevAciklama"), "TRANSFER D-90 RECEIPT");
}

// With the bank's currency given to the account automatically, an account of any currency asks no rate.
TEST_F(TransferEntry, AsksNoRateForAnAccountOfAnyCurrencyWhenTheBanksCurrencyIsGivenToIt) {
  company
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK02"},
                                 {"KAVMUHKODU", "102.01"},
                                 {"HESAPTIPI", 0},
                                 {"DOVIZTIPI", 1},
                                 {"TCMBBANKAKODU", "0046"},
                                 {"TCMBSUBEKODU", "0123"}})
      .Update("TBLCASABIT", {{"DOVIZLIMI", "E"}, {"DOVIZ_TIPI", 0}}, "CARI_KOD = '120.001'");
  Session().PrgParam.AddPrgItem("BANKA", "CARIYE_BANKA_DOVIZ_OTOMATIK_AT");
  auto screen = Open(kBank, kCustomerTransfers);
  screen.Fill("RGTip", "Gelen Havale/EFT");
  screen.Fill("KavHesKodu", "BNK02");
  screen.Click("BtnDigerSayfa");
  screen.Fill("KarsiHesKod", "120.001");
  EXPECT_EQ(screen.Text("KarsiHesKodIsim"), "Güneş Market");
}

// The IBAN button lists the counter account's bank rows by bank code, its default row among them, and the
// chosen one fills bank, branch, account and IBAN.
TEST_F(TransferEntry, TheIbanButtonTakesABankRowOfTheCounterAccount) {
  company.Update("TBLCABNKSABIT", {{"DEFAULTMU", "H"}})
      .Insert("TBLCABNKSABIT", {{"CARIKODU", "320.001"},
                                {"BANKAKODU", "0099"},
                                {"SUBEKODU", "0001"},
                                {"BANKAHESNO", "5550001"},
                                {"DURUMACIK", "E"},
                                {"DEFAULTMU", "E"}})
      .Insert(
          "TBLCABNKSABIT",
          {{"CARIKODU", "320.001"}, {"BANKAKODU", "0012"}, {"SUBEKODU", "0002"}, {"BANKAHESNO", "1200002"}});
  auto screen = Start(false);
  screen.Fill("KarsiHesKod", "320.001");
  // The first row is the lowest bank code, not the default row.
  ExpectDialog([](ScreenDriver& lookup) { lookup.Press(Qt::Key_Return); });
  screen.ClickLookup("IBANNo");
  EXPECT_EQ(screen.Text("KarsiBankaKodu"), "0012");
  ExpectDialog([](ScreenDriver& lookup) {
    EXPECT_EQ(lookup.Form().windowTitle(), "Banka Kodu");
    lookup.Fill("Ara", "0064");
    lookup.Press(Qt::Key_Return);
  });
  screen.ClickLookup("IBANNo");
  EXPECT_EQ(screen.Text("KarsiBankaKodu"), "0064");
  EXPECT_EQ(screen.Text("KarsiSubeKodu"), "1042");
  EXPECT_EQ(screen.Text("KarsiBankaHesNo"), "1042777");
  EXPECT_EQ(screen.Text("IBANNo"), "TR940006400000110420001042");
}

}  // namespace

namespace {

using TransfersBetweenAccounts = DemoTest;

// A transfer to a supplier or an own account, typed by keys: the account number kept beside the IBAN is the
// one in the IBAN's account part, as banks write it, so nothing is asked but the save; an account number that
// really differs is asked about when the IBAN is left and again at the save.
TEST_F(TransfersBetweenAccounts, AskAboutTheAccountNumberOnlyWhereItDiffersFromTheIban) {
  const auto save = [this](int program, const QString& counter) {
    auto screen = Open(kBank, program);
    screen.Fill("RGTip", "Gönderilen Havale/EFT");
    screen.Fill("KavHesKodu", "BNK01");
    screen.Click("BtnDigerSayfa");
    screen.New();
    const QString reference = screen.Text("ReferansNo");
    screen.Fill("KarsiHesKod", counter);
    while (screen.Focused() != "Tutar") screen.Press(Qt::Key_Tab);
    screen.Type("100");
    screen.Save();
    return company.Text("SELECT KARSIBANKAHESNO FROM TBLBNKLOGTRA WHERE REFERANSNO = '" + reference + "'");
  };
  const QString take_it = GetModulMessageText(2269, kBank);
  messages.Yes();
  EXPECT_EQ(save(kCustomerTransfers, "320-001"), "1042777");
  messages.Yes();
  EXPECT_EQ(save(14, "BNK03"), "6299001");
  // The dollar account asks for its rate.
  ExpectDialog([](ScreenDriver& rate) {
    rate.Fill("kur", 30);
    rate.Click("tamam");
  });
  messages.Yes();
  EXPECT_EQ(save(15, "BNK02"), "0123459");
  EXPECT_FALSE(messages.Texts().contains(take_it));

  company.Update("TBLBNKHESSABIT", {{"BANKAHESNO", "6299002"}}, "KAVHESKODU = 'BNK03'");
  messages.No().No().Yes();
  EXPECT_EQ(save(14, "BNK03"), "6299002");
  EXPECT_EQ(messages.Texts().count(take_it), 2);
}

// The transfer after a saved one looks its counter account up among the accounts of its screen: bank accounts
// between own accounts, current accounts with customers and suppliers.
TEST_F(TransfersBetweenAccounts, TheNextTransferLooksUpTheAccountsOfItsScreen) {
  for (const auto& [program, counter, index] :
       {std::tuple{14, "BNK03", 1}, {kCustomerTransfers, "320-001", 0}}) {
    SCOPED_TRACE(program);
    auto screen = Open(kBank, program);
    screen.Fill("RGTip", "Gönderilen Havale/EFT");
    screen.Fill("KavHesKodu", "BNK01");
    screen.Click("BtnDigerSayfa");
    screen.New();
    screen.Fill("KarsiHesKod", counter);
    while (screen.Focused() != "Tutar") screen.Press(Qt::Key_Tab);
    screen.Type("100");
    messages.Yes();
    screen.Save();
    EXPECT_EQ(screen.Get<TRadioGroup>("RGRehber").ItemIndex(), index);
    screen.Close();
  }
}
}  // namespace
