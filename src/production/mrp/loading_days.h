#pragma once

#include <QDomDocument>
#include <QString>
#include <vector>

#include "platform/base/date_time.h"

// The loading days of an account's stock, kept in CARISTOK.EXTRAINFO:
// <EKBILGILER><YUKLEMEGUNLERI><GUNLUK><GUN DEGER="1"
// SAAT="09:30"/>...</GUNLUK></YUKLEMEGUNLERI></EKBILGILER>. DEGER is a day of the month for kind C, a weekday
// from 0 = Sunday for kind X; SAAT is hh:mm.
class TXMLGUNType {
 public:
  explicit TXMLGUNType(QDomElement element) : element_(std::move(element)) {}
  // Raises when the attribute is missing or no number.
  int DEGER() const;
  void SetDEGER(int value) { element_.setAttribute("DEGER", value); }
  QString SAAT() const { return element_.attribute("SAAT"); }
  void SetSAAT(const QString& value) { element_.setAttribute("SAAT", value); }

 private:
  QDomElement element_;
};

class TXMLGUNLUKType {
 public:
  explicit TXMLGUNLUKType(QDomElement element) : element_(std::move(element)) {}
  int Count() const;
  TXMLGUNType Item(int index) const;
  TXMLGUNType Add();
  TXMLGUNType Insert(int index);

 private:
  QDomElement element_;
};

class TXMLYUKLEMEGUNLERIType {
 public:
  explicit TXMLYUKLEMEGUNLERIType(QDomElement element) : element_(std::move(element)) {}
  // Made empty when it is missing.
  TXMLGUNLUKType GUNLUK() const;

 private:
  QDomElement element_;
};

class TXMLEKBILGILERType {
 public:
  TXMLEKBILGILERType(QDomDocument document) : document_(std::move(document)) {}
  TXMLYUKLEMEGUNLERIType YUKLEMEGUNLERI() const;
  QString XML() const { return document_.toString(-1); }

 private:
  QDomDocument document_;
};

// Raises when the text is no well-formed XML.
TXMLEKBILGILERType LoadEKBILGILER(const QString& text);
TXMLEKBILGILERType NewEKBILGILER();

// One loading day: its number and its time.
struct TExtraInfoGunType {
  QString Saat;
  int Deger = 0;
};
using TExtraInfoGunList = std::vector<TExtraInfoGunType>;

// The loading days of every CARISTOK row of kind C or X, read once for the company, latest days first.
class TExtraInfoYuklemeGunuEngine {
 public:
  static const TExtraInfoYuklemeGunuEngine& Instance();
  // Null when there is none.
  const TExtraInfoGunList* FindIt(const QString& stock, const QString& variant, const QString& account) const;

  static QString Key(const QString& stock, const QString& variant, const QString& account);
  static TExtraInfoGunList Parse(const QString& extra_info);

 private:
  QHash<QString, TExtraInfoGunList> lists_;
};

class TUygunTarihBul {
 public:
  // The latest date that goods may be loaded on to arrive by the need date, plus the transport days: the date
  // on which they arrive.
  static TDateTime UygunTarihBul(TDateTime need, int transport_days, QChar loading_kind, int loading_day,
                                 const QString& extra_info, const QString& stock, const QString& variant,
                                 const QString& account);
};
