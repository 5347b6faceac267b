#pragma once

#include <QString>

// The first cash register of the session's branch; "00" when it has none.
QString GetDefaultKasaKodu();
