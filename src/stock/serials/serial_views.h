#pragma once

#include "stock/serials/serial_list.h"

// Shows the serials of one movement.
void SeriIzlemeGoster(const SerialList& serials);

// Shows what came in and went out of each serial of a stock, in the user's branch.
void SeriBakiyeGoster(const QString& stock);
