#pragma once

#include <QString>
#include <optional>

#include "platform/data/field_type.h"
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

  // The condition for a control's text; nothing when the text is no value of the type.
  std::optional<QString> ConditionFor(const QString& text, TFieldType type) const;
  // Does nothing without tables or without a value.
  void Show(const QString& text, TFieldType type) const;
};
