#pragma once

#include <QString>

// Passwords and keys, in a file of the settings folder that only its owner can read. Names ignore case.

// The empty text when there is none.
QString ReadSecret(const QString& name);
// An empty value removes the secret. Throws Exception when the store cannot be written.
void WriteSecret(const QString& name, const QString& value);
