/*
 * Writes zero count rows for stock that has none under the chosen date or, with detailed counts,
 * the chosen count code. GeneralPage makes the inputs and sets detailed_, which later decides what
 * the run covers. RaporBtn1Click checks the inputs, stores the count's description and the
 * restrictions in members, and then runs the SQL in one transaction. InsertZeroLines adds the
 * absent rows; ZeroUncountedLines turns rows that hold -1 into zero. Both take a kind that selects
 * the table: 0 for rows by warehouse, 1 for rows by cell.
 */
#include "stock/counts/screens/uncounted_form.h"

#include <QStatusBar>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kProgram = 92;
constexpr int kRunCaption = -97898;  // "&Tamam"
// Indexed by kind: 0 is SAYIM, whose rows name a warehouse, and 1 is DEPSAYIM, whose rows name a
// cell.
const QString kTables[] = {"SAYIM", "DEPSAYIM"};

namespace msg {
constexpr int kCountDate = -93210;
constexpr int kDescription = 592;
constexpr int kWarehouseRange = -93211;
constexpr int kAccount = 587;
constexpr int kProject = 1154;
constexpr int kByProject = -93264;
constexpr int kCountCode = 3142;
constexpr int kRunning = 975;
}  // namespace msg

const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};
// Offers just projects with Tur = 'M', the same condition that the exit check of the project input
// applies.
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", 1154}, {"PROJE_ACIKLAMA", 1155}}, 1156, "(Tur = 'M')"};
const LookupRequest kCountLookup{
    "SAYIMDETAYLIEKR", {{"DISTINCT SAYIM_KODU", 3142}, {"SAYIM_ACIKLAMA", 3159}}, 3142};

// A function and not a constant, so the branch is read when the lookup is asked for and not at
// program start.
LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      "(SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) + ")");
}

// Abort leaves the whole run by exception, so callers carry on without a return: after a failed
// Stay the count's description is never read from an empty result.
void Stay(QWidget* control) {
  SetFocus(control);
  Abort();
}

// Blank text becomes the bare word NULL and other text a quoted literal: P1 gives 'P1', two spaces
// give NULL.
QString QuotedOrNull(const QString& text) {
  return text.trimmed().isEmpty() ? QString("NULL") : SQLQuotedStr(text);
}

}  // namespace

TSayStokSifir_Form::TSayStokSifir_Form(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin,
                           GV().EsnekYapVarMi ? kVariants : kStocks) {
  // The run writes count rows: it is offered only as the press of its button.
  OfferOnlyTheRun();
}

// Needs the page to have been built, since GeneralPage is what fills count_code_.
void TSayStokSifir_Form::SetCountCode(const QString& code) { count_code_->SetText(code); }

void TSayStokSifir_Form::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  RaporBtn1->setText(GetMessageText(kRunCaption));
}

Node TSayStokSifir_Form::GeneralPage() {
  const bool warehouses = GV().Local_Depo;
  const bool projects = Session().Proje_Uygulamasi;
  detailed_ = GetCachedQuery(PRM_STOK).Letter("DETAYLI_SAYIM_SISTEMI", u'E') == u'E';
  // Sorted, so the first and last codes give the widest range: warehouses 1, 3 and 7 preset 1 to
  // 7. With no codes both bounds are 0, which InsertZeroLines reads as no bound.
  const QStringList codes = warehouses ? QueryStrings("SELECT DEPO_KODU FROM STOKDP WHERE " +
                                                      Session().WhereXValue() + "ORDER BY DEPO_KODU")
                                       : QStringList();
  return Column{
      Fields({
          {Label(msg::kCountDate), Date("SayTar").DateValue(Today()).As(count_date_)},
          {Label(msg::kDescription), Edit("Aciklama").Width(40).As(description_)},
          {Label(msg::kWarehouseRange), Row{Integer("depo__1")
                                                .Value(codes.isEmpty() ? 0 : codes.first().toInt())
                                                .Width(6)
                                                .Enabled(warehouses)
                                                .As(first_warehouse_)
                                                .Lookup(WarehouseLookup, "DepoRehberBtn1"),
                                            Integer("depo__2")
                                                .Value(codes.isEmpty() ? 0 : codes.last().toInt())
                                                .Width(6)
                                                .Enabled(warehouses)
                                                .As(last_warehouse_)
                                                .Lookup(WarehouseLookup, "DepoRehberBtn2")}},
          {Label(msg::kAccount),
           Edit("neCari").MaxLength(15).As(account_).Lookup(kAccountLookup, "CariRehberBtn").OnExit([this] {
             // An empty account is allowed and is written to the rows as NULL.
             if (!account_->IsEmpty() && !QueryExists("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0",
                                                      account_->Text().trimmed()))
               Abort();
           })},
          {Label(msg::kProject), Edit("neprojekod")
                                     .Width(15)
                                     .As(project_)
                                     .Visible(projects)
                                     .Lookup(kProjectLookup, "ProjeRehberBtn")
                                     .OnExit([this] {
                                       if (!project_->IsEmpty() &&
                                           !QueryExists(
                                               "Select * From Proje Where Tur =$0  And Proje_Kodu = $1",
                                               QString("M"), project_->Text().trimmed()))
                                         Abort();
                                     })},
          {Check("chkProjeKirilimindaAt", msg::kByProject).As(by_project_).Visible(projects).OnClick([this] {
            // With one row a project the code comes from PROJE, so the single project is cleared
            // and locked.
            project_->setEnabled(!by_project_->Checked());
            if (by_project_->Checked()) project_->SetText({});
          })},
          {Label(msg::kCountCode), Edit("txtSayimKodu")
                                       .MaxLength(15)
                                       .As(count_code_)
                                       .Visible(detailed_)
                                       .Lookup(kCountLookup, "rhbSayimKodu")},
      }),
      Spacer(),
  };
}

void TSayStokSifir_Form::RaporBtn1Click() {
  // The inserted rows carry this date, so a date locked for inserting stops the run before
  // anything is written.
  if (!CheckDateLock(kStockModule, kProgram, LockOperation::kInsert, {.date = count_date_->AsDate()}))
    Stay(count_date_);
  // A bound of 0 means open and is not checked; one above 0 must be a warehouse that the session's
  // own condition admits.
  for (TCustomEdit* edit : {first_warehouse_, last_warehouse_})
    if (edit->AsInteger() > 0 &&
        !QueryExists("SELECT DEPO_KODU FROM STOKDP WHERE " + Session().WhereXValue() + "AND DEPO_KODU = #0",
                     edit->AsInteger()))
      Stay(edit);
  if (detailed_ && !count_code_->IsEmpty()) {
    const TXQuery count("SELECT SAYIM_KODU,SAYIM_ACIKLAMA FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU = $0",
                        count_code_->Text().trimmed());
    if (!count.Found()) Stay(count_code_);
    // Kept for InsertZeroLines, so that new rows repeat the description already stored with the
    // count.
    count_description_ = count["SAYIM_ACIKLAMA"].AsString();
  }
  // Worked out once, before the transaction, and added to each insert.
  restrictions_ = Restrictions();
  StatusBarInfo->show();
  StatusBarInfo->showMessage(GetMessageText(msg::kRunning));
  // Painted at once, because the statements below hold up the event loop and the message would
  // otherwise not appear until they were done.
  StatusBarInfo->repaint();
  try {
    // All statements share one transaction, and the commit comes only after the last of them has
    // succeeded.
    Transaction transaction;
    InsertZeroLines(0);
    if (detailed_) {
      if (GV().Local_Depo) InsertZeroLines(1);
      // Rows at -1 already exist, so the inserts above pass them over; this step gives them their
      // zero.
      ZeroUncountedLines(0);
      if (GV().Local_Depo) ZeroUncountedLines(1);
    }
    transaction.Commit();
  } catch (const Exception& error) {
    throw Exception(error.Message());
  }
  StatusBarInfo->clearMessage();
  Close();
}

// Builds one INSERT ... SELECT: every stock row that could have a count is joined to the counts
// already there (AA), and those without a partner are written with quantity 0. Running it again
// with the same inputs therefore adds nothing for rows that now exist.
void TSayStokSifir_Form::InsertZeroLines(int kind) {
  const bool variants = GV().EsnekYapVarMi;
  const bool warehouses = GV().Local_Depo;
  const bool by_project = Session().Proje_Uygulamasi && by_project_->Checked();
  const bool cells = kind == 1;
  const QString table = kTables[kind];
  const QString branch = QString::number(GV().Kavrel_Sube());
  const QString code = count_code_->Text().trimmed();
  // The column list and the select list are put together apart and must keep the same order. For
  // kind 0, CARI_KODU, DEPO_KODU, MIKTAR, S_YEDEK1 receive the account, the warehouse, 0 and the
  // project; for kind 1, HUCREKODU, NETMIKTAR, PROJE_KODU receive the cell, 0 and the project.
  QString sql = "INSERT INTO " + table + " (SUBE_KODU,STOK_KODU,ACIKLAMA,TARIH,KAYITYAPANKUL,KAYITTARIHI";
  sql += cells ? ",HUCREKODU,NETMIKTAR,PROJE_KODU" : ",CARI_KODU,DEPO_KODU,MIKTAR,S_YEDEK1";
  if (variants) sql += ",YAPKOD ";
  if (detailed_) sql += ",SAYIM_KODU,SAYIM_ACIKLAMA";
  sql += ")\nSELECT " + branch + ",STOKANA.STOK_KODU," + SQLQuotedStr(description_->Text()) + "," +
         DateToSQLLiteral(count_date_->AsDate()) + "," + SQLQuotedStr(Session().Kavrel_User_Name) + "," +
         DateTimeToSQLLiteral(true, Now());
  sql += cells ? QString(",DEPMAS.HUCREKODU") : "," + QuotedOrNull(account_->Text()) + ",STOKANA.DEPO_KODU";
  sql += ",0";
  sql += by_project ? QString(",PROJE.PROJE_KODU") : "," + QuotedOrNull(project_->Text());
  if (variants) sql += ",STOKANA.YAPKOD ";
  if (detailed_)
    sql += "," + SQLQuotedStr(code) + "," +
           (count_description_.isEmpty() ? " NULL " : SQLQuotedStr(count_description_));
  sql += "\nFROM " + QString(variants ? "ESNSTOKANA STOKANA" : "STOKANA STOKANA");
  if (warehouses) {
    sql += " LEFT JOIN STOKDP ON STOKDP.DEPO_KODU=STOKANA.DEPO_KODU";
    // Repeats each stock row for every cell of its warehouse: three cells give three candidates. A
    // warehouse without cells drops out.
    if (cells) sql += " INNER JOIN DEPMAS ON STOKDP.DEPO_KODU=DEPMAS.DEPO_KODU";
  }
  // Pairs each candidate with every project, so four projects give four rows; the LEFT JOIN keeps
  // the candidate when PROJE is empty.
  if (by_project) sql += " LEFT JOIN PROJE ON 1=1";
  sql += "\nLEFT JOIN (\n SELECT DISTINCT STOK_KODU";
  if (variants) sql += ",YAPKOD";
  // SAYIM keeps the project in S_YEDEK1, so it is renamed here for the join on AA.PROJE_KODU to
  // serve both tables.
  if (by_project) sql += cells ? ",PROJE_KODU" : ",S_YEDEK1 PROJE_KODU";
  sql += !warehouses ? QString(" , 0 DEPO_KODU")
                     : (cells ? QString(" , SAYIM.HUCREKODU") : QString(" , SAYIM.DEPO_KODU"));
  sql += " FROM " + table + " SAYIM WHERE ";
  // A detailed count is known by its code, whatever the dates of its rows; otherwise the date
  // alone marks the count.
  sql += detailed_ ? " (SAYIM.SAYIM_KODU=" + SQLQuotedStr(code) + ")"
                   : " (SAYIM.TARIH=" + DateToSQLLiteral(count_date_->AsDate()) + ")";
  sql += "   AND (SAYIM.SUBE_KODU=" + branch + ")\n) AA ON AA.STOK_KODU=STOKANA.STOK_KODU ";
  // Stock without a variant has NULL on both sides, and NULL = NULL is not true in SQL. Without
  // the replacement such stock would look uncounted and get another row at each run.
  if (variants)
    sql += " AND (" + SQLIsNull("STOKANA.YAPKOD", ftString) + " = " + SQLIsNull("AA.YAPKOD", ftString) + ") ";
  if (!warehouses)
    sql += " AND (AA.DEPO_KODU=0)";
  else
    sql += cells ? " AND (AA.HUCREKODU=DEPMAS.HUCREKODU)" : " AND (AA.DEPO_KODU=STOKANA.DEPO_KODU)";
  if (by_project) sql += " AND AA.PROJE_KODU=PROJE.PROJE_KODU";
  // The join found no count for this candidate. The tests on AA therefore stand in the ON clause;
  // here they would throw out the very rows wanted.
  sql += "\nWHERE AA.STOK_KODU IS NULL AND STOKANA.SUBE_KODU = " + branch;
  if (!warehouses)
    sql += " AND STOKANA.DEPO_KODU = 0";
  else
    sql += " AND (" + SQLIsNullFuncName() + "(STOKDP.C_YEDEK1,'H')=" + (cells ? "'E'" : "'H'") + ")";
  // Stock whose YAPILANDIR is not 'E' takes part through its row without a variant, the rest
  // through rows that have one. The filler code turns a missing variant into a value that the
  // comparison then rejects.
  if (variants)
    sql += " AND (((" + SQLIsNull("STOKANA.YAPILANDIR", ftString) +
           " <> 'E') AND (STOKANA.YAPKOD IS NULL)) OR ((STOKANA.YAPILANDIR = 'E') AND (" +
           SQLIsNullFuncName() + "(STOKANA.YAPKOD,'999999999999999') <> '999999999999999')" +
           (EsnekYapAktifMi(YapKodKisit()) ? " AND " + YapKodKisitYap(YapKodKisit(), "STOKANA.YAPKOD", false)
                                           : QString()) +
           "))";
  // Each bound applies only above 0: 0 and 5 give every warehouse up to 5.
  if (warehouses) {
    if (first_warehouse_->AsInteger() > 0)
      sql += " AND STOKANA.DEPO_KODU >= " + QString::number(first_warehouse_->AsInteger());
    if (last_warehouse_->AsInteger() > 0)
      sql += " AND STOKANA.DEPO_KODU <= " + QString::number(last_warehouse_->AsInteger());
  }
  sql += restrictions_;
  ExecuteSQL(sql);
}

// The rows of stock and warehouse (and variant) that the restriction pages and the quick restrictions leave,
// as a condition on STOKANA: a restriction on a warehouse's column narrows the warehouses too.
QString TSayStokSifir_Form::Restrictions() {
  const bool variants = GV().EsnekYapVarMi;
  const QString all =
      "SELECT STOKANA.SUBE_KODU R_SUBE,STOKANA.STOK_KODU R_STOK,STOKANA.DEPO_KODU R_DEPO" +
      QString(variants ? ",STOKANA.YAPKOD R_YAPKOD FROM ESNSTOKANA STOKANA " : " FROM STOKANA STOKANA ");
  TXQuery rows;
  // The query is never opened; it serves to let SetWhereClause_NoSheet write the conditions into
  // its text.
  rows.SetSQL(all);
  SetWhereClause_NoSheet(rows);
  // Unchanged text means that nothing was restricted, and the insert then needs no EXISTS.
  if (rows.SQL().trimmed() == all.trimmed()) return {};
  // The restricted query sits whole inside a derived table, where its own STOKANA is hidden. The
  // comparisons after R therefore reach the STOKANA of the insert, and the R_ names keep the two
  // sides apart.
  QString condition = "\n AND EXISTS (SELECT 1 FROM (" + rows.SQL() +
                      ") R WHERE R.R_SUBE = STOKANA.SUBE_KODU AND R.R_STOK = STOKANA.STOK_KODU AND " +
                      "R.R_DEPO = STOKANA.DEPO_KODU";
  if (variants)
    condition += " AND " + SQLIsNull("R.R_YAPKOD", ftString) + " = " + SQLIsNull("STOKANA.YAPKOD", ftString);
  return condition + ")";
}

void TSayStokSifir_Form::ZeroUncountedLines(int kind) {
  // Goes by the count code alone, so the date, the warehouse range and the restrictions do not
  // narrow it. For cells the net quantity decides, and the gross quantity is set to zero with it.
  ExecuteSQL("UPDATE " + kTables[kind] + " SET " + (kind == 1 ? "NETMIKTAR=0,BRUTMIKTAR=0" : "MIKTAR=0") +
                 " WHERE SAYIM_KODU=$0 AND " + (kind == 1 ? "NETMIKTAR=-1" : "MIKTAR=-1"),
             count_code_->Text().trimmed());
}
