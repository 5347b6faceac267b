#pragma once

#include <optional>
#include <vector>

#include "finance/cards/collection_support.h"

class QObject;

// The quick collection of a document being saved: shows the window modally over the document's key and, when
// the user confirms, hands back the header with the window's answers and the lines stored under the key.
// Nothing when he did not confirm.
std::optional<std::vector<TTahsilatList>> HizliTahsilatAc(TTahsilatFormInput& input, bool TutarKontrol,
                                                          QObject* owner = nullptr);
