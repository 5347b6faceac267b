/*
 * Lists the count lines that were processed, with the quantity counted and the stock movement
 * written for each, if there is one. The form supplies an operation number, a count code and a
 * switch for lines without a movement; empty fields restrict nothing. The thread joins
 * ISLENENSAYIMKAYITLARI to a stock source that is built as SQL text at run time, because the stock
 * view alone lacks rows for some counted places. Each joined row becomes one report line, and the
 * movement key in it decides the kind, the serial numbers and the status shown.
 */
#include "stock/counts/reports/processed_counts_report.h"

#include <QSet>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_label.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/reports/stock_report_thread.h"

namespace {

// Serves both as the longest input and as the width to pad to; the two must be equal for a padded
// number to fit its field.
constexpr int kNumberLength = 15;

namespace msg {
constexpr int kOperation = 3217;
constexpr int kOperationNo = 3228;
constexpr int kCountCode = 3142;
constexpr int kUnprocessedOnly = -93297;
constexpr int kStock = 506;
constexpr int kVariant = 1982;
constexpr int kWarehouse = 556;
constexpr int kCell = 1877;
constexpr int kProject = 1154;
constexpr int kCounted = 663;
constexpr int kKind = -2052;
constexpr int kMoved = 2408;
constexpr int kSerials = -2563;
constexpr int kStatus = 2472;
constexpr int kReceipt = 598;
constexpr int kIssue = 876;
constexpr int kWritten = 3255;
constexpr int kNotWritten = 3256;
constexpr int kReporting = 815;
}  // namespace msg

// Only processed operations are offered: those that name who processed them. On Oracle an empty text is
// NULL, which no comparison with '' finds.
LookupRequest ProcessedOperationLookup() {
  return CountOperationLookup().Where(IsOracle() ? "ISLEYEN_KULLANICI IS NOT NULL" : "ISLEYEN_KULLANICI<>''");
}
const LookupRequest kCountLookup{
    "SAYIMDETAYLIEKR", {{"DISTINCT SAYIM_KODU", 3142}, {"SAYIM_ACIKLAMA", 3159}}, 3142};

// The stock view's rows, and for a count line at a place where the view has none (nothing moved there, or
// nothing without a variant beside the stock's variants) a row of its card with nothing in or out there:
// every processed line is listed. The view's columns keep their order, which the union needs.
QString StocksOfCountLines(bool variants) {
  // The function returns the text of a query, which the caller puts in brackets as its stock
  // table.
  const QString view = variants ? "STOKANAESNEK" : "STOKANA";
  // Quantities, amounts and prices that describe movements at a place. A filled-in row shows 0 for
  // them instead of the figures of the card row it borrows from.
  static const QSet<QString> kNothingThere{
      "TOP_GIRIS_MIK",    "TOP_CIKIS_MIK",   "TOP_GIRIS_TUT",  "TOP_CIKIS_TUT", "SON_GIR_BR_FIAT",
      "SON_GIR_NET_FIAT", "PROMOSYON_KODU",  "BAKIYE_MIK",     "STOK_DAGITIM",  "MUS_TOP_SIPARIS",
      "MUS_TOP_TESLIM",   "SAT_TOP_SIPARIS", "SAT_TOP_TESLIM", "YOLMIK",        "BAKIYE_TUT"};
  // The condition 1=0 returns no rows but still delivers the field list. The columns thus follow
  // the view as the database defines it, and a column unknown to the rules below is taken from the
  // card.
  TXQuery shape;
  shape.RightChecking = false;
  shape.SetSQL("SELECT * FROM " + view + " WHERE 1=0");
  shape.Open();
  QStringList columns;
  // Names are compared in upper case, whatever case the database reports. Branch and warehouse
  // come from the count line L, descriptive columns from the card C: DEPO_KODU becomes
  // "L.DEPO_KODU DEPO_KODU", BAKIYE_MIK "0 BAKIYE_MIK" and OLCU_BR1 "C.OLCU_BR1 OLCU_BR1". The
  // last receipt date gets NULL, as 0 is no date.
  for (const TField* field : shape.Fields()) {
    const QString name = field->FieldName().toUpper();
    if (name == "SUBE_KODU" || name == "DEPO_KODU")
      columns << "L." + name;
    else if (name == "YAPKOD")
      columns << (variants ? QString("L.YAPKOD") : QString("NULL"));
    else if (name == "YAPACIK")
      columns << (variants ? QString("Y.YAPACIK") : QString("NULL"));
    else if (name == "SON_GIR_TARIH")
      columns << "NULL";
    else if (kNothingThere.contains(name))
      columns << "0";
    else
      columns << "C." + name;
    columns.back() += " " + name;
  }
  // The lambda is called at once with X, the alias inside NOT EXISTS. Both sides go through
  // SQLIsNull because null doesn't equal null in SQL, and a line without a variant must still find
  // the row without one.
  const QString variant_of = [&](const QString& table) {
    return variants ? " AND " + SQLIsNull(table + ".YAPKOD", ftString) + "=" + SQLIsNull("L.YAPKOD", ftString)
                    : QString();
  }("X");
  // Numbering the view's rows within a stock and taking number 1 gives a single card row, so the
  // join can't multiply a line. NOT EXISTS keeps out places the view already has, which is why
  // UNION ALL brings no doubles. A stock with view rows for warehouses 1 and 2 that was counted in
  // 3 gets a third row: card data from warehouse 1 if the branch is the same, DEPO_KODU 3 and zero
  // quantities.
  return "SELECT * FROM " + view + " UNION ALL SELECT " + columns.join(',') +
         " FROM (SELECT DISTINCT STOK_KODU, SUBE_KODU, DEPO_KODU" + (variants ? ", YAPKOD" : "") +
         " FROM ISLENENSAYIMKAYITLARI) L INNER JOIN (SELECT V.*, ROW_NUMBER() OVER (PARTITION BY V.STOK_KODU "
         "ORDER BY V.SUBE_KODU, V.DEPO_KODU) KART_SIRASI FROM " +
         view + " V) C ON C.STOK_KODU=L.STOK_KODU AND C.KART_SIRASI=1" +
         (variants ? " LEFT OUTER JOIN TBLESNYAPMAS Y ON Y.YAPKOD=L.YAPKOD" : "") +
         " WHERE NOT EXISTS (SELECT 1 FROM " + view +
         " X WHERE X.STOK_KODU=L.STOK_KODU AND X.DEPO_KODU=L.DEPO_KODU" + variant_of + ")";
}

// An empty operation or count code leaves that condition out of the query.
struct Options {
  QString operation;
  QString count_code;
  bool unprocessed_only = false;
};

// Keeps its own copy of the options and writes one report line for each row the joined query
// returns.
class ProcessedCountsThread : public StockReportThread {
 public:
  ProcessedCountsThread(TRaporForm& form, const Options& options)
      : StockReportThread(form), options_(options) {}

 private:
  // Puts the query together clause by clause, so the order of the calls is the order of the SQL:
  // field joins, line join, conditions, sorting.
  void KavrelExecute() override {
    const bool warehouses = GV().Local_Depo;
    const bool projects = Session().Proje_Uygulamasi;
    const bool serials = SayimdaSeriSorulurMu();
    QString join =
        " INNER JOIN ISLENENSAYIMKAYITLARI ISK ON ISK.STOK_KODU=STOKANA.STOK_KODU AND "
        "ISK.DEPO_KODU=STOKANA.DEPO_KODU";
    // Without this condition a line would match the rows of all variants of its stock in that
    // warehouse and be listed several times.
    if (variants_)
      join += " AND " + SQLIsNull("ISK.YAPKOD", ftString) + "=" + SQLIsNull("STOKANA.YAPKOD", ftString);
    // Filled-in rows carry the branch of their count line, so this test holds for them as it does
    // for the view's own rows.
    QString condition = "STOKANA.SUBE_KODU = " + QString::number(GV().Kavrel_Sube());
    if (!options_.operation.isEmpty()) condition += " AND ISK.ISLEM_NO=" + SQLQuotedStr(options_.operation);
    if (!options_.count_code.isEmpty())
      condition += " AND ISK.SAYIM_KODU=" + SQLQuotedStr(options_.count_code);
    // The key 0 marks a line for which no movement was written; the status column below reads it
    // the same way.
    if (options_.unprocessed_only) condition += " AND ISK.STHARINC=0";
    TXQuery rows;
    rows.MakeQueryUniDirect();
    // The ISK_ prefix keeps the line's columns apart from those that STOKANA.* brings, so that
    // reading a field by name stays unambiguous.
    rows.SetSQL(
        " SELECT STOKANA.*  ,ISK.ISLEM_NO ISK_ISLEM_NO, ISK.SAYIM_KODU ISK_SAYIM_KODU, "
        "ISK.STHARINC ISK_STHARINC, ISK.HUCREKODU ISK_HUCREKODU, ISK.PROJE_KODU "
        "ISK_PROJE_KODU, ISK.SAY_MIKTAR ISK_SAY_MIKTAR,ISK.GC ISK_GC,ISK.HAR_MIKTAR "
        "ISK_HAR_MIKTAR FROM (" +
        StocksOfCountLines(variants_) + ") STOKANA");
    SetFieldTableMatchInnerJoin(rows, {"STOKANA.STOK_KODU"});
    rows.AddSQL(join);
    // The brackets hold the report's own conditions together, whatever SetWhereClause appends
    // behind them.
    rows.AddSQL("WHERE (" + condition + ')');
    SetWhereClause(rows);
    // The processings come first, in their lines' order; the user's order sorts within them.
    rows.AddSQL(" ORDER BY ISK.ISLEM_NO,ISK.STOK_KODU,ISK.YAPKOD,ISK.GC,ISK.DEPO_KODU");
    SetOrderByClause(rows);
    rows.ReportQuery = true;
    rows.Open();
    // The values in WriteLine follow this order, including those for columns that If switches off.
    SetColumns(
        {ReportColumn(msg::kOperation, ActStokSayimIsleme), ReportColumn(msg::kCountCode, ActStokSayimGirisi),
         ReportColumn(msg::kStock, ActStsabit), ReportColumn(msg::kVariant, ActYapilandirma).If(variants_),
         ReportColumn(msg::kWarehouse, ActDepoKodu).If(warehouses), ReportColumn(msg::kCell).If(warehouses),
         ReportColumn(msg::kProject, ActProje).If(projects), ReportColumn(msg::kCounted, kdstMiktar),
         ReportColumn(msg::kKind), ReportColumn(msg::kMoved, kdstMiktar),
         ReportColumn(msg::kSerials).If(serials), ReportColumn(msg::kStatus)});
    WriteHeadings();
    for (const auto& row : rows) {
      if (GetTerminated()) return;
      ShowProgress(GetMessageText(msg::kReporting) + row["ISK_ISLEM_NO"].AsString(), &rows);
      // Key of the written movement, which also links to its serial numbers; 0 or less is treated
      // as none.
      const int movement = row["ISK_STHARINC"].AsInteger();
      const QString direction = row["ISK_GC"].AsString();
      QString serial_text;
      // A line without a movement has no key to search by, so the query is spared. The numbers in
      // #0, $1, #2 and $3 are argument positions, # for integers and $ for texts. YEDEK1 is
      // compared with the cell code, through SQLIsNull so that records with no cell can match a
      // line with none.
      if (serials && movement > 0)
        serial_text =
            QueryStrings("SELECT SERI_NO FROM SERITRA WHERE STRA_INC=#0 AND GCKOD=$1 AND DEPOKOD=#2 AND " +
                             SQLIsNull("YEDEK1", ftString) + "=$3",
                         movement, direction, row["DEPO_KODU"].AsInteger(), row["ISK_HUCREKODU"].AsString())
                .join(',');
      // A line with key 0 shows an empty kind and kNotWritten. With key 812 and direction C it
      // shows kIssue and kWritten; direction G would make it kReceipt.
      WriteLine(
          row, {row["ISK_ISLEM_NO"].AsString(), row["ISK_SAYIM_KODU"].AsString(), row["STOK_KODU"].AsString(),
                variants_ ? row["YAPKOD"].AsString() : QString(), row["DEPO_KODU"].AsString(),
                row["ISK_HUCREKODU"].AsString(), row["ISK_PROJE_KODU"].AsString(),
                ReportValue(row["ISK_SAY_MIKTAR"].AsFloat(), kdstMiktar),
                movement <= 0 ? QString() : GetMessageText(direction == "G" ? msg::kReceipt : msg::kIssue),
                ReportValue(row["ISK_HAR_MIKTAR"].AsFloat(), kdstMiktar), serial_text,
                GetMessageText(movement <= 0 ? msg::kNotWritten : msg::kWritten)});
    }
  }

  const Options options_;
};

}  // namespace

TIslenenSayimKayitlari::TIslenenSayimKayitlari(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

// Operation numbers and count codes are stored with their zeros: a number typed short means that one.
void TIslenenSayimKayitlari::PadNumber(TCustomEdit& edit) {
  // With a width of 15, 125 becomes 000000000000125. An empty field stays empty, since zeros in it
  // would turn "no restriction" into a search for a number.
  const QString typed = edit.Text().trimmed();
  if (!typed.isEmpty()) edit.SetText(PadLeft(typed, kNumberLength, u'0'));
}

// The exit handlers reach the controls through the members, which As has filled by the time a
// field can be left.
Node TIslenenSayimKayitlari::GeneralPage() {
  return Column{
      Fields({
          {Label(msg::kOperationNo), Edit("txtIslemNo")
                                         .MaxLength(kNumberLength)
                                         .As(operation_)
                                         .Lookup(ProcessedOperationLookup(), "rhbIslemNo")
                                         .OnExit([this] { PadNumber(*operation_); })},
          {Label(msg::kCountCode).Link(ActStokSayimGirisi, "txtSayimKodu"),
           Edit("txtSayimKodu")
               .MaxLength(kNumberLength)
               .As(count_code_)
               .Lookup(kCountLookup, "rhbSayimKodu")
               .OnExit([this] { PadNumber(*count_code_); })},
          {Check("chkSadeceIslenmeyen", msg::kUnprocessedOnly).As(unprocessed_)},
      }),
      Spacer(),
  };
}

// The numbers were padded when their fields were left, so trimming is enough here. The report
// starts without a prior check, and a selection that matches no line gives headings alone.
void TIslenenSayimKayitlari::RaporBtn1Click() {
  RunReport<ProcessedCountsThread>(Options{.operation = operation_->Text().trimmed(),
                                           .count_code = count_code_->Text().trimmed(),
                                           .unprocessed_only = unprocessed_->Checked()});
}
