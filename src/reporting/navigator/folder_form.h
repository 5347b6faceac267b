#pragma once

#include "reporting/navigator/navigator_client.h"

// Lets the user choose a folder of the service, or add one, starting on this one. Nothing when cancelled.
std::optional<WebFolder> ChooseNavigatorFolder(TWebNavigatorClient& client, int current_id);
