#pragma once

#include <optional>

#include "suite/host/installation.h"

// Who wants to work where. Without a branch, the user's first.
struct SignInRequest {
  QString company;
  QString user;
  std::optional<int> branch;
};

// Whether the user exists and has no password, so that there is nothing to ask.
bool NeedsNoPassword(DbConnection& database, const SignInRequest& request);

// Checks the password and the branch. An unknown user and a wrong password are refused in the same words.
UserAccount Authenticate(DbConnection& database, const SignInRequest& request, const QString& password);

// Asks in a window, starting from the request, until someone has signed in or given up.
std::optional<UserAccount> AskSignIn(const Installation& installation, const SignInRequest& request);
