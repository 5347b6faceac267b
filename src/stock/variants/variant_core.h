#pragma once

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

class TGnlFat;

struct TKombinasyonOzDegerRec {
  QString YapKod;
  QString OzKod;
  QString DegerKod;
};

// One line that the user chose in the combination entry.
struct TKombinasyonKalemRec {
  double Miktar = 0;
  double Fiyat = 0;
  QString HazirYapKod;  // empty: the code is still to be found or made
  int KeyValue = 0;
  std::vector<TKombinasyonOzDegerRec> Yapilandirmalar;
  QString AsortiKod;
  int DepoKodu = 0;
  QString FiyatKodu;
  QString ProjeKodu;
  QString DegerRenkKod;
};

// One line that a document already has, for the combination entry to start from.
struct TCmbFrmInputRec {
  QString Stok_Kodu;
  QString YapKod;
  double Miktar = 0;
  int KeyValue = 0;
  double Fiyat = 0;
  double DovFiyat = 0;
  int DovTip = 0;
  QString AsortiKod;
  int DepoKod = 0;
  QString ProjeKod;
  QString FiyatKod;
};

// What the combination entry is opened with.
struct CombinationRequest {
  QString StokKodu;
  QString DepoKodu;
  bool IsAsorti = false;
  QString AsortiKodu;
  std::vector<TCmbFrmInputRec> InputList;
  TGnlFat* FatObj = nullptr;
  int KalemSira = 0;
};

// The combination entry (combination_entry/), which reads the calling document and so sits above trade;
// module/start_up.cpp fills it in.
std::function<bool(const CombinationRequest& request, std::vector<TKombinasyonKalemRec>& lines)>&
CombinationEntry();

// Opens the combination entry and the wizard for a screen, and keeps the lines that were chosen last.
class TEsnekCoreObj {
 public:
  // The lines with which the next entry starts.
  void CombinationListAktar(std::vector<TCmbFrmInputRec> lines) { input_ = std::move(lines); }
  // Every chosen line has a stored code afterwards. False when the user cancelled.
  bool ShowCombination(const QString& stock, const QString& warehouse, bool is_assortment,
                       const QString& assortment);
  // The chosen code; nothing when the user cancelled.
  std::optional<QString> ShowWizard(const QString& stock, int warehouse) const;

  // Takes these lines in place of the last ones and gives each its code, all or none.
  void SaveConfCodes(const QString& stock, std::vector<TKombinasyonKalemRec> lines);
  int KombKalemSayisi() const { return int(lines_.size()); }
  const TKombinasyonKalemRec& GetKombKalemler(int index) const { return lines_.at(index); }
  void DeleteCombination(int index);
  void ClearLastCombList() { lines_.clear(); }
  // The first lines, once they are stored.
  void DropKombKalemler(int count) {
    lines_.erase(lines_.begin(), lines_.begin() + std::min<std::size_t>(count, lines_.size()));
  }

  QString StkKod;  // of the last lines
  // The calling document and its line.
  TGnlFat* Gnlfat = nullptr;
  int KalemSira = 0;

 private:
  std::vector<TKombinasyonKalemRec> lines_;
  std::vector<TCmbFrmInputRec> input_;
};
