#pragma once

#include "platform/system/library.h"

// The message library may say which texts it has.
inline constexpr Export<bool(int module, int number)> kHasMessage{"HasMessage"};

// For a text that need not exist, such as a hint: empty when the library has none of that number.
QString GetOptionalMessageText(int number, int module);
