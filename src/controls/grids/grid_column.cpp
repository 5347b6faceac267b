/*
 * Makes column titles with their menu mnemonics stripped; a text after "#" that is no number stays
 * as written.
 */
#include "controls/grids/grid_column.h"

#include "core/baselib/messages.h"
#include "platform/ui/components.h"

ColumnTitle::ColumnTitle(int message) : QString(StripMnemonic(GetMessageText(message)).trimmed()) {}

ColumnTitle::ColumnTitle(const QString& text) : QString(StripMnemonic(text)) {
  if (!text.startsWith('#')) return;
  if (const std::optional<int> message = TryStrToInt(text.mid(1))) *this = ColumnTitle(*message);
}
