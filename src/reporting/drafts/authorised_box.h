#pragma once

#include "reporting/drafts/draft.h"

// Lets the user tick the users or groups that may use a draft, starting from these entries. Nothing when
// cancelled.
std::optional<QStringList> ChooseAuthorised(TRaporTaslakYetkilendirmeTipi kind, const QStringList& entries,
                                            bool of_all_branches);
