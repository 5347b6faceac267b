/*
 * Builds the page that stands in for an open form from two fixed tables, one of programs with
 * their icons and one of keys with their meanings. A program gets a tile only if the caller's list
 * holds it, and the list also gives the title, so a user sees no tile for what the list leaves
 * out. A click hands the program number to the caller's function. The page keeps no other link to
 * the session: it is built once from its arguments and does not follow later changes to the list.
 */
#include "suite/host/start_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/guard.h"
#include "suite/host/theme.h"
#include "suite/siblings/language.h"

namespace {

constexpr int kTileColumns = 2;
constexpr int kPageWidth = 720;

constexpr struct {
  int program;
  const char* icon;
} kEverydayPrograms[] = {
    {16, "document-edit"}, {18, "exchange-positions"}, {102, "view-list-details"}, {80, "view-barcode"},
    {70, "go-home"},       {182, "view-statistics"},
};

constexpr struct {
  const char* keys;
  const char* turkish;
  const char* english;
} kMainKeys[] = {
    {"Ctrl+Shift+K", "Program ara", "Find a program"},
    {"F8", "Yeni kayıt", "New record"},
    {"Ctrl+F6", "Sonraki sekme", "Next tab"},
    {"F5", "Kaydet", "Save"},
    {"Ctrl+W", "Sekmeyi kapat", "Close the tab"},
    {"F6", "Vazgeç", "Discard changes"},
    {"Ctrl+B", "Menüyü gizle / göster", "Hide / show the menu"},
    {"F7", "Kaydı sil", "Delete the record"},
    {"Ctrl+Q", "Çıkış", "Quit"},
};

constexpr auto kTileStyle = R"(
  QPushButton { background: white; border: 1px solid #d9dee7; border-radius: 8px; padding: 16px; text-align: left; }
  QPushButton:hover, QPushButton:focus { border-color: #2563c4; background: #f0f5fe; outline: none; })";

QLayout* Tiles(const std::vector<ProgramEntry>& programs, const std::function<void(int)>& open) {
  auto* grid = new QGridLayout;
  grid->setSpacing(12);
  for (const auto& [program, icon] : kEverydayPrograms) {
    // A program missing from the list is skipped before it takes a cell, so the tiles after it
    // close up and leave no hole.
    const auto entry = std::ranges::find(programs, program, &ProgramEntry::number);
    if (entry == programs.end()) continue;
    auto* tile = new QPushButton(TintedIcon(icon, theme::kAccent, 22), "  " + entry->title);
    tile->setIconSize({22, 22});
    // Lets Enter press the focused tile; outside a dialog a push button otherwise answers to Space
    // alone.
    tile->setAutoDefault(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(kTileStyle);
    // The function is copied into the handler, since the click comes long after the caller's
    // reference may have ended.
    Connect(tile, &QPushButton::clicked, tile, [open, program] { open(program); });
    // Both places are worked out before the tile is added. With two tiles in the grid the count is
    // 2, so the third goes to row 1, column 0.
    grid->addWidget(tile, grid->count() / kTileColumns, grid->count() % kTileColumns);
  }
  for (int column = 0; column < kTileColumns; ++column) grid->setColumnStretch(column, 1);
  return grid;
}

QLayout* Keys(const QColor& text) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(8);
  // Two table entries share a grid row and each takes two columns. Entry 3 lands in row 1, with
  // its keys in column 2 and its meaning in column 3.
  for (int i = 0; const auto& [keys, turkish, english] : kMainKeys) {
    grid->addWidget(StyledLabel(keys, text, 1, true), i / 2, i % 2 * 2);
    grid->addWidget(StyledLabel(Localized(turkish, english), theme::kMutedText), i / 2, i % 2 * 2 + 1);
    grid->setColumnStretch(i % 2 * 2 + 1, 1);
    ++i;
  }
  return grid;
}

}  // namespace

QWidget* MakeStartPage(const QString& heading, const QString& subheading,
                       const std::vector<ProgramEntry>& programs, const std::function<void(int)>& open) {
  auto* content = new QWidget;
  content->setMaximumWidth(kPageWidth);
  const QColor text = content->palette().color(QPalette::WindowText);
  auto* column = new QVBoxLayout(content);
  // The free height is split 2 to 3 between here and the last stretch, which puts the content a
  // little above the middle.
  column->addStretch(2);
  column->addWidget(StyledLabel(heading, text, 1.9, true));
  column->addWidget(StyledLabel(subheading, theme::kMutedText, 1.15));
  column->addSpacing(24);
  column->addLayout(Tiles(programs, open));
  column->addSpacing(32);
  column->addLayout(Keys(text));
  column->addStretch(3);

  auto* page = new QWidget;
  (new QHBoxLayout(page))->addWidget(content);
  return page;
}
