#pragma once

#include <QString>

#include "platform/system/library.h"

class IDataGlobal;

// The print designs' entry that prints the count list of a count code; 108 is the design kind of counts.
inline constexpr Export<void(const IDataGlobal&, int design_kind, const QString& count_code)>
    kSayimListesiBasim{"SayimListesiBasim"};
inline constexpr int kCountListDesign = 108;

// Nothing happens when the library or its entry is missing.
void SayimListesiYazdir(const QString& count_code);

// The count list as a page: one row a line.
QString CountListHtml(const QString& count_code);
