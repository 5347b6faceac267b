#pragma once

#include <array>

#include "reporting/book/cell_format.h"

class IRaporBook;

// The fonts with which reports set off their title, heading and total lines: four sections of three.
struct TRaporYapisi {
  std::array<std::array<BookFont, 3>, 4> Bolum;
};

// The first and last font of the sections become bold navy, red, purple and green.
void RaporYapisiVarsayilanRenkleri(TRaporYapisi& yapi);

// Gives the cells one of those fonts, and selects the last used cell. An empty range changes nothing.
void RaporAraligiFontUygula(IRaporBook& book, int row1, int row2, int col1, int col2, int section, int entry,
                            const TRaporYapisi& yapi);

// Replaces the Turkish letters so that the text in code page 1252 has the bytes of code page 857.
QString DraftKarakterCevir(QString text);

// The font of the session language that needs one of its own; empty for the others.
QString LanguageFontName();
