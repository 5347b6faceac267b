#pragma once

#include <QHash>
#include <QStringList>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "services/mail/recipient_lists.h"

// The addresses or telephones of a text; ";" and blanks separate them.
QStringList SplitRecipients(const QString& text);

// Splits the addresses and the copy addresses of one sending into those that may be written to under the
// personal data protection law (KVKK) and those that may not, by the consents of the channel in force
// today. A refusal in force wins over any consent; an address without a row in force is permitted unless a
// consent is mandatory or its consent has lapsed.
//
//   TIletisimIzinKontrol check(Channel::kMail, "a@x.com;b@x.com", "c@x.com", false);
//   check.GetKontrolSonuc();
//   Send(check.NewAdressStr(), check.NewCCAdressStr());
class TIletisimIzinKontrol {
 public:
  TIletisimIzinKontrol(Channel channel, const QString& addresses, const QString& cc_addresses,
                       bool consent_is_mandatory);

  // Reads the channel's consents, all of them in one statement, and applies them.
  void GetKontrolSonuc();

  // The permitted addresses, joined by ";": before the check, those given.
  const QString& NewAdressStr() const { return new_addresses_; }
  const QString& NewCCAdressStr() const { return new_cc_addresses_; }
  const QStringList& InhibitedAdressList() const { return inhibited_; }
  const QStringList& InhibitedCCAdressList() const { return inhibited_cc_; }
  // The addresses and then the copies, each once.
  const QStringList& GlobalInhibitedAdressList() const { return global_inhibited_; }
  const QStringList& GlobalPermittedAdressList() const { return global_permitted_; }

 private:
  void ReadConsents();
  void MakeKey(QByteArrayView recipient, std::string& key) const;
  std::string KeyOf(const QString& recipient) const;
  bool Refuses(QByteArrayView state) const;
  bool Permits(const QString& recipient) const;
  QString Apply(const QString& given, QStringList& inhibited);

  Channel channel_;
  bool consent_is_mandatory_;
  QString new_addresses_;
  QString new_cc_addresses_;
  bool exact_keys_;  // on Oracle addresses match as written, elsewhere in any case
  // The recipients to decide on, and of those the ones with a row in force: whether any of those refuses.
  std::unordered_set<std::string> wanted_;
  std::unordered_map<std::string, bool> in_force_;
  // Recipients whose consent exists but is not in force.
  std::unordered_set<std::string> lapsed_;
  QStringList inhibited_;
  QStringList inhibited_cc_;
  QStringList global_inhibited_;
  QStringList global_permitted_;
};

struct ConsentResult {
  QStringList to;
  QStringList cc;
  QStringList refused_to;
  QStringList refused_cc;
  QStringList refused;  // both, each once
  bool warn = false;    // the sender is to be told of the refused
};

// Applies the consents where the company's parameters ask for that.
ConsentResult KVKKIzinFiltresi(Channel channel, const QString& to, const QString& cc = {});
