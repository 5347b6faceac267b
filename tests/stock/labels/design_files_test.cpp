/*
 * Checks that a label design can be written to a file and read back under another code, first by
 * calling DesignFileBytes and LoadDesignFile directly, then through programs 320, which saves, and
 * 321, which loads. The fixture stores one design, ETK1, with three fields, and the expected sizes
 * and counts follow from that. The dialog tests hand ExpectDialog their steps before RunProgram,
 * because the dialog is answered while the program runs.
 */
#include <QFile>
#include <QTemporaryDir>

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/sibling_exports.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/system/library.h"
#include "platform/ui/messages.h"
#include "stock/labels/design_files.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// ETK1 on a Zebra TLP 2844 prints the stock code as Code 128, the name, and the first sales price with two
// decimals.
class DesignFiles : public CompanyTest {
 protected:
  DesignFiles() {
    // The width has a fraction so that the round trip shows it is kept.
    company.Insert("BARKODMAS", {{"DIZAYN_KODU", "ETK1"},
                                 {"DIZAYN_ADI", "Raf etiketi"},
                                 {"PRINTER_TIPI", "12"},
                                 {"ETIKET_EN", 50.5},
                                 {"ETIKET_SAYISI", 2},
                                 {"PORT", 5},
                                 {"OUTPUT", "^XA^XZ"}});
    company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"},
                                 {"BARKOD", "E"},
                                 {"BASILACAK_ALAN", 0},
                                 {"BARKOD_TIP", "2"},
                                 {"Y_KOORDINAT", 10}});
    // BARKOD is left out here and in the next field, and reads back as H after loading.
    company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"}, {"BASILACAK_ALAN", 1}, {"Y_KOORDINAT", 60}});
    company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"},
                                 {"BASILACAK_ALAN", 20},
                                 {"ONDALIK", 2},
                                 {"TEXT", "Fiyat"},
                                 {"Y_KOORDINAT", 90}});
  }
};

TEST_F(DesignFiles, CarryADesignToAnotherCode) {
  const QByteArray bytes = DesignFileBytes("ETK1", ftStok);
  // A lead of 37 bytes, one design record of 4519 and 323 for each of the three fields: 5525 in
  // all, the file size that the saving program is held to below.
  ASSERT_EQ(bytes.size(), 37 + 4519 + 3 * 323);
  EXPECT_EQ(bytes.at(37 + 62), 'C');
  // Offsets within the design record count from the end of the lead. The template starts at 519,
  // which leaves 4519 - 519 = 4000 bytes up to the record's end.
  EXPECT_EQ(bytes.mid(37 + 519, 6), "^XA^XZ");

  LoadDesignFile(bytes, "ETK2", ftStok);
  EXPECT_THAT(
      company.Rows("SELECT DIZAYN_ADI, PRINTER_TIPI, ETIKET_EN, ETIKET_SAYISI, PORT, OUTPUT FROM BARKODMAS "
                   "WHERE DIZAYN_KODU = 'ETK2'"),
      ElementsAre("Raf etiketi|12|50.5|2|5|^XA^XZ"));
  // INCKEYNO order shows that the fields keep their sequence. Texts that were never set come back
  // as NULL, not as empty strings.
  EXPECT_THAT(
      company.Rows("SELECT BARKOD, BASILACAK_ALAN, BARKOD_TIP, Y_KOORDINAT, ONDALIK, TEXT FROM BARKODBIL "
                   "WHERE DIZAYN_KODU = 'ETK2' ORDER BY INCKEYNO"),
      ElementsAre("E|0|2|10|0|NULL", "H|1|NULL|60|0|NULL", "H|20|NULL|90|2|Fiyat"));
}

TEST_F(DesignFiles, RefuseWhatDoesNotFit) {
  QByteArray bytes = DesignFileBytes("ETK1", ftStok);
  bytes[0] = 'X';
  messages.AllowErrors();
  EXPECT_ANY_THROW(LoadDesignFile(bytes, "ETK3", ftStok));
  // Still only ETK1: the refused load left no design row behind.
  EXPECT_EQ(company.Count("BARKODMAS"), 1);

  // One character more than the 4000 that the record has room for, so writing must fail rather
  // than cut the template short.
  company.Execute("UPDATE BARKODMAS SET OUTPUT = REPLICATE('A', 4001)");
  EXPECT_ANY_THROW(DesignFileBytes("ETK1", ftStok));
}

TEST_F(DesignFiles, SaveAndLoadThroughTheirPrograms) {
  QTemporaryDir folder;
  const QString path = folder.filePath("etk1.bdd");
  ExpectDialog([&](ScreenDriver& dialog) {
    dialog.Fill({{"neKod", "ETK1"}, {"neDosya", path}});
    dialog.Click("btnTamam");
  });
  company.RunProgram(320);
  EXPECT_EQ(QFile(path).size(), 5525);
  ExpectDialog([&](ScreenDriver& dialog) {
    // ETK1 is still stored, so the first attempt is refused and the dialog stays open. The same
    // dialog then accepts ETK2.
    dialog.Fill({{"neDosya", path}, {"neKod", "ETK1"}});
    dialog.Click("btnTamam");
    EXPECT_THAT(messages, ShowedText("ETK1 dizaynı daha önceden tanımlanmış"));
    dialog.Fill("neKod", "ETK2");
    dialog.Click("btnTamam");
  });
  company.RunProgram(321);
  EXPECT_EQ(company.Count("BARKODBIL", "DIZAYN_KODU = 'ETK2'"), 3);
  EXPECT_EQ(messages.KindOf("İşlem tamamlandı."), mkInformation);
}

TEST_F(DesignFiles, AWebStyleDesktopDownloadsTheSavedFile) {
  QStringList downloads;
  // Both the message and its WParam are tested before the cast, since any_cast throws on data of
  // another type.
  MessageWindow desktop{[&](TMessage& message) {
    if (message.Msg == kCopyDataMessage && message.WParam == kWebActionId)
      downloads << std::any_cast<TWebActionData>(message.Data).LocalFileName;
  }};
  company.ProgramParameter("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE");
  Session().MainFormHandle = &desktop;
  // Declared after the window, so it runs first at the end of the test and the session never
  // points to a destroyed window.
  const ScopeExit detach([] { Session().MainFormHandle = nullptr; });
  QTemporaryDir folder;
  const QString path = folder.filePath("etk1.bdd");
  ExpectDialog([&](ScreenDriver& dialog) {
    dialog.Fill({{"neKod", "ETK1"}, {"neDosya", path}});
    dialog.Click("btnTamam");
  });
  company.RunProgram(320);
  EXPECT_EQ(downloads, QStringList{path});
}

TEST_F(DesignFiles, TheCodesCaptionOpensTheDesign) {
  QString followed;
  // Takes the place of the call that opens another program's form and records what it was asked to
  // open.
  RegisterLibrary(kFormBridgeLibrary)
      .Add(kDoExecuteKavrelForm, [&](auto&, int module, int program, const QString& link) {
        followed = QString("%1/%2 %3").arg(module).arg(program).arg(link.contains("\"ETK1\""));
      });
  // Puts the usual libraries back. Otherwise the recorder would outlive the local string that it
  // writes to.
  const ScopeExit restore(RegisterSiblingLibraries);
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("neKod", "ETK1");
    // The code is filled in first because the link has to carry it.
    dialog.DoubleClick("neKod_L");
    dialog.Close();
  });
  company.RunProgram(320);
  // Module 4, program 290, and 1 because the link contains the quoted code.
  EXPECT_EQ(followed, "4/290 1");
}

}  // namespace
