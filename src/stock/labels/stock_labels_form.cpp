/*
 * Prints labels for the stock cards that the restrictions select. StockQuery builds the selection,
 * RaporBtn1Click goes through its rows, asks LabelCount for the number of labels and sends one job
 * for each stock or variant. The stocks handled are gathered on the way, and ResetUpdateCodes
 * clears their change mark if that is asked for. The reset comes after the loop, so a run that
 * stops early leaves the marks as they were.
 */
#include "stock/labels/stock_labels_form.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/labels/label_jobs.h"
#include "stock/labels/label_library.h"
#include "stock/local/warehouse_range.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kNoDesign = 2176;
constexpr int kNegativeCount = 2177;
constexpr int kCount = -95407;
constexpr int kResetUpdate = -95408;
constexpr int kPriceList = -95409;
constexpr int kByBalance = -95410;
constexpr int kPrinter = -95411;
constexpr int kAll = 647;
constexpr int kChanged = 1405;
constexpr int kNone = -84;
constexpr int kPurchase = 510;
constexpr int kSales = 509;
}  // namespace msg

// The price side by the list chosen: none, purchase, sales.
constexpr char16_t kSides[] = {u' ', u'A', u'S'};

}  // namespace

TFrmBarStok::TFrmBarStok(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks),
      GlbViewName(GV().EsnekYapVarMi ? "StokAnaEsnek" : "StokAna") {}

// The order of the choices matters: FiyList is an index into kSides, and Update at 1 limits the
// query to changed cards. The printer is kept as its position, with -1 for the default one.
Node TFrmBarStok::GeneralPage() {
  return Column{
      Fields({
          DesignCodeEdit(Dizayn_Kodu),
          {Label(msg::kCount), Integer("Adet").Width(6).Value(1).As(Adet)},
          {Radio("Update", {msg::kAll, msg::kChanged}).Columns(2).As(Update)},
          {Check("UpdateSet", msg::kResetUpdate).As(UpdateSet)},
          {Label(msg::kPriceList),
           Radio("FiyList", {msg::kNone, msg::kPurchase, msg::kSales}).Columns(3).As(FiyList)},
          WarehouseRange("depobas", "depobit", depobas, depobit, GV().Local_Depo),
          {Check("ChbBakMik", msg::kByBalance).As(ChbBakMik)},
          {Label(msg::kPrinter),
           Edit("edYazici")
               .Width(4)
               .Value("-1")
               .As(edYazici)
               .Beside(Button("btnYazici", "...").OnClick([this] { ChoosePrinter(); }))},
      }),
      Spacer(),
  };
}

void TFrmBarStok::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  Adet->SetText("1");
  Update->SetItemIndex(0);
  FiyList->SetItemIndex(0);
  ResolveStockCodeOnExit(*QuickEdits[0]);
}

// The desktop's printers are numbered in the order in which the system lists them.
void TFrmBarStok::ChoosePrinter() {
  QPrinter printer;
  const QStringList names = QPrinterInfo::availablePrinterNames();
  const int current = IntegerOf(*edYazici, -1);
  // A number outside the list, such as -1 or that of a printer since removed, leaves the dialog on
  // the default printer.
  if (current >= 0 && current < names.size()) printer.setPrinterName(names[current]);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // indexOf gives -1 for a name that is not in the list, which is also the number of the default
  // printer.
  edYazici->SetText(QString::number(names.indexOf(printer.printerName())));
}

QString TFrmBarStok::StockQuery() const {
  // Gives one of two queries. Normally the rows come from the stock view with their variants. For
  // a typed code with configurable variants they come from ESNYAPMASOTR, and the query on the view
  // becomes the list of stock codes inside it.
  const QString variants = YapKodKisit();
  const bool restricted = EsnekYapAktifMi(variants);
  const QString entered = QuickEdits[0] ? QuickEdits[0]->Text().trimmed() : QString();
  QString prefix;
  const QString view = GlbViewName + " STOKANA";
  QString inner = "Select distinct STOK_KODU,YAPKOD,YAPACIK From " + view;
  // With the ORTAK_YAPKOD parameter on, this way is taken only when a variant restriction is
  // given; with it off, a typed configurable code is enough.
  if (GV().EsnekYapVarMi && !entered.isEmpty() && StokYapilandirilirMi(entered) &&
      !(GetPrgParamBool("ESNEKYAP", "ORTAK_YAPKOD") && !restricted)) {
    prefix = " SELECT DISTINCT YPLNDRSTOKKOD STOK_KODU,RYAPKOD YAPKOD ,DBO.KSF_YAPACIK( RYAPKOD," +
             SQLQuotedStr(QString(GV().EsnekAcikTipi)) + ", YAPACIK) YAPACIK FROM ESNYAPMASOTR WHERE " +
             " YPLNDRSTOKKOD IN ";
    // An IN list takes a single column, so the variant columns are dropped from the inner query.
    inner = "Select distinct STOK_KODU From " + view;
  }
  TXQuery stocks;
  // The 1=1 gives the clause a first condition, so that whatever follows can begin with "and".
  stocks.SetSQL(inner + " where 1=1" +
                (Update->ItemIndex() == 1 ? FormatSQL(" and update_kodu=$0", QString("X")) : QString()));
  SetWhereClause_NoSheet(stocks);
  QString sql = stocks.SQL();
  // The view's rows have YAPKOD; the variants of ESNYAPMASOTR are kept to the restriction outside.
  if (restricted && prefix.isEmpty())
    sql += " AND ( (YAPKOD IS NOT NULL )and (" + YapKodKisitYap(variants, "YAPKOD", false) +
           ") OR YAPKOD IS NULL)";
  // The prefix ends in IN, so the brackets are required: "... YPLNDRSTOKKOD IN (Select distinct
  // STOK_KODU From ...)".
  if (!prefix.isEmpty()) sql = prefix + "(" + sql + ")";
  // The outer query has to name RYAPKOD, because YAPKOD is only an alias of its select list and a
  // WHERE cannot see it.
  if (restricted)
    sql += " and (" + YapKodKisitYap(variants, prefix.isEmpty() ? "YAPKOD" : "RYAPKOD", false) + ")";
  return sql;
}

// The labels of a stock: its balance in the warehouses of the range, or the count typed when it has none.
int TFrmBarStok::LabelCount(const QString& stock, const QString& variant, bool balance_mode) const {
  const int typed = IntegerOf(*Adet, 0);
  if (!balance_mode) return typed;
  // Warehouse 0 holds the total of the others, so a range never takes it too.
  QString warehouses = " AND DEPO_KODU=0";
  if (depobas->isEnabled()) {
    // A blank last warehouse leaves the range open: 3 and blank takes 3 and all above it.
    const int first = std::max(1, WarehouseCodeOf(*depobas));
    warehouses = FormatSQL(" AND DEPO_KODU>= #0", first);
    if (!depobit->Text().trimmed().isEmpty())
      warehouses += FormatSQL(" AND DEPO_KODU<= #0", WarehouseCodeOf(*depobit));
  }
  const RowBalanceSql row = RowBalanceOfTotals("STOKPH.YAPKOD", GV().EsnekYapVarMi, variant);
  try {
    const TXQuery balance("SELECT " + row.sum + FormatSQL(" FROM stokph WHERE STOK_KODU=$0", stock) +
                          warehouses + " AND " + Session().WhereXValue() + row.condition);
    const int count = static_cast<int>(std::trunc(balance.Field(0).AsFloat()));
    // Compared after the fraction is cut, so 0.8 counts as no balance, and so does -4. A negative
    // result can therefore come only from the number typed.
    return count < 1 ? typed : count;
  } catch (const EAbort&) {
    // An abort must not be taken for a failed balance query, which would go on printing with the
    // typed count.
    throw;
  } catch (const std::exception&) {
    // A balance that cannot be read gives the typed count, as a stock without balance does.
    return typed;
  }
}

void TFrmBarStok::RaporBtn1Click() {
  // When the warehouse range can be filled in, its first warehouse is required. If it is blank,
  // the check box has no effect and the typed count holds.
  const bool balance_mode =
      ChbBakMik->Checked() && (!depobas->isEnabled() || !depobas->Text().trimmed().isEmpty());
  const QString design = Dizayn_Kodu->Text().trimmed();
  if (design.isEmpty()) {
    ShowError(msg::kNoDesign);
    return;
  }
  LastBarcodeDesignYaz(design);
  // With nothing selected the index is -1, which the clamp turns into the blank side.
  const QChar side = kSides[std::clamp(FiyList->ItemIndex(), 0, 2)];
  TXQuery stocks(SQLWithNoLock(StockQuery()));
  const DesignDirectoryRow directory = ReadDesignDirectory(design);
  // The printer chosen applies only to a design with a row in the directory; for others the
  // default printer is used.
  const int printer = directory.found ? IntegerOf(*edYazici, -1) : -1;
  const LabelRun run;
  QStringList printed;
  for (const auto& row : stocks) {
    const QString stock = row["STOK_KODU"].AsString();
    const QString variant = GV().EsnekYapVarMi ? row["YAPKOD"].AsString() : QString();
    // The entry has its "=" even without a variant, as in "A1=", since ResetUpdateCodes splits it
    // there. A stock with a count of 0 is entered too.
    printed << (GV().EsnekYapVarMi ? stock + "=" + variant : stock);
    const int count = LabelCount(stock, variant, balance_mode);
    if (count < 0) {
      ShowError(msg::kNegativeCount);
      return;
    }
    TBarkodYazParam param;
    param.Bul = true;
    param.DizaynKodu = design;
    param.Kod = stock;
    param.Alis_Satis = side;
    // Carries the time of day as well; AddListPrices cuts it to the day.
    param.Bastar = Now();
    param.YapilandirmaKodu = variant;
    param.YapKodAck = GV().EsnekYapVarMi ? row["YAPACIK"].AsString() : QString();
    param.GRSDZN = directory.marked;
    param.CariStokDemirbas = "S";
    param.printerIndex = printer;
    param.Fillter.insert("STOK_KODU", stock);
    param.BarkodBasimType = dtStokKartindanBasimYap;
    PrintLabels(param, directory, count);
  }
  if (UpdateSet->Checked()) ResetUpdateCodes(printed);
}

void TFrmBarStok::ResetUpdateCodes(const QStringList& printed) const {
  // Nothing printed, nothing to reset.
  if (printed.isEmpty()) return;
  const QString reset = FormatSQL("Update Stsabit Set Update_kodu=$0", QString());
  // Only cards that still have the mark X are written to.
  const QString changed = FormatSQL(" And Update_Kodu=$0", QString("X"));
  if (GV().EsnekYapVarMi) {
    for (const QString& entry : printed) {
      const QString stock = entry.section('=', 0, 0);
      // Takes everything behind the first "=": "A1=V=2" gives the variant "V=2". For "A1=" it is
      // empty, and the update goes by the stock code alone.
      const QString variant = entry.section('=', 1);
      ExecuteSQL(reset + FormatSQL(" Where stok_kodu =$0", stock) +
                 (variant.isEmpty() ? QString() : FormatSQL("And yapkod=$0", variant)) + changed);
    }
    return;
  }
  QStringList codes;
  // The codes go into the statement as text, so each is quoted before they are joined.
  for (const QString& stock : printed) codes << SQLQuotedStr(stock);
  ExecuteSQL(reset + " Where stok_kodu in( " + codes.join(',') + ")" + changed);
}
