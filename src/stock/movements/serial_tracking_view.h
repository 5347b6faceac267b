#pragma once

#include "stock/serials/serial_list.h"

// Lists, read-only, the serial numbers of one movement with the optional fields that the company uses.
void SeriIzlemeGoster(const SerialList& serials);
