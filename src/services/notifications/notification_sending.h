#pragma once

#include <QString>

struct TKavFormLink;

// The kind that notices of business events carry, and the one that tells a sender how his mail went.
inline constexpr int kEventNotice = 204;
inline constexpr int kMailOutcomeNotice = 205;

// Tells every user whom the settings name for the process kind, with the database in the title and, when
// given and valid, a link to the record. Nothing is sent when nobody is named.
void BildirimYollaListe(const QString& title, const QString& text, int process_kind, int notification_kind,
                        const TKavFormLink* link = nullptr);
// Tells one user, named by his sign-on id.
void BildirimYollaKullanici(const QString& title, const QString& text, const QString& sso_user_id,
                            int notification_kind, const TKavFormLink* link = nullptr);
