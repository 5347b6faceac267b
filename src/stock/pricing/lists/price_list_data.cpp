/*
 * Keeps the unit ratios of stock cards by key, makes the header object for the pricing system in
 * use and holds the unit and currency choices of a run. TryGetValue answers from memory first and
 * on a miss reads the card and files it through addStSabitItem. The choice lists are either
 * absent, empty or filled, and callers of their accessors must allow for all three.
 */
#include "stock/pricing/lists/price_list_data.h"

#include "database/dataset/xquery.h"

void TStokDictionary::addStSabitItem(const QString& stock, const QString& variant, double pay_1,
                                     double payda_1, double pay2, double payda2, int) {
  const QString key = StokAnahtari(stock, variant);
  // Replacing an entry would destroy an item whose pointer TryGetValue may have handed out; such
  // pointers stay valid until Clear.
  if (items_.contains(key)) return;
  items_.emplace(key, std::make_unique<TStSabitItem>(TStSabitItem{.PAY_1 = pay_1,
                                                                  .PAYDA_1 = payda_1,
                                                                  .PAY2 = pay2,
                                                                  .PAYDA2 = payda2,
                                                                  .StokKodu = stock,
                                                                  .YapKod = variant}));
}

bool TStokDictionary::TryGetValue(const QString& key, TStSabitItem*& value) {
  if (const auto found = items_.find(key); found != items_.end()) {
    value = found->second.get();
    return true;
  }
  QString stock, variant;
  AnahtarAyir(key, stock, variant);
  // The card is sought by stock alone, so the variants of a stock take their ratios from the same
  // card, each under its own key. A stock without a card is not remembered and is queried again
  // next time.
  const TXQuery card(TXQuery::SQLWithNoLock("SELECT * FROM STSABIT WHERE STOK_KODU=$0"), stock);
  if (card.Found())
    addStSabitItem(stock, variant, card["PAY_1"].AsFloat(), card["PAYDA_1"].AsFloat(), card["PAY2"].AsFloat(),
                   card["PAYDA2"].AsFloat(), 1);
  // The entry was filed under a key rebuilt from the two parts, so it is found only if that equals
  // `key`.
  const auto found = items_.find(key);
  value = found == items_.end() ? nullptr : found->second.get();
  return value != nullptr;
}

TStokFiyatMas::TStokFiyatMas(int inckeyno, int business_unit, int branch)
    : Inckeyno(inckeyno), IsletmeKodu(business_unit), SubeKodu(branch) {}

TStokFiyatMas::TStokFiyatMas(int inckeyno, int business_unit, int branch, int recording_branch,
                             const QString& description, int created_by, int changed_by, TDateTime created,
                             TDateTime changed)
    : Inckeyno(inckeyno),
      ListeAciklama(description),
      IsletmeKodu(business_unit),
      SubeKodu(branch),
      KayitSubeKodu(recording_branch),
      KayitKulId(created_by),
      DegisiklikKulId(changed_by),
      KayitTarih(created),
      DegisikTarih(changed) {}

TStokFiyatMas::~TStokFiyatMas() = default;

std::unique_ptr<TStokFiyatMas> CreateStokFiyatMas(bool detailed) {
  if (detailed) return std::make_unique<TStokFiyatMasDetailed>();
  return std::make_unique<TStokFiyatMasOld>();
}

void TStokFiyatParamData::AddOlcuBrmItem(std::unique_ptr<TCBListItem> item) {
  if (!FOlcuBirimList) FOlcuBirimList.emplace();
  // The item is stored before the callback runs, so the callback gets a reference to the kept
  // object.
  const TCBListItem& added = *FOlcuBirimList->emplace_back(std::move(item));
  if (OnAddOlcuBrmCBItem) OnAddOlcuBrmCBItem(added);
}

void TStokFiyatParamData::AddDovizBrmItem(std::unique_ptr<TCBListItem> item) {
  if (!FDovizBirimList) FDovizBirimList.emplace();
  const TCBListItem& added = *FDovizBirimList->emplace_back(std::move(item));
  if (OnAddDovizBrmCBItem) OnAddDovizBrmCBItem(added);
}

void TStokFiyatParamData::ClearOlcuBrmItems() {
  // Leaves an empty list, for which OlcuBirimList still returns a pointer, whereas ClearBrmItems
  // makes it return null.
  if (FOlcuBirimList) FOlcuBirimList->clear();
}

void TStokFiyatParamData::ClearDovizBrmItems() {
  if (FDovizBirimList) FDovizBirimList->clear();
}

void TStokFiyatParamData::ClearBrmItems() {
  FOlcuBirimList.reset();
  FDovizBirimList.reset();
}

const std::vector<std::unique_ptr<TCBListItem>>* TStokFiyatParamData::OlcuBirimList() const {
  return FOlcuBirimList ? &*FOlcuBirimList : nullptr;
}

const std::vector<std::unique_ptr<TCBListItem>>* TStokFiyatParamData::DovizBirimList() const {
  return FDovizBirimList ? &*FDovizBirimList : nullptr;
}
