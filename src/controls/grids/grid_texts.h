#pragma once

#include <QString>

#include "core/baselib/messages.h"

// The words of the grids, filters and pivot tables. They are built in in English, and are known by that text.
QString GridText(const char* english);

// Replaces them with the message texts of the session's language; without a session they are English again.
// GridText does it on first use.
void LocalizeGridResourceStrings();

// A common message (or one of `module`), or the fallback when there is no session.
QString MenuCaption(int message, const QString& fallback = {}, int module = kCurrentModule);
