#pragma once

#include <QString>

// How a book goes on paper.
struct TPrintSettings {
  QString Title;
  // &L, &C and &R begin a section; &P is the page, &N their count, &D, &T, &F and &A the date, time, title
  // and sheet; &B, &I, &U, &S, &"name" and &12 change the font; && is an ampersand.
  QString PrintHeader;
  QString PrintFooter;
  // Plain texts; with any of them, PrintHeader is not used.
  QString PrintHeaderLeft;
  QString PrintHeaderCenter;
  QString PrintHeaderRight;
  // The rows and columns that every page repeats: "$A$1:$IV$1", "$A$1:$A$16384", or both with a comma
  // between.
  QString PrintTitles;
  bool PrintGridLines = false;
  bool PrintLandscape = false;
  bool PrintNoColor = false;
  bool PrintRowHeading = false;
  bool PrintColHeading = false;
  bool PrintLeftToRight = false;
  bool PrintHCenter = false;
  bool PrintVCenter = false;
  // In inches.
  double PrintLeftMargin = 0.5;
  double PrintRightMargin = 0.5;
  double PrintTopMargin = 0.75;
  double PrintBottomMargin = 0.75;
  int PrintScale = 100;
  // Shrinks the sheet to so many pages across and down; 0 is one across, and any number down.
  bool PrintScaleFitToPage = false;
  int PrintScaleFitHPages = 0;
  int PrintScaleFitVPages = 0;
};
