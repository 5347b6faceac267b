/*
 * Deletes the inflation valuation movements of one month from STHAR. GeneralPage offers the month
 * and the year, and RaporBtn1Click checks them, then the date locks, before it builds a single
 * DELETE narrowed by branch and stock restriction. A failed check puts the focus on the field to
 * correct and leaves the data as it was.
 */
#include "stock/valuation/inflation_cancel.h"

#include <QDate>
#include <QStatusBar>

#include "controls/edits/check_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/reports/report_controls.h"

namespace {

namespace msg {
constexpr int kMonth = -94100;
constexpr int kYear = -94101;
constexpr int kBranchesIncluded = 956;
constexpr int kAskBranches = 1770;
constexpr int kWorking = 1486;
constexpr int kDone = 2029;
}  // namespace msg

constexpr int kProgram = 201;

}  // namespace

Node TStokKarZararIptal_Form::GeneralPage() {
  const QDate today = QDate::currentDate();
  return Column{
      Fields({
          {Label(msg::kMonth), Integer("AyKodu").Value(today.month()).Width(4).As(AyKodu)},
          {Label(msg::kYear), Integer("YilKodu").Value(today.year()).Width(6).As(YilKodu)},
          {Check("cbSubeDahilmi", msg::kBranchesIncluded).Visible(GV().MerkezMi).As(cbSubeDahilmi)},
      }),
      Spacer(),
  };
}

void TStokKarZararIptal_Form::RaporBtn1Click() {
  const bool all_branches = cbSubeDahilmi->Checked() && GV().MerkezMi;
  if (all_branches && !AskYesNo(msg::kAskBranches)) return;
  const int year = YilKodu->AsInteger(), month = AyKodu->AsInteger();
  if (year <= 1900) {
    SetFocus(YilKodu);
    return;
  }
  if (month < 1 || month > 12) {
    SetFocus(AyKodu);
    return;
  }
  const QDate first(year, month, 1);
  const TDateTime first_day = QDate(1899, 12, 30).daysTo(first);
  // One month on and one day back gives the month's end whatever its length: February 2024 goes to
  // 1 March and back to 29 February.
  const TDateTime last_day = QDate(1899, 12, 30).daysTo(first.addMonths(1).addDays(-1));
  for (const TDateTime day : {first_day, last_day})
    if (!CheckDateLock(4, kProgram, LockOperation::kDelete, {.date = day})) {
      SetFocus(AyKodu);
      return;
    }
  StatusBarInfo->showMessage(GetMessageText(msg::kWorking));
  QString sql =
      FormatSQL("DELETE FROM STHAR WHERE (STHAR_TARIH >= $0) AND (STHAR_TARIH <= $1) AND (STHAR_HTUR='E')",
                SqlDate(first_day), SqlDate(last_day));
  if (!all_branches) sql += FormatSQL(" AND Sube_Kodu=#0", GV().Kavrel_Sube());
  // These are the two descriptions that InflationRun::Write books under, and its INSERT names no
  // FISNO, so other 'E' movements stay. A description changed there must be changed here too.
  sql += " AND (STHAR_ACIKLAMA= 'DEGERLEME' OR STHAR_ACIKLAMA='IADE DEGERLEME') AND FISNO IS NULL ";
  if (KlasikKisitVarMi()) {
    TXQuery ranges;
    ranges.SetSQL(" ");
    KisitStokKoduGrupKoduKod1Kod2(ranges, false);
    // The restriction text follows the table name directly, so it has to bring its own WHERE.
    sql += " AND (STHAR.STOK_KODU IN (SELECT STSABIT.STOK_KODU FROM STSABIT" + NoLockHint() + ranges.SQL() +
           "))";
  }
  ExecuteSQL(sql);
  ShowMesaj(GetMessageText(msg::kDone), mkError);
  StatusBarInfo->clearMessage();
  Close();
}
