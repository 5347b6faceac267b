#pragma once

#include <QString>

#include "scripting/bridge/bridge_global.h"

// The related rows that Ctrl+Down shows for a control's value.
struct TQuickView {
  QString QTables = {};
  QString QFields = {};
  // "$VAL" stands for the value: "WHERE CARI_KOD='$VAL'".
  QString QSuppState = {};

  // Another database than the session's. The password is given at run time and never stored.
  TDataBaseType QDBType = dtMsSQL;
  QString QDBName = {};
  QString QDBUserName = {};
  QString QDBPassword = {};
};
