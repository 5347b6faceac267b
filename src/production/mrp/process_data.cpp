/*
 * Keeps the two-way books between a need and the documents that cover it. A need owns its links
 * and adds each one's quantity to running totals by document kind; the getters then sort and sum
 * those links by their document number, key and flags. A result holds the uses made of it, each
 * pointing back to a need, and derives from them whether its document is to be inserted, changed,
 * deleted or left. Cancelling on either side edits only that side's list here, and a need
 * announces each link through OnBeforeDestroyBaglantiBaseData before it goes. The raw pointers
 * between the sides mean that a need must outlive the uses that name it.
 */
#include "production/mrp/process_data.h"

#include <cmath>

#include "core/baselib/versions.h"
#include "core/support/profiler.h"
#include "production/capacity/capacity_engine.h"
#include "production/mrp/process_base.h"
#include "production/mrp/stock_planning.h"

namespace {

// Quantities up to this size count as nothing, so the residue of floating-point sums does not pass
// for a real amount.
constexpr double kAboveZero = 1e-10;
// Coarser, for comparing two whole quantities: 100.00005 against 100 is the same, 100.001 is a
// change.
constexpr double kSameQuantity = 1e-4;

// Marks an operation of a need in the profiler.
class Mark {
 public:
  Mark(TKavProfiler* profiler, const char* operation)
      : profiler_(profiler), item_(QString("TMRPSipProcessData.") + operation) {
    if (profiler_) profiler_->Start(item_);
  }
  // Runs on every way out of the scope, so the early return in BelgeMiktarAzalt still closes its
  // item.
  ~Mark() {
    if (profiler_) profiler_->Stop(item_);
  }

 private:
  TKavProfiler* profiler_;
  QString item_;
};

bool KindOf(const TBaglantiBaseDataRec& link, QChar kind) { return link.BelgeTipi == kind; }

// A raise of a document with a positive key does not count as existing, while a key of -1 counts
// whatever the flag says. A key of 0 never does.
bool Existing(const TBaglantiBaseDataRec& link) {
  return (link.SatSip_InckeyNo > 0 && !link.MiktarArtirimBaglantisi) || link.SatSip_InckeyNo == -1;
}

}  // namespace

TMRPSipProcessData::TMRPSipProcessData(const QString& stock, const QString& variant, double quantity,
                                       const QString& top_order, int top_line, int plan_index, TDateTime date,
                                       TMRPSipDataType type, double lead_time,
                                       TCapacityEngine* capacity_engine, TMRPSipProcessData* parent,
                                       TMRPSipProcessData* master, const QString& product,
                                       const QString& product_variant, double product_quantity,
                                       bool minimum_stock, bool revision, const QString& work_order,
                                       int alternative, const QString& firm_plan, TKavProfiler* profiler) {
  // Null selects the shared profiler, so the marks set in the methods below have one to report to.
  FKavProfiler = profiler ? profiler : &TKavProfiler::Instance();
  FStokKodu = stock;
  FYapKod = variant;
  FMiktar = fMRPUretmik = quantity;
  FTepeSipNo = top_order;
  FTepeSipKont = top_line;
  FPlanItemIndex = plan_index;
  // Both dates start equal, so IhtiyacTarihi gives the same day under either version until one of
  // them is moved.
  FTarih = FCalcTarih = date;
  FMRPSipDataType = type;
  FTeminSuresi = lead_time;
  if (capacity_engine) FCapacityRequirementItem = capacity_engine->CapacityRequirementItem();
  FMamKod = product;
  FMamYapKod = product_variant;
  FMamMik = product_quantity;
  FMinStok = minimum_stock;
  FRevizyonHammaddesi = revision;
  FIsemriNo = work_order;
  FAltRecNo = alternative;
  FKesinPlan = firm_plan;
  // The parent is only remembered; entering this need among the parent's children takes a separate
  // AddChild.
  FParentMRPSipProcessData = parent;
  FMasterMRPSipProcessData = master;
  FHazirOlmaliTarih = EncodeDate(2079, 1, 1);
}

TMRPSipProcessData::~TMRPSipProcessData() {
  // The links are still alive here, since members go after the destructor's body. The handler must
  // not add or remove links, as the loop is walking them.
  if (OnBeforeDestroyBaglantiBaseData)
    for (const auto& link : links_) OnBeforeDestroyBaglantiBaseData(*this, *link);
}

// The setter below picks its field by the same version test; the two must stay in step, or a date
// that was set would not be read back.
TDateTime TMRPSipProcessData::IhtiyacTarihi() const {
  return IsVersionAtLeast(8, 0, 0) ? FCalcTarih : FTarih;
}

void TMRPSipProcessData::SetIhtiyacTarihi(TDateTime date) {
  (IsVersionAtLeast(8, 0, 0) ? FCalcTarih : FTarih) = date;
}

void TMRPSipProcessData::AddChild(TMRPSipProcessData* child) {
  const Mark mark(FKavProfiler, "AddChild");
  // A child is entered once, compared by pointer and not by stock code.
  if (std::ranges::find(children_, child) == children_.end()) children_.push_back(child);
}

void TMRPSipProcessData::BaglantiEkle(std::unique_ptr<TBaglantiBaseDataRec> link, bool new_result,
                                      double document_quantity) {
  const Mark mark(FKavProfiler, "BaglantiEkle");
  TBaglantiBaseDataRec& l = *link;
  const bool new_document =
      l.YeniBelgeNo >= 1 || l.MiktarArtirimBaglantisi || l.MiktarArtirimdanKullanimBaglantisi;
  double* totals[][2] = {{&FIsmriMiktar, &FYeniIsemriMiktar},
                         {&FSipMiktar, &FYeniSipMiktar},
                         {&FTalepMiktar, &FYeniTalepMiktar}};
  const int kind = l.BelgeTipi == u'I' ? 0 : l.BelgeTipi == u'S' ? 1 : l.BelgeTipi == u'T' ? 2 : -1;
  if (l.BelgeTipi == u'D') FStokMiktar += l.Miktar;
  if (kind >= 0) {
    *totals[kind][0] += l.Miktar;
    if (new_document) *totals[kind][1] += l.Miktar;
    // A link that merely draws on a raise counts as new in the totals above but is not credited
    // with the document's quantity, which would otherwise be counted again for each such draw.
    if (new_result && (l.YeniBelgeNo >= 1 || l.MiktarArtirimBaglantisi))
      l.YeniYaratilanMiktar += document_quantity;
  }
  links_.push_back(std::move(link));
}

// Lowers the totals only and leaves the links as they are. Results stop at zero: 30 less 50 gives
// 0.
void TMRPSipProcessData::BelgeMiktarAzalt(QChar kind, double quantity, bool new_document) {
  const Mark mark(FKavProfiler, "BelgeMiktarAzalt");
  double* total = kind == u'I'   ? &FIsmriMiktar
                  : kind == u'S' ? &FSipMiktar
                  : kind == u'T' ? &FTalepMiktar
                                 : nullptr;
  double* created = kind == u'I'   ? &FYeniIsemriMiktar
                    : kind == u'S' ? &FYeniSipMiktar
                    : kind == u'T' ? &FYeniTalepMiktar
                                   : nullptr;
  // Both pointers are null for the same kinds, so this one test also protects the use of created
  // below.
  if (!total) return;
  *total = std::max(0.0, *total - quantity);
  if (new_document) *created -= quantity;
  *created = std::max(0.0, *created);
}

// The key is the decimal text of SatSip_InckeyNo for kinds S and T, and IsemriNoRec for kind I.
// The first match wins, and the need keeps ownership of what is returned.
TBaglantiBaseDataRec* TMRPSipProcessData::FindBaglantiData(QChar kind, const QString& key) const {
  if (key.isEmpty()) return nullptr;
  for (const auto& link : links_) {
    if (!KindOf(*link, kind)) continue;
    if ((kind == u'S' || kind == u'T') && QString::number(link->SatSip_InckeyNo) == key) return link.get();
    if (kind == u'I' && link->IsemriNoRec == key) return link.get();
  }
  return nullptr;
}

TBaglantiBaseDataRec* TMRPSipProcessData::FindNewBaglantiData(QChar kind, int new_document) const {
  for (const auto& link : links_)
    if (KindOf(*link, kind) && link->YeniBelgeNo == new_document) return link.get();
  return nullptr;
}

TBaglantiBaseDataRec* TMRPSipProcessData::GetIsemriBaglanti() const {
  for (const auto& link : links_)
    if (KindOf(*link, u'I')) return link.get();
  return nullptr;
}

void TMRPSipProcessData::GetIsEmriBaglantiList(std::vector<TBaglantiBaseDataRec*>& list) const {
  for (const auto& link : links_)
    if (KindOf(*link, u'I')) list.push_back(link.get());
}

// Appends to the list and adds to total without resetting either, so the caller sets the starting
// values and can gather over several needs.
void TMRPSipProcessData::GetEskiSiparisListesi(std::vector<TBaglantiBaseDataRec*>& list,
                                               double& total) const {
  for (const auto& link : links_)
    if (KindOf(*link, u'S') && Existing(*link)) {
      list.push_back(link.get());
      total += link->Miktar;
    }
}

void TMRPSipProcessData::GetEskiTalepListesi(std::vector<TBaglantiBaseDataRec*>& list, double& total) const {
  for (const auto& link : links_)
    if (KindOf(*link, u'T') && Existing(*link)) {
      list.push_back(link.get());
      total += link->Miktar;
    }
}

// Takes links without a key yet, and raises of documents that may already have one.
void TMRPSipProcessData::GetYeniSipTalepListesi(std::vector<TBaglantiBaseDataRec*>& list) const {
  for (const auto& link : links_)
    if ((KindOf(*link, u'S') || KindOf(*link, u'T')) &&
        (link->SatSip_InckeyNo == 0 || link->MiktarArtirimBaglantisi))
      list.push_back(link.get());
}

// The three tests are the exact opposite of new_document in BaglantiEkle, so planned quantities
// leave out whatever was booked there as new.
double TMRPSipProcessData::Planned(QChar kind) const {
  double sum = 0;
  for (const auto& link : links_)
    if (KindOf(*link, kind) && link->YeniBelgeNo <= 0 && !link->MiktarArtirimBaglantisi &&
        !link->MiktarArtirimdanKullanimBaglantisi)
      sum += link->PlanMiktari;
  return sum;
}

// Shared sum behind the GetYeniYaratilan getters; it reads the whole document quantity credited in
// BaglantiEkle, not the part this need uses.
double TMRPSipProcessData::Created(const std::function<bool(const TBaglantiBaseDataRec&)>& which) const {
  double sum = 0;
  for (const auto& link : links_)
    if (which(*link) && link->YeniYaratilanMiktar > kAboveZero) sum += link->YeniYaratilanMiktar;
  return sum;
}

double TMRPSipProcessData::GetYeniAcilacakIsemriMiktari() const {
  return Created([](const auto& l) { return KindOf(l, u'I') && l.YeniBelgeNo >= 1; });
}

double TMRPSipProcessData::GetYeniYaratilanToplamBelgeMiktari(QChar kind) const {
  return Created([kind](const auto& l) { return KindOf(l, kind); });
}

double TMRPSipProcessData::GetYeniYaratilanToplamBelgeMiktari() const {
  return Created([](const auto&) { return true; });
}

double TMRPSipProcessData::GetYeniYaratilanFasonMiktari() const {
  return Created(
      [](const auto& l) { return (KindOf(l, u'S') || KindOf(l, u'T')) && l.StokCari && l.StokCari->Fason; });
}

double TMRPSipProcessData::GetYeniYaratilanFasonCariMiktari(const QString& account) const {
  return Created([&](const auto& l) {
    return (KindOf(l, u'S') || KindOf(l, u'T')) && l.StokCari && l.StokCari->Fason &&
           l.StokCari->CariKodu == account;
  });
}

// Sums Miktar rather than YeniYaratilanMiktar, so existing work orders count as well as new ones.
double TMRPSipProcessData::GetFasonIsemriBelgeMikari() const {
  double sum = 0;
  for (const auto& link : links_)
    if (KindOf(*link, u'I') && link->StokCari && link->StokCari->Fason_Isemri) sum += link->Miktar;
  return sum;
}

// The two tests exclude each other, so no link is added twice. Example: stock of 10, a draw of 5
// on a raise and 3 carried over from a plan give 18.
double TMRPSipProcessData::GetDevredenGirisMiktar() const {
  double sum = FStokMiktar;
  for (const auto& l : links_) {
    if ((l->DevirdenGelenYeniBelgeKullanimi && l->YeniBelgeNo >= 1 && l->YeniYaratilanMiktar <= kAboveZero) ||
        l->MiktarArtirimdanKullanimBaglantisi)
      sum += l->Miktar;
    if (l->YeniBelgeNo < 1 && !l->MiktarArtirimBaglantisi && !l->MiktarArtirimdanKullanimBaglantisi &&
        l->PlandanKullanilanMiktar > kAboveZero && l->PlandanKullanimDevirMi)
      sum += l->PlandanKullanilanMiktar;
  }
  return sum;
}

// Tells whether the proposal falls short of what the policy would order, and flags the reason on
// this need. If 70 is proposed and the policy makes it 100, the lot size flag is set and the
// minimum is not looked at. Neither flag is cleared here.
bool TMRPSipProcessData::KontrolMinsipMikAndLotSize(TSonucMRPProcessBaseData& result) {
  const TStokCari* policy = result.FGecerliPolitika;
  const double ordering =
      policy ? TMRPProcessBase::SipVerPolitika(result.OnerilenToplamMiktar(), policy->MIN_SIP_MIKTAR,
                                               QString(policy->SIP_POLITIKASI), policy->LOT_SIZE, 0, false)
             : result.OnerilenToplamMiktar();
  // Only a result that already has uses is held to the policy's quantity; the supplier's minimum
  // below applies without any.
  if (result.UseCount() > 0 && result.OnerilenToplamMiktar() < ordering) {
    FBelgeEslesmeLotSizeMiktarFazlaligindan = true;
    return true;
  }
  if (result.fStokCari && result.fStokCari->MIN_SIP_MIKTAR > result.FOnerilenMiktar) {
    FBelgeEslesmeMinSipMiktenDolayi = true;
    return true;
  }
  return false;
}

void TMRPSipProcessData::KullanimlariIptalEt(bool reset_documents) {
  const Mark mark(FKavProfiler, "KullanimlariIptalEt");
  FYedirilenMiktar = 0;
  for (const auto& link : links_)
    if (OnBeforeDestroyBaglantiBaseData) OnBeforeDestroyBaglantiBaseData(*this, *link);
  links_.clear();
  // Without the reset the totals keep their values although the links behind them are gone.
  if (reset_documents)
    FStokMiktar = FSipMiktar = FYeniSipMiktar = FTalepMiktar = FYeniTalepMiktar = FIsmriMiktar =
        FYeniIsemriMiktar = 0;
}

// With uses, a blank FInitBelgeNo means insert; otherwise a changed quantity or date means update,
// so 100 ordered against 120 proposed is ssUpdate. Without uses, a blank number cancels the
// insert, nothing on the way means delete, and a remaining usable quantity means update.
TSiparisSonuc TSonucBaseData::SiparisSonuc() const {
  try {
    const bool new_document = FInitBelgeNo.trimmed().isEmpty();
    if (!uses_.empty()) {
      if (new_document) return ssInsert;
      if (std::abs(OnerilenToplamMiktar() - FSiparisMiktari) > kSameQuantity) return ssUpdate;
      // Dates are compared exactly, unlike the quantities.
      return FOnerilenTeslimTarihi != FEskiTeslimTarihi ? ssUpdate : ssReserved;
    }
    if (new_document) return ssCancelInsert;
    if (FYoldakiMiktar <= 0) return ssDelete;
    return std::abs(KullanilabilirMiktar()) <= kSameQuantity ? ssNone : ssUpdate;
  } catch (...) {
    // A failure while working this out counts as no change to the document.
    return ssNone;
  }
}

// Only files the use: FOnerilenMiktar is not raised here, though cancelling a use lowers it by
// KullanimMiktari.
void TSonucBaseData::YeniKullanimEkle(const TMRPSipProcessData* need, std::unique_ptr<TKullanimData> use) {
  uses_.push_back({need, std::move(use)});
}

namespace {

// The planner's pieces of a use that goes no longer point at it.
void Forget(TKullanimData& use, const TSonucMRPProcessBaseData* result) {
  for (TCapacityContainerItem* piece : use.CapacityContainerItemList) {
    piece->KullanimData = nullptr;
    // A piece that belongs to another result keeps that link.
    if (piece->SonucMRPProcessIEData == result) piece->SonucMRPProcessIEData = nullptr;
  }
  use.CapacityContainerItemList.clear();
}

}  // namespace

// Detaches the pieces so that none is left pointing at freed memory; unlike a cancel, it gives no
// capacity back.
TSonucMRPProcessBaseData::~TSonucMRPProcessBaseData() {
  for (const Use& use : uses_) Forget(*use.data, this);
}

// Removes every use of this one need, matched by pointer. Example: with 60 for one need and 40 for
// another, cancelling the first takes FOnerilenMiktar from 100 to 40.
void TSonucMRPProcessBaseData::KullanimlariIptalEt(const TMRPSipProcessData* need,
                                                   TCapacityEngine* capacity_engine) {
  std::erase_if(uses_, [&](const Use& use) {
    if (use.need != need) return false;
    FOnerilenMiktar -= use.data->KullanimMiktari;
    // Has to come before Forget, which empties the list of pieces that the engine is handed with
    // the use.
    if (capacity_engine && !use.data->CapacityContainerItemList.empty())
      capacity_engine->GiveBackCapacity(*this, *use.data);
    Forget(*use.data, this);
    return true;
  });
  // With the last use gone the proposed date falls back to the old one, so no date change survives
  // from cancelled needs.
  if (uses_.empty()) {
    FOnerilenTeslimTarihi = FEskiTeslimTarihi;
    FToplamKapasitePlanMik = 0;
  }
}

// True when some use draws on this result's plan for a need of another date. The break leaves only
// the link loop: asked for day 7 with uses on days 5 and 7, the search passes day 7 and finds day
// 5.
bool TSonucMRPProcessBaseData::PlandanKullanilanMiktarDevirMi(const TMRPSipProcessData& need) const {
  for (auto use = uses_.rbegin(); use != uses_.rend(); ++use)
    for (const auto& link : use->need->KarsilamaListesi())
      if (link->SonucMRPProcessData == this && link->PlanMiktari > kAboveZero) {
        if (use->need->IhtiyacTarihi() != need.IhtiyacTarihi()) return true;
        break;
      }
  return false;
}

// Searches from the newest use back and sets need to the owner of the link found. Without such a
// link it returns null and need is the first use's, or null when there are no uses.
TBaglantiBaseDataRec* TSonucMRPProcessBaseData::SonPlanBaglantisiniGetir(
    const TMRPSipProcessData*& need) const {
  need = uses_.empty() ? nullptr : uses_.front().need;
  for (auto use = uses_.rbegin(); use != uses_.rend(); ++use)
    for (const auto& link : use->need->KarsilamaListesi())
      if (link->SonucMRPProcessData == this && link->PlanMiktari > kAboveZero) {
        need = use->need;
        return link.get();
      }
  if (!uses_.empty()) need = uses_.front().need;
  return nullptr;
}
