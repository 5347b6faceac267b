#include "services/mail/consent.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/text.h"
#include "platform/database/driver.h"

namespace {

constexpr char kGiven[] = "V";
constexpr char kRefused[] = "Y";

void AddOnce(QStringList& list, const QStringList& more) {
  for (const QString& item : more)
    if (!list.contains(item)) list << item;
}

// Calls `each` with every recipient of the text; ";" and blanks separate them.
template <typename Each>
void ForEachRecipient(const QString& text, const Each& each) {
  const auto separates = [](QChar c) { return c == u';' || c.isSpace(); };
  if (!text.isEmpty() && std::ranges::none_of(text, separates)) return each(text);
  qsizetype start = 0;
  for (qsizetype at = 0; at <= text.size(); ++at) {
    if (at < text.size() && !separates(text[at])) continue;
    if (at > start) each(text.mid(start, at - start));
    start = at + 1;
  }
}

// The same for the UTF-8 of a table's cell, which is read without turning it into a QString first.
template <typename Each>
void ForEachRecipient(QByteArrayView text, const Each& each) {
  const auto separates = [](char c) { return c == ';' || c == ' ' || (c >= '\t' && c <= '\r'); };
  qsizetype start = 0;
  for (qsizetype at = 0; at <= text.size(); ++at) {
    if (at < text.size() && !separates(text[at])) continue;
    if (at > start) each(text.sliced(start, at - start));
    start = at + 1;
  }
}

}  // namespace

QStringList SplitRecipients(const QString& text) {
  QStringList recipients;
  ForEachRecipient(text, [&](const QString& recipient) { recipients << recipient; });
  return recipients;
}

TIletisimIzinKontrol::TIletisimIzinKontrol(Channel channel, const QString& addresses,
                                           const QString& cc_addresses, bool consent_is_mandatory)
    : channel_(channel),
      consent_is_mandatory_(consent_is_mandatory),
      new_addresses_(addresses),
      new_cc_addresses_(cc_addresses),
      exact_keys_(IsOracle()) {}

// An address is no Turkish word: its "I" is an "i". Only ASCII letters change, so UTF-8 stays UTF-8.
void TIletisimIzinKontrol::MakeKey(QByteArrayView recipient, std::string& key) const {
  key.assign(recipient.data(), recipient.size());
  if (!exact_keys_)
    for (char& letter : key)
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
}

std::string TIletisimIzinKontrol::KeyOf(const QString& recipient) const {
  std::string key;
  MakeKey(recipient.toUtf8(), key);
  return key;
}

void TIletisimIzinKontrol::GetKontrolSonuc() {
  wanted_.clear();
  for (const QString& given : {new_addresses_, new_cc_addresses_})
    ForEachRecipient(given, [&](const QString& recipient) { wanted_.insert(KeyOf(recipient)); });
  ReadConsents();
  inhibited_.clear();
  inhibited_cc_.clear();
  new_addresses_ = Apply(new_addresses_, inhibited_);
  new_cc_addresses_ = Apply(new_cc_addresses_, inhibited_cc_);

  global_inhibited_.clear();
  AddOnce(global_inhibited_, inhibited_);
  AddOnce(global_inhibited_, inhibited_cc_);
  global_permitted_.clear();
  AddOnce(global_permitted_, SplitRecipients(new_addresses_));
  AddOnce(global_permitted_, SplitRecipients(new_cc_addresses_));
}

// A consent table holds rows for years of sendings, so they are read as they come, and only those of the
// recipients at hand are kept.
void TIletisimIzinKontrol::ReadConsents() {
  in_force_.clear();
  lapsed_.clear();
  const TDateTime today = Today();
  std::string key;
  TKavrelBaseDbQuery rows(SessionConnection());
  rows.SetKavrelSQL(
      "SELECT EMAIL_TELNO, IZIN_DURUMU, BASLANGIC_TARIHI, BITIS_TARIHI FROM ILETISIMGONDERIKONTROL "
      "WHERE IZIN_TIPI = " +
      SQLQuotedStr(channel_ == Channel::kMail ? "E" : "T"));
  rows.ForEachRow([&](const DbCursor& row) {
    const bool in_force = row.Real(2) <= today && today <= row.Real(3);
    const QByteArrayView state = row.Bytes(1);
    if (!in_force && state != kGiven) return;
    const bool refuses = in_force && Refuses(state);
    ForEachRecipient(row.Bytes(0), [&](QByteArrayView recipient) {
      MakeKey(recipient, key);
      if (!wanted_.contains(key)) return;
      if (!in_force) return lapsed_.insert(key), void();
      const auto [entry, first] = in_force_.try_emplace(key, !refuses);
      if (!first && refuses) entry->second = false;
    });
  });
}

// Compared as the database compares texts: trimmed, and on SQL Server in any case.
bool TIletisimIzinKontrol::Refuses(QByteArrayView state) const {
  const QByteArrayView trimmed = state.trimmed();
  return trimmed == kRefused || (!exact_keys_ && trimmed == "y");
}

bool TIletisimIzinKontrol::Permits(const QString& recipient) const {
  const std::string key = KeyOf(recipient);
  if (const auto found = in_force_.find(key); found != in_force_.end()) return found->second;
  return !consent_is_mandatory_ && !lapsed_.contains(key);
}

QString TIletisimIzinKontrol::Apply(const QString& given, QStringList& inhibited) {
  QStringList permitted;
  for (const QString& recipient : SplitRecipients(given))
    (Permits(recipient) ? permitted : inhibited) << recipient;
  return permitted.join(';');
}

ConsentResult KVKKIzinFiltresi(Channel channel, const QString& to, const QString& cc) {
  ConsentResult result{.to = SplitRecipients(to), .cc = SplitRecipients(cc)};
  if (Session().KavrelPrg != npDazid) return result;
  const QString prefix = channel == Channel::kMail ? "EPOSTA" : "SMS";
  const TXQuery parameters("SELECT * FROM KVKKPARAM");
  if (!parameters[prefix + "IZIN"].IsYes()) return result;

  TIletisimIzinKontrol consents(channel, result.to.join(';'), result.cc.join(';'),
                                GetPrgParamBool("KVKK", "ILETISIM_IZNI_ZORUNLU"));
  consents.GetKontrolSonuc();
  result.to = SplitRecipients(consents.NewAdressStr());
  result.cc = SplitRecipients(consents.NewCCAdressStr());
  result.refused_to = consents.InhibitedAdressList();
  result.refused_cc = consents.InhibitedCCAdressList();
  result.refused = consents.GlobalInhibitedAdressList();
  result.warn = parameters[prefix + "UYARI"].IsYes();
  return result;
}
