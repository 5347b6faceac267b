#pragma once

#include <QString>

// Where the suite's servers are, and how this program and its user are known to them.

QString GetNotificationHost();
int GetNotificationPort();
QString GetRedisHost();
int GetRedisPort();
// The password that the configuration gives the server ("requirepass"); empty without one.
QString GetRedisPassword();

// The user's single sign-on identifier; -1 when he has none.
int GetSSOUserId();

// The value of the header "Trustedkey". The second argument receives the token's random part.
QString BuildServiceToken(const QString& text = "KAVREL", QString* random_part = nullptr);
