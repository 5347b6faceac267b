/*
 * Prices finished products from the materials issued to them and carries the new cost into the
 * products' own issues. UrunMalzemeMaliyetleriOlustur checks the dates, turns the restriction into
 * a product subquery and runs PriceBranch for the current branch and, if asked, the listed ones.
 * PriceBranch sums the material cost by product and repeats this for each stage, while
 * ProductPricing updates one product per transaction. TUrunMal_Form supplies the parameters,
 * either for an immediate run or for a scheduled task.
 */
#include "stock/valuation/product_material_costs.h"

#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "forms/records/record_services.h"
#include "platform/ui/components.h"
#include "platform/ui/popup_menu.h"
#include "services/scheduler/scheduler_task.h"
#include "stock/costing/average_cost.h"
#include "stock/costing/cost_settings.h"
#include "stock/costing/layer_cost.h"
#include "stock/reports/report_controls.h"

namespace {

namespace msg {
constexpr int kNoStartDate = -3855;
constexpr int kStartsAfterEnd = -733;
constexpr int kInvalidDate = -2577;
constexpr int kDateLocked = -5345;
constexpr int kStarted = 2990;
constexpr int kFinished = 2991;
constexpr int kFailed = 2992;
constexpr int kBranch = 2209;
constexpr int kPass = 2210;
constexpr int kProduct = 2211;
constexpr int kDone = 1440;
constexpr int kReturnsAtAverage = 1389;
constexpr int kBranchesIncluded = 956;
constexpr int kStages = -94099;
constexpr int kFirst = 953;
constexpr int kScheduledTask = 1497;
constexpr int kAverageMethod = 701;
constexpr int kFifoMethod = 1868;
constexpr int kLifoMethod = 1869;
constexpr int kLogFirstDate = 1480;
constexpr int kLogLastDate = 954;
constexpr int kLogByBranch = 2403;
constexpr int kLogBranch = 1588;
constexpr int kLogOverBranches = 2985;
constexpr int kLogExtraCosts = 2986;  // and the next three, by the cost table
constexpr int kLogCostingBranch = 2927;
}  // namespace msg

constexpr int kProgram = 323;
constexpr int kMaterialCostTask = 38;

QString Quoted(char letter) { return SQLQuotedStr(QString(QChar(letter))); }

// The statements of one product in one branch.
class ProductPricing {
 public:
  // The parameters are held by reference and must outlive this object; the table name is copied.
  ProductPricing(const TUrunMalzMaliyetParams& params, int branch, const QString& table)
      : params_(params), branch_(branch), table_(table) {}

  // Begins with WHERE, so callers add their own conditions with AND. Both dates are included, and
  // with the branch this confines each direct update to the period.
  QString Movements(const QString& product) const {
    return " WHERE STOK_KODU = " + SQLQuotedStr(product) + " AND STHAR_TARIH BETWEEN " +
           SQLQuotedStr(DateToSQLStr(params_.BasTar)) + " AND " + SQLQuotedStr(DateToSQLStr(params_.BitTar)) +
           " AND SUBE_KODU = " + QString::number(branch_);
  }

  // Assigns the value only to the kinds A, B, C, D and F; the ELSE writes the column back to
  // itself for the others. The text ends in a comma, so another assignment has to follow it.
  static QString PriceByKind(const QString& column, double value) {
    QString sql = column + " = (CASE STHAR_HTUR ";
    for (const char kind : {'A', 'B', 'C', 'D', 'F'})
      sql += "WHEN " + Quoted(kind) + " THEN " + FloatToSQLStr(value) + " ";
    return sql + " ELSE " + column + " END), ";
  }

  // Spreads the material totals over the quantity produced, writes that unit price to the
  // production receipts and then recosts the product's issues. Totals of 500 and 100 over 50
  // produced give 10 for sthar_nf and sthar_bf and 2 for firma_dovtut. The receipts must be
  // written first, because the costing that follows is meant to work from their new prices.
  void Price(const QString& product, double total, double firm_total, bool second_quantity,
             CostMethod method) {
    Transaction transaction;
    if (IsOracle())
      ExecuteSQL("LOCK TABLE TBLSTHAR IN EXCLUSIVE MODE");
    else
      TXQuery("SELECT INCKEYNO FROM TBLSTHAR WITH (HOLDLOCK,TABLOCKX) WHERE 1=2");
    const double produced =
        QueryFloat(SQLWithNoLock(" SELECT SUM(STHAR_GCMIK" + QString(second_quantity ? "+STHAR_GCMIK2" : "") +
                                 ") FROM  " + table_ + " ") +
                   Movements(product) + " AND STHAR_GCKOD = 'G'  AND STHAR_HTUR = 'C'");
    // Nothing was produced in the period, so there is no quantity to divide by. The commit ends
    // the transaction and gives up the table lock.
    if (produced == 0) return transaction.Commit();
    // Marks the receipts of kinds L and M with a cost of 1. The last update of the monthly average
    // branch finds them by that value, so the statements in between must leave STHAR_IAF of these
    // rows alone.
    if (params_.SatIadeDonemORtFiyDegerlen)
      ExecuteSQL(" UPDATE STHAR SET STHAR_IAF=1 " + Movements(product) +
                 " AND STHAR_GCKOD = 'G'  AND STHAR_HTUR IN ('L', 'M')");
    const int firm_currency = GV().Firma_Dov_Tipi;
    // Of the kinds between C and F, the two exclusions leave C and F.
    ExecuteSQL(" UPDATE STHAR SET  sthar_nf = " + FloatToSQLStr(total / produced) + ",  sthar_bf = " +
               FloatToSQLStr(total / produced) + ",  firma_dovtut = " + FloatToSQLStr(firm_total / produced) +
               ",  firma_dovtip = " + QString::number(firm_currency) + "  " + Movements(product) +
               " AND sthar_gckod = 'G'  and sthar_htur <> 'E'  AND STHAR_HTUR <> 'D'  and "
               "sthar_htur between 'C' and 'F'");
    if (method == CostMethod::kMonthlyAverage) {
      // The average reaches back to the earliest cost date, so stock carried into the period
      // counts. Only movements inside the period are rewritten with it.
      const StockCost cost = DonemOrtalamaMaliyetVer(
          {.stock = product, .first_day = kEarliestCostDate, .last_day = params_.BitTar});
      const double average = cost.unit_cost;
      const bool currency = KeepsCurrencyCosts();
      const double firm_average = currency ? cost.totals.DIngMaliyet : 0;
      // Without currency costs, both the currency type and the currency amounts are written as 0.
      const QString type = QString::number(currency ? firm_currency : 0);
      // Every issue but kind E, and the receipts of kind B, get the average as cost. Their prices
      // change only for the kinds that PriceByKind lists, so an issue of another kind keeps its
      // price beside the new cost.
      ExecuteSQL(
          "UPDATE STHAR SET " + PriceByKind("STHAR_NF", average) + PriceByKind("STHAR_BF", average) +
          PriceByKind("FIRMA_DOVTUT", firm_average) + " STHAR_IAF = " + FloatToSQLStr(average) +
          ",  FIRMA_DOVMAL = " + FloatToSQLStr(firm_average) + ",  FIRMA_DOVTIP = " + type + "  " +
          Movements(product) +
          " AND ((STHAR_GCKOD = 'C' AND STHAR_HTUR <> 'E')  OR (STHAR_GCKOD = 'G' AND STHAR_HTUR = 'B'))");
      // Issues of kinds L and M cost what their own price says. This has to follow the update
      // above, which has just given them the average.
      ExecuteSQL(
          " UPDATE STHAR SET  STHAR_IAF = STHAR_NF,  FIRMA_DOVMAL = FIRMA_DOVTUT,  FIRMA_DOVTIP = " + type +
          " " + Movements(product) + " AND STHAR_GCKOD = 'C'  AND (STHAR_HTUR = 'L' OR STHAR_HTUR = 'M')");
      // Picks up the receipts marked at the start and gives them the average. Without the option
      // no marks are set by this run.
      ExecuteSQL(" UPDATE STHAR SET STHAR_IAF = " + FloatToSQLStr(average) + ",  FIRMA_DOVTUT = " +
                 FloatToSQLStr(firm_average) + ",  FIRMA_DOVMAL = " + FloatToSQLStr(firm_average) +
                 ",  FIRMA_DOVTIP = " + type + " " + Movements(product) +
                 " AND STHAR_GCKOD = 'G'  AND STHAR_HTUR IN ('L', 'M') AND STHAR_IAF=1 ");
    } else {
      // FIFO and LIFO leave the recosting to a generated statement in update mode, for the same
      // product, dates and branch.
      const QString sql = LifoFifoSql({.condition = "Stok_Kodu = " + SQLQuotedStr(product),
                                       .first_day = params_.BasTar,
                                       .last_day = params_.BitTar,
                                       .mode = LifoFifoCall::kUpdate,
                                       .fifo = method == CostMethod::kFifo,
                                       .warehouse = 0,
                                       .branch = branch_,
                                       .option = GV().SubeDahilMaliyetSis,
                                       .table = MaliyetTablosuKontrol()});
      if (IsOracle())
        ExecuteSQL(sql);
      else
        TXQuery call(sql);
    }
    transaction.Commit();
  }

 private:
  const TUrunMalzMaliyetParams& params_;
  const int branch_;
  const QString table_;
};

// How a branch's run was asked for, in the log; only where change logs are kept.
QString ParametreLogMetni(const TUrunMalzMaliyetParams& params, int branch, CostMethod method,
                          TEkMaliyetVar selector) {
  if (!GV().Log_Tutulacak) return {};
  const int method_name = method == CostMethod::kMonthlyAverage ? msg::kAverageMethod
                          : method == CostMethod::kFifo         ? msg::kFifoMethod
                          : method == CostMethod::kLifo         ? msg::kLifoMethod
                                                                : 0;
  const auto pair = [](int label, const QString& value) {
    return ", " + GetMessageText(label) + ":" + value;
  };
  const QString code = QString::number(branch);
  return " Parametreler(MaliyetTipi:" + (method_name != 0 ? GetMessageText(method_name) : QString()) +
         pair(msg::kLogFirstDate, DateToStr(params.BasTar)) +
         pair(msg::kLogLastDate, DateToStr(params.BitTar)) +
         pair(msg::kBranchesIncluded, YesNoLetter(params.SubelerDahil)) + pair(msg::kLogByBranch, "H") +
         pair(msg::kLogBranch, code) +
         pair(msg::kReturnsAtAverage, YesNoLetter(params.SatIadeDonemORtFiyDegerlen)) +
         pair(msg::kLogOverBranches, YesNoLetter(GV().SubeDahilMaliyetSis)) + ", " +
         GetMessageText(msg::kLogExtraCosts + selector) + pair(msg::kLogCostingBranch, code) + ")";
}

// Runs one branch. The products argument is a SELECT of stock codes that is embedded as a
// subquery, not a list of values.
void PriceBranch(const TUrunMalzMaliyetParams& params, int branch, const QString& products,
                 const MaterialCostProgress& progress) {
  const TEkMaliyetVar selector = MaliyetTablosuKontrol();
  const CostMethod method = CompanyCostMethod();
  WriteInternalLog("STHAR",
                   GetMessageText(msg::kStarted) + ParametreLogMetni(params, branch, method, selector));
  const QString table = MaliyetTabloAdlari(selector);
  // With the setting at E, STHAR_GCMIK2 is added to the produced quantity, which lowers the unit
  // price.
  const bool second_quantity = QueryString(SQLWithNoLock("Select C_Yedek8 From UrmPar")) == "E";
  ProductPricing pricing(params, branch, table);
  // Each pass reads the material totals again, so a cost can climb one stage per pass. If 100 of
  // material makes 10 of S, S costs 10 after the first pass; with 5 of S in one P, the second pass
  // can read 50 for P. Fewer passes than stages leave the upper products on old prices. A stage
  // count below 1 still gives one pass.
  for (int pass = 1; pass <= std::max(1, params.SafhaSayisi); ++pass) {
    // The description of a material issue holds the code of the product it went into, which is why
    // it is matched with the stock codes and used for grouping.
    TXQuery materials(
        SQLWithNoLock(" SELECT STHAR_ACIKLAMA,  SUM(STHAR_GCMIK * STHAR_NF),  SUM(STHAR_GCMIK * "
                      "FIRMA_DOVTUT)  FROM " +
                      table) +
        " WHERE STHAR_ACIKLAMA IN  (" + products + ")  AND STHAR_TARIH BETWEEN " +
        SQLQuotedStr(DateToSQLStr(params.BasTar)) + " AND " + SQLQuotedStr(DateToSQLStr(params.BitTar)) +
        " AND STHAR_GCKOD = 'C' AND STHAR_HTUR = 'C' AND SUBE_KODU = " + QString::number(branch) +
        " GROUP BY STHAR_ACIKLAMA ORDER BY STHAR_ACIKLAMA");
    for (const auto& row : materials) {
      const QString product = row.Field(0).AsString();
      if (progress) progress(branch, product, pass);
      // A warning passes through unchanged, and any other standard exception becomes a warning
      // with the same text. Either one ends the run, but products priced before it stay priced,
      // since each was committed on its own.
      try {
        pricing.Price(product, row.Field(1).AsFloat(), row.Field(2).AsFloat(), second_quantity, method);
      } catch (const EKavrelWarning&) {
        throw;
      } catch (const std::exception& error) {
        RaiseWarning(QString::fromUtf8(error.what()));
      }
    }
  }
}

}  // namespace

// Callable without the form, so it checks the dates itself and reports a lock as a warning, with
// the lock check's own display turned off. A restriction that is not blank replaces the codes in
// the parameters; the two are never combined.
void UrunMalzemeMaliyetleriOlustur(const TUrunMalzMaliyetParams& params, const QString& restriction,
                                   const MaterialCostProgress& progress) {
  // Day 2 is 1 January 1900, so an empty date, which is 0, is refused together with the first days
  // of the calendar.
  if (params.BasTar <= 2) RaiseWarning(msg::kNoStartDate);
  if (params.BasTar > params.BitTar) RaiseWarning(msg::kStartsAfterEnd);
  for (const TDateTime date : {params.BasTar, params.BitTar})
    if (!CheckDateLock(4, kProgram, LockOperation::kInsert, {.date = date, .show = false}))
      RaiseWarning(msg::kDateLocked);
  QString where = restriction.trimmed();
  if (where.isEmpty()) {
    const std::pair<const char*, QString> codes[] = {
        {"STOK_KODU", params.StokKodu}, {"GRUP_KODU", params.GrupKodu}, {"KOD_1", params.Kod1},
        {"KOD_2", params.Kod2},         {"KOD_3", params.Kod3},         {"KOD_4", params.Kod4},
        {"KOD_5", params.Kod5}};
    // The first code that is filled in opens the WHERE and later ones join with AND: group A and
    // Kod1 B give WHERE GRUP_KODU='A' AND KOD_1='B'. With no codes at all, the subquery has no
    // condition.
    for (const auto& [column, value] : codes)
      if (!value.isEmpty())
        where += (where.isEmpty() ? " WHERE " : " AND ") + QString(column) + "=" + SQLQuotedStr(value);
  }
  const QString products = "SELECT STOK_KODU FROM STOKANA " + where;
  try {
    PriceBranch(params, GV().Kavrel_Sube(), products, progress);
    if (params.SubelerDahil)
      for (const int branch : GV().SubelerListesi) PriceBranch(params, branch, products, progress);
    WriteInternalLog("STHAR", GetMessageText(msg::kFinished));
  } catch (...) {
    // The start is logged for each branch, but the finish or the failure only once for the whole
    // run. The exception is passed on after the entry.
    WriteInternalLog("STHAR", GetMessageText(msg::kFailed) + "\n");
    throw;
  }
}

// The choice to value returns at the average is disabled under FIFO and LIFO, where Price has no
// step that uses the marks.
Node TUrunMal_Form::GeneralPage() {
  return Column{
      Fields({
          DateRange(msg::kFirst, "BasTarih", "BitTarih", BasTarih, BitTarih),
          {Check("SatIadeIgnore", msg::kReturnsAtAverage)
               .Enabled(CompanyCostMethod() != CostMethod::kFifo && CompanyCostMethod() != CostMethod::kLifo)
               .As(SatIadeIgnore)},
          {Check("SubeDahil", msg::kBranchesIncluded)
               .Enabled(GV().Sube_Sayisi() > 0 && GV().MerkezMi)
               .As(SubeDahil)},
          {Label(msg::kStages), Integer("Safha").Value(1).Width(4).As(Safha)},
      }),
      Spacer(),
  };
}

void TUrunMal_Form::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  // The menu entry is added only where the form can be scheduled and has the popup menu.
  if (isSchedulerForm(*this))
    if (auto* menu = FindComponent<TPopupMenu>(*this, "pmReportStyle"))
      menu->Add("ZamanlanmGrev1", GetMessageText(msg::kScheduledTask), [this] { Schedule(); });
}

// Relies on the order of QuickEdits: stock code, group code, then the five codes. Schedule reads
// the same positions, so a change in that order affects both.
TUrunMalzMaliyetParams TUrunMal_Form::Params() const {
  return {.StokKodu = QuickEdits[0]->Text().trimmed(),
          .GrupKodu = QuickEdits[1]->Text().trimmed(),
          .Kod1 = QuickEdits[2]->Text().trimmed(),
          .Kod2 = QuickEdits[3]->Text().trimmed(),
          .Kod3 = QuickEdits[4]->Text().trimmed(),
          .Kod4 = QuickEdits[5]->Text().trimmed(),
          .Kod5 = QuickEdits[6]->Text().trimmed(),
          .BasTar = BasTarih->AsDate(),
          .BitTar = BitTarih->AsDate(),
          .SatIadeDonemORtFiyDegerlen = SatIadeIgnore->Checked(),
          .SubelerDahil = SubeDahil->Checked(),
          .SafhaSayisi = std::max(1, Safha->AsInteger())};
}

void TUrunMal_Form::RaporBtn1Click() {
  // A date that does not read as one, or a locked one, says why and takes the focus.
  for (TCustomEdit* date : {BasTarih, BitTarih}) {
    TDateTime day = 0;
    try {
      day = date->AsDate();
    } catch (const std::exception&) {
      // The focus is set before the exception goes on, so the user is at the faulty field when the
      // message appears.
      SetFocus(date);
      throw;
    }
    if (day == 0) {
      SetFocus(date);
      RaiseWarning(date == BasTarih ? msg::kNoStartDate : msg::kInvalidDate);
    }
    if (!CheckDateLock(4, kProgram, LockOperation::kInsert, {.date = day})) {
      SetFocus(date);
      Abort();
    }
  }
  const TUrunMalzMaliyetParams params = Params();
  TXQuery restriction;
  // Starts from a blank statement so that only the restriction is left in the text. If the user
  // restricts nothing, it trims to empty and the codes from Params apply.
  restriction.SetSQL(" ");
  SetWhereClause_NoSheet(restriction);
  UrunMalzemeMaliyetleriOlustur(
      params, restriction.SQL(), [this](int branch, const QString& product, int pass) {
        StatusBarInfo->showMessage(GetMessageText(msg::kBranch) + QString::number(branch) +
                                   GetMessageText(msg::kPass) + QString::number(pass) +
                                   GetMessageText(msg::kProduct) + product);
        // The run occupies the thread that draws the form, so the status bar is painted at once
        // instead of waiting for the event loop.
        StatusBarInfo->repaint();
      });
  ShowMesaj(GetMessageText(msg::kDone), mkError);
  Close();
}

// Stores the form's present entries as task parameters without running or checking them. Dates,
// codes and the stage count go in as the text typed, and the two check boxes as true or false. A
// box that is disabled on the form is also marked as disabled in the task.
void TUrunMal_Form::Schedule() {
  TSchedulerTask task = TSchedulerTask::PreDefined(kMaterialCostTask, GetMessageText(msg::kScheduledTask));
  const auto add = [&](const QString& key, const QString& value, TScheduleTaskParamValueType type,
                       const QString& description, bool enabled = true) {
    task.SETTINGS.PARAMS.push_back(
        {.KEY = key, .VALUE = value, .ENABLED = enabled, .ValueType = type, .Description = description});
  };
  const auto truth = [](const TKavCheckBox& box) { return box.Checked() ? "true" : "false"; };
  add("prmMal.BaslangicTarihi", BasTarih->Text(), valdatetime, GetModulMessageText(355, 16));
  add("prmMal.BitisTarihi", BitTarih->Text(), valdatetime, GetModulMessageText(356, 16));
  add("prmMal.SatIadeIgnore", truth(*SatIadeIgnore), valBoolean, GetMessageText(msg::kReturnsAtAverage),
      SatIadeIgnore->isEnabled());
  add("prmMal.SubeDahil", truth(*SubeDahil), valBoolean, GetMessageText(msg::kBranchesIncluded),
      SubeDahil->isEnabled());
  add("prmMal.SafhaAdedi", Safha->Text(), valstring, GetMessageText(1499));
  add("prmMal.StokKodu", QuickEdits[0]->Text(), valstring, GetModulMessageText(241, 255));
  add("prmMal.GrupKodu", QuickEdits[1]->Text(), valstring, GetMessageText(521));
  // Kod1 to Kod5 sit behind the stock and group codes, so code 1 reads QuickEdits[2] and code 5
  // reads QuickEdits[6].
  for (int code = 1; code <= 5; ++code)
    add("prmMal.KOD" + QString::number(code), QuickEdits[code + 1]->Text(), valstring,
        "Kod-" + QString::number(code));
  GenerateSchedulerTask(*this, task);
}
