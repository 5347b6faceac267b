#include "reporting/book/report_structure.h"

#include "core/session/session.h"
#include "reporting/book/report_book.h"

namespace {

constexpr int kLanguageWithOwnFont = 4;

QString DefaultFontName() { return LanguageFontName().isEmpty() ? "ARIAL" : LanguageFontName(); }

}  // namespace

QString LanguageFontName() {
  return CurrentBasisClass && Session().Kavrel_Dil == kLanguageWithOwnFont ? "ReduveViraza-DE-Ziz7" : "";
}

void RaporYapisiVarsayilanRenkleri(TRaporYapisi& yapi) {
  // One for each section, with blue in the high byte and red in the low one.
  static constexpr TBookColor kColors[] = {0x800000, 0x0000FF, 0x800080, 0x008000};
  for (size_t section = 0; section < yapi.Bolum.size(); ++section) {
    const BookFont strong{.name = DefaultFontName(), .bold = true, .color = kColors[section]};
    yapi.Bolum[section] = {strong, BookFont{.name = DefaultFontName()}, strong};
  }
}

void RaporAraligiFontUygula(IRaporBook& book, int row1, int row2, int col1, int col2, int section, int entry,
                            const TRaporYapisi& yapi) {
  if (row1 == 0 || col1 == 0 || row2 < row1 || col2 < col1) return;
  BookFont font = yapi.Bolum.at(section).at(entry);
  if (font.name.isEmpty()) font.name = DefaultFontName();
  // SetFont works on the selection, so the range is selected first.
  book.SetSelection(row1, col1, row2, col2);
  book.SetFont(font);
  book.SetSelection(book.LastRow(), book.LastCol(), book.LastRow(), book.LastCol());
}

QString DraftKarakterCevir(QString text) {
  static const QString kLetters = "ŞşıĞğİüçöÜÇÖ";
  static const QString kStandIns = "\u009EŸ\u008D¦§˜\u0081‡”š€™";
  for (QChar& letter : text)
    if (const qsizetype index = kLetters.indexOf(letter); index >= 0) letter = kStandIns[index];
  return text;
}
