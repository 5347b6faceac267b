#pragma once

#include <QString>

class RowStore;

// A stored text that begins with "__@@##__" names a message: a number of the current module, or a module, ","
// and a number. It is shown as that message's text in the user's language.

bool HasMessageMarker(QStringView text);
// Raises a warning when the text names no message.
QString TranslateMessageMarker(const QString& text);
void TranslateMessageMarkers(RowStore& rows);
