#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class TStokFiyatMas;

// The branches that may carry a detailed price list, by business unit, with which are chosen and which the
// user may change.

struct TSubeSecimParams {
  TStokFiyatMas* CurrStokFiyatMas = nullptr;  // not owned; set before Calistir
};

struct TSubeSecimData {
  int IsletmeKodu = -1;
  int SubeKodu = -1;
  QString Unvan;
  bool Secim = false;
  bool IsEditable = true;
};

// A business unit and its branch rows, which the manager owns.
class TIsletmeData {
 public:
  explicit TIsletmeData(int business_unit) : IsletmeKodu(business_unit) {}
  // False, keeping nothing, when the unit already has the row's branch.
  bool AddSubeData(TSubeSecimData& row);

  const int IsletmeKodu;
  std::vector<TSubeSecimData*> SubeDataList;
  QStringList SubeKodList;
  bool AllSelected = false;
};

class TSubeDataManager {
 public:
  explicit TSubeDataManager(TSubeSecimParams& params) : FSubeSecimParams(params) {}

  // Reads the branches anew for the header's state.
  void Calistir();
  void Cleanup();

  TSubeSecimParams& SubeSecimParams() const { return FSubeSecimParams; }
  const std::vector<std::unique_ptr<TSubeSecimData>>& SubeList() const { return FSubeList; }
  const std::vector<std::unique_ptr<TIsletmeData>>& IsletmeList() const { return FIsletmeList; }
  // "unit=branch" of the branches that keep no detailed lists.
  const QStringList& IsletmeSubeDetaysizList() const { return FIsletmeSubeDetaysizList; }
  bool SubeSecim() const;

  // The branches of the session's scope; with the marker, a line that a list's own rows take the place of.
  static QString BuildSubelerSQL(bool with_marker);
  // The statement for the header's state; empty for an inactive header.
  QString BuildSubeSQL() const;

 private:
  void FillSubeList(const QString& sql);

  std::vector<std::unique_ptr<TSubeSecimData>> FSubeList;
  std::vector<std::unique_ptr<TIsletmeData>> FIsletmeList;
  QStringList FIsletmeSubeDetaysizList;
  TSubeSecimParams& FSubeSecimParams;
  QString last_sql_;  // read again for an inactive header
};

// The grid's view of branch rows: 0 chosen, 1 business unit, 2 branch, 3 title, 4 the row's identity. Only
// the choice of an editable row can be changed.
QVariant SubeDataValue(const std::vector<std::unique_ptr<TSubeSecimData>>& rows, int record, int column);
void SetSubeDataValue(std::vector<std::unique_ptr<TSubeSecimData>>& rows, int record, int column,
                      const QVariant& value);
