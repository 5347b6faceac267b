#pragma once

#include <QString>
#include <vector>

// To whom something is sent. Several addresses, numbers or ids have ";" between them.
struct TMailList {
  QString ToAdr;
  QString CCAdr;
  QString PhoneNumber;
  QString AuthorizedPerson;
  QString ToName;
  QString SSOUserID;
  QString DizaynBilgileri;  // see mail_designs.h
  bool DosyaEkOlarakGonderilsin = false;
};

// The kinds of document that a current account's contact may receive.
enum TDisIslemTipi {
  disitSatSiparis,
  disitMusSiparis,
  disitAlIrsaliye,
  disitSatIrsaliye,
  disitAlFatura,
  disitSatFatura,
  disitMektup,
  disitAcikHesap,
  disitCSAlVer,
  disitKarsCek,
  disitGenDekont,
  disitKasaTahTed,
  disitHepsi,
  disitExtre,
  disitCariHvl,
  disitVTemMek,
  disitSatAlTalep,
  disitSatisTalep,
  disitSatAlTeklif,
  disitSatisTeklif,
  disitDAT,
  disitAmbar,
  disitIhrPro,
  disitNone,
};

enum class Channel { kMail, kSms };

// As CARIEMAIL stores the kind; empty for disitHepsi and disitNone.
QString DisIslemLetter(TDisIslemTipi kind);
// As KULEMAIL stores a process kind, 0 to 109.
QString ProcessKindCode(int process_kind);

// The address, telephone and name of a user of this branch.
TMailList KullaniciMailBilgisi(int user);
// The addresses, or the telephones, of users given by their numbers.
QString KullaniciAdresleri(const QString& users, Channel channel);
// The users who are told of a kind of process.
TMailList KullaniciMailListesiDoldur(int process_kind);

// The account's first contact for a kind of document.
TMailList CariEMailListesiDoldur(const QString& account, TDisIslemTipi kind,
                                 Channel channel = Channel::kMail);
// All of them; none when the company does not use e-mail.
std::vector<TMailList> CariEMailKayitlari(const QString& account, TDisIslemTipi kind,
                                          Channel channel = Channel::kMail);
// What protects the PDFs that are sent to the account.
QString CariPDFSifresi(const QString& account);

// The names of the files that are attached to a record.
QString EvrakDosyaAdlari(const QString& code, int table_kind);
