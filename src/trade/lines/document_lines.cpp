/*
 * Keeps a document's lines with backup copies beside them and works out quantities, amounts and
 * number lists from them. A line comes in through KalemEkleDuzelt, which completes it, lets the
 * owner's handler object and then stores a copy; the backup is not touched by this and may thus be
 * shorter than the lines. Lines and backup are paired by index, so what removes one must remove
 * the other. Amounts rest on GCMFMik, and a missing decimals table means two places.
 */
#include "trade/lines/document_lines.h"

#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kYapAcikLength = 255;
constexpr int kDepoIsimLength = 20;

TGnlKalem CopyOf(const TGnlKalem& source) {
  TGnlKalem copy = source;
  copy.GercekKalem = &source;
  return copy;
}

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw Exception(QString("List index out of bounds (%1)").arg(index));
}

// Amounts of lines are rounded unless the company keeps them as computed.
double RoundedAmount(double amount, int places) {
  return GetPrgParamBool("FATURA", "YUVARLAMA") ? amount : RoundDecimal(places, amount);
}

}  // namespace

TGnlKalemler::TGnlKalemler(const TKDSVal* decimals, THataForm* errors, TXQuery* stock_query,
                           TLineDocument document)
    : decimals_(decimals),
      errors_(errors),
      stock_query_(stock_query),
      document_(std::move(document)),
      scratch_(std::make_unique<TXQuery>()) {
  // The given query is borrowed; one made here is held by own_stock_query_ and lives as long as
  // the list.
  if (!stock_query_) {
    own_stock_query_ = std::make_unique<TXQuery>();
    stock_query_ = own_stock_query_.get();
  }
}

TGnlKalemler::~TGnlKalemler() = default;

void TGnlKalemler::Assign(const TGnlKalemler* source) {
  if (!source) return;
  KalemListKopyala(source->lines_, lines_);
  KalemListKopyala(source->backup_, backup_);
}

TGnlKalem* TGnlKalemler::Kalem(int index) const {
  if (index < 0) CheckIndex(index, KalemAdedi());
  return index < KalemAdedi() ? lines_[index].get() : nullptr;
}

TGnlKalem* TGnlKalemler::YedekKalem(int index) const {
  if (index < 0) CheckIndex(index, static_cast<int>(backup_.size()));
  return index < static_cast<int>(backup_.size()) ? backup_[index].get() : nullptr;
}

void TGnlKalemler::SetKalem(int index, const TGnlKalem& line) {
  CheckIndex(index, KalemAdedi());
  if (lines_[index].get() != &line) *lines_[index] = line;
}

void TGnlKalemler::SetYedekKalem(int index, const TGnlKalem& line) {
  if (index < 0 || index >= static_cast<int>(backup_.size())) return;
  if (backup_[index].get() != &line) *backup_[index] = line;
}

TGnlKalem& TGnlKalemler::IlkKalem() const {
  CheckIndex(0, KalemAdedi());
  return *lines_.front();
}

TGnlKalem& TGnlKalemler::SonKalem() const {
  CheckIndex(0, KalemAdedi());
  return *lines_.back();
}

int TGnlKalemler::KalemIndex(const TGnlKalem* line) const {
  for (int i = 0; i < KalemAdedi(); ++i)
    if (lines_[i].get() == line) return i;
  return -1;
}

// A line flagged kfOkunuyor keeps the texts it came with, unless a variant description can be read
// anew. For others they are emptied first, so that a changed variant or warehouse leaves no old
// text behind.
void TGnlKalemler::PrepareLine(TGnlKalem& line) {
  const bool reading = line.KalemFlag.Has(kfOkunuyor);
  if (!reading) line.YapAcik = QString();
  if (GV().EsnekYapVarMi && line.Yapilandir == 'E' && !line.Yapkod.isEmpty())
    line.YapAcik = YapKodAciklamaVer(line.Yapkod, line.STra_KOD).left(kYapAcikLength);

  if (!reading && !Flagged(fgKavOpen)) {
    line.GidecekDepoIsim = QString();
    if (GV().Local_Depo) line.GidecekDepoIsim = WarehouseName(line.Gir_Depo_Kodu).left(kDepoIsimLength);
  }
  OTVListesiYukle(line);
}

QString TGnlKalemler::WarehouseName(int warehouse) {
  if (const auto known = warehouse_names_.constFind(warehouse); known != warehouse_names_.constEnd())
    return *known;
  scratch_->RecSQL(" SELECT DEPO_ISMI CLC_DEPO_ISMI FROM STOKDP  WHERE DEPO_KODU = #0",
                   {SqlParam(warehouse)});
  // An unknown warehouse is remembered with an empty name, so it too is asked for once only.
  const QString name = scratch_->Found() ? scratch_->Field(0).AsString() : QString();
  warehouse_names_.insert(warehouse, name);
  return name;
}

bool TGnlKalemler::KalemEkleDuzelt(TGnlKalem& line, TXQuery* query, bool yeni) {
  const ProfileScope timing("TGnlKalem.KalemEkle");
  try {
    PrepareLine(line);
    // The handler works on the caller's line, so what it changes is also in the copy appended
    // below.
    if (OnKalemEkleDuzelt) OnKalemEkleDuzelt(line, query, yeni);
  } catch (const EAbort&) {
    // An abort passes on to the caller without an entry in the error list.
    throw;
  } catch (const std::exception& error) {
    if (errors_) errors_->Ekle(htHata, ExceptionText(error) + kLineBreak + GetMessageText(-97406));
    return false;
  }
  if (yeni) lines_.push_back(std::make_unique<TGnlKalem>(line));
  return true;
}

bool TGnlKalemler::KalemSil(int index) {
  if (index < 0) CheckIndex(index, KalemAdedi());
  if (index >= KalemAdedi()) return false;
  TGnlKalem& line = *lines_[index];
  // Copied because the record is freed before the closing message names it.
  const QString code = line.STra_KOD;
  const auto refuse = [&](const QString& reason) {
    if (errors_) errors_->Ekle(htHata, reason);
    return false;
  };

  QString work_order;
  // An order line with a work order stays, unless it carries the kfKopyalama or kfSipIrsFat flag;
  // the database is asked last, after the cheap tests.
  if (line.STra_FTIRSIP == KindLetter(afSSip) && !line.KalemFlag.Has(kfKopyalama) &&
      !line.KalemFlag.Has(kfSipIrsFat) && IsemriVarmi(line, work_order))
    return refuse(GetMessageText(-97413, code) + kLineBreak + GetMessageText(-97414, work_order));
  if (OnKalemSil) {
    try {
      OnKalemSil(index, line);
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& error) {
      return refuse(error.Message() + kLineBreak + GetMessageText(-97413, code));
    }
  }

  lines_.erase(lines_.begin() + index);
  // Dropping the same index keeps later lines paired with their copies; a line added since the
  // last backup has none.
  if (index < static_cast<int>(backup_.size())) backup_.erase(backup_.begin() + index);
  if (errors_) errors_->Ekle(htBilgi, GetMessageText(-97405, code));
  return true;
}

void TGnlKalemler::KalemleriSil() {
  lines_.clear();
  backup_.clear();
}

void TGnlKalemler::KalemleriSil(TKalemFlg flag) {
  // Going down keeps the indexes still to be visited valid after an erase. The count is read anew
  // each round since KalemSil runs the owner's handler.
  for (int i = KalemAdedi() - 1; i >= 0 && KalemAdedi() > 0; --i)
    if (i < KalemAdedi() && lines_[i]->KalemFlag.Has(flag)) KalemSil(i);
}

int TGnlKalemler::KalanKalemAdedi() const {
  return static_cast<int>(
      std::ranges::count_if(lines_, [](const auto& line) { return !line->KalemFlag.Has(kfWebDelete); }));
}

void TGnlKalemler::KalemBackUp() { KalemListKopyala(lines_, backup_); }

void TGnlKalemler::KalemReStore() { KalemListKopyala(backup_, lines_); }

void TGnlKalemler::KalemListKopyala(const TKalemListesi& source, TKalemListesi& dest) {
  // With an empty source the target stays as it is: KalemReStore without a backup keeps the lines,
  // and KalemBackUp of an empty list keeps the old copies.
  if (source.empty() || &source == &dest) return;
  dest.clear();
  dest.reserve(source.size());
  for (const auto& line : source) dest.push_back(std::make_unique<TGnlKalem>(CopyOf(*line)));
}

void TGnlKalemler::KalemFlagAta(int index, TKalemListesi& list, TKalemFlgSet flags, bool ekle) {
  const auto apply = [&](TGnlKalem& line) {
    for (int flag = 0; flag < 12; ++flag) {
      const auto value = static_cast<TKalemFlg>(flag);
      if (!flags.Has(value)) continue;
      ekle ? line.KalemFlag.Include(value) : line.KalemFlag.Exclude(value);
    }
  };
  const int count = std::min(KalemAdedi(), static_cast<int>(list.size()));
  if (index == -1) {
    for (int i = 0; i < count; ++i) apply(*list[i]);
  } else if (index >= 0 && index < count) {
    apply(*list[index]);
  }
}

double TGnlKalemler::GCMFMik(const TGnlKalem& line) {
  // A quantity of 10 with 2 free and 0 for export gives 12.
  return line.KoliStok ? 0 : line.STra_GCMIK + line.STra_MALFISK + line.Stra_Exportmik;
}

double TGnlKalemler::HesMik(const TGnlKalem& line) const {
  // A line without quantity counts as 1, so that what is multiplied by it does not vanish. A
  // mixed-parcel line is the exception while Karma_Koli_Uygulamasi is on: its GCMFMik is 0 and
  // stays 0.
  if (line.STra_GCMIK == 0 && line.STra_MALFISK <= 0 && line.Stra_Exportmik == 0)
    return GV().Karma_Koli_Uygulamasi && line.KoliStok ? GCMFMik(line) : 1;
  return GCMFMik(line);
}

double TGnlKalemler::KlmCvr(int unit, const TGnlKalem& line) {
  // BrCevrim starts at the second unit: unit 2 reads entry 0 and unit 5 entry 3, while unit 1 is
  // the base with factor 1.
  return unit >= 2 && unit <= 5 ? line.BrCevrim[unit - 2] : 1;
}

double TGnlKalemler::KalemCevrim(QChar unit, int index) const {
  const TGnlKalem* line = Kalem(index);
  if (!line || unit < '2' || unit > '5') return 1;
  return KlmCvr(unit.digitValue(), *line);
}

int TGnlKalemler::AmountPlaces() const { return decimals_ ? (*decimals_)[kdstTutar] : 2; }

int TGnlKalemler::CurrencyAmountPlaces() const { return decimals_ ? (*decimals_)[kdstDovTutar] : 2; }

double TGnlKalemler::KalemTutar(const TGnlKalem& line, int places) {
  // With STra_HTUR 'E' the price is itself the amount: 12 units at 2.50 give 30.00, but 2.50 with
  // that mark.
  return RoundedAmount(line.STra_HTUR == 'E' ? line.STra_BF : GCMFMik(line) * line.STra_BF, places);
}

double TGnlKalemler::KalemTutar(const TGnlKalem& line) const { return KalemTutar(line, AmountPlaces()); }

double TGnlKalemler::KalemDovTutar(const TGnlKalem& line, int places) {
  return RoundedAmount(line.STra_HTUR == 'E' ? line.STra_DOVFIAT : GCMFMik(line) * line.STra_DOVFIAT, places);
}

double TGnlKalemler::KalemNetTutar(const TGnlKalem& line) const {
  // GCMFMik gives 0 for a mixed-parcel line, so its quantity comes from STra_GCMIK2. The net
  // amount is rounded even when YUVARLAMA is on.
  const double quantity = line.KoliStok ? line.STra_GCMIK2 : GCMFMik(line);
  return RoundDecimal(AmountPlaces(), quantity * line.STra_NF);
}

double TGnlKalemler::ToplamTutar(bool isk_muaf_haric) const {
  double total = 0;
  // Unless YUVARLAMA is on, line amounts are rounded before they are added: three of 0.333 make
  // 0.99 at two places, not 1.00.
  for (const auto& line : lines_)
    if (!isk_muaf_haric || line->IskontoMuaf != '1') total += KalemTutar(*line);
  return total;
}

double TGnlKalemler::ToplamDovTutar(bool isk_muaf_haric) const {
  double total = 0;
  for (const auto& line : lines_)
    if (!isk_muaf_haric || line->IskontoMuaf != '1') total += KalemDovTutar(*line, CurrencyAmountPlaces());
  return total;
}

double TGnlKalemler::ToplamMiktar(QChar unit, bool agirlik) const {
  double total = 0;
  for (int i = 0; i < KalemAdedi(); ++i) {
    const TGnlKalem& line = *lines_[i];
    // Spelled out instead of calling GCMFMik, so mixed-parcel lines count here with their
    // quantity.
    const double quantity = line.Stra_Exportmik + line.STra_GCMIK + line.STra_MALFISK;
    total += quantity * (agirlik ? line.ST_BRAGIR : KalemCevrim(unit, i));
  }
  return total;
}

double TGnlKalemler::OrtVadeGun() const {
  double weight = 0;
  double sum = 0;
  for (const auto& line : backup_) {
    // Days are weighted by net amount: 100 due in 30 days and 100 in 60 give 9000 / 200 = 45.
    weight += GCMFMik(*line) * line->STra_NF;
    sum += line->STra_ODEGUN * line->STra_NF * GCMFMik(*line);
  }
  // A tiny positive weight is rounded to 0 and yields 0 days rather than a wild quotient; a
  // negative total such as -200 survives the rounding and is divided by.
  if (weight < 0.0001) weight = RoundDecimal(0, weight);
  if (weight == 0) return 0;
  const double days = sum / weight;
  return std::isfinite(days) ? RoundDecimal(0, days) : 0;
}

void TGnlKalemler::NumaraListesi(QStringList& numbers, bool irs_mi, QStringList* dates) const {
  // `dates` is only appended to, so it must arrive empty to run in step with `numbers`.
  numbers.clear();
  for (const auto& line : lines_) {
    const QString number = irs_mi ? line->Irsaliyeno : line->STra_SIPNUM;
    if (number.isEmpty() || numbers.contains(number)) continue;
    numbers.append(number);
    if (irs_mi && dates) dates->append(DateTimeToStr(line->Irsaliyetar));
  }
  for (const auto& [number, date] : waybill_dates_) {
    if (numbers.contains(number)) continue;
    numbers.append(number);
    if (dates) dates->append(date);
  }
}

void TGnlKalemler::TalepNumaraListesi(QStringList& numbers) const {
  numbers.clear();
  for (const auto& line : lines_)
    if (!line->Ambarkabulno.isEmpty() && !numbers.contains(line->Ambarkabulno))
      numbers.append(line->Ambarkabulno);
}

bool TGnlKalemler::IsemriVarmi(const TGnlKalem& line, QString& isemri_no) const {
  const TXQuery work_order("SELECT * FROM  ISEMRI " + NoLockHint() + " WHERE  SIPARIS_NO=$0 AND  SIPKONT=$1",
                           QString(line.STra_FATIRSNO), QString::number(line.STra_SIPKONT));
  if (!work_order.Found()) return false;
  isemri_no = work_order["ISEMRINO"].AsString();
  return true;
}
