#pragma once

#include <optional>
#include <vector>

#include "core/rights/user_list.h"

class TNotificationMessage;

// The users that a notification can go to, with the ones of the list ticked; nothing when cancelled.
std::optional<std::vector<TKullanP>> ShowLookupUserExt(const std::vector<int>* selected,
                                                       TSubeKoduUsageType branch_usage);
// One user; nothing when cancelled.
std::optional<TKullanP> ShowLookupUserExt(TSubeKoduUsageType branch_usage);

// Shows the message for editing, and returns the modal result; sending is the caller's.
int ShowNotificationInput(TNotificationMessage& message, bool read_only);
