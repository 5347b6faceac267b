/*
 * Runs the combination entry and the wizard, and gives chosen combination lines their
 * configuration codes. ShowCombination passes the prepared input lines to the function installed
 * in CombinationEntry, then hands the chosen lines to SaveConfCodes. That saves them in one
 * transaction, taking a ready code, finding a stored one or making a new one for each line, and
 * keeps them in lines_.
 */
#include "stock/variants/variant_core.h"

#include "core/baselib/switches.h"
#include "core/session/data_global.h"
#include "database/dataset/transaction.h"
#include "scripting/query/esnek_wizard.h"
#include "stock/variants/variant_code.h"
#include "stock/variants/variant_finder.h"

namespace {

// Of the values, as many as fit a description of fifty characters.
constexpr int kDescriptionRoom = 51;

// The code is written into every feature value of the line, not into the line itself; a line
// without values therefore carries no code.
void StampCode(TKombinasyonKalemRec& line, const QString& code) {
  for (TKombinasyonOzDegerRec& value : line.Yapilandirmalar) value.YapKod = code;
}

void SaveCombinationConfCode(const QString& stock, TKombinasyonKalemRec& line) {
  if (!line.HazirYapKod.isEmpty()) return StampCode(line, line.HazirYapKod);

  TEsnYapMas code = TEsnYapMas::NewFor(stock);
  for (const TKombinasyonOzDegerRec& value : line.Yapilandirmalar) {
    code.OzList.AddChoice(value.OzKod, value.DegerKod);
    if (code.YapAd.size() + value.DegerKod.size() < kDescriptionRoom)
      code.YapAd += (code.YapAd.isEmpty() ? "" : ", ") + value.DegerKod;
  }
  // Only with the OTOYAPKOD switch on is a stored code with the same choices looked for; otherwise
  // the line gets a new one.
  const QString existing =
      GetPrgParamBool("STOK", "OTOYAPKOD") ? FindVariantCode(code.OzList, stock) : QString();
  if (existing.isEmpty())
    code.InsertIntoDB();
  else
    code.YapKod = existing;
  StampCode(line, code.YapKod);
}

}  // namespace

std::function<bool(const CombinationRequest&, std::vector<TKombinasyonKalemRec>&)>& CombinationEntry() {
  // One function object is shared by the whole program and starts empty. It must be assigned
  // before ShowCombination runs, since calling an empty std::function throws.
  static std::function<bool(const CombinationRequest&, std::vector<TKombinasyonKalemRec>&)> entry;
  return entry;
}

bool TEsnekCoreObj::ShowCombination(const QString& stock, const QString& warehouse, bool is_assortment,
                                    const QString& assortment) {
  ClearLastCombList();
  std::vector<TKombinasyonKalemRec> chosen;
  const bool done = CombinationEntry()({.StokKodu = stock,
                                        .DepoKodu = warehouse,
                                        .IsAsorti = is_assortment,
                                        .AsortiKodu = assortment,
                                        .InputList = std::exchange(input_, {}),
                                        .FatObj = Gnlfat,
                                        .KalemSira = KalemSira},
                                       chosen);
  StkKod = stock;
  SaveConfCodes(stock, std::move(chosen));
  return done;
}

std::optional<QString> TEsnekCoreObj::ShowWizard(const QString& stock, int warehouse) const {
  QString code;
  if (!OpenEsnekWizard(CreateDataGlobal(), stock, code, warehouse, false)) return std::nullopt;
  return code;
}

void TEsnekCoreObj::SaveConfCodes(const QString& stock, std::vector<TKombinasyonKalemRec> lines) {
  // Codes that a failed save stored would stand for lines that the caller never receives.
  Transaction transaction;
  for (TKombinasyonKalemRec& line : lines) SaveCombinationConfCode(stock, line);
  transaction.Commit();
  // Taken over only after the commit, so an exception while saving leaves lines_ as it was.
  lines_ = std::move(lines);
  StkKod = stock;
}

void TEsnekCoreObj::DeleteCombination(int index) {
  // An index outside the list is ignored, whereas GetKombKalemler throws for one.
  if (index >= 0 && index < KombKalemSayisi()) lines_.erase(lines_.begin() + index);
}
