#pragma once

#include <QList>
#include <QMap>
#include <QString>

// A report draft that was added to a module's menu as a program of its own.
struct TModulSerbestRaporu {
  int TaslakId = 0;
  int RapForDataSiraNo = 0;
  // The report that it is a draft of.
  int ModulNo = 0;
  int ProgNo = 0;
  QString Aciklama;
  // Where it was added.
  int RaporunaEklenenModulNo = 0;
  int RaporunaEklenenProgNo = 0;
};

// Those that the user may see, by the module that they were added to; -1 asks for all modules.
QMap<int, QList<TModulSerbestRaporu>> LoadModulSerbestRaporlari(int modul);
