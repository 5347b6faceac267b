/*
 * Raises the error for an entry number outside a list's range.
 */
#include "scripting/bridge/one_based_array.h"

#include "platform/base/exception.h"

void ThrowBadEntryNumber() { throw Exception("Hatalı sıra numarası."); }
