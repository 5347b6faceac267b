/*
 * Lays out a stock's configurations as a grid of quantities and turns the edited grid back into
 * lines. Load works in a fixed order: it finds the columns, takes their feature out of the row
 * features, fills the code and quantity maps, and then builds the rows by looking each cell up
 * there. Writers and readers of those maps must build their keys with the same parts in the same
 * order. Load appends without clearing, so it expects a fresh object. Later edits change the
 * cells, while the pack of each row stays as loaded.
 */
#include "stock/assortments/assortment_matrix.h"

#include <cmath>
#include <numeric>
#include <set>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_finder.h"

namespace {

// The control character between the parts keeps them distinct: AB with C and A with BC give
// different keys.
QString Key(const QStringList& parts) { return parts.join(QChar(0x1f)); }

// The start value is 0.0 because std::accumulate adds in the type of that argument; a plain 0
// would cut the fractions off.
double Sum(const std::vector<double>& cells) { return std::accumulate(cells.begin(), cells.end(), 0.0); }

// A number as the user reads it, without a decimal part when it has none.
QString PlainNumber(double value) { return QString::number(value, 'g', 15); }

// The values of the assortment's own feature that it gives a quantity, or, for an assortment without one, the
// values that the stock's assortment rows name.
QString AssortmentColumnsSql(const QString& stock, const QString& assortment) {
  // The first select joins on AOZKOD and so finds nothing when it is null; the second asks for a
  // null AOZKOD and takes the values from the stock's STOKASORTITRA rows. UNION ALL keeps repeats,
  // which ReadColumns drops by code.
  return FormatSQL(
      " SELECT DISTINCT TBLESNOZTRA.OZKOD,TBLESNOZTRA.DEGERKOD,DEGERACIK,ASORTIACIK FROM "
      "TBLASORTIMAS,TBLASORTITRA,TBLESNOZTRA  INNER JOIN TBLESNOZMAS ON (TBLESNOZMAS.OZKOD = "
      "TBLESNOZTRA.OZKOD) "
      "WHERE ASORTIKOD=$0 AND TBLESNOZMAS.OZKOD = TBLASORTIMAS.AOZKOD AND "
      "TBLASORTITRA.AKOD=TBLASORTIMAS.ASORTIKOD "
      "AND TBLASORTITRA.ASORTIOZKOD =TBLASORTIMAS.AOZKOD AND TBLASORTITRA.MIKTAR>0 AND "
      "TBLASORTITRA.ASORTIDEGERKOD=TBLESNOZTRA.DEGERKOD UNION ALL SELECT distinct ASORTIOZKOD "
      "OZKOD,ASORTIOZDEGER "
      "DEGERKOD, ESNOZTRA.DEGERACIK ,ASORTIACIK ASORTIACIK FROM  STOKASORTITRA ,ASORTIMAS,ESNOZTRA INNER "
      "JOIN "
      "ESNOZMAS ON (ESNOZMAS.OZKOD = ESNOZTRA.OZKOD) where  1=1 AND "
      "ASORTIMAS.ASORTIKOD=STOKASORTITRA.ASORTIKOD "
      "AND STOKASORTITRA.ASORTIOZDEGER=ESNOZTRA.DEGERKOD AND ASORTIMAS.AOZKOD is null AND STOK_KODU=$1 and "
      "STOKASORTITRA.ASORTIKOD=$0",
      assortment, stock);
}

}  // namespace

// Runs the query that ReadColumns uses for an assortment, so the answer agrees with the columns
// that Load would find.
bool AssortmentMatrix::AssortmentHasColumns(const QString& stock, const QString& assortment) {
  return TXQuery(AssortmentColumnsSql(stock, assortment)).Found();
}

// Returns false before any row is built when no column or no row feature is left. The has_input
// flag counts only with an assortment; without one the quantities come from input in either case.
bool AssortmentMatrix::Load(const QString& stock, const QString& assortment, bool is_assortment,
                            const QString& warehouse, bool has_input, const InputValue& input) {
  is_assortment_ = is_assortment;
  ReadColumns(stock, assortment);
  if (columns_.empty()) return false;
  // Without an assortment the row values are limited to those in the stock's configurations; with
  // one, Kisit stays empty and the assortment code is passed instead.
  const FeatureFilter filter{.Kisit = is_assortment_ ? QString() : UsedValuesRestriction(stock),
                             .SutunDahil = false,
                             .AsrtKodu = is_assortment_ ? assortment : QString(),
                             .forArama = GetPrgParamBool("STOK", "YAPKOD_URUNGIRISI_MEVCUTKAYITFILTRE")};
  if (!features_.StokKodunaGoreOzellikOku(stock, filter)) return false;
  // Needs the feature that ReadColumns has just set. Left in, it would run both down and across,
  // and a stock with no other feature would pass the check below.
  features_.OzellikSil(column_feature_);
  if (features_.OzellikSayisi() == 0) return false;
  if (is_assortment_)
    ReadPacks(stock, assortment);
  else
    ReadStoredCodes(stock, warehouse);

  const bool only_coded = GetPrgParamBool("ESNEKYAP", "SADECE_YAPKOD");
  // GetOzKalDet counts rows and features from 1, while GetOzellikler counts from 0, hence the c -
  // 1 below.
  for (int r = 1; r <= features_.ToplamOzellikSayisi(); ++r) {
    Row row;
    QStringList key, label;
    for (int c = 1; c <= features_.OzellikSayisi(); ++c) {
      const TEsnOzKalemRec& value = features_.GetOzKalDet(r, c);
      row.values.push_back(value.DegerKod);
      key << features_.GetOzellikler(c - 1).Kod << value.DegerKod;
      label << value.DegerKod + " " + value.DegerAcik;
    }
    row.label = label.join("\n");
    for (const Column& column : columns_) {
      // With an assortment the key is the first row value and the column value, as ReadPacks
      // stores it. Without one, each feature code is followed by its value and the column value
      // comes last: F1 = A and F2 = B in column C give F1, A, F2, B, C.
      const QString cell_key =
          is_assortment_ ? Key({row.values.front(), column.code}) : Key(key + QStringList{column.code});
      const auto code_found = codes_.find(cell_key);
      const QString code = code_found == codes_.end() ? QString() : code_found->second;
      double quantity = 0;
      if (is_assortment_ && !has_input) {
        const auto pack = pack_quantities_.find(cell_key);
        quantity = pack == pack_quantities_.end() ? 0 : pack->second;
      } else {
        // This is asked for cells without a code too, so input must accept an empty code.
        quantity = input(0, code);
      }
      row.codes.push_back(code);
      row.cells.push_back(quantity);
      // The first coded column with a price above 0 sets the price of the whole row.
      if (!row.has_price && !code.isEmpty() && input(2, code) > 0) {
        row.price = input(2, code);
        row.has_price = true;
      }
    }
    row.hidden = only_coded && std::ranges::all_of(row.codes, &QString::isEmpty);
    // The quantities just loaded become one set. With has_input these are the caller's quantities,
    // so later changes keep their proportions and not those of the stored pack.
    row.pack = row.cells;
    row.pack_total = Sum(row.cells);
    rows_.push_back(std::move(row));
  }
  return true;
}

void AssortmentMatrix::ReadColumns(const QString& stock, const QString& assortment) {
  TXQuery values;
  if (is_assortment_) {
    values.SetSQL(AssortmentColumnsSql(stock, assortment));
  } else {
    values.SetSQL(
        FormatSQL("SELECT ESNOZTRA.* FROM ESNOZTRA,ESNOZMAS,ESNYAPPROF WHERE ESNOZMAS.OZKOD = "
                  "ESNYAPPROF.OZKOD AND ESNOZMAS.OZKOD = ESNOZTRA.OZKOD AND STOK_KODU = $0 AND " +
                      SQLIsNull("ESNYAPPROF.C_YEDEK1", ftString) + " = 'E'",
                  stock));
  }
  values.Open();
  std::set<QString> used;
  if (!is_assortment_)
    for (const auto& pair :
         TXQuery(FormatSQL(" SELECT DISTINCT OZKOD,DEGERKOD FROM ESNYAPMAS MAS,ESNYAPTRA TRA WHERE "
                           "MAS.YAPKOD = TRA.YAPKOD AND YPLNDRSTOKKOD = $0",
                           stock)))
      used.insert(Key({pair["OZKOD"].AsString(), pair["DEGERKOD"].AsString()}));
  for (const auto& value : values) {
    // Taken before the checks below, so the feature is known even when none of its values is in
    // use.
    if (column_feature_.isEmpty()) column_feature_ = value["OZKOD"].AsString();
    if (is_assortment_ && assortment_name_.isEmpty()) assortment_name_ = value["ASORTIACIK"].AsString();
    const QString code = value["DEGERKOD"].AsString();
    if (!is_assortment_ && !used.contains(Key({value["OZKOD"].AsString(), code}))) continue;
    // Searching the list keeps the columns in query order, and the first description stands for a
    // repeated code.
    if (std::ranges::any_of(columns_, [&](const Column& column) { return column.code == code; })) continue;
    columns_.push_back({code, value["DEGERACIK"].AsString()});
  }
}

// The pieces of each cell in one pack, and the shared code of the cell.
void AssortmentMatrix::ReadPacks(const QString& stock, const QString& assortment) {
  const TXQuery header("SELECT BOZKOD,BDEGERKOD,AOZKOD FROM ASORTIMAS WHERE ASORTIKOD=$0", assortment);
  const QString main = header["BOZKOD"].AsString(), fixed = header["BDEGERKOD"].AsString(),
                feature = header["AOZKOD"].AsString();
  // Both maps stay empty here, so the cells get no code.
  if (!header.Found() || main.isEmpty()) return;
  QString sql =
      "SELECT ANADEGERKOD,ASORTIDEGERKOD,MIKTAR,YUZDE,YAPKOD FROM ASORTITRA WHERE AKOD=$0 AND ANAOZKOD=$1 "
      "AND MIKTAR>0";
  if (!feature.isEmpty()) sql += " AND ASORTIOZKOD=$2";
  if (!fixed.isEmpty()) sql += " AND ANADEGERKOD=$3";
  TXQuery links(
      "SELECT distinct ASORTIOZKOD,ASORTIOZDEGER FROM  STOKASORTITRA WHERE STOK_KODU=$0 AND ASORTIKOD=$1",
      stock, assortment);
  for (const auto& line : TXQuery(sql, assortment, main, feature, fixed)) {
    const QString main_value = line["ANADEGERKOD"].AsString();
    // An assortment with its own feature names both values and the code in one row, which is
    // exactly one cell.
    if (!feature.isEmpty()) {
      const QString key = Key({main_value, line["ASORTIDEGERKOD"].AsString()});
      pack_quantities_[key] = line["MIKTAR"].AsFloat();
      codes_[key] = line["YAPKOD"].AsString();
      continue;
    }
    // Without such a feature the quantity is repeated for each linked value: 3 pieces of main
    // value A with links X and Y give 3 at A, X and 3 at A, Y, where the stock has a configuration
    // for the pair.
    for (const auto& link : links) {
      // One ESNYAPTRA row holds a single feature value and cannot meet both conditions, so the
      // inner select finds the codes with the second value and the outer one keeps those that also
      // have the first.
      const QString code = QueryString(
          " SELECT  ESNYAPMAS.YAPKOD from  ESNYAPMAS INNER JOIN ESNYAPTRA ON "
          "ESNYAPTRA.YAPKOD=ESNYAPMAS.YAPKOD where  "
          "YPLNDRSTOKKOD=$0 AND  OZKOD=$1 AND DEGERKOD=$2 AND ESNYAPMAS.YAPKOD in ( SELECT  ESNYAPMAS.YAPKOD "
          "from  "
          "ESNYAPMAS INNER JOIN ESNYAPTRA ON ESNYAPTRA.YAPKOD=ESNYAPMAS.YAPKOD where  YPLNDRSTOKKOD=$0 AND  "
          "OZKOD=$3 "
          "AND DEGERKOD=$4 )",
          stock, main, main_value, link["ASORTIOZKOD"].AsString(), link["ASORTIOZDEGER"].AsString());
      if (code.isEmpty()) continue;
      const QString key = Key({main_value, link["ASORTIOZDEGER"].AsString()});
      pack_quantities_[key] = line["MIKTAR"].AsFloat();
      codes_[key] = code;
    }
  }
}

// Only the values that the stock's stored configurations use.
QString AssortmentMatrix::UsedValuesRestriction(const QString& stock) const {
  // Values A and B of F1 and C of F2 give AND ((1 = 2) OR (TRA.OZKOD = 'F1' AND TRA.DEGERKOD IN
  // ('@', 'A', 'B')) OR (TRA.OZKOD = 'F2' AND TRA.DEGERKOD IN ('@', 'C'))). The brackets rely on
  // the ORDER BY keeping a feature's rows together. Without rows only 1 = 2 is left, which matches
  // nothing.
  QString restriction = "AND ((1 = 2";
  QString previous;
  bool any = false;
  for (const auto& row : TXQuery("SELECT DISTINCT OZKOD, DEGERKOD FROM ESNYAPMAS MAS, ESNYAPTRA TRA WHERE "
                                 "YPLNDRSTOKKOD = $0 AND MAS.YAPKOD = TRA.YAPKOD ORDER BY OZKOD",
                                 stock)) {
    const QString feature = row["OZKOD"].AsString();
    if (feature != previous) {
      if (!previous.isEmpty()) restriction += ")";
      restriction +=
          ") OR (TRA.OZKOD = " + SQLQuotedStr(feature) + " AND TRA.DEGERKOD IN (" + SQLQuotedStr("@");
      previous = feature;
    }
    restriction += ", " + SQLQuotedStr(row["DEGERKOD"].AsString());
    any = true;
  }
  if (any) restriction += ")";
  return restriction + "))";
}

void AssortmentMatrix::ReadStoredCodes(const QString& stock, const QString& warehouse) {
  TXQuery found;
  // The column feature is no longer in features_, so it is handed over separately as EkOzKod.
  if (!MevcutYapilandirmaBul(
          features_,
          {.StokKodu = stock, .EkOzKod = column_feature_, .StokluOnly = true, .DepoKodu = warehouse}, found))
    return;
  for (const auto& row : found) {
    const QString key = Key(YapilandirmaSatirAnahtari(features_, row, true));
    const QString code = row["YAPKOD1"].AsString();
    // The first code found for a combination stays, while the balance is kept for every code.
    codes_.try_emplace(key, code);
    balances_[code] = row["STOKBAKIYE"].AsFloat();
  }
}

bool AssortmentMatrix::ApplyRowTotal(int row, double total, QString& refusal) {
  Row& line = rows_.at(row);
  refusal.clear();
  if (line.pack_total <= 0) return false;
  const double sets = total / line.pack_total;
  // The tolerance absorbs rounding in the division. With a pack of 8, a total of 24 is 3 sets; a
  // total of 20 is 2.5, so the message asks for the 4 pieces missing from 3 sets.
  if (std::abs(sets - std::round(sets)) > 1e-9) {
    refusal = PlainNumber(line.pack_total * (std::floor(sets) + 1) - total) + " tane eksik miktar girdiniz.";
    return false;
  }
  ApplyRowSetCount(row, std::round(sets));
  return true;
}

// Multiplies the pack and not the current cells, so changes do not build up: a pack of 2, 4, 2
// becomes 6, 12, 6 at 3 sets and 4, 8, 4 at 2. Quantities typed into single cells are overwritten.
void AssortmentMatrix::ApplyRowSetCount(int row, double sets) {
  Row& line = rows_.at(row);
  line.sets = sets;
  for (size_t c = 0; c < line.cells.size(); ++c) line.cells[c] = line.pack[c] * sets;
}

void AssortmentMatrix::SetCell(int row, int column, double quantity) {
  rows_.at(row).cells.at(column) = quantity;
}

// Taking a row back in starts it at one set, whatever count it had before.
void AssortmentMatrix::ToggleInclude(int row) {
  Row& line = rows_.at(row);
  line.included = !line.included;
  ApplyRowSetCount(row, line.included ? 1 : 0);
}

void AssortmentMatrix::ClearColumn(int column) {
  for (Row& row : rows_) row.cells.at(column) = 0;
}

double AssortmentMatrix::RowTotal(int row) const { return Sum(rows_.at(row).cells); }

double AssortmentMatrix::ColumnTotal(int column) const {
  double total = 0;
  for (const Row& row : rows_) total += row.cells.at(column);
  return total;
}

double AssortmentMatrix::GrandTotal() const {
  double total = 0;
  for (int column = 0; column < int(columns_.size()); ++column) total += ColumnTotal(column);
  return total;
}

// The pointer leads into balances_, so it must not outlive the matrix. Only ReadStoredCodes fills
// that map, so with an assortment the result is null.
const double* AssortmentMatrix::Balance(const QString& code) const {
  const auto found = balances_.find(code);
  return found == balances_.end() ? nullptr : &found->second;
}

std::vector<TKombinasyonKalemRec> AssortmentMatrix::Lines(const InputValue& input) const {
  std::vector<TKombinasyonKalemRec> lines;
  for (const Row& row : rows_) {
    if (is_assortment_ && !row.included) continue;
    for (size_t c = 0; c < columns_.size(); ++c) {
      // A cell without a code cannot become a line; a quantity of 0 still gives one.
      if (row.cells[c] < 0 || row.codes[c].isEmpty()) continue;
      TKombinasyonKalemRec line{.Miktar = row.cells[c],
                                .Fiyat = row.price,
                                .HazirYapKod = row.codes[c],
                                .KeyValue = int(input(1, row.codes[c]))};
      for (int f = 0; f < features_.OzellikSayisi(); ++f)
        line.Yapilandirmalar.push_back({.OzKod = features_.GetOzellikler(f).Kod, .DegerKod = row.values[f]});
      // The column feature was taken out of the row features in Load, so it is added here to
      // complete the configuration.
      line.Yapilandirmalar.push_back({.OzKod = column_feature_, .DegerKod = columns_[c].code});
      lines.push_back(std::move(line));
    }
  }
  return lines;
}
