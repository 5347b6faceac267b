#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "platform/base/enum_set.h"

// The twelve accounts of a stock accounting detail code, in the order of their kinds.
enum TMuhDetaySahaTip {
  mdsahaAlis,
  mdsahaAlisIade,
  mdsahaSatis,
  mdsahaSatisIade,
  mdsahaSatisDigerHesKod1,
  mdsahaSatisDigerHesKod2,
  mdsahaSatisDigerHesKod3,
  mdsahaSatisDigerHesKod4,
  mdsahaSatisDigerHesKod5,
  mdsahaSatisDigerHesKod6,
  mdsahaSatisDigerHesKod7,
  mdsahaSatisDigerHesKod8,
};
inline constexpr int kDetailAccountCount = 12;
using TMuhDetaySahaTipSet = EnumSet<TMuhDetaySahaTip, kDetailAccountCount>;
// The column of each kind.
const QStringList& DetailAccountColumns();
// The stock module's caption of each kind.
inline constexpr std::array<int, kDetailAccountCount> kDetailAccountCaptions{
    770, 773, 772, 771, 774, 775, 776, 1821, 1822, 1823, 1824, 1825};

enum TMuhStokDetayStatus { muhstdetstatusNone, muhstdetstatusNoChange };
enum TMuhStokDetayCondition { muhstdetcondAll, muhstdetcondOnlyMapped };
enum TMuhDetayStatus { mdstatusNone, mdstatusInsert, mdstatusUpdate };
enum TMuhSubeCheckingType { msubectNone, msubectSubeOrtak, msubectHaricSube, msubectExcp };
enum TMuhSubeResultType { msubeNone, msubeCanBeContinued, msubeStop, msubeInfo };

// A stock card listed for a detail code.
struct TMuhStokDetay {
  bool Secim = false;
  QString StokKodu, StokAd;
  int MuhDetayKod = 0;
  TMuhStokDetayStatus Status = muhstdetstatusNone;
  bool CanChange() const { return Status != muhstdetstatusNoChange; }
};

// The filters of the stock cards; an empty text sets none. A text in parentheses is a list of values.
struct TMuhStokDetayParams {
  int MuhDetayKod = 0;
  QString StokKodu, GrupKodu, Kod1, Kod2, Kod3, Kod4, Kod5;
  TMuhStokDetayCondition Durum = muhstdetcondAll;
};

struct TMuhDetay {
  int MuhDetayKod = 0;
  QString MuhDetayAciklama;
  TMuhDetayStatus Status = mdstatusNone;
};

// A detail code's row with its accounts.
struct TMuhDetayData : TMuhDetay {
  std::array<QString, kDetailAccountCount> accounts;
  int SubeKodu = 0;
  bool Secim = false;
  const QString& HesKodDeger(TMuhDetaySahaTip kind) const { return accounts[kind]; }
  // The twelve accounts as SQL literals, separated by ",".
  QString HesKodList() const;
};

struct TMuhSubeSecimData {
  int IsletmeKodu = -1;
  QString IsletmeAd;
  int SubeKodu = -1;
  QString Unvan;
  bool Secim = false;
  bool IsEditable = false;
};

// What a branch transfer's checks answered.
struct TMuhSubeOprResultData {
  TMuhSubeCheckingType OzelParamCheckingType = msubectNone;
  QString Context;
  TMuhSubeResultType CheckResStatusType = msubeNone;
};

// Whether `table` has a row whose `field` is the value, or one of the values of a list.
bool DegerVarMi(const QString& table, const QString& field, const QString& value);

// Lists stock cards for a detail code and gives the code to the chosen ones.
class TMuhStokDetayManager {
 public:
  std::vector<TMuhStokDetay> MuhStokDetayList;
  const TMuhStokDetayParams* MuhStokDetayParams = nullptr;

  void RefreshMuhStokDetayList(int code);
  void ClearStokDetayList() { MuhStokDetayList.clear(); }
  // Writes the code into the cards; false when none was given. Never removes a card's code.
  bool SaveMuhStokDetayList(int code, const QStringList& stocks);

 private:
  int code_ = -1;
};

// Copies a code's accounts of the session's branch to other codes of the branch.
class TMuhDetayOprManager {
 public:
  std::vector<TMuhDetay> MuhDetayList;
  void AddMuhDetayData(const TMuhDetay& target) { MuhDetayList.push_back(target); }
  TMuhDetay* FindMuhDetayData(int code);
  void DeleteMuhDetayData(int code);
  // True when the source was found and a target written; the targets are then emptied.
  bool CopyMuhDetay(int source);
  // Empties the targets when asked to or when the source code is another than the one they were listed for.
  void RefreshMuhDetayList(int code, bool refresh);

 private:
  int code_ = -1;
};

// Spreads a code with its accounts to other branches, checking that they may use the accounts.
class TMuhDetaySubeManager {
 public:
  std::vector<TMuhSubeSecimData> SubeList;
  // Lists the active branches but `source_branch`, those that have the code already ticked and fixed.
  void RefreshSubeList(int code, int source_branch);
  bool SubeSecim() const;
  TMuhSubeOprResultData TransferMuhDetay(int code, const std::vector<int>& branches);

 private:
  int code_ = -1;
};

// Replaces an account by another in chosen columns of chosen codes of the session's branch.
class TMuhDetayKodManager {
 public:
  std::vector<TMuhDetayData> MuhDetayKodList;
  void RefreshMuhDetayKodList();
  bool MuhDetayKodSecim() const;
  TMuhDetayData* FindMuhDetayKodData(int code);
  bool ChangeMuhDetayKodList(const QString& old_value, const QString& new_value, TMuhDetaySahaTipSet kinds,
                             const std::vector<int>& codes);
};

// The next detail code of the numbers that begin with the text, over all branches.
int NextDetailCode(const QString& prefix);
// The name of a code in the session's branch; false when the branch has no such code.
bool DetailCodeName(int code, QString& name);
