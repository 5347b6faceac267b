#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "services/mail/recipient_lists.h"

// The print design with which a contact gets one kind of document.
struct MailDesignEntry {
  QString EPOSTADIZAYN;
  QString TIP;       // the kind's letter
  QString DZNKOD;    // the design's name
  QString SORULSUN;  // "E": the user confirms it
  std::optional<QString> EKOLARAKGONDERILSIN;

  bool AsAttachment() const { return EKOLARAKGONDERILSIN == "E"; }
};

// The XML of a contact's DIZAYNBILGILERI. A blank text has no entries; a malformed one throws.
std::vector<MailDesignEntry> LoadEPostaDizaynBilgileri(const QString& xml);
QString SaveEPostaDizaynBilgileri(const std::vector<MailDesignEntry>& entries);

std::optional<MailDesignEntry> EPostaDizaynModulBul(TDisIslemTipi kind, const QString& xml);

// The number of the entry's design, or of the one that the user chooses; -1 for none.
int EPostaDizaynSec(int design_type, const std::optional<MailDesignEntry>& entry);
