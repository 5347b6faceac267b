#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include "core/modules/module_object.h"
#include "forms/base_form.h"
#include "forms/menu/desktop_menu.h"
#include "module/entry_points.h"
#include "module/menu_rules.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "suite/host/theme.h"
#include "tests/support/company_test.h"
#include "tests/support/menu_programs.h"
#include "tests/support/screen_driver.h"

namespace {

// KAVREL_SCREENSHOTS=folder ./dev test EveryProgram   saves a picture of each, such as "16-tr.png".
void SaveScreenshot(QWidget& form, int program, const QString& language) {
  const QString folder = qEnvironmentVariable("KAVREL_SCREENSHOTS");
  if (!folder.isEmpty() && QDir().mkpath(folder))
    form.grab().save(QString("%1/%2-%3.png").arg(folder).arg(program).arg(language));
}

// These ask whether the user really wants to leave.
bool AsksBeforeClosing(int program) { return program == 280 || program == 281 || program == 336; }

// The Turkish texts of the message tables that are not their English too, and the words of those texts that
// no English text uses: a caption written into the code in Turkish has such a word even when its text is
// in no table.
struct TurkishTexts {
  QSet<QString> texts;
  QSet<QString> words;
};

QStringList WordsOf(const QString& text) {
  static const QRegularExpression kWord("\\p{L}{3,}");
  QStringList words;
  for (auto match = kWord.globalMatch(text); match.hasNext();) words << match.next().captured().toLower();
  return words;
}

const TurkishTexts& TurkishMessageTexts() {
  static const TurkishTexts turkish = [] {
    TurkishTexts found;
    QSet<QString> english_words;
    for (const QFileInfo& table : QDir(":/messages").entryInfoList({"*.tsv"})) {
      QFile file(table.filePath());
      file.open(QIODevice::ReadOnly);
      for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList cells = line.split('\t');
        if (cells.size() != 3 || line.startsWith('#')) continue;
        const QString tr = QString(cells[1]).remove('&').trimmed(),
                      en = QString(cells[2]).remove('&').trimmed();
        for (const QString& word : WordsOf(en)) english_words.insert(word);
        if (tr.compare(en, Qt::CaseInsensitive) == 0) continue;
        found.texts.insert(tr);
        for (const QString& word : WordsOf(tr)) found.words.insert(word);
      }
    }
    found.words -= english_words;
    return found;
  }();
  return turkish;
}

// The texts of a form's labels, buttons, groups, pages, menus and grid headings that are written in Turkish:
// in English, those have no English.
std::set<QString> TurkishCaptions(const QWidget& form) {
  static const QRegularExpression kTurkish("[ğüşıöçİĞÜŞÖÇ]");
  // English with Turkish letters or a Turkish word, and the names that the demo company gave its own fields.
  static const QStringList kNotCaptions{"Turkish Letters 1 (Ü/Ç/Ö)",
                                        "Turkish Letters 2 (İ/Ş/Ğ/ı)",
                                        "Regional Purchases and Sales for Türkiye",
                                        "Organik Sertifikalı",
                                        "Raf Ömrü (gün)",
                                        "Saklama Koşulu",
                                        "Sertifika Bitişi",
                                        "Planlayıcı",
                                        "Sorumlu",
                                        "Teslimat Notu"};
  std::set<QString> found;
  const auto note = [&](const QString& text) {
    const QString plain = QString(text).remove('&').trimmed();
    // Short marks (1., TL, ve) and the English "Not" of the restriction rows are the same in both.
    if (plain.count(QRegularExpression("\\p{L}")) < 3 || plain == "Not") return;
    const TurkishTexts& turkish = TurkishMessageTexts();
    const bool turkish_word = std::ranges::any_of(
        WordsOf(plain), [&](const QString& word) { return turkish.words.contains(word); });
    if ((text.contains(kTurkish) || turkish.texts.contains(plain) || turkish_word) &&
        !kNotCaptions.contains(plain))
      found.insert(text);
  };
  note(form.windowTitle());
  for (const QLabel* label : form.findChildren<QLabel*>()) note(label->text());
  for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) note(button->text());
  for (const QGroupBox* group : form.findChildren<QGroupBox*>()) note(group->title());
  for (const QTabBar* tabs : form.findChildren<QTabBar*>())
    for (int tab = 0; tab < tabs->count(); ++tab) note(tabs->tabText(tab));
  for (const QAbstractItemView* view : form.findChildren<QAbstractItemView*>())
    if (const QAbstractItemModel* model = view->model(); model && !qobject_cast<const QHeaderView*>(view))
      for (int column = 0; column < model->columnCount(); ++column) {
        // A hidden column that keeps a field for the code shows no heading.
        const auto* table = qobject_cast<const QTableView*>(view);
        const auto* tree = qobject_cast<const QTreeView*>(view);
        if ((table && table->isColumnHidden(column)) || (tree && tree->isColumnHidden(column))) continue;
        note(model->headerData(column, Qt::Horizontal).toString());
      }
  for (const QAction* action : form.findChildren<QAction*>()) note(action->text());
  return found;
}

bool IsDialog(int program) {
  return std::ranges::any_of(StockMenuRows(), [program](const MenuRow& row) {
    return row.kind == MenuRow::kModal && ParseMenuItemName(row.name).program == program;
  });
}

class EveryProgram : public DemoTest, public testing::WithParamInterface<Language> {
 protected:
  void Visit(int program) {
    SCOPED_TRACE("program " + std::to_string(program));
    if (!MayStartProgram(program)) return messages.Clear();
    unseen.erase(program);

    const auto look_and_close = [this, program](ScreenDriver& screen) {
      auto& form = screen.Form<TBasisKavForm>();
      if (!form.IsModal()) form.resize(kDesktopPage);
      SettleEvents();
      EXPECT_TRUE(form.KavFormIsReady());
      EXPECT_FALSE(form.Caption().isEmpty());
      SaveScreenshot(form, program, GetParam() == Language::kTurkish ? "tr" : "en");
      if (GetParam() == Language::kEnglish)
        for (const QString& text : TurkishCaptions(form))
          turkish_captions.insert(QString("%1: %2").arg(program).arg(text));
      if (!AsksBeforeClosing(program)) return screen.Close();
      EXPECT_THAT(messages, ShowedNothing());
      messages.Yes();
      screen.Close();
      messages.Clear();
    };
    if (IsDialog(program)) ExpectDialog(look_and_close);
    company.RunProgram(program);
    if (TForm* form = ActiveForm()) {
      ScreenDriver screen(*form);
      look_and_close(screen);
    } else {
      EXPECT_TRUE(IsDialog(program)) << "no form appeared";
    }
    SettleEvents();

    EXPECT_THAT(OpenForms(), testing::IsEmpty());
    EXPECT_THAT(messages, ShowedNothing());
    messages.Clear();
  }

  // The room that a form has in the desktop on a screen of 1366 by 768.
  static constexpr QSize kDesktopPage{1090, 640};
  std::set<int> unseen;
  std::set<QString> turkish_captions;
};

TEST_P(EveryProgram, OpensAndCloses) {
  ApplyDesktopTheme();
  company.SetLanguage(GetParam());
  // The demo company uses every feature but the ones that exclude each other, and projects, which would ask
  // every movement for a project code.
  unseen = MenuProgramsWithScreens();
  VisitMenuPrograms(company, unseen, [this](int program) { Visit(program); });
  EXPECT_THAT(unseen, testing::IsEmpty()) << "wired, but never offered by the menu";
  EXPECT_THAT(turkish_captions, testing::IsEmpty()) << "captions that have no English";
}

// The screens that the module serves for other modules speak English as well.
TEST_F(DemoTest, TheOtherModulesScreensHaveEnglishCaptions) {
  ApplyDesktopTheme();
  company.SetLanguage(Language::kEnglish);
  std::set<QString> turkish_captions;
  for (const auto& [module, program] : ProgramsOutsideMenu()) {
    SCOPED_TRACE(QString("program %1/%2").arg(module).arg(program).toStdString());
    company.RunProgram(module, program);
    SettleEvents();
    TForm* form = ActiveForm();
    if (!form) continue;
    for (const QString& text : TurkishCaptions(*form))
      turkish_captions.insert(QString("%1/%2: %3").arg(module).arg(program).arg(text));
    ScreenDriver(*form).Close();
    SettleEvents();
    messages.Clear();
  }
  EXPECT_THAT(turkish_captions, testing::IsEmpty()) << "captions that have no English";
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryProgram, testing::Values(Language::kTurkish, Language::kEnglish),
                         [](const auto& info) {
                           return info.param == Language::kTurkish ? "Turkish" : "English";
                         });

}  // namespace
