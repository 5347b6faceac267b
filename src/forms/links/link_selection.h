#pragma once

#include "forms/links/link_factory.h"

// The two steps of the link wizard.

// Lists the programs in which a record can be picked; ActNone when the user cancels.
TKavLinkInfo SelectLinkTarget();

// The picked record's values; none when the user cancels or the action has no lookup.
QStringList ShowActionLookup(TKavLinkAction action);
