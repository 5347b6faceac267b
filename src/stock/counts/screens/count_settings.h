#pragma once

#include <QString>
#include <QStringList>

#include "platform/ui/node.h"

class QWidget;
class TCustomEdit;
class TXQuery;

// What the count screens share: the list of cost types, and the accounts of count differences.

// The 21 cost types, in the order of their numbers; the first 20 without the last one.
QStringList CountCostTypes(int count = 21);

// Lays the account out by the plan's levels; false unless it is a posting account of the plan.
bool CountAccountValid(QString& code);
// A detail code is one digit, or a run of ascending ones.
bool CountDetailCodeValid(const QString& code);

// The eight account and detail codes of SAYIMPRM, edited through `settings`.
struct CountAccountEdits {
  TCustomEdit* SFBM = nullptr;
  TCustomEdit* SFBD = nullptr;
  TCustomEdit* SFAM = nullptr;
  TCustomEdit* SFAD = nullptr;
  TCustomEdit* SEBM = nullptr;
  TCustomEdit* SEBD = nullptr;
  TCustomEdit* SEAM = nullptr;
  TCustomEdit* SEAD = nullptr;
  // The older posting of differences checks the detail codes when they are left and the shortage credit
  // account while it is typed; the count processing checks only the accounts, each when it is left.
  bool older = false;
  // Where the focus may go from an empty or wrong detail code: the box that turns the offsetting off, and
  // the screen's cancel button. Set once the screen is built.
  QWidget* offset = nullptr;
  QWidget* cancel = nullptr;
};
// The project range of the older count programs. The lower code, when it exists, is copied into the upper
// one; a code that does not exist keeps the focus.
bool ProjeKoduVarMi(const QString& code);
void CountProjectLeft(TCustomEdit* lower, TCustomEdit* upper);
void CountUpperProjectLeft(TCustomEdit* upper);
struct LookupRequest;
const LookupRequest& CountProjectLookup();

// Opens over the single row of SAYIMPRM, which has no key: the row is changed where it holds what was read.
void PrepareCountSettings(TXQuery& settings);
Node CountAccountFields(TXQuery& settings, CountAccountEdits& edits);
