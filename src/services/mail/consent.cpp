#include "services/mail/consent.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

constexpr char kGiven[] = "V";
constexpr char kRefused[] = "Y";

// An address is no Turkish word: its "I" is an "i".
QString KeyOf(const QString& recipient) { return IsOracle() ? recipient : AsciiUpper(recipient); }

}  // namespace

QStringList SplitRecipients(const QString& text) {
  static const QRegularExpression kSeparators("[;\\s]");
  return text.split(kSeparators, Qt::SkipEmptyParts);
}

TIletisimIzinKontrol::TIletisimIzinKontrol(Channel channel, bool consent_is_mandatory)
    : consent_is_mandatory_(consent_is_mandatory) {
  const TDateTime today = Today();
  for (const auto& row : TXQuery("SELECT EMAIL_TELNO, IZIN_DURUMU, BASLANGIC_TARIHI, BITIS_TARIHI "
                                 "FROM ILETISIMGONDERIKONTROL WHERE IZIN_TIPI = $0",
                                 channel == Channel::kMail ? "E" : "T")) {
    const QString state = row["IZIN_DURUMU"].AsString();
    const bool in_force =
        row["BASLANGIC_TARIHI"].AsDateTime() <= today && today <= row["BITIS_TARIHI"].AsDateTime();
    for (const QString& recipient : SplitRecipients(row["EMAIL_TELNO"].AsString())) {
      const QString key = KeyOf(recipient);
      if (in_force)
        in_force_[key] = in_force_.value(key, true) && DBCompareStr(state, kRefused) != 0;
      else if (state == kGiven)
        lapsed_.insert(key);
    }
  }
}

bool TIletisimIzinKontrol::Permits(const QString& recipient) const {
  const QString key = KeyOf(recipient);
  return in_force_.value(key, !consent_is_mandatory_ && !lapsed_.contains(key));
}

QStringList TIletisimIzinKontrol::Filter(const QStringList& recipients, QStringList& inhibited) const {
  QStringList permitted;
  for (const QString& recipient : recipients) (Permits(recipient) ? permitted : inhibited) << recipient;
  inhibited.removeDuplicates();
  return permitted;
}

ConsentResult KVKKIzinFiltresi(Channel channel, const QString& to, const QString& cc) {
  ConsentResult result{.to = SplitRecipients(to), .cc = SplitRecipients(cc)};
  if (Session().KavrelPrg != npDazid) return result;
  const QString prefix = channel == Channel::kMail ? "EPOSTA" : "SMS";
  const TXQuery parameters("SELECT * FROM KVKKPARAM");
  if (!parameters[prefix + "IZIN"].IsYes()) return result;

  const TIletisimIzinKontrol consents(channel, GetPrgParamBool("KVKK", "ILETISIM_IZNI_ZORUNLU"));
  result.to = consents.Filter(result.to, result.refused);
  result.cc = consents.Filter(result.cc, result.refused);
  result.warn = parameters[prefix + "UYARI"].IsYes();
  return result;
}
