#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

#include "services/mail/recipient_lists.h"

// The addresses or telephones of a text; ";" and blanks separate them.
QStringList SplitRecipients(const QString& text);

// Who may be written to under the personal data protection law (KVKK), by the consents of one channel.
class TIletisimIzinKontrol {
 public:
  // Where a consent is mandatory, a recipient without one is refused.
  TIletisimIzinKontrol(Channel channel, bool consent_is_mandatory);

  bool Permits(const QString& recipient) const;
  // Returns the permitted recipients, and adds each other one once to `inhibited`.
  QStringList Filter(const QStringList& recipients, QStringList& inhibited) const;

 private:
  bool consent_is_mandatory_;
  QHash<QString, bool> in_force_;
  QSet<QString> lapsed_;
};

struct ConsentResult {
  QStringList to;
  QStringList cc;
  QStringList refused;
  bool warn = false;  // the sender is to be told of the refused
};

// Applies the consents where the company's parameters ask for that.
ConsentResult KVKKIzinFiltresi(Channel channel, const QString& to, const QString& cc = {});
