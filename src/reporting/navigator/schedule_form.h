#pragma once

#include <QString>

class TWebNavigatorClient;
struct TWebNavigatorReportObject;

// Asks for the web report's name, folder and schedule, with a client that is logged in. False when cancelled.
bool AskNavigatorSchedule(TWebNavigatorClient& client, TWebNavigatorReportObject& report,
                          const QString& draft_description);
