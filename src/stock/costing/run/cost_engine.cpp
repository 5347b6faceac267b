/*
 * Recomputes the stock costs of a period. Calistir checks the date locks, raises the session flags
 * for the triggers and hands over to Run, which first prices the product breakdowns, then costs
 * branch after branch in rounds, with one more pass at the end. A branch is costed either by the
 * weighted-average statements or by the LIFO/FIFO call, as Settings.MaliyetTipi says. Settings
 * must be filled before Calistir, and KontrolIadeler, where it is used, must run before it too,
 * since the average pass reads the list of stocks it leaves behind.
 */
#include "stock/costing/run/cost_engine.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/recipe_fetch.h"
#include "production/utilities/production_parameters.h"
#include "stock/costing/breakdown_cost.h"
#include "stock/costing/last_cost.h"
#include "stock/costing/layer_cost.h"
#include "stock/costing/run/average_pass.h"
#include "stock/costing/run/return_prices.h"
#include "stock/costing/run/transfer_pricing.h"

// The recipe engine of the breakdowns, with what it keeps a reference to.
struct BreakdownRecipes {
  // The order matters: members are destroyed from the last to the first, so the engine goes while
  // the options and strings it refers to still exist.
  TCapacityOptions options;
  TStringRecordEngine strings;
  std::unique_ptr<TCapacityReceteGetirEngine> engine;
};

namespace {

constexpr int kCostRunProgram = 244;

namespace msg {
constexpr int kBranchCode = -783;
constexpr int kCompleted = 1440;
constexpr int kStartDateLocked = 2051;
constexpr int kEndDateLocked = 2052;
constexpr int kArrangingTransfers = 16681;
constexpr int kArrangingReceipts = 16682;
constexpr int kRound = 16683;
}  // namespace msg

// Turns a locked date into an exception, so that a caller stops before it has written anything.
// The refusal is a message number of the stock module.
void RequireOpenDate(TDateTime date, int refusal) {
  if (!CheckDateLock(kStockModule, kCostRunProgram, LockOperation::kInsert, {.date = date}))
    throw EKavrelWarning(GetModulMessageText(refusal, kStockModule));
}

// Tells the database's own triggers that a cost run is, or is no longer, writing.
void MaliyetOturumBayraklari(bool on) {
  TXQuery query;
  query.DDLStatement = true;
  // Oracle holds each flag in a package variable, which takes a yes or no letter.
  if (IsOracle()) {
    for (const char* variable : {"KDW_PACKAGE.OMITKDW", "KAV_MALIYET_PACKAGE.WORKMALIYET"})
      query.Execute("begin #0:=$1; end;", {variable, YesNoLetter(on)});
    return;
  }
  // Here the existence of a session's temporary table is the flag, and its content does not
  // matter. The test on OBJECT_ID lets a flag be raised twice, or lowered when it was never
  // raised, without an error.
  for (const QString table : {"#OMITKDW", "#MALIYET"})
    query.Execute(QString(on ? "IF OBJECT_ID('tempdb..%1') is null create table %1 (A TINYINT)"
                             : "IF OBJECT_ID('tempdb..%1') is not null drop table %1")
                      .arg(table));
}

}  // namespace

// Trimmed, so that a column holding only blanks counts as no cost centre.
QString FixedCostCentre() { return GetCachedQuery(PRM_MALIYETMUH).Text("YEDEK1").trimmed(); }

TKavXStokMaliyet::TKavXStokMaliyet(TOrtam ortam)
    : ShowMessageAfterExecute(ortam == otInternal), ortam_(ortam), session_kept_logs_(GV().Log_Tutulacak) {
  // The switch can keep logging on but cannot turn it on: a session that kept no logs before stays
  // that way, whatever the switch says.
  GV().Log_Tutulacak = session_kept_logs_ && GetPrgParamBool("STOK", "MALIYET_LOG_TUTULSUN");
}

TKavXStokMaliyet::~TKavXStokMaliyet() {
  // Puts back the value found by the constructor, but only while the object behind the session's
  // globals still exists.
  if (CurrentGVClass) GV().Log_Tutulacak = session_kept_logs_;
}

void TKavXStokMaliyet::Calistir() {
  // Only an external caller has its start date checked here; the cost run form checks both dates
  // itself. The checks stand before the log entry and the flags, so a refusal leaves nothing to
  // undo.
  if (ortam_ == otExternal) RequireOpenDate(Settings.BasTarih, msg::kStartDateLocked);
  RequireOpenDate(Settings.BitTarih, msg::kEndDateLocked);

  WriteInternalLog("STHAR", "STOK MALİYET OLUŞTURMA İŞLEMİNE BAŞLANACAK" + ParametreMetni(Settings));
  try {
    // Inside the try, so that the flags are lowered even if raising them fails halfway.
    MaliyetOturumBayraklari(true);
    Run();
  } catch (const std::exception& error) {
    InfoYaz({});
    // Lowered before the error travels on; otherwise the triggers would take the session's later
    // writes for those of a cost run.
    MaliyetOturumBayraklari(false);
    WriteInternalLog("STHAR", "STOK MALİYET OLUŞTURMA İŞLEMİ TAMAMLANAMADI\r\n" + ExceptionText(error));
    throw;
  }
  InfoYaz({});
  MaliyetOturumBayraklari(false);
  WriteInternalLog("STHAR", "STOK MALİYET OLUŞTURMA İŞLEMİ TAMAMLANDI");
  if (ShowMessageAfterExecute) ShowInfo(GetModulMessageText(msg::kCompleted, kStockModule));
}

void TKavXStokMaliyet::Run() {
  // Needs its name: an unnamed temporary would be destroyed at the end of this statement, before
  // any costing starts.
  const MaliyetBasTarihKullan callers_start(Settings.YillikIslem);
  const QString stocks = SelectedStocksSql(Settings);
  MamulParcalamaMaliyetleri();

  // A branch's new costs change the prices of transfers, and those change the costs of other
  // branches, hence the rounds. With two rounds and branches 1 and 2, each round costs 1, prices
  // its transfers, costs 2 and prices its transfers; the closing pass then makes it three costings
  // for each branch.
  for (int round = 1; round <= Settings.DonguSayisi; ++round) {
    for (const int branch : Branches()) {
      InfoYaz(QString("%1 %2 - %3 %4")
                  .arg(GetMessageText(msg::kRound))
                  .arg(round)
                  .arg(GetMessageText(msg::kBranchCode))
                  .arg(branch));
      SubeMaliyetHesapla(branch, stocks);
      if (Settings.SubeBazMaliyetHesapla) SubelerArasiTransferDuzenle(branch, stocks);
    }
    // Once more, now that the transfers have their prices.
    for (const int branch : Branches()) SubeMaliyetHesapla(branch, stocks);
  }
}

void TKavXStokMaliyet::MamulParcalamaMaliyetleri() const {
  CostRunSettings any_kind = Settings;
  // A breakdown is priced whatever kind of stock the run is limited to; the other restrictions of
  // the run still hold.
  any_kind.TurKisitlamasi = tkHepsi;
  const QString product_rows = " STHAR_GCKOD = 'C' AND STHAR_HTUR = 'A' AND STHAR_BGTIP = 'V'";
  TXQuery products("SELECT DISTINCT FISNO, STOK_KODU, STHAR_TARIH, YAPKOD FROM STHAR " + NoLockHint() +
                   " WHERE" + product_rows + TarihKisiti(Settings) + " AND STOK_KODU IN " +
                   SelectedStocksSql(any_kind));
  const std::unique_ptr<BreakdownRecipes> recipes =
      products.Found() ? ReceteMotoruHazirla(products) : nullptr;
  for (const auto& row : products) {
    const QString voucher = row["FISNO"].AsString(), product = row["STOK_KODU"].AsString();
    const TDateTime date = row["STHAR_TARIH"].AsDateTime();
    const double cost = OncekiAyOrtalamaMaliyeti(product, date);
    // Without an average from before, the movement keeps the price it has and its breakdown is not
    // worked out again.
    if (cost == 0) continue;

    // One transaction for each row, so a product's price and the breakdown built on it are kept
    // together. A failure at the third row leaves the first two committed.
    Transaction transaction;
    ExecuteSQL("UPDATE STHAR SET STHAR_NF = #0, STHAR_BF = #0 WHERE FISNO = $1 AND STOK_KODU = $2 AND" +
                   product_rows,
               cost, voucher, product);
    MamulMaliyetiHesapla(voucher, product, date, recipes ? recipes->engine.get() : nullptr);
    transaction.Commit();
  }
}

// Breakdowns that follow the cost shares of their recipes need the recipes of the products, every level.
std::unique_ptr<BreakdownRecipes> TKavXStokMaliyet::ReceteMotoruHazirla(TXQuery& products) const {
  // Null tells MamulParcalamaMaliyetleri to work out the breakdowns without recipes.
  if (!UrmParHazirla(true).MALIYETYUZDEKULLAN) return nullptr;
  QStringList keys;
  for (const auto& row : products)
    keys << AnahtarBirlestir(row["STOK_KODU"].AsString(), row["YAPKOD"].AsString());
  // One product can appear on many vouchers, but its recipe is needed once for each pair of stock
  // and variant.
  keys.removeDuplicates();
  keys.sort();
  // On the heap, because the engine refers to members of this object: returning the pointer leaves
  // their addresses unchanged.
  auto recipes = std::make_unique<BreakdownRecipes>();
  TCapacityOptions& o = recipes->options;
  o.UseMPSData = false;
  o.ReceteyeHammaddeGetir = true;
  o.StartDate = o.EndDate = Now();
  o.FABRIKA_KODU = "00000";
  o.ForIsemriRec = o.ForAltRec = o.RevizyonKontrol = false;
  o.ReceteEngineOprBilType = obtBilesen;
  o.TumSeviyeler = true;
  recipes->engine = std::make_unique<TCapacityReceteGetirEngine>(o, nullptr, recipes->strings);
  recipes->engine->InitializeEngineForDDMRP(keys);
  // The loop above has used up the query, and the caller still has to go through the same rows.
  products.First();
  return recipes;
}

// The cost centre comes first, so it is costed before the other branches in every round. With cost
// centre 3, head office 0 and the list 0, 1, 3 the result is 3, 0, 1.
QList<int> TKavXStokMaliyet::Branches() const {
  if (!Settings.SubeBazMaliyetHesapla) return {GV().Kavrel_Sube()};
  QList<int> branches{Settings.MaliyetMerkezSubeKodu};
  for (const int branch : QList<int>{GV().MerkezKodu} + GV().SubelerListesi)
    if (!branches.contains(branch)) branches += branch;
  return branches;
}

// Where cost accounting has a cost centre, products are costed there alone.
bool TKavXStokMaliyet::SubeAtlanacakMi(int branch) const {
  // A branch for which this is true still gets its averages, but the average pass leaves its
  // movements alone and it drops out of the others' transfer pricing.
  return Settings.SubeBazMaliyetHesapla && Settings.TurKisitlamasi == tkMamYarMamYarUr &&
         branch != Settings.MaliyetMerkezSubeKodu && !FixedCostCentre().isEmpty();
}

void TKavXStokMaliyet::SubeMaliyetHesapla(int branch, const QString& stocks) const {
  if (Settings.MaliyetTipi != CostMethod::kMonthlyAverage) return LifoFifoHesapla(branch, stocks);

  // The list outlives a run, so it is passed on only when these settings ask for the return check.
  const BranchStep step{Settings, stocks, branch, SubeAtlanacakMi(branch),
                        Settings.IadeControl ? priced_returns_ : QStringList()};
  // A failure must not leave the returns with their markers.
  Transaction transaction;
  for (const QString& sql : AgirlikliOrtalamaSql(step)) ExecuteSQL(sql);
  transaction.Commit();
}

void TKavXStokMaliyet::LifoFifoHesapla(int branch, const QString& stocks) const {
  QString condition = "STOK_KODU IN " + stocks;
  // With the switch on, a stock needs at least one movement in the period other than an entry of
  // kind L or M. One with nothing but such entries is left as it is.
  if (GetPrgParamBool("STOK", "SADECE_IADE_HAR_VARSA_MALIYET_HESAPLAMA"))
    condition +=
        " AND STOK_KODU IN (SELECT DISTINCT STOK_KODU FROM STHAR IADE"
        " WHERE NOT (IADE.STHAR_GCKOD = 'G' AND IADE.STHAR_HTUR IN ('L', 'M'))" +
        TarihKisiti(Settings, "IADE") + ")";
  ExecuteSQL(LifoFifoSql({.condition = condition,
                          .first_day = Settings.BasTarih,
                          .last_day = Settings.BitTarih,
                          .mode = LifoFifoCall::kUpdate,
                          .fifo = Settings.MaliyetTipi == CostMethod::kFifo,
                          .branch = branch,
                          .option = Settings.SubelerDahil,
                          .table = Settings.EkMaliyetVar,
                          .by_variant = Settings.YapKodBazindaMaliyet}));
}

void TKavXStokMaliyet::SubelerArasiTransferDuzenle(int branch, const QString& stocks) const {
  QList<int> others = Branches();
  // The branch has no transfers with itself to price, and skipped branches are left out. If no
  // other branch remains, no statement is sent.
  others.removeIf([&](int other) { return other == branch || SubeAtlanacakMi(other); });
  if (others.isEmpty()) return;

  InfoYaz(GetMessageText(msg::kArrangingTransfers));
  ExecuteSQL(BranchTransferPricesSql(branch, others, stocks));
  InfoYaz(GetMessageText(msg::kArrangingReceipts));
  ExecuteSQL(WarehouseReceiptPricesSql(branch, others, stocks));
}

void TKavXStokMaliyet::KontrolIadeler() {
  if (!Settings.IadeControl) return;
  // The list is kept even when no BeforeIadeControl is set, so the next Calistir leaves these
  // stocks' returns alone either way.
  priced_returns_ = IadeKontrolListesiOlustur(Settings);
  if (!priced_returns_.isEmpty() && BeforeIadeControl) BeforeIadeControl(priced_returns_);
}

void TKavXStokMaliyet::InfoYaz(const QString& text) const {
  if (OnInfoYaz) OnInfoYaz(text);
}
