/*
 * Divides a component's need between the component and its alternatives, appending a record with a
 * consumption to the result for each source used. GetAlternatives and GetRevision set the shared
 * state and choose by policy: 'B' draws on balances in turn, 'Y' seeks one source that covers
 * everything, 'O' divides by planning ratios. Under 'B' and 'Y', need_ falls as sources are taken,
 * and what stays uncovered goes to candidate_, the first source visited. remembered_ carries
 * balances from one look-up to the next.
 */
#include "production/mrp/alternatives.h"

#include <cmath>

#include "core/baselib/texts.h"
#include "database/dataset/xquery.h"
#include "production/mrp/carried_balance.h"
#include "production/utilities/alternatives_sql.h"

// balances must not be null by the time a balance is looked up, as AvailableBalance uses it
// without a test.
TMrpAlterNative::TMrpAlterNative(TBakiyeEngine* balances, TStringRecordEngine& strings)
    : TStokUrmBaseEngine(Empty{}, strings), balances_(balances) {
  purpose_.clear();
}

TMrpAlterNative::~TMrpAlterNative() = default;

// One query object is reused, so opening the alternatives of another component discards the rows
// of the former. The loops start where Open leaves the query, without rewinding.
bool TMrpAlterNative::OpenAlternatives(const THamMadde& component) {
  if (!alternatives_query_) alternatives_query_ = std::make_unique<TXQuery>();
  AlternatifBilesenSQL(*alternatives_query_, component.MamKod, component.MamYapKod, component.Kod,
                       component.YapKod, component.OpNo, 0, component.MrpAltPol != u'O');
  alternatives_query_->Open();
  return alternatives_query_->Found();
}

// Converts a need in component units into units of the current row's alternative. With Miktar 2,
// MIKTAR 3 and a need of 20, 'S' gives 3 * 20 / 2 = 30 and other kinds give 60.
double TMrpAlterNative::AlternativeQuantityFor(double need) const {
  const TXQuery& row = *alternatives_query_;
  if (row["Miktar_Kat_Sabit"].AsChar(u'S') == u'S')
    return current_.Miktar == 0 ? 0 : row["MIKTAR"].AsFloat() * need / current_.Miktar;
  return row["MIKTAR"].AsFloat() * need;
}

// SabitFire is added once, whatever the quantity. Miktar 2, quantity_ 10 and SabitFire 0.5 give
// 20.5; with MiktarSab 'E' they give 2.5.
double TMrpAlterNative::ComponentNeed() const {
  return current_.Miktar * (current_.MiktarSab == u'E' ? 1 : quantity_) + current_.SabitFire;
}

double TMrpAlterNative::AvailableBalance(const QString& name, const QString& code, const QString& variant) {
  if (const auto known = remembered_.constFind(name); known != remembered_.cend()) return *known;
  // A date before the engine's start is moved to that day, and stays moved for the later look-ups
  // of this run.
  if (balances_->BaslangicTarihi > 0 && need_date_ < balances_->BaslangicTarihi)
    need_date_ = std::floor(balances_->BaslangicTarihi);
  double stock = 0, orders = 0, work_orders = 0, requests = 0;
  balances_->DevirBakiyeGetir(stock, orders, work_orders, requests, need_date_, code, variant,
                              plan_balance_check_);
  // requests is filled by the call but not counted. The sum is not stored here; RecordConsumption
  // does that.
  return stock + orders + work_orders;
}

// balance matters only for a name not yet remembered. Balance 50 with 20 used leaves 30; a further
// 10 leaves 20, whatever balance is passed.
void TMrpAlterNative::RecordConsumption(const QString& name, double used, double balance) {
  const auto known = remembered_.find(name);
  if (known == remembered_.end())
    remembered_.insert(name, balance - used);
  else
    *known -= used;
}

std::unique_ptr<THamMadde> TMrpAlterNative::CopyCurrentComponent() const {
  auto r = std::make_unique<THamMadde>();
  r->Kod = current_.Kod;
  r->YapKod = current_.YapKod;
  r->MamKod = current_.MamKod;
  r->MamYapKod = current_.MamYapKod;
  r->GecTar = current_.GecTar;
  r->MiktarSab = current_.MiktarSab;
  r->GecSonSetNo = current_.GecSonSetNo;
  r->GecSonDurum = current_.GecSonDurum;
  r->OpNo = current_.OpNo;
  r->SabitFire = current_.SabitFire;
  r->PLOran = current_.PLOran;
  r->Miktar = current_.Miktar;
  r->Oncelik = current_.Oncelik;
  r->MrpAltPol = current_.MrpAltPol;
  r->RevizyonHammaddesi = current_.RevizyonHammaddesi;
  r->OtoRec = current_.OtoRec;
  return r;
}

// Reads the row the query stands on, so it must run before Next. SarfMiktari is left for the
// caller to set, as in CopyCurrentComponent.
std::unique_ptr<THamMadde> TMrpAlterNative::FromRow() const {
  const TXQuery& row = *alternatives_query_;
  auto r = std::make_unique<THamMadde>();
  r->Kod = strings_.getStringRecord(row["ALTKODU"].AsString());
  r->YapKod = strings_.getStringRecord(row["ALTYAPKOD"].AsString());
  r->SabitFire = row["F_YEDEK7"].AsFloat();
  r->OpNo = strings_.getStringRecord(row["OPNO"].AsString());
  r->PLOran = row["Planlama_Orani"].AsFloat();
  r->Miktar = row["MIKTAR"].AsFloat();
  r->MamKod = current_.MamKod;
  r->MamYapKod = current_.MamYapKod;
  return r;
}

// The list holds pointers, so the returned record stays in place as the list grows; candidate_
// relies on that.
THamMadde* TMrpAlterNative::Append(std::unique_ptr<THamMadde> record) {
  result_->push_back(std::move(record));
  return result_->back().get();
}

// The first source visited becomes the candidate that takes what no source covers.
void TMrpAlterNative::Consider(bool component, THamMadde* taken) {
  if (candidate_) return;
  candidate_ = std::make_unique<Candidate>();
  candidate_->alternative = !component;
  if (taken) {
    candidate_->record = taken;
    candidate_->in_result = true;
  } else {
    // A source that gave nothing is not in the result, so the candidate owns a copy of it, made
    // now while its row is current.
    candidate_->owned = component ? CopyCurrentComponent() : FromRow();
    candidate_->owned->SarfMiktari = 0;
    candidate_->record = candidate_->owned.get();
  }
  candidate_->name = Name(candidate_->record->Kod, candidate_->record->YapKod);
}

// A need of 20 and a balance of 12 add a record of 12 and leave 8. Without a balance no record is
// added, but the component can still become the candidate.
void TMrpAlterNative::TakeComponentWithBalance() {
  const QString name = Name(current_.Kod, current_.YapKod);
  const double balance = AvailableBalance(name, current_.Kod, current_.YapKod);
  THamMadde* taken = nullptr;
  if (balance > 0) {
    auto r = CopyCurrentComponent();
    r->SarfMiktari = std::min(need_, balance);
    need_ -= r->SarfMiktari;
    const double used = r->SarfMiktari;
    taken = Append(std::move(r));
    RecordConsumption(name, used, balance);
  }
  Consider(true, taken);
}

void TMrpAlterNative::TakeAlternativeWithBalance() {
  const TXQuery& row = *alternatives_query_;
  const double wanted = AlternativeQuantityFor(need_);
  const QString code = row["ALTKODU"].AsString(), variant = row["ALTYAPKOD"].AsString();
  const double balance = AvailableBalance(Name(code, variant), code, variant);
  THamMadde* taken = nullptr;
  if (balance > 0) {
    auto r = FromRow();
    r->SarfMiktari = std::min(wanted, balance);
    const double per = row["MIKTAR"].AsFloat();
    // Turns the amount taken back into component units. With Miktar 2, MIKTAR 3, need 20 and kind
    // 'S', 30 are wanted; a balance of 12 covers 12 / 3 * 2 = 8 and leaves 12.
    double covered = per == 0 ? 0 : r->SarfMiktari / per;
    if (row["Miktar_Kat_Sabit"].AsChar(u'S') == u'S') covered *= current_.Miktar;
    need_ -= covered;
    const double used = r->SarfMiktari;
    taken = Append(std::move(r));
    RecordConsumption(Name(code, variant), used, balance);
  }
  Consider(false, taken);
}

// All or nothing: for a need of 20, a balance of 25 gives 20 and leaves 5, while a balance of 15
// adds no record.
bool TMrpAlterNative::TakeComponentIfCovers() {
  const QString name = Name(current_.Kod, current_.YapKod);
  const double balance = AvailableBalance(name, current_.Kod, current_.YapKod);
  THamMadde* taken = nullptr;
  if (balance >= need_) {
    auto r = CopyCurrentComponent();
    r->SarfMiktari = need_;
    taken = Append(std::move(r));
    // This must come before need_ is cleared, as need_ is the amount used.
    RecordConsumption(name, need_, balance);
    need_ = 0;
  }
  Consider(true, taken);
  return taken != nullptr;
}

bool TMrpAlterNative::TakeAlternativeIfCovers() {
  const TXQuery& row = *alternatives_query_;
  const double wanted = AlternativeQuantityFor(need_);
  const QString code = row["ALTKODU"].AsString(), variant = row["ALTYAPKOD"].AsString();
  const double balance = AvailableBalance(Name(code, variant), code, variant);
  THamMadde* taken = nullptr;
  if (balance >= wanted) {
    auto r = FromRow();
    r->SarfMiktari = wanted;
    RecordConsumption(Name(code, variant), wanted, balance);
    taken = Append(std::move(r));
    need_ = 0;
  }
  Consider(false, taken);
  return taken != nullptr;
}

void TMrpAlterNative::SplitByBalance() {
  need_ = ComponentNeed();
  bool component_tried = false;
  for (TXQuery& rows = *alternatives_query_; !rows.Eof() && need_ > 0; rows.Next()) {
    // The component's turn comes before the first row with a higher ONCELIK. With Oncelik 2 and
    // rows 1, 2, 3 the order is 1, 2, component, 3.
    if (rows["ONCELIK"].AsInteger() > current_.Oncelik && !component_tried) {
      component_tried = true;
      TakeComponentWithBalance();
      if (need_ == 0) break;
    }
    TakeAlternativeWithBalance();
  }
  if (!component_tried && need_ > 0) TakeComponentWithBalance();
  PutRemainderOnCandidate();
}

// Visits sources in the order of SplitByBalance, but need_ stays whole until one covers it all. If
// none does, the first source visited takes the full need.
void TMrpAlterNative::SingleSource() {
  need_ = ComponentNeed();
  bool component_tried = false;
  for (TXQuery& rows = *alternatives_query_; !rows.Eof(); rows.Next()) {
    if (rows["ONCELIK"].AsInteger() > current_.Oncelik && !component_tried) {
      component_tried = true;
      if (TakeComponentIfCovers()) break;
    }
    if (TakeAlternativeIfCovers()) break;
  }
  // An alternative that covered the need has set need_ to 0, which keeps the component from being
  // tried after it.
  if (need_ > 0 && !component_tried) TakeComponentIfCovers();
  PutRemainderOnCandidate();
}

void TMrpAlterNative::PutRemainderOnCandidate() {
  std::unique_ptr<Candidate> candidate = std::move(candidate_);
  if (!candidate) return;
  const double rest = need_;
  if (rest <= 0) return;  // a candidate outside the result goes with it
  THamMadde& record = *candidate->record;
  const double before = record.SarfMiktari;
  if (candidate->alternative) {
    // An alternative is the candidate only if it was visited first, so its row is the first one;
    // the loops have moved the query on since.
    alternatives_query_->First();
    const TXQuery& row = *alternatives_query_;
    const double per = row["MIKTAR"].AsFloat();
    record.SarfMiktari += row["Miktar_Kat_Sabit"].AsChar(u'S') == u'S'
                              ? (current_.Miktar == 0 ? 0 : per * rest / current_.Miktar)
                              : per * rest * current_.Miktar;
  } else {
    record.SarfMiktari = before + rest;
  }
  if (candidate->in_result) {
    RecordConsumption(candidate->name, before - record.SarfMiktari, 0);
  } else {
    // The amount is not limited by the balance: balance 5 and consumption 20 leave -15 remembered,
    // so later look-ups find nothing to take.
    const double balance = AvailableBalance(candidate->name, record.Kod, record.YapKod);
    RecordConsumption(candidate->name, record.SarfMiktari, balance);
    Append(std::move(candidate->owned));
  }
}

// Neither reads nor records balances. With PLOran 60, Miktar 2 and quantity_ 10, the component
// gets 1.2 a piece and 12 in total.
void TMrpAlterNative::SplitByRatio() {
  auto own = CopyCurrentComponent();
  own->Miktar = current_.PLOran / 100 * current_.Miktar;
  own->SarfMiktari = quantity_ * own->Miktar;
  Append(std::move(own));
  for (TXQuery& rows = *alternatives_query_; !rows.Eof(); rows.Next()) {
    auto r = FromRow();
    const double ratio = rows["Planlama_Orani"].AsFloat();
    r->Miktar = rows["Miktar_Kat_Sabit"].AsChar(u'S') == u'S'
                    ? rows["MIKTAR"].AsFloat() * ratio / 100
                    : rows["MIKTAR"].AsFloat() * current_.Miktar * ratio / 100;
    r->SarfMiktari = quantity_ * r->Miktar + rows["F_YEDEK7"].AsFloat();
    Append(std::move(r));
  }
}

// Appends to result without clearing it, and returns false before adding anything when there are
// no alternatives. remembered_ is kept from earlier calls, whereas GetRevision clears it.
bool TMrpAlterNative::GetAlternatives(const THamMadde& component, THamMaddeList& result,
                                      double parent_quantity, TDateTime need, bool plan_balance_check,
                                      const QString& revision, const QString& top_product,
                                      const QString& top_variant, bool revision_passed) {
  plan_balance_check_ = plan_balance_check;
  current_ = component;
  result_ = &result;
  quantity_ = parent_quantity;
  need_date_ = need;
  candidate_.reset();
  if (!OpenAlternatives(current_)) return false;
  // A revision with policy 'B' or 'Y' goes before the component's own alternatives; otherwise they
  // are used.
  if (!revision_passed) {
    const std::unique_ptr<THamMadde> revised =
        PrepareHammadde(revision, current_, parent_quantity, need, top_product, top_variant, true);
    if (revised && revised->MrpPol == u'B') {
      RevisionByBalance(*revised);
      return true;
    }
    if (revised && revised->MrpPol == u'Y') {
      RevisionSingleSource(*revised);
      return true;
    }
  }
  const QChar policy = current_.MrpAltPol;
  if (policy == u'B')
    SplitByBalance();
  else if (policy == u'O')
    SplitByRatio();
  else if (policy == u'Y')
    SingleSource();
  // A policy other than these three adds no record, yet the result is still true.
  return true;
}

// Returns false with result untouched when there is no revision or its policy is neither 'B' nor
// 'Y'.
bool TMrpAlterNative::GetRevision(const THamMadde& component, THamMaddeList& result, double parent_quantity,
                                  TDateTime need, const QString& revision, const QString& top_product,
                                  const QString& top_variant) {
  current_ = component;
  result_ = &result;
  quantity_ = parent_quantity;
  need_date_ = need;
  candidate_.reset();
  remembered_.clear();
  const std::unique_ptr<THamMadde> revised =
      PrepareHammadde(revision, current_, parent_quantity, need, top_product, top_variant, true);
  if (!revised) return false;
  if (revised->MrpPol == u'B') {
    RevisionByBalance(*revised);
    return true;
  }
  if (revised->MrpPol == u'Y') {
    RevisionSingleSource(*revised);
    return true;
  }
  return false;
}

void TMrpAlterNative::RevisionByBalance(const THamMadde& revised) {
  need_ = ComponentNeed();
  TakeComponentWithBalance();
  // The rest must go to the revision, so the old component may not remain the candidate.
  candidate_.reset();
  if (need_ == 0) return;
  THamMadde m = revised;
  // This has to be worked out before current_ is replaced, because it may divide by the old
  // component's Miktar.
  m.SarfMiktari = m.MiktarSab == u'E' ? (current_.Miktar == 0 ? 0 : m.Miktar * need_ / current_.Miktar)
                                      : m.Miktar * need_;
  current_ = m;
  if (OpenAlternatives(current_)) {
    // SplitByBalance and SingleSource compute need_ afresh from quantity_, so the uncovered rest
    // is handed on as the parent quantity.
    quantity_ = need_;
    if (current_.MrpAltPol == u'B') return SplitByBalance();
    if (current_.MrpAltPol == u'O') return SplitByRatio();
    if (current_.MrpAltPol == u'Y') return SingleSource();
  }
  TakeRevisionComponent(false);
}

// Differs from RevisionByBalance in that the old component is used only if it covers the whole
// need; otherwise the full need moves to the revision.
void TMrpAlterNative::RevisionSingleSource(const THamMadde& revised) {
  need_ = ComponentNeed();
  const bool covered = TakeComponentIfCovers();
  candidate_.reset();
  if (covered) return;
  THamMadde m = revised;
  m.SarfMiktari = m.MiktarSab == u'E' ? (current_.Miktar == 0 ? 0 : m.Miktar * need_ / current_.Miktar)
                                      : m.Miktar * need_;
  current_ = m;
  if (OpenAlternatives(current_)) {
    quantity_ = need_;
    if (current_.MrpAltPol == u'B') return SplitByBalance();
    if (current_.MrpAltPol == u'O') return SplitByRatio();
    if (current_.MrpAltPol == u'Y') return SingleSource();
  }
  TakeRevisionComponent(true);
}

// Takes the consumption the caller computed in full, whatever the balance: balance 5 and
// consumption 12 leave -7 remembered. With whole set, need_ ends at 0.
void TMrpAlterNative::TakeRevisionComponent(bool whole) {
  const QString name = Name(current_.Kod, current_.YapKod);
  const double balance = AvailableBalance(name, current_.Kod, current_.YapKod);
  auto r = std::make_unique<THamMadde>();
  r->Kod = current_.Kod;
  r->YapKod = current_.YapKod;
  r->SabitFire = current_.SabitFire;
  r->OpNo = current_.OpNo;
  r->PLOran = current_.PLOran;
  r->Miktar = current_.Miktar;
  r->RevizyonHammaddesi = current_.RevizyonHammaddesi;
  r->SarfMiktari = current_.SarfMiktari;
  r->MamKod = current_.MamKod;
  r->MamYapKod = current_.MamYapKod;
  need_ = whole ? 0 : need_ - r->SarfMiktari;
  const double used = r->SarfMiktari;
  Append(std::move(r));
  RecordConsumption(name, used, balance);
}
