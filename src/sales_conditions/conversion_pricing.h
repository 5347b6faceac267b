#pragma once

#include <memory>

#include "trade/conversions/conversion_conditions.h"

// The condition engine, prepared from `source`'s header for the engine `target`, as a conversion asks it.
std::unique_ptr<ConditionPricing> ConversionPricing(TGnlFat& target, const TGnlFat& source);
