/*
 * Produces the assortment balance report. The form at the end copies the user's choices into
 * Options and starts AssortmentBalanceThread. The thread loads the assortments, collects the stock
 * codes, lets SQL sum the movements in pieces, divides them by the pack size and adds the
 * warehouses up into one line per stock, assortment and value. ReadAssortments has to run before
 * ReadMovements, which drops assortments it does not know, and Write comes last because it prints
 * the collected lines and their total.
 */
#include "stock/assortments/assortment_balance.h"

#include <map>

#include "controls/edits/check_box.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/project_range.h"
#include "stock/assortments/assortment_manager.h"
#include "stock/local/warehouse_range.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/query_frame.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kStock = 506;
constexpr int kStockName = 507;
constexpr int kAssortment = 2743;
constexpr int kAssortmentName = 2833;
constexpr int kMainFeature = 2834;
constexpr int kMainFeatureName = 2835;
constexpr int kValue = 2836;
constexpr int kValueName = 2837;
constexpr int kIn = 557;
constexpr int kOut = 558;
constexpr int kBalance = 559;
constexpr int kNoAssortmentColumn = 2841;
constexpr int kDateRange = 16301;
constexpr int kCode = -94000;
constexpr int kDescription = 592;
constexpr int kEmptyPacks = -94025;
constexpr int kWarehouseLookup = -98954;
}  // namespace msg

const LookupRequest kAssortmentLookup{
    "ASORTIMAS", {{"ASORTIKOD", msg::kCode}, {"ASORTIACIK", msg::kDescription}}, msg::kCode};

// Plain values, copied into the thread, so that the thread has no need to read the form's
// controls.
struct Options {
  int first_warehouse = 0;
  int last_warehouse = 0;
  TDateTime first = 0;
  TDateTime last = 0;
  QString projects;  // a condition on PROJE_KODU, or empty
  // Empty stands for all assortments.
  QString assortment;
  bool all_branches = false;
};

struct Assortment {
  QString description;
  QString main_feature;
  QString main_feature_name;
};

// The sum over all warehouses of the range for one stock, assortment and value.
struct PackLine {
  QString stock, name, assortment, value, value_name;
  double in = 0, out = 0;  // in packs
};

class AssortmentBalanceThread : public StockReportThread {
 public:
  AssortmentBalanceThread(TRaporForm& form, const Options& options)
      : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    ReadAssortments();
    // Names the STHAR column that holds the assortment code. It goes into the SQL as it is and is
    // used again to read the field from each row.
    const QString column = AsortiSahaAdi();
    QString condition = " DEPO_KODU = 0 ";
    if (!options_.all_branches) condition += " AND " + Session().WhereXValue();
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.STOK_KODU FROM STOKANA", condition);
    QStringList codes;
    // Quoted here because the codes are joined into an IN list as raw SQL.
    for (const auto& stock : stocks) codes << SQLQuotedStr(stock["STOK_KODU"].AsString());

    // The order must match the cells of both WriteLine calls in Write.
    SetColumns({{msg::kStock, ActStsabit},
                {msg::kStockName},
                {msg::kAssortment, ActAsorti},
                {msg::kAssortmentName},
                {msg::kMainFeature},
                {msg::kMainFeatureName},
                {msg::kValue},
                {msg::kValueName},
                {msg::kIn, kdstMiktar},
                {msg::kOut, kdstMiktar},
                {msg::kBalance, kdstMiktar}});
    WriteHeadings();
    // An empty IN list would not be valid SQL. Without stocks the report consists of the headings
    // and a total of zero.
    if (!codes.isEmpty()) ReadMovements(column, codes.join(','));
    Write();
  }

  void ReadAssortments() {
    QString sql = "SELECT * FROM ASORTIMAS WHERE 1=1 ";
    if (!options_.assortment.isEmpty()) sql += FormatSQL(" AND ASORTIKOD=$0", options_.assortment);
    for (const auto& row : TXQuery(sql)) {
      // The feature's name is looked up by the first eight characters of its code, with one query
      // for each assortment.
      const QString feature = row["BOZKOD"].AsString();
      assortments_[row["ASORTIKOD"].AsString()] = {
          row["ASORTIACIK"].AsString(), feature,
          QueryString("select  OZACIK from  ESNOZMAS where  OZKOD=$0", feature.left(8))};
    }
  }

  void ReadMovements(const QString& column, const QString& stocks) {
    const QString f = "STHAR." + column;
    // STHAR_GCKOD 'C' counts as out and 'G' as in. ETRA1 ties the movement's variant to the
    // feature value that the stock's assortment link names, and ETRA2 demands that the variant
    // also has the assortment's main feature. All joins are inner, so a movement without a
    // matching variant or link does not count.
    QString sql =
        "SELECT  STHAR.STOK_KODU," + f +
        ",STHAR.DEPO_KODU,ETRA1.DEGERKOD,ETRA1.OZKOD,EOZTRA1.DEGERACIK,STSABIT.STOK_ADI"
        ",SUM( case when STHAR_GCKOD='C' then   STHAR_GCMIK else 0 end ) MIKTAR_CIKIS"
        ",SUM( case when STHAR_GCKOD='G' then   STHAR_GCMIK else 0 end ) MIKTAR_GIRIS"
        " FROM   STHAR"
        " JOIN STSABIT ON STSABIT.STOK_KODU=STHAR.STOK_KODU"
        " JOIN STOKASORTITRA ASTR ON ASTR.STOK_KODU=STHAR.STOK_KODU AND ASTR.ASORTIKOD=" +
        f +
        " JOIN ESNYAPMAS EMAS ON EMAS.YPLNDRSTOKKOD=STHAR.STOK_KODU AND EMAS.YAPKOD=STHAR.YAPKOD"
        " JOIN ESNYAPTRA ETRA1 ON EMAS.YAPKOD = ETRA1.YAPKOD AND ETRA1.OZKOD = ASTR.ASORTIOZKOD AND "
        "ETRA1.DEGERKOD=ASTR.ASORTIOZDEGER"
        " JOIN ASORTIMAS ASMS ON ASMS.ASORTIKOD=" +
        f +
        " JOIN ESNYAPTRA ETRA2 ON EMAS.YAPKOD = ETRA2.YAPKOD AND ETRA2.OZKOD = ASMS.BOZKOD"
        " JOIN ESNOZTRA  EOZTRA1 ON EOZTRA1.DEGERKOD = ETRA1.DEGERKOD AND EOZTRA1.OZKOD = ETRA1.OZKOD"
        " JOIN STOKDP STOKDP  ON STHAR.DEPO_KODU= STOKDP.DEPO_KODU"
        " Where STHAR.stok_kodu in ( " +
        stocks + ")" +
        FormatSQL(" and sthar.depo_kodu between #0 and #1", options_.first_warehouse,
                  options_.last_warehouse);
    // `all_branches` must be treated alike here and in the stock query above, or stocks and
    // movements would cover different branches.
    if (!options_.all_branches) sql += FormatSQL(" and sthar.Sube_Kodu=#0", GV().Kavrel_Sube());
    // Both dates belong to the range.
    sql +=
        FormatSQL(" and (sthar_tarih >= $0) and (sthar_tarih <= $1) and (sthar.depo_kodu= stokdp.depo_kodu) ",
                  SqlDate(options_.first), SqlDate(options_.last));
    if (!options_.assortment.isEmpty()) sql += FormatSQL(" and " + f + "=$0", options_.assortment);
    if (!options_.projects.isEmpty()) sql += " and " + options_.projects;
    // Serves for grouping and sorting alike; STOK_ADI is added to the grouping alone, because it
    // is selected. The sort order decides the order of the report's lines.
    const QString group =
        " STHAR.STOK_KODU," + f + ",STHAR.DEPO_KODU, ETRA1.DEGERKOD,ETRA1.OZKOD,EOZTRA1.DEGERACIK";
    sql += " GROUP BY" + group + ",STSABIT.STOK_ADI order by" + group;

    TXQuery rows;
    rows.MakeQueryUniDirect();
    rows.SetSQL(sql);
    rows.Open();
    for (const auto& row : rows) {
      // Lets a stopped report leave between two rows instead of reading to the end.
      if (GetTerminated()) return;
      const QString stock = row["STOK_KODU"].AsString();
      const QString assortment = row[column].AsString();
      const QString value = row["DEGERKOD"].AsString();
      // Write fetches the assortment with at(), which throws for an unknown key, so such rows must
      // not get a line.
      if (!assortments_.contains(assortment)) continue;
      const double pack = PackSize(assortment, value);
      // Without a positive pack size there is nothing to divide by. The row is left out, and its
      // assortment is noted once for the message at the end.
      if (pack <= 0) {
        if (!empty_packs_.contains(assortment)) empty_packs_ << assortment;
        continue;
      }
      // Every warehouse of the range adds to the line.
      const QString key = stock + assortment + value;
      // The rows are sorted by warehouse before value, so rows of one key need not be adjacent.
      // The first one makes the line and the later ones find it through the map.
      auto [line, made] = lines_.try_emplace(key);
      if (made) {
        // The map sorts by key, so the order of first appearance is kept separately.
        order_.push_back(key);
        line->second = {.stock = stock,
                        .name = row["STOK_ADI"].AsString(),
                        .assortment = assortment.left(30),
                        .value = value.left(8),
                        .value_name = row["DEGERACIK"].AsString().left(50)};
      }
      // With 12 pieces in a pack, 120 pieces in and 30 out become 10 and 2.5 packs, which leaves a
      // balance of 7.5. Parts of packs are not rounded here.
      line->second.in += row["MIKTAR_GIRIS"].AsFloat() / pack;
      line->second.out += row["MIKTAR_CIKIS"].AsFloat() / pack;
    }
  }

  // The pieces of one pack of the value.
  double PackSize(const QString& assortment, const QString& value) {
    // Each pair is worked out once, and a size of 0 is remembered too. The separator keeps "AB"
    // with "C" apart from "A" with "BC".
    const auto [size, made] = packs_.try_emplace(assortment + '\x1f' + value);
    if (made) size->second = AsortiSetMiktari(assortment, value);
    return size->second;
  }

  void Write() {
    double in = 0, out = 0;
    for (const QString& key : order_) {
      const PackLine& line = lines_.at(key);
      const Assortment& assortment = assortments_.at(line.assortment);
      WriteLine({line.stock,
                 line.name,
                 line.assortment,
                 assortment.description,
                 assortment.main_feature,
                 assortment.main_feature_name,
                 line.value,
                 line.value_name,
                 {line.in, kdstMiktar},
                 {line.out, kdstMiktar},
                 {line.in - line.out, kdstMiktar}});
      in += line.in;
      out += line.out;
    }
    // Eight empty cells bring the sums under the three quantity columns. This line is written even
    // if there are no others.
    WriteLine({{}, {}, {}, {}, {}, {}, {}, {}, {in, kdstMiktar}, {out, kdstMiktar}, {in - out, kdstMiktar}},
              kTotalStyle);
    // Tells the user which assortments are missing from the figures for want of a pack size.
    if (!empty_packs_.isEmpty()) ShowProgress(GetMessageText(msg::kEmptyPacks, empty_packs_.join(", ")));
  }

  // The thread's own copy, which later changes on the form do not reach.
  const Options options_;
  std::map<QString, Assortment> assortments_;
  std::map<QString, double> packs_;
  std::map<QString, PackLine> lines_;
  std::vector<QString> order_;
  QStringList empty_packs_;
};

}  // namespace

TAsortiRapFrm::TAsortiRapFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin, kStocks) {}

// Building the page also fills the member pointers to its controls, which FormReady and
// RaporBtn1Click use without a test.
Node TAsortiRapFrm::GeneralPage() {
  return Column{
      Fields({
          WarehouseRange("depo__1", "depo__2", depo__1, depo__2),
          DateRange(msg::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2),
          ProjectRange(PrjRhb),
          {Label(msg::kCode),
           Edit("neAsorti").Width(20).As(neAsorti).Lookup(kAssortmentLookup, "rbAsortiKod")},
          BranchesBox("CBSubelerDahil", CBSubelerDahil, true),
      }),
      Spacer(),
  };
}

void TAsortiRapFrm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  PrjRhb->SetKirilimEnable(false);
  // The packs are counted by their assortment, not by the variants chosen.
  FrYapKod->setVisible(false);
  cbSadeceEsnekStok->setVisible(false);
  // These buttons have no member, so they are found by object name. One that is not there is
  // passed over.
  for (const char* lookup : {"deporeh1", "deporeh2"})
    if (auto* button = findChild<QWidget*>(lookup)) button->setToolTip(GetMessageText(msg::kWarehouseLookup));
}

void TAsortiRapFrm::RaporBtn1Click() {
  // Asked before the thread starts, because the whole query is built around the assortment column
  // of the movements. An unset switch or a column of "0" ends here with a message.
  if (!GetPrgParamBool("FATURA", "ASORTISAHA") || ReadPrgParam("FATURA", "ASORTISAHA").trimmed() == "0")
    return ShowError(msg::kNoAssortmentColumn);
  // Without a project restriction the condition stays empty, and ReadMovements then adds none.
  const Options options{.first_warehouse = WarehouseCodeOf(*depo__1),
                        .last_warehouse = WarehouseCodeOf(*depo__2),
                        .first = tarih__1->AsDate(),
                        .last = tarih__2->AsDate(),
                        .projects = PrjRhb->GetKisitVar() ? PrjRhb->SqlTableNameKisit("STHAR") : QString(),
                        .assortment = neAsorti->Text().trimmed(),
                        .all_branches = CBSubelerDahil->Checked()};
  RunReport<AssortmentBalanceThread>(options);
}
