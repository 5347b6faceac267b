#pragma once

#include <QString>

#include "core/rights/rights_table.h"

class TG_VClass;

// Puts a user whom the host has authenticated to work in a branch. The session must be the thread's
// current one, with its database settings and approved version in place. Reads the branch, the user and
// the company parameters, writes the session record, and returns the user's rights for the host to keep.
// Throws EKavrelWarning for an unknown or closed branch and for a user who is not known in it.
TModulRights StartSession(TG_VClass& session, const QString& user_name, int branch);

// The rights of the session's user and of the user's group, from TBLKULLANPROGP.
TModulRights LoadModulRights();
