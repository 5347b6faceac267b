#pragma once

#include <QStringList>

#include "platform/system/library.h"

class IDataGlobal;

// A mail as the mail library gets it.
struct OutgoingMail {
  QString sender_name;
  QString sender;
  QStringList to;
  QStringList cc;
  QString subject;
  QString body;
  QStringList attachments;  // paths
  bool html = false;
  bool log = false;
  int business_unit = -1;
};

// Both libraries answer whether the message went out, and tell the user why not.
inline constexpr char kMailLibrary[] = "EPosta.DLL";
inline constexpr Export<bool(const IDataGlobal&, const OutgoingMail&)> kEPostaGonder{"EPostaGonder"};
inline constexpr Export<void()> kEPostaSonucGoster{"EPostaSonucGoster"};

struct Sms {
  QString numbers;
  QString text;
  QString first_reference;  // usually the code of the record that it is about
  QString second_reference;
  QString user_name;
  bool option = false;
};

inline constexpr char kSmsLibrary[] = "KavSMS.DLL";
inline constexpr Export<bool(const IDataGlobal&, const Sms&)> kSendSMS{"SendSMS"};

// Adds a row to TBLEPOSTALOG; an empty error means that the mail went out.
void WriteMailLog(const OutgoingMail& mail, const QString& error);
