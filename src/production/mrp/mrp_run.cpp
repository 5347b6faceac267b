/*
 * Plans the rows of the plan query in repeated passes until the balances of neighbouring days
 * agree. HandlePlanRow puts one row into the member fields, CalcRequirement books its need on a
 * day line and a link, and ExplodeRecipe calls CalcRequirement again for each component, level by
 * level. Lines survive from pass to pass, with Init marking those the current pass has not
 * touched, while links are rebuilt. After a pass RebuildMrpIndex sorts the lines and
 * CheckLevelBalance compares them; a mismatch brings RecalcLevelBalance and another pass. Because
 * stocks_ and recipes_ keep a current record, each FindIt must come before the reads that depend
 * on it.
 */
#include "production/mrp/mrp_run.h"

#include <QElapsedTimer>
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "production/mrp/alternatives.h"
#include "production/mrp/mrp_messages.h"
#include "production/mrp/order_balances.h"
#include "production/mrp/recipe_engine.h"
#include "production/mrp/supplier_choice.h"
#include "production/utilities/plants.h"

namespace {

// DetectRecipeOptions spells out the same text in its SQL, so the two must change together.
constexpr char kFamilyVariant[] = "999999999999999";
// Each failed pass raises passes_allowed_ by one, starting from 1, and the loop stops when it
// reaches this value, so pass 199 is the last that can run.
constexpr int kMostPasses = 200;
constexpr int kProgressEvery = 10;

int Day(TDateTime date) { return int(std::floor(date)); }

double Round5(double value) { return std::round(value * 1e5) / 1e5; }

QString ShortDate(TDateTime date) { return DateToStr(date); }

}  // namespace

TMRP1Process::TMRP1Process(TMRPProcessOptions& options) : TMRPProcessBase(options) {}

// Defined here because the header only forward-declares TSipEngine, and the unique_ptr member
// needs the complete type to destroy it.
TMRP1Process::~TMRP1Process() = default;

// Hands over alternatives_check_ and revisions_check_, so DetectRecipeOptions has to set them
// first; Calistir keeps that order.
std::unique_ptr<TStokUrmBaseEngine> TMRP1Process::CreateUrmEngine() {
  return std::make_unique<TStokUrmEngine>(balances_.get(), has_family_support_, strings_, 0, 0, QString(),
                                          false, alternatives_check_, revisions_check_, by_products_, false,
                                          false);
}

std::unique_ptr<TBakiyeEngine> TMRP1Process::CreateBalanceEngine() {
  return std::make_unique<TBakiyeEngine>(strings_);
}

std::unique_ptr<TSipSaticiBase> TMRP1Process::CreateSupplierEngine() {
  return std::make_unique<TSipSatici>(strings_);
}

// Asks whether any plan row in the run's range has an ALTRECNO above zero, and whether any has a
// filled YEDEK, so that the recipe engine is told which of the two checks it needs.
void TMRP1Process::DetectRecipeOptions() {
  alternatives_check_ = revisions_check_ = false;
  QString base = "SELECT " + QString(IsMsSQL() ? " TOP 1 " : "") + " MAMUL_KODU FROM MRPPLAN ";
  // Either form leaves a WHERE behind, so that each later filter can simply start with AND.
  base += min_stock_ ? " WHERE 1=1 " : " WHERE (MRPPLAN.MIKTAR > 0) ";
  if (start_ > 0) base += " and (MRPPLAN.TARIH >= " + SQLQuotedStr(DateToSQLStr(start_)) + " ) ";
  if (end_ > 0) base += " and (MRPPLAN.TARIH <= " + SQLQuotedStr(DateToSQLStr(end_)) + " ) ";
  if (variants_unchecked_ && has_family_support_)
    base += " AND (MRPPLAN.YAPKOD = '999999999999999' ) ";
  else if (ThirdConditionNothingChk())
    base += " AND (MRPPLAN.YAPKOD Is Null Or MRPPLAN.YAPKOD <> '999999999999999' ) ";
  base += PlantFilterSQL(plant_, "MRPPLAN", {}, false);
  // Oracle limits the rows by a condition at the end, where SQL Server has its TOP 1 at the front.
  const QString oracle = IsOracle() ? " AND ROWNUM = 1 " : QString();
  alternatives_check_ =
      tmp_query_->RecSQL(base + " AND " + SQLIsNullFuncName() + "(ALTRECNO,0) > 0 " + oracle);
  revisions_check_ =
      tmp_query_->RecSQL(base + " AND " + SQLIsNullFuncName() + "(YEDEK," + SQLEmptyValue(ftString, true) +
                         ") <> " + SQLEmptyValue(ftString, true) + oracle);
}

bool TMRP1Process::Calistir() {
  StartRunClock();
  InitBeforeMGP();
  DetectRecipeOptions();
  recipes_ = CreateUrmEngine();
  index_.Clear();
  orders_ = std::make_unique<TSipEngine>(&balances_->SeciliSirketListesi);
  orders_->HasFamilySupport = has_family_support_;
  orders_->FamilyYapKod = family_variant_;
  // The balance engine gets the addresses of the index and the line tree, so the passes change
  // these objects in place and do not replace them.
  balances_->Initialize(&index_, mrp_tree_.get(), orders_.get(), stocks_.get());
  // Reaches a year beyond both ends of the run, since production times move dates outside its
  // range.
  if (factory_calendar_check_) LoadFactoryCalendar(IncMonth(start_, -12), IncMonth(end_, 12));

  passes_allowed_ = 1;
  pass_ = 1;
  OpenPlanQuery();
  // With the switch on, a value below 1 allows the first pass only.
  const bool limited = GetPrgParamBool("MRP", "HATADONGUSAYISI");
  const int limit = limited ? std::max(0, ReadPrgParam("MRP", "HATADONGUSAYISI").toInt()) : 0;

  // With a limit of 3, a run that keeps failing makes three passes: the third failure raises
  // passes_allowed_ to 4 and the check at the bottom ends the loop. A pass whose days agree leaves
  // passes_allowed_ alone, so the loop condition ends it.
  for (; pass_ <= passes_allowed_; ++pass_) {
    suppliers_->SaticiSiparisSifirla();
    recipes_->AlternativeManager().BakiyeBilgileriniSifirla();
    display_counter_ = 0;
    plan_query_->First();
    if (plan_query_->Eof()) {
      // Without a plan row the previous results are emptied all the same, and the header is written.
      Transaction transaction;
      ClearMRPTables(nullptr);
      transaction.Commit();
      return false;
    }
    // Links only add up, so they must start empty in each pass. The lines can stay, because the
    // first touch of an Init line overwrites its totals.
    detail_tree_->ClearList(true);
    for (; !plan_query_->Eof(); plan_query_->Next()) HandlePlanRow();
    // Nothing was planned, so there is nothing to compare; passes_allowed_ stays as it is and the
    // loop ends.
    if (index_.IsEmpty()) continue;
    RebuildMrpIndex();
    failed_ = false;
    // Without this the first line could be compared with the last item of an earlier walk.
    old_code_.clear();
    old_balance_ = 0;
    try {
      for (const auto& [key, position] : index_.Entries())
        if (!CheckLevelBalance(*mrp_tree_->List()[position], key)) break;
    } catch (const std::exception&) {
      // An inconsistent walk is no error; it only ends the check.
    }
    if (failed_) {
      ++passes_allowed_;
      old_code_.clear();
      level_index_ = 0;
      expected_level_ = 0;
      for (const auto& [key, position] : index_.Entries())
        RecalcLevelBalance(*mrp_tree_->List()[position], key);
    }
    if (passes_allowed_ == kMostPasses || (limited && passes_allowed_ > limit)) break;
  }
  index_.Clear();
  suppliers_->SaticiSiparisSifirla();
  // The old results go, and the new ones come, together: a failure leaves last run's plan as it was.
  QElapsedTimer writing;
  writing.start();
  Transaction transaction;
  ClearMRPTables(nullptr);
  WriteRunResults();
  transaction.Commit();
  write_seconds_ = writing.nsecsElapsed() / 1e9;
  return true;
}

void TMRP1Process::Progress(const QString& row, TDateTime date) {
  // The counter moves only while a listener is set; then every tenth row is reported.
  if (!OnWriteStatusBarInfo || ++display_counter_ % kProgressEvery != 0) return;
  OnWriteStatusBarInfo(GetModulMessageText(mrp_msg::kProgress, kMrpModule, QString::number(expected_level_),
                                           QString::number(pass_), row, DateToStr(date)));
}

// Sets the top fields that the links below this row will carry, books the row's own requirement,
// then explodes the recipe for what is to be produced. ProcessRequirement changes need_date_,
// parent_date_ and to_explode_ by reference, so they must be set before it and read after it.
void TMRP1Process::HandlePlanRow() {
  TXQuery& row = *plan_query_;
  Progress(row["INCKEYNO"].AsString(), row["TARIH"].AsDateTime());
  const QString item = strings_.getStringRecord(row["MAMUL_KODU"].AsString());
  QString variant = strings_.getStringRecord(row["YAPKOD"].AsString());
  auto own_subcontract = std::make_unique<TFasonCariList>();
  TFasonCariList* subcontract = own_subcontract.get();
  if (!stocks_->FindIt(item, variant)) return;
  TStokMas* stock = stocks_->CurrentStok();
  const double quantity = row["MIKTAR"].AsFloat();
  // A zero quantity still goes on when the item has a minimum stock, which CalcRequirement can add
  // to the gross need.
  if (quantity < 0 || (quantity == 0 && stock->ASGARI_STOK <= 0)) return;
  stock_ = stock;
  need_date_ = parent_date_ = row["TARIH"].AsDateTime();
  first_level_ = true;
  balances_->IlkSeviye = true;
  top_item_ = item;
  top_variant_ = variant;
  top_date_ = row["TARIH"].AsDateTime();
  top_order_ = row["SIPNO"].AsString();
  top_order_line_ = row["SIPKONT"].AsInteger();
  top_work_order_ = row["ISMRI"].AsString();
  plan_balance_check_ = has_balance_column_ && row["BAKIYE_KONTROL"].AsString().startsWith('E');
  config_id_ = row["CONFIGMAS_ID"].AsInteger();

  double production_time = stock->UretimSuresi, batch = stock->UretimMiktari;
  // A family record, where there is one, replaces only the production time and batch; the other
  // stock values stay those of the item's own variant.
  if (SecondCondition() && variant != kFamilyVariant && family_stocks_->FindIt(item, kFamilyVariant) &&
      family_stocks_->CurrentStok()) {
    production_time = family_stocks_->CurrentStok()->UretimSuresi;
    batch = family_stocks_->CurrentStok()->UretimMiktari;
  }
  ProcessRequirement(item, variant, batch, subcontract, stock->AZAMI_STOK, stock->MAMULMU, quantity,
                     stock->CariList, production_time, stock->ASGARI_STOK);
  if (SecondCondition()) variant = family_variant_;
  // The item goes on the branch before its recipe is opened, so that a recipe containing it
  // further down does not recurse without end.
  AddToBranch(item, variant);
  const bool manufactured = stock->MAMULMU == u'E';
  const QString revision = row["YEDEK"].AsString();
  // Dividing by the recipe total turns pieces into recipe runs: 30 to produce with a total of 10
  // explodes the recipe 3 times.
  if (to_explode_ > 0 && manufactured)
    ExplodeRecipe(item, variant, 0, config_id_, revision, parent_date_, need_date_,
                  to_explode_ / stock->FORMUL_TOPLAMI, 0);
  if (manufactured && subcontract)
    for (const auto& entry : *subcontract)
      if (entry->Degisim > 0) {
        // ExplodeRecipe moves the dates it is given, so it gets a copy and the share keeps its
        // own.
        TDateTime date = entry->Tarih;
        ExplodeRecipe(item, variant, 0, config_id_, revision, parent_date_, date,
                      entry->Degisim / stock->FORMUL_TOPLAMI, 0);
      }
  RemoveFromBranch(item, variant);
  branch_.clear();
}

void TMRP1Process::ProcessRequirement(const QString& item, const QString& variant, double batch,
                                      TFasonCariList*& subcontract, double max_stock, QChar manufactured,
                                      double quantity,
                                      const std::vector<std::unique_ptr<TStokCari>>& suppliers,
                                      double production_time, double min_stock) {
  // The empty parent makes CalcRequirement link the item to itself. The braces bind the members by
  // reference, so its results land in them.
  CalcRequirement(item, variant, nullptr, batch, max_stock, manufactured, production_time, min_stock,
                  suppliers, 0, {}, {}, quantity, {need_date_, parent_date_, to_explode_, receipts_},
                  subcontract);
}

void TMRP1Process::GetCarriedBalances(const QString& item, const QString& variant, TDateTime day,
                                      double& stock, double& orders, double& requests, double& work_orders) {
  // The engine takes work orders before requests, the reverse of this method's own order; all four
  // are doubles, so the compiler would not notice a swap.
  balances_->DevirBakiyeGetir(stock, orders, work_orders, requests, day, item, variant, plan_balance_check_);
}

// Books a need on the line of its item and day, nets the line's whole total again, splits it over
// suppliers and records the link to the parent. On a line already touched in this pass, only the
// difference from the earlier receipts goes on to the components and the link. Results return
// through the references in Need and through subcontract.
void TMRP1Process::CalcRequirement(const QString& item, const QString& variant, const THamMadde* parent_line,
                                   double batch, double max_stock, QChar manufactured, double production_time,
                                   double min_stock, const std::vector<std::unique_ptr<TStokCari>>& suppliers,
                                   double parent_quantity, const QString& parent,
                                   const QString& parent_variant, double quantity, Need need,
                                   TFasonCariList*& subcontract) {
  // Relies on the caller having just found this item in stocks_.
  TStokMas* item_stock = stocks_->CurrentStok();
  const TDateTime asked = need.need_date;
  // A need before the start of the run is planned on the start day; the day asked for survives in
  // Aciklama and Hata.
  const int day = Day(std::max(asked, start_));
  // Variants of a manufactured item share one line under SecondCondition, while the link still
  // stores the real variant.
  const QString line_variant = manufactured == u'E' && SecondCondition() ? family_variant_ : variant;
  const QString key = MakeMrpKey(day, item, line_variant);
  TMRP* line = mrp_tree_->Find(key);
  double previous_purchases = 0, previous_work_orders = 0;
  const auto revision_note = [&](TMRP& l) {
    if (!l.Aciklama.isEmpty()) return;
    if (l.RPTarih > Day(asked)) l.Aciklama = ShortDate(asked);
    // The flag on the stock record lets the note appear once per item until RebuildMrpIndex resets
    // it.
    if (parent_line && parent_line->RevizyonHammaddesi && item_stock && !item_stock->RevizyonaGecildi) {
      l.Aciklama += (l.Aciklama.isEmpty() ? "" : " / ") + QString("Yeni revizyona geçildi");
      item_stock->RevizyonaGecildi = true;
    }
  };
  const double minimum = min_stock_ ? min_stock : 0;
  new_line_ = line == nullptr;
  std::unique_ptr<TMRP> made;
  if (line) {
    if (line->Init) {
      line->CariSipList.clear();
      line->FasonCariList.clear();
      line->Aciklama.clear();
    } else {
      previous_purchases = line->BugunSipGiris;
      previous_work_orders = line->BugunIsemGiris;
    }
    revision_note(*line);
    if (line->Init) {
      line->UretMik = quantity;
      // The minimum enters only with the first need of a pass. With a minimum of 10, needs of 30
      // and 20 give a gross of 40 and then 60, not 70.
      line->BrutGerek = quantity + minimum;
    } else {
      line->UretMik += quantity;
      line->BrutGerek += quantity;
    }
  } else {
    made = std::make_unique<TMRP>();
    line = made.get();
    line->RPTarih = day;
    line->RPKod = item;
    line->RPYapKod = line_variant;
    revision_note(*line);
    line->UretMik = quantity;
    line->BrutGerek = quantity + minimum;
  }

  double stock = 0, orders = 0, requests = 0, work_orders = 0;
  GetCarriedBalances(item, line_variant, line->RPTarih, stock, orders, requests, work_orders);
  line->DevStok = stock;
  line->DevSip = orders;
  line->DevTalep = requests;
  line->DevIsEm = work_orders;
  line->DevBakiye = stock + orders + work_orders + requests;

  // Components are always netted against carried balances, a plan row's own item only when a
  // switch or the row asks for it.
  const bool netted = balances_->MamulKontrol || !first_level_ || plan_balance_check_;
  double net = netted ? line->BrutGerek - line->DevBakiye : line->BrutGerek;
  if (net <= 0) {
    net = 0;
  } else if (max_stock_ && min_stock_ && max_stock > 0 && max_stock > min_stock && !line->MrpMaxProcess) {
    // The gross already holds the minimum, so the gap up to the maximum is added. With a need of
    // 30, minimum 10, maximum 50 and nothing carried, 40 becomes 80, which leaves 50 after use.
    // MrpMaxProcess stops later needs of the same pass from adding the gap again.
    net += max_stock - min_stock;
    line->BrutGerek += max_stock - min_stock;
    line->MrpMaxProcess = true;
  }
  line->NetGerek = net;

  double total = 0, purchases = 0, work_order_part = 0;
  if (net != 0) {
    if (suppliers_->SaticiSecmeYontemi() != u'K') {
      total = SplitBySupplierShares(suppliers, purchases, line->RPTarih, &line->FasonCariList,
                                    work_order_part, net, item, line_variant);
    } else {
      suppliers_->KapasiteyeGoreSaticiSec(suppliers, item, line_variant, line->RPTarih, net,
                                          &line->CariSipList);
      // The capacity choice keeps its totals in the engine, so they must be read before it is
      // asked about another line.
      total = suppliers_->ToplamMiktar();
      purchases = suppliers_->SiparisMiktar();
      work_order_part = suppliers_->IsemriMiktar();
    }
  }
  line->BugunGiris = total + work_orders;
  line->BugunSipGiris = purchases;
  line->BugunIsemGiris = work_order_part + work_orders;
  // Points the caller at the line's own list; an empty one leaves the caller's pointer as it was.
  if (!line->FasonCariList.empty()) subcontract = &line->FasonCariList;

  if (new_line_) {
    line->BugunBakiye = line->BugunGiris + stock + orders + requests - quantity;
  } else if (line->Seviye == 0 || line->Seviye >= pass_) {
    // Carried work orders are already inside BugunGiris, so they are not added again. In pass 3 a
    // line with Seviye 2 keeps the balance it had, and one with Seviye 3 gets a new one.
    line->BugunBakiye = line->BugunGiris + stock + orders + requests - line->UretMik;
  }
  line->Init = false;
  if (made) {
    mrp_tree_->Add(key, std::move(made));
    // The stored position counts on the tree having appended the line at the end of its list.
    index_.Add(TMrpIndex::MakeIndexKey(item, line_variant, line->RPTarih), int(mrp_tree_->List().size()) - 1);
  }
  // The components of the open work orders are planned with the new ones; the link counts only what is new.
  need.to_explode = line->BugunIsemGiris - previous_work_orders;
  // Must follow the line above: on a new line with 5 carried and 20 new, 25 are exploded but the
  // link counts 20.
  if (new_line_) previous_work_orders = work_orders;

  QString link_parent = parent, link_parent_variant = parent_variant;
  double link_parent_quantity = parent_quantity;
  // A plan row has no parent, so it becomes its own, with its date brought to the planned day.
  if (parent.isEmpty()) {
    link_parent = item;
    link_parent_variant = variant;
    need.parent_date = day;
    link_parent_quantity = quantity;
  }
  const int parent_day = Day(std::max(need.parent_date, start_));
  QString link_key = MakeDetailKey(item, variant, day, link_parent, link_parent_variant, parent_day,
                                   top_item_, top_variant_, Day(top_date_), top_order_, top_order_line_);
  // This key puts line_variant in place of the parent's and top item's variants, so needs that
  // differ only there add up in one link, which keeps the variants of the first.
  if (SecondCondition() && need.parent_date >= start_)
    link_key = MakeDetailKey(item, variant, day, link_parent, line_variant, parent_day, top_item_,
                             line_variant, Day(top_date_), top_order_, top_order_line_);
  const double receipts_change =
      (line->BugunIsemGiris - previous_work_orders) + (line->BugunSipGiris - previous_purchases);
  if (TDetail* link = detail_tree_->Find(link_key)) {
    link->HamMik += quantity;
    link->MamMik += link_parent_quantity;
    link->IsEmMik += receipts_change;
  } else {
    auto made_link = std::make_unique<TDetail>();
    made_link->HamKod = item;
    made_link->HamYapKod = variant;
    made_link->HamTar = day;
    made_link->MamKod = link_parent;
    made_link->MamYapKod = link_parent_variant;
    made_link->MamTar = parent_day;
    made_link->HamMik = quantity;
    made_link->MamMik = link_parent_quantity;
    made_link->IsEmMik = receipts_change;
    // Zero when the need kept its own day, otherwise the day asked for.
    made_link->Hata = day != Day(asked) ? Day(asked) : 0;
    made_link->TepeMam = top_item_;
    made_link->TepeMamYapKod = top_variant_;
    made_link->TepeTar = Day(top_date_);
    made_link->TepeSipNo = top_order_;
    made_link->TepeSipKont = top_order_line_;
    detail_tree_->Add(link_key, std::move(made_link));
  }

  if (need.to_explode > 0 && manufactured == u'E') {
    // The parent date must take the old need date before production time moves it. Both are
    // references, so the caller explodes the recipe with the moved dates.
    need.parent_date = need.need_date;
    need.need_date = ShiftByProductionTime(false, need.to_explode, batch, 0, production_time, need.need_date);
  }
  need.receipts = line->BugunSipGiris + line->BugunIsemGiris;
  // From here on, whatever is planned under this plan row counts as a component.
  first_level_ = false;
  balances_->IlkSeviye = false;
}

// Plans the components of one recipe and goes down into those that are manufactured. The quantity
// is in recipe runs, and both dates are shared with the caller, so each component has to shift
// them back before the next one is planned.
void TMRP1Process::ExplodeRecipe(const QString& item, const QString& given_variant, int alternative,
                                 int config_id, const QString& revision, TDateTime& parent_date,
                                 TDateTime& need_date, double quantity, int parent_line) {
  const QString variant = SecondCondition() ? family_variant_ : given_variant;
  if (!recipes_->FindIt(item, variant, parent_line, revision, top_work_order_, config_id, alternative))
    return;
  // The cached list stays while its lines are planned.
  std::vector<const THamMadde*> lines;
  // Deeper calls run FindIt on the same engine and change its current list, so this level walks
  // its own pointers.
  for (const auto& entry : *recipes_->CurrentReceteList()) lines.push_back(entry.get());
  for (const THamMadde* entry : lines) {
    THamMaddeList components =
        recipes_->GetPreparedReceteItems(*entry, revision, quantity, need_date, top_item_, top_variant_,
                                         plan_balance_check_, nullptr, stocks_.get());
    for (const auto& c : components) {
      // FindIt also makes the component the current stock record, which CalcRequirement reads. A
      // component already on the branch is skipped, which ends circular recipes.
      if (c->SarfMiktari == 0 || !stocks_->FindIt(c->Kod, c->YapKod) || IsInBranch(c->Kod, c->YapKod))
        continue;
      AddToBranch(c->Kod, c->YapKod);
      // Kept in a pointer because the recursion below moves the current record.
      TStokMas* stock = stocks_->CurrentStok();
      double to_explode = 0, receipts = 0;
      auto own_subcontract = std::make_unique<TFasonCariList>();
      TFasonCariList* subcontract = own_subcontract.get();
      CalcRequirement(c->Kod, c->YapKod, c.get(), stock->UretimMiktari, stock->AZAMI_STOK, stock->MAMULMU,
                      stock->UretimSuresi, stock->ASGARI_STOK, stock->CariList, quantity, item, given_variant,
                      c->SarfMiktari, {need_date, parent_date, to_explode, receipts}, subcontract);
      const QString component_variant = SecondCondition() ? family_variant_ : c->YapKod;
      const bool manufactured = stock->MAMULMU == u'E';
      if (to_explode > 0 && manufactured) {
        ExplodeRecipe(c->Kod, component_variant, alternative, config_id, revision, parent_date, need_date,
                      to_explode / stock->FORMUL_TOPLAMI, c->IncKeyno);
        // Makes the shift of CalcRequirement again with the opposite flag, using the same
        // quantity, batch and time.
        need_date =
            ShiftByProductionTime(true, to_explode, stock->UretimMiktari, 0, stock->UretimSuresi, need_date);
      }
      // The pointer differs from the local list only when CalcRequirement found subcontracted
      // shares on the line.
      if (manufactured && subcontract && subcontract != own_subcontract.get())
        for (const auto& share : *subcontract) {
          TDateTime date = share->Tarih;
          ExplodeRecipe(c->Kod, component_variant, alternative, config_id, revision, parent_date, date,
                        share->Degisim / stock->FORMUL_TOPLAMI, c->IncKeyno);
        }
      // The recursion left another record current, so the parent is looked up again for its own
      // batch and production time.
      if (to_explode > 0 && manufactured && stocks_->FindIt(item, given_variant) && stocks_->CurrentStok()) {
        const TStokMas* parent_stock = stocks_->CurrentStok();
        parent_date = ShiftByProductionTime(true, to_explode, parent_stock->UretimMiktari, 0,
                                            parent_stock->UretimSuresi, parent_date);
      }
      RemoveFromBranch(c->Kod, c->YapKod);
    }
  }
}

// Gives each supplier its part of what is still open, measured against the share still open, so
// that rounding at one supplier is made up by the next. With a net of 100 and shares of 60 and 40,
// a first order rounded up to 70 leaves 30, and the second gets 30 * 40 / 40 = 30. No suppliers
// gives 0.
double TMRP1Process::SplitBySupplierShares(const std::vector<std::unique_ptr<TStokCari>>& suppliers,
                                           double& purchases, TDateTime need, TFasonCariList* subcontract,
                                           double& work_orders, double net, const QString&, const QString&) {
  purchases = work_orders = 0;
  double share = 100;
  for (size_t i = 0; i < suppliers.size() && net > 0; ++i) {
    TStokCari& f = *suppliers[i];
    const double wish = net * f.Oran / share;
    const double q = SipVerPolitika(wish, f.MIN_SIP_MIKTAR, QString(f.SIP_POLITIKASI), f.LOT_SIZE, 0, false);
    (f.SipIsEmri ? work_orders : purchases) += q;
    if (subcontract && f.Fason && !f.SipIsEmri) {
      TFasonCari* entry = nullptr;
      for (const auto& existing : *subcontract)
        if (existing->CariKodu == f.CariKodu) entry = existing.get();
      const TDateTime date = SupplierOrderDate(f, q, need);
      if (entry) {
        // The change has to be taken before the quantity is replaced: 30 earlier and 50 now leave
        // a change of 20 to explode.
        entry->Degisim = q - entry->Miktar;
        entry->Miktar = q;
        entry->Tarih = date;
      } else {
        subcontract->push_back(std::make_unique<TFasonCari>(TFasonCari{f.CariKodu, date, q, q}));
      }
    }
    share -= f.Oran;
    net -= q;
    // Starting again at 100 keeps the divisor above zero when the shares are used up before the
    // list ends.
    if (share <= 0 || i + 1 == suppliers.size()) share = 100;
  }
  return purchases + work_orders;
}

// Drops the lines this pass did not touch and readies the rest for the next one. Removal shifts
// positions, so the index is built anew afterwards.
void TMRP1Process::RebuildMrpIndex() {
  mrp_tree_->RemoveWhere([](const QString&, const TMRP& line) { return line.Init; });
  stocks_->SetRecordsRevizyonaGecildi(false);
  index_.Clear();
  const auto& lines = mrp_tree_->List();
  for (int i = 0; i < int(lines.size()); ++i) {
    lines[i]->Init = true;
    lines[i]->MrpMaxProcess = false;
    index_.Add(TMrpIndex::MakeIndexKey(lines[i]->RPKod, lines[i]->RPYapKod, lines[i]->RPTarih), i);
  }
}

// Within one item and variant, each day must open with the balance the day before closed on: after
// a close of 12, the next DevStok must be 12. An item's first line has nothing to be compared with
// and only sets the balance.
bool TMRP1Process::CheckLevelBalance(const TMRP& line, const QString& key) {
  // The first 50 characters are code and variant, without the day.
  const QString code = key.left(50).trimmed();
  if (CompareText(code, old_code_) != 0) {
    old_code_ = code;
  } else if (Round5(line.DevStok) != Round5(old_balance_)) {
    failed_ = true;
    return false;
  }
  old_balance_ = line.BugunBakiye;
  return true;
}

// Numbers the lines of each item by day and nets them again from fresh carried balances. It counts
// on the index order and on level_index_ and expected_level_ starting at zero.
void TMRP1Process::RecalcLevelBalance(TMRP& line, const QString& key) {
  const QString code = key.left(50).trimmed();
  if (code != old_code_) {
    old_code_ = code;
    level_index_ = 0;
  }
  line.Seviye = ++level_index_;
  stocks_->FindIt(line.RPKod, line.RPYapKod);
  TStokMas* stock = stocks_->CurrentStok();
  // A manufactured line deeper than any before it gets only its number. If the first such item has
  // three lines, all three stop here; a following one with four has its first three recalculated
  // and stops at the fourth.
  if (stock && level_index_ > expected_level_ && stock->MAMULMU == u'E') {
    expected_level_ = level_index_;
    return;
  }
  double s = 0, o = 0, r = 0, w = 0;
  GetCarriedBalances(line.RPKod, line.RPYapKod, line.RPTarih, s, o, r, w);
  line.DevStok = s;
  line.DevSip = o;
  line.DevTalep = r;
  line.DevIsEm = w;
  line.DevBakiye = s + o + w + r;
  line.NetGerek = std::max(0.0, line.BrutGerek - line.DevBakiye);
  // The test for a missing stock record also protects the reads of its supplier list below.
  if (line.NetGerek == 0 || !stock) {
    line.BugunGiris = line.BugunSipGiris = line.BugunIsemGiris = 0;
  } else if (suppliers_->SaticiSecmeYontemi() != u'K') {
    line.BugunGiris =
        SplitBySupplierShares(stock->CariList, line.BugunSipGiris, line.RPTarih, &line.FasonCariList,
                              line.BugunIsemGiris, line.NetGerek, line.RPKod, line.RPYapKod);
  } else {
    suppliers_->KapasiteyeGoreSaticiSec(stock->CariList, line.RPKod, line.RPYapKod, line.RPTarih,
                                        line.NetGerek, &line.CariSipList);
    line.BugunGiris = suppliers_->ToplamMiktar();
    line.BugunSipGiris = suppliers_->SiparisMiktar();
    line.BugunIsemGiris = suppliers_->IsemriMiktar();
  }
  // Carried work orders join the receipts after the split, as in CalcRequirement, so the balance
  // below leaves DevIsEm out.
  line.BugunGiris += line.DevIsEm;
  line.BugunIsemGiris += line.DevIsEm;
  line.BugunBakiye = line.BugunGiris + line.DevStok + line.DevSip + line.DevTalep - line.UretMik;
}
