/*
 * Sums the counted lines of one day in SAYIM and writes each sum as an STHAR movement on the carry
 * date, in this company or in another one. Run checks the input, builds the shared filter
 * restriction_, groups the lines and hands each group to CarryRow. CarryRow asks UnitPrice for the
 * price, posts the movement and, when serials are tracked, copies the counted serials to it. Both
 * rely on target_ and restriction_, which Run must set first. One target query serves the whole
 * run, but each group has a transaction of its own.
 */
#include "stock/counts/screens/carry_over_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/common/stock_parameters.h"
#include "stock/counts/engine/count_cost.h"
#include "stock/counts/screens/count_settings.h"

namespace {

// The date lock is asked under this number even when the form was opened with another origin.
constexpr int kProgram = 272;

namespace msg {
constexpr int kCountDate = -93210;
constexpr int kCarryDate = -93292;
constexpr int kCostLimit = -93213;
constexpr int kCostType = -93215;
constexpr int kCostAccounting = -93293;
constexpr int kLastReceipt = 719;
constexpr int kPurchasePrice = 676;
constexpr int kZeroPrice = -93294;
constexpr int kCompany = -93295;
constexpr int kAccount = 587;
constexpr int kWarehouseRange = -93211;
constexpr int kFirstProject = -93267;
constexpr int kLastProject = -93268;
constexpr int kCannotOpen = 2186;
constexpr int kCarrying = 1141;
constexpr int kDone = 1029;
constexpr int kFailed = 1140;
constexpr int kOk = 896;
}  // namespace msg

const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 306}, {"CARI_ISIM", 641}}, 1284};
// A function rather than a constant like its neighbours: the condition comes from the session and
// is read on each call, while the constants are built once at program start.
LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      Session().WhereXValue());
}
const LookupRequest kCompanyLookup{
    "SIRKETLER30", {{"SIRKET", -93295}, {"SIRKETYILI", -93296}}, -93295, {}, false, {}, "KAVREL"};

// Abort throws, so nothing after a call to Stay runs. Run relies on this and has no return after
// its failed checks.
void Stay(QWidget* control) {
  SetFocus(control);
  Abort();
}

// Quotes a database or schema name in the form that the connected database accepts: DEMO becomes
// "DEMO" on Oracle and [DEMO] elsewhere.
QString Identifier(const QString& name) { return IsOracle() ? '"' + name + '"' : '[' + name + ']'; }

}  // namespace

// A negative program number in the origin means that the caller named none, and the form then
// takes its own module and program.
TSayDevIs_Form::TSayDevIs_Form(const FormOrigin& origin)
    : TKavForm(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TSayDevIs_Form::BuildScreen() {
  const bool warehouses = GV().Local_Depo;
  const bool projects = Session().Proje_Uygulamasi;
  // Needed only for its year: the cost limit starts at the last day of the current year, so a form
  // opened on 15 March 2024 proposes 31 December 2024.
  const QDate today = ToQDate(Today());
  // The cost type's starting index is capped at 19, so a configured index of 25 selects entry 19.
  // The warehouse fields start at 0, which Run reads as no bound, and stay disabled without local
  // warehouses.
  SetContent(Column{
      Fields({
                 {Label(msg::kCountDate), Date("SayimTar").DateValue(Today()).As(count_date_)},
                 {Label(msg::kCarryDate), Date("DevTar").DateValue(Today()).As(carry_date_)},
                 {Label(msg::kCostLimit),
                  Date("MalTar").DateValue(EncodeDate(today.year(), 12, 31)).As(cost_date_)},
                 {Label(msg::kCostType), Combo("MalTur")
                                             .Items(CountCostTypes(20))
                                             .Index(std::min(MaliyetTipiIndex(), 19))
                                             .As(cost_type_)},
                 {Check("MalMuhDev", msg::kCostAccounting).As(cost_accounting_).OnClick([this] {
                   // With cost accounting ticked, UnitPrice takes the cost from the cost tables
                   // and does not read the type, so the combo is disabled.
                   cost_type_->setEnabled(!cost_accounting_->Checked());
                 })},
                 {Label(msg::kZeroPrice),
                  Radio("SifirMal", {{msg::kLastReceipt, "0"}, {msg::kPurchasePrice, "1"}})
                      .Unbound()
                      .As(zero_price_)},
                 {Label(msg::kCompany),
                  Edit("DevSirket").Width(30).As(company_).Lookup(kCompanyLookup, "SirketRehBtn")},
                 {Label(msg::kAccount),
                  Edit("CariKod").MaxLength(15).As(account_).Lookup(kAccountLookup, "CariRehBtn")},
                 {Label(msg::kWarehouseRange), Row{Integer("Depo__1")
                                                       .Value(0)
                                                       .Width(6)
                                                       .Enabled(warehouses)
                                                       .As(first_warehouse_)
                                                       .Lookup(WarehouseLookup, "DepoRehBtn1"),
                                                   Integer("Depo__2")
                                                       .Value(0)
                                                       .Width(6)
                                                       .Enabled(warehouses)
                                                       .As(last_warehouse_)
                                                       .Lookup(WarehouseLookup, "DepoRehBtn2")}},
                 // The project range's two ends side by side on a row of their own.
                 {Node()},
                 {Label(msg::kFirstProject),
                  Edit("ProjeBas")
                      .Width(15)
                      .As(first_project_)
                      .Visible(projects)
                      .Lookup(CountProjectLookup(), "Reh_ProjeBas")
                      .OnExit([this] { CountProjectLeft(first_project_, last_project_); })},
                 {Label(msg::kLastProject), Edit("ProjeBit")
                                                .Width(15)
                                                .As(last_project_)
                                                .Visible(projects)
                                                .Lookup(CountProjectLookup(), "Reh_ProjeBit")
                                                .OnExit([this] { CountUpperProjectLeft(last_project_); })},
             })
          .Columns(2),
      Buttons{
          Button("tamambtn", msg::kOk, kbtnOk).Default().OnClick([this] { Run(); }),
          Button("iptalbtn", Msg(255, 25), kbtnCancel).OnClick([this] { Close(); }),
      },
      Label("").Name("StatusBarInfo").As(status_),
  });
}

// For a target named DEMO this gives "DEMO". on Oracle, where the name is a schema, and [DEMO]..
// elsewhere, where the empty part between the dots stands for the default owner.
QString TSayDevIs_Form::DevirTabloOneki() const {
  if (target_.isEmpty()) return {};
  return Identifier(target_) + (IsOracle() ? "." : "..");
}

// Finds the price in two steps: first a cost, from cost accounting or from the chosen cost type,
// then a fallback if that cost is not above zero. The foreign currency cost goes back through
// currency, which starts at 0 and is not touched by the fallback.
double TSayDevIs_Form::UnitPrice(const QString& stock, const QString& variant, double& currency) {
  currency = 0;
  double price = 0;
  const TXQuery card("SELECT * FROM STSABIT WHERE STOK_KODU = $0", stock);
  if (cost_accounting_->Checked()) {
    const TXQuery extension("SELECT * FROM STSABITEK WHERE STOK_KODU = $0", stock);
    // A stock with an MGRUP value is costed by its group: the MALIYET row must carry exactly the
    // count date, not merely an earlier one. A stock without a group takes the unit costs from its
    // own extension row.
    if (extension.Found() && !extension["MGRUP"].AsString().isEmpty()) {
      const TXQuery cost("SELECT ORTMAL,CURORTMAL FROM MALIYET WHERE\n(KOD = $0) AND \n(TARIH = $1)",
                         extension["MGRUP"].AsString(), SqlDate(count_date_->AsDate()));
      price = cost["ORTMAL"].AsFloat();
      currency = cost["CURORTMAL"].AsFloat();
    } else {
      price = extension["BIRIM_MALIYET"].AsFloat();
      currency = extension["CURBIRIM_MALIYET"].AsFloat();
    }
  } else {
    TXQuery priced(
        "SELECT STSABIT.*, STSABITEK.TUR FROM STSABIT LEFT JOIN STSABITEK ON STSABITEK.STOK_KODU = "
        "STSABIT.STOK_KODU WHERE STSABIT.STOK_KODU = $0",
        stock);
    // The combo counts from 0 and the cost types from 1, so the first entry is passed as type 1.
    // The cost limit date matters only on this path.
    price =
        SayimMaliyetFiyatiVer(priced, cost_type_->ItemIndex() + 1, false, currency, 0, cost_date_->AsDate());
  }
  // Zero and negative costs both fall through to the user's choice: index 1 takes the purchase
  // price from the stock card, anything else the net price of the last receipt.
  if (price > 0) return price;
  if (zero_price_->ItemIndex() == 1) return card["ALIS_FIAT1"].AsFloat();
  // The last receipt price is read from the STOKPH row with warehouse 0, whatever warehouse the
  // line was counted in.
  QString sql = "SELECT SON_GIR_NET_FIAT FROM STOKPH WHERE ( STOK_KODU = $0) AND " + Session().WhereXValue() +
                " AND (DEPO_KODU = 0)";
  // The column is wrapped because a null YAPKOD would not equal any value in SQL. The $1
  // placeholder exists only when this condition is added.
  if (GV().EsnekYapVarMi) sql += " AND (" + SQLIsNull("YAPKOD", ftString) + "=$1)";
  return QueryFloat(sql, stock, variant);
}

// Writes one group of counted lines as one movement. It expects target to be set up as Run does
// it, with the table, the key and the record id option, since the serial copy needs the new
// movement's id.
void TSayDevIs_Form::CarryRow(TXQuery& target, const QString& stock, int warehouse, int promotion,
                              const QString& variant, const QString& project, double quantity) {
  // A group that sums to zero, such as +5 and -5, leaves no movement, and its serials are not
  // copied either.
  if (quantity == 0) return;
  status_->setText(GetMessageText(msg::kCarrying) + " : " + stock + " " + QString::number(warehouse) + " " +
                   QString::number(promotion) + (Session().Proje_Uygulamasi ? " " + project : QString()));
  double currency = 0;
  double price = UnitPrice(stock, variant, currency);
  // The lira lost six zeros between the companies of 2004 and 2005.
  if (!target_.isEmpty() && Session().SirketYili == 2004) {
    // The year of the target decides, so it is looked up in the company list, which is reached
    // through the KAVREL login. Only a carry from 2004 into 2005 is scaled: 2,500,000 is divided
    // to 2.5 before RoundDecimal. The currency amount is left as it is.
    TXQuery company;
    company.SwitchMultiLogin("KAVREL");
    if (company.RecSQL("SELECT * FROM SIRKETLER30 WHERE SIRKET = $0", {target_}) &&
        company["SIRKETYILI"].AsInteger() == 2005)
      price = RoundDecimal(0, price / 1'000'000);
  }
  // The error is caught here, per group, so one that fails is rolled back and reported while Run
  // goes on with the next. Groups committed before it stay written.
  try {
    // The serial copy of the row before, or its rollback, closed the movements.
    if (!target.Active()) target.RecSQL("SELECT * FROM STHAR WHERE 1=2");
    // Each row's movement and its serials are written together or not at all.
    Transaction transaction(target);
    target.Insert();
    target["SUBE_KODU"].SetAsInteger(GV().Kavrel_Sube());
    target["STOK_KODU"] = stock;
    target["DEPO_KODU"].SetAsInteger(warehouse);
    target["PROMASYON_KODU"].SetAsInteger(promotion);
    target["STHAR_HTUR"] = QString("A");
    target["STHAR_GCKOD"] = QString("G");
    target["STHAR_GCMIK"].SetAsFloat(quantity);
    target["STHAR_ACIKLAMA"] = QString("DEVIR");
    target["STHAR_TARIH"].SetAsDateTime(carry_date_->AsDate());
    if (GV().EsnekYapVarMi) target["YAPKOD"] = variant;
    if (Session().Proje_Uygulamasi) target["PROJE_KODU"] = project;
    // Net and gross price get the same value, and both foreign currency amounts further down get
    // the same cost.
    target["STHAR_NF"].SetAsFloat(price);
    target["STHAR_BF"].SetAsFloat(price);
    target["FIRMA_DOVTIP"].SetAsInteger(GV().Firma_Dov_Tipi);
    target["STHAR_DOVTIP"].SetAsInteger(GV().Firma_Dov_Tipi);
    target["FIRMA_DOVTUT"].SetAsFloat(currency);
    target["STHAR_DOVFIAT"].SetAsFloat(currency);
    // Must come before the serial copy, which reads LastRecordId: the id exists only once the
    // movement is posted.
    target.Post();
    if (GV().Seri_Takibi) {
      // The statement runs in the target company; the counted serials are this company's.
      const QString source =
          target_.isEmpty() ? QString() : Identifier(Session().DataBaseName) + (IsOracle() ? "." : "..");
      // The copied serials keep their columns except two: STRA_INC becomes the id of the new
      // movement and BELGETIP becomes 'A'. The column list and the SELECT list are matched by
      // position, so a column added to one must be added at the same place in the other. The inner
      // SELECT finds the counted lines again through restriction_, narrowed to this stock and
      // warehouse.
      QString sql =
          "INSERT INTO " + DevirTabloOneki() +
          "SERITRA (KAYIT_TIPI,SERI_NO,STOK_KODU, STRA_INC,TARIH,ACIK1,ACIK2,GCKOD,MIKTAR,MIKTAR2, BELGENO,"
          "BELGETIP,HARACIK,SUBE_KODU,DEPOKOD,SIPNO, KARSISERI,YEDEK1,YEDEK2,YEDEK3,YEDEK4,YEDEK5,YEDEK6, "
          "YEDEK7,YEDEK8,ACIK3 ) SELECT KAYIT_TIPI,SERI_NO,STOK_KODU," +
          QString::number(target.LastRecordId) +
          ",TARIH,ACIK1,ACIK2,GCKOD, MIKTAR,MIKTAR2,BELGENO,'A',HARACIK,SUBE_KODU, DEPOKOD,SIPNO,KARSISERI,"
          "YEDEK1,YEDEK2,YEDEK3,YEDEK4, YEDEK5,YEDEK6,YEDEK7,YEDEK8,ACIK3 FROM " +
          source + "SAYIMSERI WHERE STRA_INC IN  ( SELECT INCKEYNO FROM " + source + "SAYIM WHERE " +
          restriction_ + " AND (STOK_KODU=" + SQLQuotedStr(stock) +
          ") AND ( DEPO_KODU=" + QString::number(warehouse) + ")";
      if (Session().Proje_Uygulamasi) sql += "\nAND ( S_YEDEK1 = " + SQLQuotedStr(project) + ")";
      // Closes the parenthesis of the inner SELECT, which was left open so that the project
      // condition could still go inside it.
      target.Execute(sql + "\n)");
    }
    transaction.Commit();
  } catch (const Exception& error) {
    ShowMesaj(GetMessageText(msg::kFailed) + "\r\n" + error.Message(), mkError);
  }
}

// Everything that can be refused is checked before the first group is written; after that each
// group stands by itself.
void TSayDevIs_Form::Run() {
  // The lock is tested for the carry date, because that is the date the new movements bear; the
  // count date is only read.
  if (!CheckDateLock(kStockModule, kProgram, LockOperation::kInsert, {.date = carry_date_->AsDate()}))
    Stay(carry_date_);
  target_ = company_->Text().trimmed();
  if (!target_.isEmpty()) {
    TXQuery companies;
    companies.SwitchMultiLogin("KAVREL");
    if (!companies.RecSQL("SELECT SIRKET FROM SIRKETLER30 WHERE SIRKET = $0", {target_})) {
      // A company that is not among the companies cannot be opened either: say so.
      ShowMesaj(GetMessageText(msg::kCannotOpen) + target_, mkInformation);
      Stay(company_);
    }
    // The name is taken as the company list spells it, not as typed, since it goes on as a login
    // and as a quoted identifier.
    target_ = companies["SIRKET"].AsString();
  }
  // These fragments go into both the SELECT and the GROUP BY, which must name the same columns.
  // Each ends in a comma, so something must follow it: SUM(MIKTAR) in the first and
  // PROMOSYON_KODU, placed last for that reason, in the second.
  QString grouping;
  if (GV().EsnekYapVarMi) grouping += " YAPKOD,  ";
  if (Session().Proje_Uygulamasi) grouping += " S_YEDEK1,  ";
  // Kept in a member because CarryRow filters the serials with the same text. Each added condition
  // must end in a closing parenthesis: the next AND and the GROUP BY follow without a space.
  restriction_ = Session().WhereXValue() + " AND (TARIH = " + DateToSQLLiteral(count_date_->AsDate()) + ")";
  if (!account_->IsEmpty())
    restriction_ += "AND (CARI_KODU = " + SQLQuotedStr(account_->Text().trimmed()) + ")";
  // Zero means no bound at that end: 3 and 0 take every warehouse from 3 upwards, and 0 and 0 take
  // them all.
  if (first_warehouse_->AsInteger() != 0)
    restriction_ += "AND (DEPO_KODU >= " + QString::number(first_warehouse_->AsInteger()) + ")";
  if (last_warehouse_->AsInteger() != 0)
    restriction_ += "AND (DEPO_KODU <= " + QString::number(last_warehouse_->AsInteger()) + ")";
  if (Session().Proje_Uygulamasi) {
    if (!first_project_->IsEmpty())
      restriction_ += "AND (S_YEDEK1 >= " + SQLQuotedStr(first_project_->Text().trimmed()) + ")";
    if (!last_project_->IsEmpty())
      restriction_ += "AND (S_YEDEK1 <= " + SQLQuotedStr(last_project_->Text().trimmed()) + ")";
  }
  TXQuery rows("SELECT STOK_KODU,DEPO_KODU,PROMOSYON_KODU," + grouping +
               "SUM(MIKTAR) AS MIK FROM SAYIM WHERE " + restriction_ + "GROUP BY STOK_KODU,DEPO_KODU," +
               grouping + "PROMOSYON_KODU");
  // Without counted lines the target company is not opened at all, and the form goes straight to
  // the closing message.
  if (rows.Found()) {
    TXQuery target;
    target.SetLog(true);
    target.RightChecking = false;
    target.AfterInsertOpr = aiNone;
    // CarryRow links the serials to the movement through this id.
    target.GetLastRecordId = true;
    target.SequenceName = "STHAR_SEQ";
    try {
      if (!target_.isEmpty()) {
        // Oracle needs more to reach another company: the company is a schema with its own login
        // value, read from a program parameter whose key ends in the company's name. Elsewhere the
        // name alone is enough.
        if (IsOracle())
          target.SwitchMultiLogin(Session().KavrelPrg, dtOracle, Session().DataBaseName, target_,
                                  ReadPrgParam("DEVIR", "SEMA_SIFRESI_" + target_));
        else
          target.SwitchMultiLogin(target_);
      }
      target.SetTable("STHAR", {"INCKEYNO"});
      // Fetches no rows, only the columns to insert into. It also brings a failed login or a
      // missing table to light here, before any movement is written.
      target.RecSQL("SELECT * FROM STHAR WHERE 1=2");
    } catch (const Exception& error) {
      ShowMesaj(GetMessageText(msg::kCannotOpen) + error.Message(), mkInformation);
      Stay(company_);
    }
    // The variant and project columns are in the result only when their options are on, so they
    // are read under the same conditions that put them into grouping.
    for (const auto& row : rows)
      CarryRow(target, row["STOK_KODU"].AsString(), row["DEPO_KODU"].AsInteger(),
               row["PROMOSYON_KODU"].AsInteger(), GV().EsnekYapVarMi ? row["YAPKOD"].AsString() : QString(),
               Session().Proje_Uygulamasi ? row["S_YEDEK1"].AsString() : QString(), row["MIK"].AsFloat());
  }
  ShowError(msg::kDone);
  Close();
}
