#pragma once

#include <optional>

#include "stock/pricing/lists/price_list_data.h"

class TStokFiyatDataManager;

// Asks which of the list's purchase and sales prices the chosen rows get recomputed, and how; nothing when
// the dialog is closed without "Uygula".
std::optional<TStokFiyatYansitParamData> FiyatYansitmaParametreleriAl(const TStokFiyatFilterData& filter);

// Recomputes the chosen rows, showing the progress.
void SeciliSatirlaraFiyatYansit(TStokFiyatDataManager& manager, const TStokFiyatYansitParamData& parameters);
