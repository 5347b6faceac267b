#pragma once

#include <QString>

class DbConnection;

// The passwords of a company's users, kept as salted scrypt hashes.

bool HasPassword(DbConnection& company, int user);

// A user without a password is accepted with the empty one only.
bool PasswordMatches(DbConnection& company, int user, const QString& password);

void SetPassword(DbConnection& company, int user, const QString& password);
