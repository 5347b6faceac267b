#pragma once

#include <QStringList>

#include "forms/links/link_factory.h"

class TKavLabel;

// What Label(...).Link(...) calls; a double click on the label follows the link.

// The values are the texts that these controls of the screen have at that moment:
//   Label(506).Link(ActStsabit, "STOK_KODU")
void AttachLink(TKavLabel& label, TKavLinkAction action, const QStringList& source_controls);
void AttachLink(TKavLabel& label, TKavLinkAction action, const char* source_control);

// The screen makes the link at that moment; an empty one opens nothing:
//   Label(589).Link([this] { return DocumentLink(); })
void AttachLink(TKavLabel& label, std::function<TKavFormLink()> make_link);

// A ready link. Those of its controls that refer to a control of the screen take that one's text.
void AttachLink(TKavLabel& label, const TKavFormLink& link);
