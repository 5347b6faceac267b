#pragma once

#include <QString>

#include "services/mail/mail_libraries.h"

// Lists have ";" between their items.
struct Mail {
  QString to;
  QString cc;
  QString subject;
  QString attachments;
  QString body;
  bool log = true;
  bool html = false;
  int user = -1;   // whose address sends it; -1 is the session's user
  QString sender;  // in place of that address
};

// Sends to the recipients who have consented; false when nothing went out, as when the company does not
// use e-mail. Refuses a line break in an address or in the subject.
bool EPostaYolla(const Mail& mail);
bool SMSYolla(const Sms& sms);

// Between these two the mail library stays loaded; the second has it show what became of the mails.
void EPostaDLLYukle();
void EPostaSonucGoster();
