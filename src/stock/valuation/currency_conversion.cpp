/*
 * Recomputes the company-currency columns of the stock movements in a date range. TDovFiyOl_Form
 * gathers and checks the choices, then fills a TKavXDovEnfCevir and runs Calistir, which puts the
 * chosen currency and conversion kind into the session for the length of the run. Bulk then does
 * the work in one UPDATE, or RowByRow converts movement by movement through ToCompanyCurrency.
 * Both read the currency back from the session, so they depend on Calistir having set it.
 */
#include "stock/valuation/currency_conversion.h"

#include <QStatusBar>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "forms/records/record_services.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "reporting/data/report_clauses.h"
#include "services/scheduler/scheduler_task.h"
#include "stock/reports/report_controls.h"

namespace {

namespace msg {
constexpr int kStarted = 964;
constexpr int kConverting = 965;
constexpr int kDone = 973;
constexpr int kSeveralMonths = 1905;
constexpr int kWaybills = 2932;
constexpr int kFirstDateLocked = 2049;
constexpr int kLastDateLocked = 2050;
constexpr int kAdjustment = -94103;
constexpr int kConversion = -94104;
constexpr int kBranchesIncluded = 917;
constexpr int kDateRange = 16301;
constexpr int kStockCode = 2980;
constexpr int kGroupCode = 521;
constexpr int kDate = 588;
constexpr int kCurrencyNumber = 590;
constexpr int kCurrencyLookup = 499;
constexpr int kCurrencyName = 1046;
constexpr int kAddToSchedule = -90329;
constexpr int kStartsAfterEnd = -733;
constexpr int kFieldNeeded = -97991;
constexpr int kUnknownCurrency = -97396;
}  // namespace msg

constexpr int kProgram = 246;
constexpr int kConversionTask = 19;
constexpr int kPurchaseWaybills = PRM_AFATURA, kSalesWaybills = PRM_SFATURA;

const LookupRequest kCurrencyLookup{
    "KUR", {{"SIRA", msg::kCurrencyNumber}, {"ISIM", msg::kCurrencyName}}, msg::kCurrencyLookup};

QString Day(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// A choice of several in a lookup becomes the codes, each quoted afresh; anything typed is one code.
QString CodeCondition(const QString& column, const QString& value) {
  // Each code is unquoted and quoted again, so the field's text does not reach the SQL as it
  // stands. Codes A1 and B2 chosen for KOD_1 give (STSABIT.KOD_1 IN ('A1','B2')).
  if (const auto literals = LiteralsOf(value, RestrictionKind::kInList)) {
    QStringList codes;
    for (const QString& literal : *literals) codes.append(SQLQuotedStr(LiteralText(ftString, literal)));
    return "(" + column + " IN (" + codes.join(',') + "))";
  }
  return "(" + column + " = " + SQLQuotedStr(value.trimmed()) + ")";
}

}  // namespace

bool TKavXDovEnfCevir::KisitVarMi() const {
  return !(FStokKodu + FGrupKodu + FKod1 + FKod2 + FKod3 + FKod4 + FKod5).isEmpty();
}

// Each condition begins with AND and names STSABIT, so the result can only follow an existing
// condition in a query where that table is present.
QString TKavXDovEnfCevir::KisitlariEkle() const {
  QString lines;
  if (!FStokKodu.isEmpty()) lines += " AND (STSABIT.STOK_KODU =" + SQLQuotedStr(FStokKodu) + ")";
  // An external run applies the group and the first two codes, each as one exact value; lists are
  // split only for internal runs.
  if (FOrtam == otExternal) {
    for (const auto& [column, value] :
         {std::pair{"STSABIT.GRUP_KODU", FGrupKodu}, {"STSABIT.KOD_1", FKod1}, {"STSABIT.KOD_2", FKod2}})
      if (!value.isEmpty()) lines += QString(" AND (") + column + " =" + SQLQuotedStr(value) + ")";
    return lines;
  }
  for (const auto& [column, value] : {std::pair{"STSABIT.GRUP_KODU", FGrupKodu},
                                      {"STSABIT.KOD_1", FKod1},
                                      {"STSABIT.KOD_2", FKod2},
                                      {"STSABIT.KOD_3", FKod3},
                                      {"STSABIT.KOD_4", FKod4},
                                      {"STSABIT.KOD_5", FKod5}})
    if (!value.isEmpty()) lines += " AND " + CodeCondition(column, value);
  return lines;
}

void TKavXDovEnfCevir::InfoYaz(const QString& text) {
  if (OnInfoYaz) OnInfoYaz(text);
}

// Both end dates are included. The text has no leading AND, so it must come straight after WHERE,
// with KisitlariEkle behind it.
QString TKavXDovEnfCevir::RangeClause() const {
  QString sql = "(STHAR_TARIH >= " + Day(FTarih1) + ") AND (STHAR_TARIH <= " + Day(FTarih2) + ")";
  if (!FSubelerDahilEdilsin) sql += " AND sthar.Sube_Kodu=" + QString::number(GV().Kavrel_Sube());
  return sql;
}

void TKavXDovEnfCevir::Calistir() {
  // Runs started from the form had both dates checked in RaporBtn1Click, where the field can be
  // focused. An external run has no field to return to, so a locked date raises before anything is
  // logged or changed.
  if (FOrtam == otExternal) {
    if (!CheckDateLock(4, kProgram, LockOperation::kUpdate, {.date = FTarih1}))
      throw std::runtime_error(GetMessageText(msg::kFirstDateLocked).toStdString());
    if (!CheckDateLock(4, kProgram, LockOperation::kUpdate, {.date = FTarih2}))
      throw std::runtime_error(GetMessageText(msg::kLastDateLocked).toStdString());
  }
  InfoYaz(GetMessageText(msg::kStarted));
  WriteInternalLog("StHar", "Döviz/Enflasyona Göre Çevrim işlemi başladı");
  TG_VClass& session = GV();
  const int saved_currency = session.Firma_Dov_Tipi, saved_kind = session.Doviz_Cevrim;
  // Made before the session is changed, so the old values come back on every way out, exceptions
  // included.
  const ScopeExit restore([&] {
    session.Firma_Dov_Tipi = saved_currency;
    session.Doviz_Cevrim = saved_kind;
  });
  session.Firma_Dov_Tipi = FDovTip;
  // FDovTur counts from 0, as the combo does, while the session counts from 1: the third choice,
  // 2, is stored as 3.
  session.Doviz_Cevrim = FDovTur + 1;
  try {
    FIAS29 ? Bulk() : RowByRow();
  } catch (const std::exception& error) {
    WriteInternalLog("StHar",
                     "Döviz/Enflasyona Göre Çevrim işlemi başarısız. " + QString::fromUtf8(error.what()));
    throw;
  }
  WriteInternalLog("StHar", "Döviz/Enflasyona Göre Çevrim işlemi tamamlandı");
  InfoYaz({});
}

void TKavXDovEnfCevir::Bulk() {
  const QString type = QString::number(GV().Firma_Dov_Tipi);
  // The price comes from STHAR_DOVFIAT when the movement already is in the chosen currency, else
  // from STHAR_NF; no exchange rate enters. For kinds H to M the currency price is scaled by net
  // over gross: 10 with NF 90 and BF 100 gives 9. FIRMA_DOVMAL becomes STHAR_IAF on rows with
  // GCKOD C whatever it held, but on other L, M or IADE DEGERLEME rows only while it is 0 and IAF
  // is above 1, so a value already there survives a second run.
  QString sql = "UPDATE STHAR SET FIRMA_DOVTIP = " + type +
                ",FIRMA_DOVTUT = (CASE WHEN STHAR_DOVTIP=" + type +
                " THEN (CASE WHEN (STHAR_HTUR IN ('H','I','J','K','L','M') AND STHAR_DOVFIAT>0 AND "
                "STHAR_BF>0) THEN (STHAR_DOVFIAT*(STHAR_NF/STHAR_BF)) ELSE STHAR_DOVFIAT END) ELSE STHAR_NF "
                "END),FIRMA_DOVMAL = (CASE WHEN (STHAR_GCKOD='C' OR ((STHAR_HTUR IN ('L','M') OR "
                "STHAR_ACIKLAMA='IADE DEGERLEME') AND STHAR_IAF>1 AND FIRMA_DOVMAL=0)) THEN STHAR_IAF ELSE "
                "FIRMA_DOVMAL END) WHERE " +
                RangeClause();
  // The stock table is reached through a subquery, added only when a restriction needs it; without
  // one, movements lacking a stock record are updated too.
  if (KisitVarMi())
    sql += " AND STOK_KODU IN (SELECT STOK_KODU FROM STSABIT WHERE STHAR.STOK_KODU = STSABIT.STOK_KODU" +
           KisitlariEkle() + ")";
  ExecuteSQL(sql);
}

void TKavXDovEnfCevir::RowByRow() {
  const int adjustment = GV().Firma_Dov_Tipi;
  TXQuery rows;
  // The join to STSABIT is made even without restrictions, so a movement that has no stock record
  // is not converted on this path.
  rows.RecSQL("SELECT STHAR.* FROM STHAR " + NoLockHint() + " ,STSABIT " + NoLockHint() + " WHERE " +
              RangeClause() + KisitlariEkle() +
              " AND (STHAR.STOK_KODU = STSABIT.STOK_KODU) ORDER BY STHAR.STOK_KODU,STHAR.STHAR_TARIH");
  for (const auto& row : rows) {
    const QString kinds = row["STHAR_HTUR"].AsString();
    const QChar kind = kinds.isEmpty() ? QChar() : kinds.front();
    const TDateTime date = row["STHAR_TARIH"].AsDateTime();
    const double gross = row["STHAR_BF"].AsFloat();
    // A net price above the gross one is cut to it, so the ratio below cannot raise the currency
    // price. With a price of 10, net 90 and gross 100 the result is 9; net 110 counts as 100 and
    // leaves 10.
    const double net = std::min(row["STHAR_NF"].AsFloat(), gross);
    double currency_price = row["STHAR_DOVFIAT"].AsFloat();
    if (QStringLiteral("HIJKLM").contains(kind) && !kind.isNull() && currency_price > 0 && gross > 0)
      currency_price *= net / gross;
    int type = row["FIRMA_DOVTIP"].AsInteger();
    double cost = row["FIRMA_DOVMAL"].AsFloat();
    const double unit_cost = row["STHAR_IAF"].AsFloat();
    // Here, unlike in Bulk, a FIRMA_DOVMAL that is already filled is worked out again.
    if ((kind == 'L' || kind == 'M' || row["STHAR_ACIKLAMA"].AsString() == "IADE DEGERLEME") &&
        unit_cost > 1) {
      const CompanyCurrencyAmount converted = ToCompanyCurrency(0, unit_cost, 0, date, false);
      type = converted.currency;
      cost = converted.amount;
    }
    const CompanyCurrencyAmount price =
        ToCompanyCurrency(row["STHAR_DOVTIP"].AsInteger(), net, currency_price, date, false);
    type = price.currency;
    // A row with a non-zero price or cost is marked with the adjustment currency; if both are 0 it
    // keeps the currency that ToCompanyCurrency answered for the price.
    if (price.amount != 0 || cost != 0) type = adjustment;
    ExecuteSQL("UPDATE STHAR SET FIRMA_DOVTIP = " + QString::number(type) +
               ",FIRMA_DOVTUT = " + FloatToSQLStr(price.amount) + ",FIRMA_DOVMAL = " + FloatToSQLStr(cost) +
               " WHERE INCKEYNO = " + QString::number(row["INCKEYNO"].AsInteger()));
    InfoYaz(GetMessageText(msg::kConverting) + row.Field(0).AsString());
  }
}

Node TDovFiyOl_Form::GeneralPage() {
  // I, U or A here selects Bulk later, through FIAS29. It has to be set before the controls are
  // built, because it also decides whether the preset range ends with the month or with the year.
  IAS29 = QStringLiteral("IUA").contains(GV().Dovizli_Muhasebe) && !GV().Dovizli_Muhasebe.isNull();
  const TDateTime today = Today();
  // The session holds 1 to 4 and the combo 0 to 3, so 4 selects the last item; a value outside
  // that range falls back to the first.
  const int conversion = GV().Doviz_Cevrim;
  return Column{
      Fields({
          {Label(msg::kDateRange),
           FromTo(Date("Tar__1").DateValue(LocalizationConvert::GetFirstDayDateofYear(today)).As(Tar__1),
                  Date("Tar__2")
                      .DateValue(IAS29 ? LastDayOfTheMonth(today)
                                       : LocalizationConvert::GetLastDayDateOfYear(today))
                      .As(Tar__2))},
          {Label(msg::kAdjustment), Integer("DovTip")
                                        .Value(GV().Firma_Dov_Tipi)
                                        .Width(4)
                                        .Lookup(kCurrencyLookup, "DovTipRhb")
                                        .OnExit([this] { DovTipExit(); })
                                        .As(DovTip)
                                        .Beside(Description("DovIsim").As(DovIsim).Width(30))},
          {Label(msg::kConversion), Combo("DovTur", {937, 938, 939, 940})
                                        .Index(conversion >= 1 && conversion <= 4 ? conversion - 1 : 0)
                                        .As(DovTur)},
          {Check("SubeDahil", msg::kBranchesIncluded).Visible(GV().MerkezMi).As(SubeDahil)},
      }),
      Spacer(),
  };
}

void TDovFiyOl_Form::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  RaporBtn1->setText(GetMessageText(-97898));
  ShowCurrencyName();
  if (isSchedulerForm(*this))
    if (auto* menu = FindComponent<TPopupMenu>(*this, "pmReportStyle"))
      menu->Add("mniZamanlanmisGorevEkle", GetMessageText(msg::kAddToSchedule), [this] { Schedule(); });
}

bool TDovFiyOl_Form::ShowCurrencyName() {
  const auto name = DovTip->IsEmpty() ? std::nullopt : GetKurIsim(DovTip->AsInteger());
  DovIsim->SetText(name.value_or(QString()));
  return name.has_value();
}

void TDovFiyOl_Form::DovTipExit() {
  if (!ShowCurrencyName()) RefuseCurrency();
}

// An adjustment type that is empty or not in the currency table keeps the focus and says why.
void TDovFiyOl_Form::RefuseCurrency() {
  // Focus is set first because RaiseWarning does not return; for the same reason an empty field
  // never gets to the second message.
  SetFocus(DovTip);
  if (DovTip->IsEmpty()) RaiseWarning(msg::kFieldNeeded);
  RaiseWarning(msg::kUnknownCurrency, DovTip->Text().trimmed());
}

// Looks for movements under the dates, branch choice and restrictions of the coming run, narrowed
// by `waybill`, a ready condition that starts with AND. The stock table is joined or put in a
// subquery to match RowByRow or Bulk.
bool TDovFiyOl_Form::IrsaliyeHareketiVarMi(const QString& waybill) const {
  TXQuery rows;
  rows.SetSQL(QString("SELECT * FROM STHAR") + (IAS29 ? "" : ",STSABIT"));
  rows.AddSQL("WHERE (STHAR_TARIH >= " + Day(Tar__1->AsDate()) + ")");
  rows.AddSQL("AND (STHAR_TARIH <= " + Day(Tar__2->AsDate()) + ")");
  if (!SubeDahil->Checked()) rows.AddSQL("AND sthar.Sube_Kodu=" + QString::number(GV().Kavrel_Sube()));
  if (!IAS29) {
    KisitStokKoduGrupKoduKod1Kod2(rows, true);
    rows.AddSQL("AND (STHAR.STOK_KODU = STSABIT.STOK_KODU)");
  } else if (KlasikKisitVarMi()) {
    rows.AddSQL("AND STOK_KODU IN (SELECT STOK_KODU FROM STSABIT WHERE STHAR.STOK_KODU = STSABIT.STOK_KODU");
    KisitStokKoduGrupKoduKod1Kod2(rows, true);
    rows.AddSQL(")");
  }
  rows.AddSQL(waybill);
  rows.Open();
  return !rows.IsEmpty();
}

void TDovFiyOl_Form::RaporBtn1Click() {
  if (GV().Firma_Dov_Tipi == 0 || GV().Doviz_Cevrim == 0) return;
  const TDateTime first = Tar__1->AsDate(), last = Tar__2->AsDate();
  for (const auto& [edit, date] : {std::pair{Tar__1, first}, {Tar__2, last}})
    if (date <= 0) {
      SetFocus(edit);
      return;
    }
  // A range that ends before it starts would convert nothing and report success.
  if (first > last) {
    SetFocus(Tar__1);
    RaiseWarning(msg::kStartsAfterEnd);
  }
  if (DovTip->IsEmpty() ||
      !TXQuery(SQLWithNoLock("SELECT SIRA,ISIM FROM KUR WHERE SIRA = #0"), DovTip->AsInteger()).Found())
    RefuseCurrency();
  // Months are compared, not days: 31 January to 1 February asks, 1 to 31 January does not.
  if (StartOfTheMonth(first) != StartOfTheMonth(last)) {
    switch (ShowMesaj(GetMessageText(msg::kSeveralMonths), mkYesNoCancel)) {
      case maCancel:
        Close();
        return;
      case maYes:
        break;
      default:
        SetFocus(Tar__1);
        return;
    }
  }
  for (const auto& [edit, date] : {std::pair{Tar__1, first}, {Tar__2, last}})
    if (!CheckDateLock(4, kProgram, LockOperation::kUpdate, {.date = date})) {
      SetFocus(edit);
      return;
    }
  for (const auto& [row, waybill] : {std::pair{kPurchaseWaybills, "AND STHAR_FTIRSIP = '4'"},
                                     {kSalesWaybills, "AND STHAR_FTIRSIP = '3'"}}) {
    const ParameterRow settings = GetCachedQuery(TKavModulPrm(row));
    // The search for movements is run only when both settings are on. One yes is enough for
    // purchases and sales together, as the loop ends there.
    if (!settings.Yes("IRSSAKLANSIN") || !settings.Yes("IRSALIYEPARCALAMA") ||
        !IrsaliyeHareketiVarMi(waybill))
      continue;
    const TMessageAnswer answer = ShowMesaj(GetMessageText(msg::kWaybills), mkYesNoCancel);
    if (answer == maCancel) {
      Close();
      return;
    }
    if (answer != maYes) {
      SetFocus(QuickEdits[0]);
      return;
    }
    break;
  }
  TKavXDovEnfCevir engine(otInternal);
  engine.FIAS29 = IAS29;
  QString* const codes[] = {&engine.FStokKodu, &engine.FGrupKodu, &engine.FKod1, &engine.FKod2,
                            &engine.FKod3,     &engine.FKod4,     &engine.FKod5};
  // QuickEdits holds the stock code, the group code and codes 1 to 5 in this order; the pointer
  // list must follow it, as must the indexes in Schedule.
  for (int index = 0; index < 7; ++index) *codes[index] = QuickEdits[index]->Text();
  engine.FSubelerDahilEdilsin = SubeDahil->Checked();
  engine.FTarih1 = first;
  engine.FTarih2 = last;
  engine.FDovTur = DovTur->ItemIndex();
  engine.FDovTip = DovTip->AsInteger();
  engine.OnInfoYaz = [this](const QString& text) { StatusBarInfo->showMessage(text); };
  engine.Calistir();
  ShowMesaj(GetMessageText(msg::kDone), mkInformation);
  Close();
}

void TDovFiyOl_Form::Schedule() {
  TSchedulerTask task = TSchedulerTask::PreDefined(kConversionTask, Caption().trimmed());
  // Values are stored as text, the dates just as the fields show them, under names that the reader
  // of the task has to match.
  const auto add = [&](const QString& key, const QString& value, TScheduleTaskParamValueType type,
                       const QString& description) {
    task.SETTINGS.PARAMS.push_back(
        {.KEY = key, .VALUE = value, .ENABLED = true, .ValueType = type, .Description = description});
  };
  add("stkmal.StokKodu", QuickEdits[0]->Text(), valstring, GetMessageText(msg::kStockCode));
  add("stkmal.GrupKodu", QuickEdits[1]->Text(), valstring, GetMessageText(msg::kGroupCode));
  add("stkmal.Tarih1", Tar__1->Text(), valdatetime, GetMessageText(msg::kDate) + "-1");
  add("stkmal.Tarih2", Tar__2->Text(), valdatetime, GetMessageText(msg::kDate) + "-2");
  add("stkmal.SubelerDahilEdilsin", SubeDahil->Checked() ? "true" : "false", valBoolean,
      GetMessageText(msg::kBranchesIncluded));
  add("stkmal.KOD1", QuickEdits[2]->Text(), valstring, "Kod-1");
  add("stkmal.KOD2", QuickEdits[3]->Text(), valstring, "Kod-2");
  GenerateSchedulerTask(*this, task);
}
