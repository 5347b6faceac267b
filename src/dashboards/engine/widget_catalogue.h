#pragma once

#include <QString>
#include <vector>

#include "dashboards/engine/widget_records.h"

// The fixed widgets of each 360 dashboard: title, chart type, unit, and what AddWidget writes after the data.

struct CatalogueColumn {
  enum Kind {
    kText,       // caption as written
    kMessage,    // caption is the message (module, number)
    kVariant,    // "Yap.Kod", shown when variants are on
    kWarehouse,  // "Depo Kodu", shown when stock is kept by warehouse
  };
  Kind kind = kText;
  QString caption;
  int module = 0;
  int number = 0;
  int width = 60;
  bool key = false;
  // Written with caption, width and key only.
  bool short_form = false;
};

struct CatalogueWidget {
  enum Tail {
    kClosed,   // ")"
    kUnit,     // ",''," unit ")"
    kNull,     // ",null," unit ")"
    kColumns,  // ", [" columns "])"
  };
  int module = 0;
  int number = 0;
  int type = 0;
  QString unit;
  Tail tail = kClosed;
  // The unit that the tail writes, where it differs from the catalogue's.
  QString tail_unit;
  std::vector<CatalogueColumn> columns;
};

// In index order; empty for a kind without that screen.
const std::vector<CatalogueWidget>& CatalogueOf(TFrm360Tip tip, bool detay);
// The unit's script list as the page shows it, its captions in the user's language.
QString UnitOnPage(QString unit);
// The text after the data of an AddWidget call.
QString CatalogueTail(const CatalogueWidget& widget);
// The title list's caption of the widget choice, by kind and screen (module, number); 0 where none.
std::pair<int, int> ChoiceCaption(TFrm360Tip tip, bool detay);
