#pragma once

#include <QString>

// Where a decision sends the task, and who is told by mail.
enum TWFDelegationType { wfDelegateToNext, wfDelegateToFirst, wfDelegateToLast, wfDelegateToDefine };
enum TWFMailType {
  wfmailFirst,
  wfmailNext,
  wfmailEveryone,
  wfmailPreEveryone,
  wfmailLast,
  wfmailDefine,
  wfmailRecordOwner,
};

// The order of a path's administrator step, after which there is no other.
inline constexpr int kAdministratorOrder = 255;
// The user of the settings that hold for a path as a whole.
inline constexpr int kWholePath = -1;

// What follows one user's decision of one kind on a path (TBLWORKPATHOPERATOR).
struct TOperationalBehavior {
  // Without a stored row the task goes to the next step and nobody is told.
  static TOperationalBehavior Read(const QString& path, const QString& status, int user);
  void WriteObjectToDB() const;

  QString MasPathCode;
  int MasUsercode = 0;
  QString Status;  // the decision's letter
  TWFDelegationType DelegationType = wfDelegateToNext;
  int DelegatedUser = -1;  // the order of a step, for wfDelegateToDefine
  bool Email = false;
  TWFMailType EmailType = wfmailFirst;
  int EmailReceiver = -1;  // the order of a step, for wfmailDefine
  bool EmailDesign = false;
  QString EmailDesignID;
};

// Turns the older mail settings of the paths into decision settings, unless there are any already.
void UpgradeDecisionSettings();
