#pragma once

#include <QMap>
#include <QString>

// The records that both dashboard engines fill and the windows around the page read.

// The kinds of 360 dashboard; their ordinals are stored in keys and settings.
enum TFrm360Tip {
  ftStok360,
  ftCari360,
  ftProje360,
  ftUretim360,
  ftSurdurebilirlik360,
  ftMasraf360,
  ftFire360,
};

// A widget's entry in the catalogue of a dashboard.
struct TGrafikBilgi_Rec {
  TFrm360Tip fFrmTip = ftStok360;
  bool fDetay = false;
  int fGrafikIndex = 0;
  QString fGrafikBaslik;
  int fGrafikTip = 0;
  // A script array literal such as "['TL']", or empty.
  QString fGrafikBirim;
};

// A widget's table: the captions joined by ";", and the rows, each ended by ";" with its cells joined by "=".
struct TGridData_Rec {
  QString fSutunIsim;
  QString fSutunDeger;
};

// The subject of a detail screen: its code, variant and their descriptions.
struct TKodBilgi_Rec {
  QString fKod;
  QString fKodAcik;
  QString fYapKod;
  QString fYapKodAcik;
};

// The tables of a 360 dashboard's widgets on show, by widget index.
using TWidgetExportList = QMap<int, TGridData_Rec>;
