/*
 * Checks how a trade document is presented for reading: first the functions that turn its lines
 * and header into cell texts, totals and visible columns, then the window that shows them. The
 * DetailView fixture builds a document in memory from rows it stores and reads back, and its tests
 * change parameters, header or lines before calling on them. The tests based on DemoTest go
 * through FatDetayGoster, which loads a stored document or uses an engine handed over beforehand.
 * In the window tests the handler is registered with ExpectDialog before the call that opens the
 * window.
 */
#include "trade/detail/detail_view.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "controls/attachments/attachment_panel.h"
#include "controls/edits/list_box.h"
#include "controls/grids/grid.h"
#include "controls/grids/string_grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/lines/document_lines.h"
#include "trade/lines/line_rows.h"

namespace {

using testing::ElementsAre;

class DetailView : public CompanyTest {
 protected:
  // The lines are worth 24 x 10 = 240 and 5 x 50 = 250, together 490, while the header's grand
  // total is set separately to 578.2, so a test can tell which source a total came from. Only the
  // second line has a free unit and a discount.
  DetailView() {
    prm.MAL_FAZLASI_ISKONTOSU = 'E';
    prm.MAL_BAZI_ISKONTOSU = 'E';
    prm.KADEMELI = 1;
    document.decimals[kdstTutar] = 2;
    document.decimals[kdstFiyat] = 2;
    header.GenelToplam = 578.2;
    AddStock(company, "DEN-001");
    AddStock(company, "DEN-002");
    Stored("DEN-001", 24, 0, 10, 0);
    Stored("DEN-002", 5, 1, 50, 0.0001);
  }

  // A line of the invoice as it is stored, read back as the engine reads it.
  void Stored(const QString& stock, double quantity, double free_goods, double price, double discount) {
    // AddIssue returns the key of the new row and the query picks the row by it, so the line under
    // test has passed through the database and StHarKalemGetir instead of being filled in by hand.
    const int key = AddIssue(company, stock, 1, quantity,
                             {{"STHAR_MALFISK", free_goods},
                              {"STHAR_BF", price},
                              {"STHAR_SATISK", discount},
                              {"STHAR_FTIRSIP", "1"},
                              {"FISNO", "INV00001"}});
    TXQuery row(FormatSQL("SELECT * FROM TBLSTHAR WHERE INCKEYNO = #0", key));
    TGnlKalem line;
    StHarKalemGetir(row, line, true);
    lines.KalemEkleDuzelt(line, nullptr, true);
  }

  QStringList Column(DetailColumn column) {
    QStringList texts;
    for (const auto& line : lines.KlmList()) texts.append(DetailCells(document, *line)[column]);
    return texts;
  }

  PARAM prm;
  TUstBilgiler header;
  TGnlFatEk extra;
  TGnlKalemler lines{nullptr, nullptr, nullptr, TLineDocument{.header = &header}};
  // The document holds the addresses of the fixture's own members, so a test may change prm,
  // header or a line after construction and the next call sees the change.
  DetailDocument document{
      .kind = afSFat, .header = &header, .extra = &extra, .parameters = &prm, .lines = &lines};
};

TEST_F(DetailView, ShowsQuantitiesWithoutFreeGoodsAndTheFirstDiscountAsARate) {
  // The second line stores 5 with 1 free, so 4 are shown as quantity and 1 as free goods. Its
  // stored discount of 0.0001 appears as the rate 10. The first line has neither, which gives
  // empty cells and not "0".
  EXPECT_THAT(Column(dcMiktar), ElementsAre("24", "4"));
  EXPECT_THAT(Column(dcMalFaz), ElementsAre("", "1"));
  EXPECT_THAT(Column(dcIsk1), ElementsAre("", "10"));
  // The amount still counts the free unit, 5 x 50 = 250 and not 4 x 50 = 200, and the discount is
  // not taken off.
  EXPECT_THAT(Column(dcTutar), ElementsAre("240,00", "250,00"));

  const DetailTotals totals = DetailStatus(document, '1');
  // The quantity includes the free unit, 24 + 5 = 29. The lines total is 240 + 250, and the grand
  // total is the header's GenelToplam.
  EXPECT_EQ(totals.quantity, "29");
  EXPECT_EQ(totals.lines, "490,00");
  EXPECT_EQ(totals.grand, "578,20");
}

TEST_F(DetailView, ShowsTheColumnsThatTheParametersAskFor) {
  auto shown = VisibleDetailColumns(document);
  // KADEMELI sets how many discount columns appear: with 1 the first is shown and the second is
  // not, with 3 the third is shown and the fourth is not.
  EXPECT_TRUE(shown[dcMalFaz]);
  EXPECT_TRUE(shown[dcIsk1]);
  EXPECT_FALSE(shown[dcIsk2]);
  EXPECT_FALSE(shown[dcGirDepoKo]);

  prm.KADEMELI = 3;
  prm.MAL_FAZLASI_ISKONTOSU = 'H';
  document.kind = afLokalDepo;
  shown = VisibleDetailColumns(document);
  EXPECT_TRUE(shown[dcIsk3]);
  EXPECT_FALSE(shown[dcIsk4]);
  EXPECT_FALSE(shown[dcMalFaz]);
  EXPECT_TRUE(shown[dcGirDepoKo]);
}

TEST_F(DetailView, ShowsALineInItsOwnUnit) {
  prm.FARKLI_BIRIMDEN_GIRI = 'E';
  TGnlKalem& line = *lines.Kalem(0);
  // Olcubr counts from 1, so 2 picks the second unit name, KL, and the factor for it is the first
  // entry of BrCevrim. The quantity is multiplied, 24 x 12 = 288, and the price is divided, 10 /
  // 12 = 0.83 at two decimals, so the line keeps about the same value.
  line.Olcubr = 2;
  line.BrCevrim[0] = 12;
  line.OBR = {"AD", "KL"};
  line.Koli_Inc = 4;

  const QStringList cells = DetailCells(document, line);
  EXPECT_EQ(cells[dcMiktar], "288");
  EXPECT_EQ(cells[dcFiyat], "0,83");
  EXPECT_EQ(cells[dcCevDeg], "KL");
  EXPECT_EQ(cells[dcStokKodu], "-- DEN-001");
}

}  // namespace

#include "tests/support/screen_driver.h"
#include "trade/detail/detail_form.h"

namespace {

TEST_F(DetailView, TheWindowShowsTheDocumentAndCancelPrintsNothing) {
  header.FatIrs_No = "INV00001";
  header.Cari.Kod = "C1";
  header.Cari.Isim = "Deniz Market";
  header.Tipi = ftKapali;
  lines.Kalem(0)->Irsaliyeno = "IRS-1";
  lines.Kalem(1)->Irsaliyeno = "IRS-2";
  QString number, account, quantity, total, waybill, second;
  // The handler has to be in place before ShowDocumentDetail, which returns only when the window
  // is closed. It copies the texts into locals because the checks run after that.
  ExpectDialog([&](ScreenDriver& window) {
    number = window.Text("Numara");
    second = window.Get<TStrGrid>("KalemListesi").GetKavCells(0, 2);
    waybill = window.Get<TListBox>("irsnolist").Text();
    account = window.Text("CariKod");
    quantity = window.Text("sbAltBilgi1");
    total = window.Text("sbAltBilgi3");
    window.Screenshot("document_detail");
    window.Click("IptalBtn");
  });

  EXPECT_FALSE(ShowDocumentDetail(document, true));
  EXPECT_EQ(number, "INV00001");
  EXPECT_EQ(account, "C1 Deniz Market");
  EXPECT_EQ(quantity, "29");
  EXPECT_EQ(total, "490,00");
  EXPECT_EQ(waybill, "IRS-2") << "the last waybill is the current one";
  EXPECT_EQ(second, "2") << "the fixed column numbers the lines";
}

// Serials that the caller holds for a line are shown instead of the stored ones.
TEST_F(DetailView, TheSerialsOfALineComeFromTheCallerWhenItHoldsThem) {
  GV().Seri_Takibi = true;
  TGnlKalem& line = *lines.Kalem(0);
  line.SeriTakibi = 'E';
  line.Sira = 7;
  // The lists are keyed by the line's Sira as text, so 7 is found under "7". The document stores
  // only the address of held, so the map has to live until the window has closed.
  const DetailSerialLists held{{"7", {TSeri_Rec{.SeriNo = "HELD-1", .Miktar = 24, .GcKodu = 'C'}}}};
  document.serials = &held;
  QString serial;
  ExpectDialog([&](ScreenDriver& window) {
    // The inner handler is registered before the click that opens the serial window. That click
    // returns once the serial window is closed, and then the detail window can be cancelled.
    ExpectDialog([&](ScreenDriver& entry) {
      serial = entry.Get<TGrid>("cgSeri").CellText(0, 2);
      entry.Close();
    });
    window.Click("SeriBilgileri1");
    window.Click("IptalBtn");
  });
  EXPECT_FALSE(ShowDocumentDetail(document, false));
  EXPECT_EQ(serial, "HELD-1");
}

TEST_F(DetailView, OkWithThePrintBoxTickedPrintsTheDocument) {
  int prints = 0;
  document.print = [&prints] { ++prints; };
  ExpectDialog([](ScreenDriver& window) {
    window.Fill("Basim", true);
    window.Click("OKBtn");
  });
  EXPECT_TRUE(ShowDocumentDetail(document, true));
  EXPECT_EQ(prints, 1);

  // The box is left alone this time: OK still returns true, but the count stays at 1, so a tick is
  // not carried over from the previous window.
  ExpectDialog([](ScreenDriver& window) { window.Click("OKBtn"); });
  EXPECT_TRUE(ShowDocumentDetail(document, true));
  EXPECT_EQ(prints, 1);
}

TEST(DetailKind, ALetterChoosesTheKindAndAModeOverridesIt) {
  EXPECT_EQ(DetailKind('5', -1), afSFat);
  EXPECT_EQ(DetailKind('9', 1), afAmbarC);
  EXPECT_EQ(DetailKind('P', -1), afSProforma);
  EXPECT_EQ(DetailKind(QChar(), 2), afSFat);
}

TEST(DetailAttachments, OrdersAndOffersKeepTheirOwnAndTheCodeNamesKindNumberAndAccount) {
  EXPECT_EQ(DetailAttachmentType(afSFat), ttFatura);
  EXPECT_EQ(DetailAttachmentType(afLokalDepo), ttFatura);
  EXPECT_EQ(DetailAttachmentType(afSSip), ttSiparis);
  EXPECT_EQ(DetailAttachmentType(afAlTalep), ttTeklif);
  EXPECT_EQ(DetailAttachmentType(afSatTeklif), ttTeklif);
  TUstBilgiler header;
  header.FatIrs_No = "SIP0001";
  header.Cari.Kod = "120-005";
  // The code is joined without separators: 6 for the kind, the number SIP0001 and the account
  // 120-005. It needs only the kind and the header, so the document's other pointers stay unset.
  EXPECT_EQ(DetailAttachmentCode({.kind = afSSip, .header = &header}), "6SIP0001120-005");
}

}  // namespace

namespace {

using DetailOfAStoredDocument = DemoTest;

// The window loads the stored document itself when no engine holds it.
TEST_F(DetailOfAStoredDocument, LoadsTheHeaderAndLinesOfTheDemoInvoice) {
  QString number, account, attachment, note;
  int lines = 0;
  // Both flags start at the opposite of what is expected, so the checks fail if the handler never
  // runs.
  bool attached = false, may_add = true;
  ExpectDialog([&](ScreenDriver& window) {
    number = window.Text("Numara");
    account = window.Text("CariKod");
    note = window.Text("aciklama1");
    lines = window.Get<TGrid>("KalemListesi").RecordCount();
    const auto& attachments = window.Get<TKavImage>("KavImage1");
    attached = attachments.Founded();
    attachment = attachments.Code();
    may_add = window.Get<QWidget>("ImageInsert").isEnabled();
    window.Screenshot("document_detail_demo");
    window.Click("OKBtn");
  });
  EXPECT_TRUE(FatDetayGoster('1', "SAT2026000201", "120-001", 1, -1, false));
  EXPECT_EQ(number, "SAT2026000201");
  EXPECT_THAT(account.toStdString(), testing::StartsWith("120-001 "));
  EXPECT_GE(lines, 2);
  EXPECT_EQ(note, "Teslimat: Kadıköy şubesi arka kapı");
  // The delivery note kept with the invoice, which the window shows and does not let anyone change.
  EXPECT_TRUE(attached);
  EXPECT_EQ(attachment, "1SAT2026000201120-001");
  EXPECT_FALSE(may_add);

  // Totals that the lines would not give are shown as they are stored.
  company.Execute("UPDATE TBLFATUIRS SET KDV = 999 WHERE FATIRS_NO = 'SAT2026000201'");
  QString vat;
  ExpectDialog([&](ScreenDriver& window) {
    vat = window.Text("toplamkdv");
    window.Click("IptalBtn");
  });
  EXPECT_FALSE(FatDetayGoster('1', "SAT2026000201", "120-001", 1, -1, false));
  EXPECT_EQ(vat, "999,00");

  bool listed = false;
  // For a number that is not stored, the dialog that opens is the error list and not the detail
  // window, so this handler must not look for the window's fields.
  ExpectDialog([&](ScreenDriver& list) {
    listed = true;  // the list of what went wrong
    list.Close();
  });
  EXPECT_FALSE(FatDetayGoster('1', "NONE", "120-001", 1, -1, false)) << "a document that is not there";
  EXPECT_TRUE(listed);
}

// In English the window's captions are English too, the ones of the totals page as well.
TEST_F(DetailOfAStoredDocument, SpeaksTheChosenLanguage) {
  company.SetLanguage(Language::kEnglish);
  QStringList captions;
  ExpectDialog([&](ScreenDriver& window) {
    const QWidget& form = window.Form();
    // findChildren goes down the whole widget tree, so captions on tab pages that are not in front
    // are gathered too.
    for (const QLabel* label : form.findChildren<QLabel*>()) captions << label->text();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) captions << button->text();
    for (const QGroupBox* group : form.findChildren<QGroupBox*>()) captions << group->title();
    for (const QTabBar* tabs : form.findChildren<QTabBar*>())
      for (int tab = 0; tab < tabs->count(); ++tab) captions << tabs->tabText(tab);
    for (const QAction* action : form.findChildren<QAction*>()) captions << action->text();
    window.Click("IptalBtn");
  });
  FatDetayGoster('1', "SAT2026000201", "120-001", 1, -1, false);
  EXPECT_THAT(captions, testing::IsSupersetOf({"Official Number", "VAT Included", "Fixed Information",
                                               "Totals", "Extra Cost 1", "Extra Cost 2", "Extra Cost 3",
                                               "VAT 1", "Total VAT", "Serial Numbers"}));
  EXPECT_FALSE(captions.join(" | ").contains("Maliyet")) << captions.join(" | ").toStdString();
}

}  // namespace

#include "controls/dialogs/error_list.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"

namespace {

// A caller that holds the document already hands its engine over; the next window loads for itself again.
TEST_F(DetailOfAStoredDocument, AHandedOverEngineServesOneWindow) {
  THataForm errors;
  TGnlFat engine(&errors, ParametersFor(afSFat), afSFat);
  ASSERT_TRUE(BulVeGetir(engine, afSFat, "SAT2026000201", "120-001", {}));
  ASSERT_TRUE(engine.KalemleriGetir(false));
  // The text is changed only in memory, so seeing it in the window proves that the engine was used
  // and not the stored header.
  engine.Ust.Aciklama = "not saved yet";
  SetDetailEngine(&engine);

  QString shown;
  ExpectDialog([&](ScreenDriver& window) {
    shown = window.Text("Aciklama");
    window.Click("OKBtn");
  });
  EXPECT_TRUE(FatDetayGoster('1', "NONE", "120-001", 1, -1, false));
  EXPECT_EQ(shown, "not saved yet");

  ExpectDialog([&](ScreenDriver& window) {
    shown = window.Text("Aciklama");
    window.Click("OKBtn");
  });
  // The engine still exists and still holds the changed text, yet the stored text is shown: the
  // first window used up the handover.
  EXPECT_TRUE(FatDetayGoster('1', "SAT2026000201", "120-001", 1, -1, false));
  EXPECT_EQ(shown, "Haftalık sevkiyat");
}

}  // namespace

#include "controls/grids/sql_grid.h"
#include "platform/ui/focus.h"

namespace {

// The stock movement screen opens the window on the invoice of the row under the cursor.
TEST_F(DetailOfAStoredDocument, OpensFromTheStockMovementScreen) {
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "BAK-005");
  SettleEvents();
  auto& list = screen.Get<TKavrelGrid2>("sthar_grid");
  const std::vector<int> records = list.FilteredRecords();
  const auto row = std::ranges::find_if(
      records, [&](int record) { return list.Value(record, "FISNO").toString() == "SAT2026000201"; });
  ASSERT_NE(row, records.end());
  screen.Focus("sthar_grid");
  // FocusRow gets the place within the filtered list and not the record number, hence the distance
  // from the start.
  list.FocusRow(static_cast<int>(row - records.begin()));
  screen.Press(Qt::Key_Space);

  QString number;
  ExpectDialog([&](ScreenDriver& window) {
    number = window.Text("Numara");
    window.Click("IptalBtn");
  });
  screen.Click("mnFaturaDetay");
  EXPECT_EQ(number, "SAT2026000201");
}

}  // namespace

namespace {

// Orders, requests and offers are loaded as domestic or abroad and choose from those two; the other kinds
// from closed on.
TEST(DetailTypes, TheSelectedTypeCountsFromTheFirstOfTheKindsList) {
  struct Case {
    TAltFat kind;
    TFatTip type;
    int index;
  };
  // The index is a position in the kind's own list: ftIade is 3 in a list that starts with
  // ftKapali at 0, while ftYurtici is 0 in the short list of orders and offers.
  for (const Case& c : {Case{afSFat, ftKapali, 0}, Case{afAFat, ftIade, 3}, Case{afSSip, ftYurtici, 0},
                        Case{afASip, ftYurtDisi, 1}, Case{afSatTeklif, ftYurtDisi, 1}}) {
    TUstBilgiler header;
    header.Tipi = c.type;
    EXPECT_EQ(DetailTypeIndex({.kind = c.kind, .header = &header}), c.index) << c.kind;
  }
}

// The fiscal-device note belongs to a sales invoice or waybill of a plain type: an export has none, a
// domestic sale, stored as open, has one.
TEST_F(DetailView, TheFiscalDeviceNoteNeedsASaleOfAPlainType) {
  prm.OKCBILGI = 'E';
  header.FtIrSip = afSFat;
  struct Case {
    TFatTip type;
    bool noted;
  };
  // The kind, the parameters and extra stay the same through the loop, so the type alone decides
  // whether there is a note.
  for (const Case& c : {Case{ftKapali, true}, Case{ftZIade, true}, Case{ftYurtici, true},
                        Case{ftIhracat, false}, Case{ftBos, false}}) {
    header.Tipi = c.type;
    EXPECT_EQ(!DetailFiscalDeviceNote(header, prm, extra).isEmpty(), c.noted) << c.type;
  }
  header.Tipi = ftKapali;
  const QString details = DetailFiscalDeviceNote(header, prm, extra);
  extra.OKCSeriNo = "AB123";
  EXPECT_NE(DetailFiscalDeviceNote(header, prm, extra), details) << "a receipt with a device serial";
  header.FtIrSip = afSSip;
  EXPECT_TRUE(DetailFiscalDeviceNote(header, prm, extra).isEmpty());
}

}  // namespace

namespace {

// On a laptop's screen the values beside the company's own description captions, and the account's name, show
// whole in either language.
TEST_F(DetailOfAStoredDocument, TheValuesShowWholeOnALaptopsScreen) {
  for (const Language language : {Language::kEnglish, Language::kTurkish}) {
    company.SetLanguage(language);
    QStringList cut;
    ExpectDialog([&](ScreenDriver& window) {
      auto& form = window.Form<QWidget>();
      // As a dialog is fitted to a screen of 1366 by 768.
      form.resize(form.sizeHint().boundedTo(QSize(1366, 768) - QSize(16, 48)));
      // 1366 x 768 less 16 x 48 leaves at most 1350 x 720, and a smaller size hint is kept. The
      // layout may still be pending after the resize, so the events are run before anything is
      // measured.
      SettleEvents();
      for (const char* name : {"aciklama1", "aciklama2", "CariKod"}) {
        const auto& edit = window.Get<QLineEdit>(name);
        // visibleRegion leaves out what a parent clips, so a field pushed partly off its page
        // counts as narrower. The text needs 8 pixels to spare: one 120 wide must have 128
        // showing.
        const QRect shown = edit.visibleRegion().boundingRect();
        if (shown.width() < edit.fontMetrics().horizontalAdvance(edit.text()) + 8) cut << name;
      }
      window.Screenshot(language == Language::kEnglish ? "document_detail_laptop_en"
                                                       : "document_detail_laptop");
      window.Click("IptalBtn");
    });
    FatDetayGoster('1', "SAT2026000201", "120-001", 1, -1, false);
    EXPECT_THAT(cut, testing::IsEmpty());
  }
}

}  // namespace
