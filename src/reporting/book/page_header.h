#pragma once

#include <array>

#include "reporting/book/cell_format.h"

struct TPrintSettings;

// The left, centre or right part of a page's header or footer.
struct HeaderSection {
  // Stand in the text for what differs from page to page.
  static constexpr QChar kPage = u'\uE000';
  static constexpr QChar kPageCount = u'\uE001';
  static constexpr QChar kSheetName = u'\uE002';

  QString text;  // lines with "\n" between them
  BookFont font{.size = 9};
};
using PageHeader = std::array<HeaderSection, 3>;

PageHeader HeaderOf(const TPrintSettings& settings);
PageHeader FooterOf(const TPrintSettings& settings);

// How many of a sheet's first rows and columns every page repeats.
struct PageTitles {
  int rows = 0;
  int cols = 0;
};
PageTitles TitlesOf(const TPrintSettings& settings);

inline constexpr char kFirstRowAsTitle[] = "$A$1:$IV$1";
inline constexpr char kFirstColumnAsTitle[] = "$A$1:$A$16384";
