#pragma once

#include <QStringList>
#include <array>
#include <map>
#include <memory>

#include "platform/base/date_time.h"
#include "platform/base/enum_set.h"

// Price lists in memory for the compare program: a list's header and its lines, one a stock (or a stock,
// feature and feature value), each with four prices. Stock prices live in STOKFIAT by STOKKODU, feature
// prices in TBLESNOZFIY.

// The table of the stocks that the compare program chose: a temporary one on SQL Server, a fixed one
// elsewhere.
QString PriceListFilterTable();

class TFiyatListItem {
 public:
  double GetFiyat(int index) const { return fFiyat.at(index - 1); }
  // Marks the line changed when the price differs.
  void SetFiyat(int index, double value);
  void SetChange(bool value) { fisChanged = value; }
  QString GetUniqName() const { return (fStokKodu + fOzmasKod + fOzDegerKod).trimmed(); }

  bool fisChanged = false;
  int finckeyno = -1;  // not stored yet
  QString fStokKodu, fstokAdi;
  QString fOzmasKod, fOzMasAcik;
  QString fOzDegerKod, fOzDegerAcik;
  std::array<double, 4> fFiyat{};
};

// The header row of a feature-price list.
struct TFiyatlistInfo {
  // Loads the header of the code; nothing changes when there is none.
  void initinfo(const QString& code);

  QString fKod, fAciklama, fFiyatGrup;
  TDateTime fBastar = 0, fBittar = 0;
  int fdovtip = 0;
};

enum TFiyatListFlag { flgEdit, flgNew, flgChanged };
using TFiyatListFlags = EnumSet<TFiyatListFlag, 3>;

enum TislemTip { isCarpim, isToplam, isSabit };

class TFiyatList {
 public:
  explicit TFiyatList(bool OzellikFiyat);
  ~TFiyatList();

  QString GetListeKodu() const;
  void SetListeKodu(const QString& code);
  QString GetListKodAciklama() const;
  void SetListKodAciklama(const QString& text);
  // The description of the header of the list's code.
  QString GetFiyatListesiAck() const;
  QString GetUniqName() const;

  // Loads the lines anew, for the stocks of the filter table.
  void StokListesiGetir();
  // Adds a line unless one of its name is there; with `refresh` it first takes the stored row's key and
  // prices. False when the line was not added.
  bool AddStokListItem(std::unique_ptr<TFiyatListItem> item, bool refresh);
  // The key of the stored row of the line; -1 when there is none.
  int StoredKey(const TFiyatListItem& item) const;
  void FiyatGuncelle(int index, TislemTip kind, double value);
  // A new unsaved list with the same header and copies of the lines, with their prices unless `reset`.
  std::unique_ptr<TFiyatList> Clone(bool reset) const;
  // Writes the changed lines; a price of 0 is never written. Only a save that succeeds leaves the list
  // unchanged; the caller reloads the lines to learn the new rows' keys.
  void Kaydet();

  TFiyatListItem* Find(const QString& name) const;
  const std::map<QString, std::unique_ptr<TFiyatListItem>>& Lines() const { return fStokList; }
  bool OzellikFiyat() const { return fOzellikFiyat; }

  TFiyatListFlags fflag;
  TDateTime fBittar = 0;
  TDateTime fBastar = 0;
  QString fFiyatGrup;
  int fDovizTipi = 0;
  QString fA_STip;

 private:
  // The condition that names the list's rows.
  QString ListCondition() const;
  QString LineSql(const TFiyatListItem& item) const;
  void Fill(TFiyatListItem& item, const class TDataSet& row) const;

  QString fFiyatTableName, fFiyatViewName;
  bool fOzellikFiyat;
  QString fListKod, fListKodAciklama;
  std::unique_ptr<TFiyatlistInfo> fFiyatlistinfo;
  std::map<QString, std::unique_ptr<TFiyatListItem>> fStokList;
};
