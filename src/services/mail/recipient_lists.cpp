#include "services/mail/recipient_lists.h"

#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

QString LetterAt(const QString& letters, int index) { return letters.mid(index, 1).trimmed(); }

// The kind that stood for this one before purchases and sales were told apart.
TDisIslemTipi FallbackOf(TDisIslemTipi kind) {
  switch (kind) {
    case disitSatIrsaliye:
      return disitAlIrsaliye;
    case disitSatFatura:
      return disitAlFatura;
    case disitSatisTalep:
      return disitSatAlTalep;
    case disitSatisTeklif:
      return disitSatAlTeklif;
    default:
      return disitSatSiparis;
  }
}

QString ContactsSQL(const QString& account, TDisIslemTipi kind, Channel channel) {
  const QString letter = DisIslemLetter(kind);
  QString wanted = FormatSQL("#0 LIKE $1 OR #0 = 'Z'",
                             channel == Channel::kMail ? "ISLEMTIPI" : "SMSISLEMTIPI", "%" + letter + "%");
  if (channel == Channel::kMail)
    wanted += FormatSQL(" OR DIZAYNBILGILERI LIKE $0", "%<TIP>" + letter + "</TIP>%");
  return FormatSQL("SELECT * FROM CARIEMAIL #0 WHERE CARI_KOD = $1 AND AKTIF = 1 AND (#2)", NoLockHint(),
                   account, wanted);
}

std::vector<TMailList> FindContacts(const QString& account, TDisIslemTipi kind, Channel channel) {
  TXQuery contacts(ContactsSQL(account, kind, channel));
  if (!contacts.Found()) {
    if (!contacts.RecSQL(ContactsSQL(account, FallbackOf(kind), channel))) return {};
    // This contact's kinds were chosen after the split, and mean just what they say.
    if (contacts["TIP_UPDATE"].IsYes()) return {};
  }
  const QString letter = DisIslemLetter(kind);
  std::vector<TMailList> found;
  for (const auto& row : contacts)
    found.push_back({.ToAdr = row["EMAIL"].AsString(),
                     .CCAdr = row["CCMAIL"].AsString(),
                     .PhoneNumber = row["CEPTEL"].AsString(),
                     .AuthorizedPerson = row["YETKILIKISI"].AsString(),
                     .DizaynBilgileri = row["DIZAYNBILGILERI"].AsString(),
                     .DosyaEkOlarakGonderilsin =
                         !letter.isEmpty() && row["EKDOSYAISLEMTIPI"].AsString().contains(letter)});
  return found;
}

}  // namespace

QString DisIslemLetter(TDisIslemTipi kind) { return LetterAt("ARBSCTDEFGHI JKLMUNVOPQ ", kind); }

QString ProcessKindCode(int process_kind) {
  static const QString kLetters = "ABCDEFGHIJKLMNPQRABCDEFGS 42VZ135678ABCDEFGHIJKLMNPQTOSUWXY9";
  constexpr int kFirstNumber = 10;
  constexpr int kUnusedNumber = 42;
  if (process_kind < kLetters.size()) return LetterAt(kLetters, process_kind);
  const int number = kFirstNumber + process_kind - static_cast<int>(kLetters.size());
  return QString::number(number < kUnusedNumber ? number : number + 1);
}

TMailList KullaniciMailBilgisi(int user) {
  const TXQuery row("SELECT EMAIL, CEPTEL, ISIM_SOYAD FROM KULLANP #0 WHERE #1 AND KULLANICI_NO = #2",
                    NoLockHint(), Session().WhereXValue(), user);
  return {.ToAdr = row["EMAIL"].AsString(),
          .PhoneNumber = row["CEPTEL"].AsString(),
          .ToName = row["ISIM_SOYAD"].AsString()};
}

QString KullaniciAdresleri(const QString& users, Channel channel) {
  QStringList numbers = users.split(';');
  numbers.removeIf([](const QString& number) { return number.trimmed().isEmpty(); });
  // A user without an address still takes his place by phone, and by mail before the last.
  QString found;
  for (qsizetype at = 0; at < numbers.size(); ++at) {
    const TMailList user = KullaniciMailBilgisi(StrToInt(numbers[at]));
    const QString address = channel == Channel::kMail ? user.ToAdr : user.PhoneNumber;
    found += address;
    if (at + 1 < numbers.size() && (channel == Channel::kSms || !address.isEmpty())) found += ';';
  }
  return found;
}

TMailList KullaniciMailListesiDoldur(int process_kind) {
  QString sql = FormatSQL(
      "SELECT EMAILKULID, CCMAILKULID, SMSKULID, NOTIF_SSO_USERID FROM KULEMAIL WHERE ISLEMTIPI = $0",
      ProcessKindCode(process_kind));
  // The view shows a head office the rows of every branch.
  if (Session().KavrelPrg == npDazid && IsVersionAtLeast(9, 0, 30) && GV().MerkezMi)
    sql += FormatSQL(" AND SUBE_KODU = #0", GV().Kavrel_Sube());
  const TXQuery row(sql);
  return {.ToAdr = KullaniciAdresleri(row["EMAILKULID"].AsString(), Channel::kMail),
          .CCAdr = KullaniciAdresleri(row["CCMAILKULID"].AsString(), Channel::kMail),
          .PhoneNumber = KullaniciAdresleri(row["SMSKULID"].AsString(), Channel::kSms),
          .SSOUserID = row["NOTIF_SSO_USERID"].AsString()};
}

TMailList CariEMailListesiDoldur(const QString& account, TDisIslemTipi kind, Channel channel) {
  const auto contacts = FindContacts(account, kind, channel);
  return contacts.empty() ? TMailList() : contacts.front();
}

std::vector<TMailList> CariEMailKayitlari(const QString& account, TDisIslemTipi kind, Channel channel) {
  return Session().EPosta_Uygulamasi ? FindContacts(account, kind, channel) : std::vector<TMailList>();
}

QString CariPDFSifresi(const QString& account) {
  return QueryString("SELECT PDFPASSWORD FROM CARIEMAIL WHERE CARI_KOD = $0 AND AKTIF = 1", account);
}

QString EvrakDosyaAdlari(const QString& code, int table_kind) {
  return QueryStrings("SELECT DOSYAADI FROM EVRAK #0 WHERE KOD = $1 AND TABLOTIPI = #2", NoLockHint(), code,
                      table_kind)
      .join(';')
      .remove('"');
}
