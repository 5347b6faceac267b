#pragma once

#include "platform/system/library.h"

class QObject;

// The suite's server for a record's texts in other languages. It connects to the company by itself.

struct MultiLanguageRequest {
  QObject* application;
  QString database;
  QString server;
  QString user;
  QString password;
  QString key;
  int kind;
};

inline constexpr char kMultiLanguageLibrary[] = "MultiLanguageDataEntryX.DLL";
inline constexpr Export<void(const MultiLanguageRequest&)> kMultiLanguageDataEntry{"Run"};
