/*
 * Splits a needed quantity among suppliers in list order, each up to its free capacity in the
 * period of its delivery date. For each supplier the selection finds the delivery date and its
 * period, then subtracts from the capacity what OnOrder reads from the database and what
 * KullanimMiktari says the run has already given. KullanimMiktari also picks the counter that
 * AddKullanimMiktari raises, so the two must be called in that order for the same supplier. The
 * result stays in chosen_, from which the totals are summed, until the next selection clears it.
 */
#include "production/mrp/supplier_choice.h"

#include <QDate>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "production/mrp/process_base.h"

namespace {

// KullanimMiktar is not copied either: the selection sets it together with SipMiktar on each copy.
// A field added to TStokCari keeps its default here unless it is added to this list.
std::unique_ptr<TStokCari> CopyStokCari(const TStokCari& s) {
  auto c = std::make_unique<TStokCari>();
  c->Oran = s.Oran;
  c->CariKodu = s.CariKodu;
  c->MIN_SIP_MIKTAR = s.MIN_SIP_MIKTAR;
  c->SIP_POLITIKASI = s.SIP_POLITIKASI;
  c->LOT_SIZE = s.LOT_SIZE;
  c->SipIsEmri = s.SipIsEmri;
  c->NakliyeSure = s.NakliyeSure;
  c->YuklemePer = s.YuklemePer;
  c->YuklemeGunu = s.YuklemeGunu;
  c->ExtraInfo = s.ExtraInfo;
  c->HaberPer = s.HaberPer;
  c->HaberSure = s.HaberSure;
  c->PeryotTipi = s.PeryotTipi;
  c->Kapasite = s.Kapasite;
  c->SipMiktar = s.SipMiktar;
  c->Fason = s.Fason;
  c->TopSatSip = s.TopSatSip;
  c->MevcutOran = s.MevcutOran;
  c->FarkOran = s.FarkOran;
  c->Oranlama_Donemi = s.Oranlama_Donemi;
  c->Fason_Isemri = s.Fason_Isemri;
  // No batch: by capacity the period's room, not the batches, says how long an order takes.
  return c;
}

}  // namespace

TSipSaticiBase::TSipSaticiBase(TStringRecordEngine& strings) : strings_(strings) {
  // Any letter other than K counts as O.
  method_ = GetCachedQuery(PRM_MRP).Letter("SATICISECMEYONTEMI", u'O') == u'K' ? u'K' : u'O';
}

QString TSipSaticiBase::Key(const QString& supplier, const QString& stock, const QString& variant, int year,
                            int period) {
  // Fixed widths keep the parts from running into each other, so AB with C differs from A with BC.
  // Longer codes are cut to 15 or 35 characters. Year 2024 and period 3 end the key with
  // 20240000000003.
  return supplier.toUpper().leftJustified(15, ' ', true) + stock.toUpper().leftJustified(35, ' ', true) +
         variant.toUpper().leftJustified(15, ' ', true) + QString::number(year).rightJustified(4, '0') +
         QString::number(period).rightJustified(10, '0');
}

double TSipSaticiBase::OnOrder(const QString& supplier, const QString& stock, const QString& variant,
                               int year, int period, QChar kind) {
  const QString key = Key(supplier, stock, variant, year, period);
  // The database is asked once for a key; later calls get the same figure even if orders have
  // changed since.
  if (const auto known = on_order_.constFind(key); known != on_order_.cend()) return *known;
  QString sql = "Select " + SQLOwnerPrefix() + "KSP_MRPDONEMSIPARIS (" + SQLQuotedStr(stock) + "," +
                SQLQuotedStr(variant) + "," + SQLQuotedStr(supplier) + "," + SQLQuotedStr(QString(kind)) +
                "," + QString::number(year) + "," + QString::number(period) + ",1)";
  if (IsOracle()) sql += "\nFROM DUAL";
  const double quantity = QueryFloat(sql);
  on_order_.insert(key, quantity);
  return quantity;
}

int TSipSaticiBase::PeryotBul(TDateTime date, QChar kind, int week_kind, int* year) {
  const QDate day = ToQDate(std::floor(date));
  // Set first for every kind; only the ISO week below may overwrite it, as 30 December 2024 lies
  // in week 1 of 2025.
  if (year) *year = day.year();
  if (kind == u'A') return day.month();
  // February gives 4 / 3 = 1, April 6 / 3 = 2 and December 14 / 3 = 4.
  if (kind == u'C') return (day.month() + 2) / 3;
  if (kind == u'G') return day.dayOfYear();
  // An ISO week belongs to its ISO year, so that the days around the new year share one period.
  if (kind == u'H') return week_kind == 1 ? day.weekNumber(year) : (day.dayOfYear() - 1) / 7 + 1;
  // Any other kind makes the whole year one period.
  return 1;
}

void TSipSaticiBase::KapasiteyeGoreSaticiSec(const std::vector<std::unique_ptr<TStokCari>>& suppliers,
                                             const QString& stock, const QString& variant, TDateTime need,
                                             double quantity, std::vector<TSipCari>* allocations) {
  chosen_.clear();
  double remaining = quantity;
  if (suppliers.empty()) return;
  // Stops before the last supplier, who takes the rest below without a capacity check. A list of
  // one therefore goes straight there.
  for (size_t i = 0; i + 1 < suppliers.size(); ++i) {
    const TStokCari& s = *suppliers[i];
    if ((s.SipIsEmri && !s.Fason_Isemri) || remaining <= 0 || s.Kapasite <= 0 || s.CariKodu.isEmpty())
      continue;
    const TDateTime delivery = TMRPProcessBase::FindTesTar(s, need, stock, variant, s.CariKodu);
    int year = 0;
    const int period = PeryotBul(delivery, s.PeryotTipi, 1, &year);
    const double ordered = OnOrder(s.CariKodu, stock, variant, year, period, s.PeryotTipi);
    // Called even for a supplier that may get nothing, since it also selects the counter for the
    // AddKullanimMiktari calls below. No other usage lookup may come between.
    const double used = KullanimMiktari(s.CariKodu, stock, variant, year, period);
    const double free = s.Kapasite - used - ordered;
    TSipCari* previous = nullptr;
    if (allocations)
      for (auto entry = allocations->rbegin(); entry != allocations->rend(); ++entry)
        if (entry->CariKodu == s.CariKodu) {
          previous = &*entry;
          break;
        }
    const double before = previous ? previous->Miktar : 0;
    // A full period answers 0 without asking the policy, because the last supplier, who has no
    // limit here, passes 0 in the place of free.
    const auto policy = [&](double wish) {
      return free == 0 ? 0
                       : TMRPProcessBase::SipVerPolitika(wish, s.MIN_SIP_MIKTAR, QString(s.SIP_POLITIKASI),
                                                         s.LOT_SIZE, free, false);
    };
    double q = policy(remaining);
    // What an earlier call gave this supplier covers the need first, and only the rest is ordered
    // anew. With 100 needed, 30 given before and a policy answer of 50 for the other 70, the copy
    // carries 80 and 20 remain.
    if (before > 0) {
      auto c = CopyStokCari(s);
      c->SipMiktar = c->KullanimMiktar = before;
      remaining -= before;
      q = policy(remaining);
      if (remaining <= 0) remaining = 0;
      if (q > 0) {
        c->SipMiktar += q;
        c->KullanimMiktar += q;
        // Only the new part is counted; entries added by this method were counted when they were
        // made.
        AddKullanimMiktari(q);
        previous->Miktar += q;
        remaining = std::max(0.0, remaining - q);
        // Keeps the block below from giving the supplier the same quantity again.
        q = 0;
      }
      chosen_.push_back(std::move(c));
    }
    if (free > 0 && q > 0) {
      auto c = CopyStokCari(s);
      c->SipMiktar = q;
      // The policy may answer more than is needed: 50 for a need of 30 orders 50, uses 30 and
      // leaves 0 rather than -20. The usage and the allocation count the full 50, as that is what
      // fills the capacity.
      c->KullanimMiktar = std::min(q, remaining);
      AddKullanimMiktari(q);
      remaining = std::max(0.0, remaining - q);
      chosen_.push_back(std::move(c));
      if (allocations) allocations->push_back({s.CariKodu, q});
    }
  }
  if (remaining != 0) {
    const TStokCari& last = *suppliers.back();
    auto c = CopyStokCari(last);
    c->SipMiktar = TMRPProcessBase::SipVerPolitika(remaining, last.MIN_SIP_MIKTAR,
                                                   QString(last.SIP_POLITIKASI), last.LOT_SIZE, 0, false);
    // The last supplier's quantity enters neither the usage nor the allocations.
    c->KullanimMiktar = std::min(c->SipMiktar, remaining);
    chosen_.push_back(std::move(c));
  }
}

double TSipSaticiBase::ToplamMiktar() const { return IsemriMiktar() + SiparisMiktar(); }

// Sums what is ordered, not what is used. SipIsEmri puts each chosen supplier in either this sum
// or SiparisMiktar, so ToplamMiktar counts none twice.
double TSipSaticiBase::IsemriMiktar() const {
  double sum = 0;
  for (const auto& c : chosen_)
    if (c->SipIsEmri) sum += c->SipMiktar;
  return sum;
}

double TSipSaticiBase::SiparisMiktar() const {
  double sum = 0;
  for (const auto& c : chosen_)
    if (!c->SipIsEmri) sum += c->SipMiktar;
  return sum;
}

double TSipSatici::KullanimMiktari(const QString& supplier, const QString& stock, const QString& variant,
                                   int year, int period) {
  // A new key starts at 0. The pointer leads into the hash and holds only until the next insertion
  // or clearing, so an addition must follow its own lookup directly.
  current_ = &usage_[Key(supplier, stock, variant, year, period)];
  return *current_;
}
