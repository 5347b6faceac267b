#pragma once

#include <QMap>
#include <QString>

// A widget's entry in the catalogue of a dashboard.
struct TGrafikBilgi_Rec {
  int fGrafikIndex = 0;
  QString fGrafikBaslik;
  int fGrafikTip = 0;
  // A script array literal such as "['TL']".
  QString fGrafikBirim;
};

// A widget's table: the captions joined by ";", and the rows, each ended by ";" with its cells joined by "=".
struct TGridData_Rec {
  QString fSutunIsim;
  QString fSutunDeger;
};

// The tables of the widgets on show, by tab id, "_" and visual id.
using TExportDataList = QMap<QString, TGridData_Rec>;
