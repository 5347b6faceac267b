#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The request and answer of the central bank's bank and branch list service, in the order in which their
// members appear in the XML. An optional member is written only when it was given a value.

// The information kinds that the service knows, each answered in the member of the same letters.
inline const QStringList kBilgiTurleri = {"BLS", "BNK", "TUM", "BSB", "SUB"};

struct Banka {
  std::optional<QString> sonIslemTuru;    // attribute: the kind of the last change
  std::optional<QString> sonIslemZamani;  // attribute: when it was made
  QString bKd, bAd, bIlAd, adr;
};

struct Sube {
  std::optional<QString> sonIslemTuru, sonIslemZamani;  // attributes
  QString bKd, sKd, sAd, sIlKd;
  std::optional<QString> sIlAd, sIlcKd, sIlcAd, adr, tlf, fks, epst;
};

using BLSCvp = std::vector<Banka>;
using BSBCvp = std::vector<Sube>;

struct BNKCvp {
  Banka banka;
};

struct SUBCvp {
  Sube sube;
};

struct SGBCvp {
  std::optional<BLSCvp> banka;
  std::optional<QString> SGBYok;
};

struct SGSCvp {
  std::optional<BSBCvp> sube;
  std::optional<QString> SGSYok;
};

struct BankaSubeleri {
  QString bKd;      // attribute
  double sAdt = 0;  // attribute: the number of branches
  Banka banka;
  std::optional<BSBCvp> sube;
};

using TUMCvp = std::vector<BankaSubeleri>;

struct HataSonuc {
  QString sonucKodu;
  std::optional<QString> aciklama;
};

struct bankaSubeOkuIstem {
  QString blgTur;
  std::optional<QString> bKd, sKd;
};

struct bankaSubeOkuCevap {
  std::optional<BLSCvp> blsCvp;
  std::optional<BNKCvp> bnkCvp;
  std::optional<SUBCvp> subCvp;
  std::optional<BSBCvp> bsbCvp;
  std::optional<TUMCvp> tumCvp;
  std::optional<SGBCvp> sgbCvp;
  std::optional<SGSCvp> sgsCvp;
  std::optional<HataSonuc> hata;
};

// The SOAP envelope of a request, UTF-8, the request element itself in the body (document and literal).
QByteArray SoapRequest(const bankaSubeOkuIstem& request, const QString& name_space);
// The answer element of a SOAP envelope, or a bare one. Throws Exception for a fault or what is no answer.
bankaSubeOkuCevap ParseSoapAnswer(const QByteArray& xml);
