/*
 * Keeps an assortment as a grid of quantities and links stocks to assortments, all through SQL.
 * Loading reads the header, lays out empty rows and cells from the feature values, then fills in
 * the stored numbers; saving walks the same grid, updating cells that have a row and inserting new
 * ones with a variant code where an assortment feature exists. The grid must therefore be built
 * before it is filled or saved. Separately, stock links are worked out from the feature values a
 * stock's variants use, and each link is stored or deleted by a key joined from its codes.
 */
#include "stock/assortments/assortment_manager.h"

#include <map>

#include "core/baselib/sql_dialect.h"
#include "database/dataset/batched_insert.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_code.h"

namespace {

// Values in the order the feature keeps them; the same statement gives the rows and the cells.
QStringList ValuesOf(const QString& feature) {
  return QueryStrings(
      FormatSQL("SELECT  DEGERKOD,DEGERACIK FROM ESNOZTRA" + NoLockHint() + "WHERE  OZKOD = $0", feature));
}

// Cells of values since removed from the assortment feature are not read.
QString ValueJoin(bool with_feature) {
  // Without an assortment feature there is nothing to join on; the lone space keeps the
  // neighbouring SQL words apart.
  return with_feature ? " INNER JOIN ESNOZTRA ON( OZKOD= ASORTIOZKOD AND ASORTIDEGERKOD=DEGERKOD) " : " ";
}

using CellKey = std::pair<QString, QString>;  // the assortment-feature value and the main-feature value

// The text as SQLQuotedStr quotes it, written at the end of the statement being built.
void AppendQuoted(QString& sql, QStringView text) {
  sql += u'\'';
  qsizetype from = 0;
  // Each slice ends with the quote it found and a second one follows, so 5'A is written as '5''A'.
  for (qsizetype at; (at = text.indexOf(u'\'', from)) >= 0; from = at + 1) {
    sql += text.sliced(from, at + 1 - from);
    sql += u'\'';
  }
  sql += text.sliced(from);
  sql += u'\'';
}

// FloatToSQLStr of the last number asked for, kept: the cells of an assortment mostly repeat their numbers.
class NumberTexts {
 public:
  const QString& Of(double value) {
    // The empty-text test matters for the first call: value_ starts at 0, so a first request for 0
    // would otherwise return an empty text. The reference returned holds the text only until the
    // next different number.
    if (text_.isEmpty() || value != value_) text_ = FloatToSQLStr(value_ = value);
    return text_;
  }

 private:
  double value_ = 0;
  QString text_;
};

}  // namespace

// With init false only the header is read and no rows are built, which is enough for a caller that
// needs just the feature codes. An unknown code leaves found_ and the header fields untouched
// here.
TAsortiManager::TAsortiManager(const QString& code, bool init) : Asortikod(code) {
  TXQuery header(FormatSQL("SELECT * FROM   ASORTIMAS WHERE  ASORTIKOD=$0", code));
  if (header.Found()) {
    found_ = true;
    AsortiAcik = header["ASORTIACIK"].AsString();
    Bozkod = header["BOZKOD"].AsString();
    BozdegerKod = header["BDEGERKOD"].AsString();
    OzAnaKod = header["AOZKOD"].AsString();
  }
  if (!init) return;
  BuildRows();
  ReadQuantities();
}

// Makes one row for each assortment-feature value and in it one cell for each main-feature value:
// 2 and 3 values give 2 rows of 3 cells. Without an assortment feature there is a single row with
// an empty value, so the other methods can loop the same way in both cases.
void TAsortiManager::BuildRows() {
  const QStringList cells = ValuesOf(Bozkod);
  const auto row = [&](const QString& value) {
    TAsOzDeger made{value, {}};
    for (const QString& cell : cells) made.BOzDegerList.push_back({cell});
    return made;
  };
  if (!OzellikVarmi()) return rows.push_back(row({}));
  for (const QString& value : ValuesOf(OzAnaKod)) rows.push_back(row(value));
}

// Reads all stored cells with one query and matches them to the grid in memory. Oracle treats an
// empty string as null, so both sides of the feature comparison are wrapped there; elsewhere
// wrapping the column is enough.
void TAsortiManager::ReadQuantities() {
  if (rows.empty()) return;
  std::map<CellKey, std::pair<double, double>> stored;
  for (const auto& line : TXQuery(
           FormatSQL("SELECT MIKTAR,YUZDE,ASORTIDEGERKOD,ANADEGERKOD FROM ASORTITRA" +
                         ValueJoin(OzellikVarmi()) + "WHERE AKOD= $0 AND (" +
                         (IsOracle() ? SQLIsNull("ASORTIOZKOD", ftString) + " = " + SQLIsNull("$1", ftString)
                                     : SQLIsNullFuncName() + "( ASORTIOZKOD,'') = $1") +
                         ") AND (ANAOZKOD= $2)",
                     Asortikod, OzAnaKod, Bozkod)))
    stored[{line["ASORTIDEGERKOD"].AsString(), line["ANADEGERKOD"].AsString()}] = {line["MIKTAR"].AsFloat(),
                                                                                   line["YUZDE"].AsFloat()};
  for (TAsOzDeger& row : rows)
    for (TBozDeger& cell : row.BOzDegerList) {
      const auto found = stored.find({row.Asozkod, cell.BozdegerKod});
      // A cell with no stored row keeps the values it was built with.
      if (found == stored.end()) continue;
      cell.Miktar = found->second.first;
      cell.Yuzde = found->second.second;
    }
}

// The newest code of each pair of a main-feature value and an assortment-feature value that belongs to no
// stock.
std::map<std::pair<QString, QString>, QString> TAsortiManager::SharedCodes() const {
  // The key has the main-feature value first, the reverse of CellKey, so lookups must swap the
  // two.
  std::map<std::pair<QString, QString>, QString> codes;
  for (const auto& row : TXQuery(FormatSQL(
           "SELECT T1.DEGERKOD, T2.DEGERKOD, MAX(T1.YAPKOD) FROM ESNYAPTRA T1 INNER JOIN ESNYAPTRA T2 ON "
           "T2.YAPKOD = T1.YAPKOD INNER JOIN ESNYAPMAS MAS ON MAS.YAPKOD = T1.YAPKOD WHERE T1.OZKOD = $0 "
           "AND T2.OZKOD = $1 AND " +
               SQLIsNull("MAS.YPLNDRSTOKKOD", ftString) + " = " + SQLValueLiteral({}, ftString, true) +
               " GROUP BY T1.DEGERKOD, T2.DEGERKOD",
           Bozkod, OzAnaKod)))
    codes[{row.Field(0).AsString(), row.Field(1).AsString()}] = row.Field(2).AsString();
  return codes;
}

// Works in two passes: the first finds the cells without a row and settles their codes, the second
// writes quantities. Everything runs before the single Commit at the end.
void TAsortiManager::MiktarKaydet() const {
  Transaction transaction;
  const auto shared = OzellikVarmi() ? SharedCodes() : std::map<std::pair<QString, QString>, QString>{};
  // Serves as a set: only the presence of a key is tested.
  std::map<CellKey, bool> stored;
  for (const auto& line :
       TXQuery(FormatSQL("SELECT ASORTIDEGERKOD,ANADEGERKOD FROM ASORTITRA " + ValueJoin(OzellikVarmi()) +
                             " WHERE AKOD= $0 AND ANAOZKOD=$1 AND ASORTIOZKOD=$2",
                         Asortikod, Bozkod, OzAnaKod)))
    stored[{line["ASORTIDEGERKOD"].AsString(), line["ANADEGERKOD"].AsString()}] = true;
  // The cells that need a code of their own get it in one drawing; new codes and cells are written together
  // at the end, the codes first.
  std::vector<std::pair<const TAsOzDeger*, const TBozDeger*>> new_cells;
  // Keyed by the addresses of the row and cell, so both passes must loop over rows by reference
  // and rows must not change in between.
  std::map<std::pair<const TAsOzDeger*, const TBozDeger*>, QString> cell_codes;
  for (const TAsOzDeger& row : rows)
    for (const TBozDeger& cell : row.BOzDegerList) {
      if (stored.contains({row.Asozkod, cell.BozdegerKod})) continue;
      new_cells.push_back({&row, &cell});
      // Without an assortment feature no variant code is looked up or drawn, and the cell is later
      // written with an empty one.
      if (!OzellikVarmi()) continue;
      const auto found = shared.find({cell.BozdegerKod, row.Asozkod});
      if (found != shared.end() && !found->second.isEmpty()) cell_codes[{&row, &cell}] = found->second;
    }
  VariantCodeBatch codes;
  if (OzellikVarmi()) {
    std::vector<std::pair<const TAsOzDeger*, const TBozDeger*>> uncoded;
    for (const auto& each : new_cells)
      if (!cell_codes.contains(each)) uncoded.push_back(each);
    const QStringList drawn = TEsnYapMas::GenerateYapKodlari({}, int(uncoded.size()));
    // The codes drawn are paired with the cells by position, so the list must not be reordered
    // after the drawing.
    for (std::size_t i = 0; i < uncoded.size(); ++i) {
      const auto& [row, cell] = uncoded[i];
      TEsnYapMas made;
      made.OzList.AddChoice(Bozkod, cell->BozdegerKod.left(15));
      made.OzList.AddChoice(OzAnaKod, row->Asozkod.left(15));
      made.YapKod = drawn[qsizetype(i)];
      made.YapAd = "Otomatik";
      made.BasTar = made.BitTar = Today();
      codes.Add(made);
      cell_codes[uncoded[i]] = made.YapKod;
    }
  }
  BatchedInsert cells(
      "INSERT INTO ASORTITRA(AKOD,ANAOZKOD,ANADEGERKOD,ASORTIOZKOD,ASORTIDEGERKOD,MIKTAR,YUZDE,YAPKOD) "
      "VALUES ");
  // A new cell's values, as FormatSQL("($0,$1,$2,$3,$4,#5,#6,$7)") writes them; what all cells share is
  // quoted once.
  const QString assortment = SQLQuotedStr(Asortikod), main_feature = SQLQuotedStr(Bozkod),
                feature = SQLQuotedStr(OzAnaKod);
  // One keeper for each column, so that alternating quantities and percentages do not push each
  // other out.
  NumberTexts quantities, percentages;
  for (const TAsOzDeger& row : rows) {
    const QString row_value = SQLQuotedStr(row.Asozkod);
    for (const TBozDeger& cell : row.BOzDegerList) {
      // A stored cell is updated whatever its quantity, so one set to 0 keeps its row with 0 in
      // it.
      if (stored.contains({row.Asozkod, cell.BozdegerKod})) {
        ExecuteSQL(
            " UPDATE ASORTITRA SET MIKTAR=#0 ,YUZDE=#1 WHERE AKOD= $2 AND ANAOZKOD=$3 AND ASORTIOZKOD=$4 AND "
            "ASORTIDEGERKOD=$5 AND ANADEGERKOD=$6",
            cell.Miktar, cell.Yuzde, Asortikod, Bozkod, OzAnaKod, row.Asozkod, cell.BozdegerKod);
        continue;
      }
      // A new cell is inserted only with a quantity above zero.
      if (cell.Miktar <= 0) continue;
      const auto code = cell_codes.find({&row, &cell});
      QString values;
      values.reserve(assortment.size() + main_feature.size() + feature.size() + row_value.size() + 64);
      values += u'(';
      values += assortment;
      values += u',';
      values += main_feature;
      values += u',';
      AppendQuoted(values, cell.BozdegerKod);
      values += u',';
      values += feature;
      values += u',';
      values += row_value;
      values += u',';
      values += quantities.Of(cell.Miktar);
      values += u',';
      values += percentages.Of(cell.Yuzde);
      values += u',';
      AppendQuoted(values, code == cell_codes.end() ? QString() : code->second);
      values += u')';
      cells.Add(values);
    }
  }
  codes.Store();
  cells.Flush();
  transaction.Commit();
}

// Sums the quantities of an assortment, narrowed to one value only if the header names an
// assortment feature and a value is given. With 2 and 3 under value A and 4 under B, asking for A
// gives 5 and an empty value gives 9.
double AsortiSetMiktari(const QString& code, const QString& value) {
  const bool with_feature = !QueryString("SELECT AOZKOD FROM ASORTIMAS WHERE ASORTIKOD = $0", code).isEmpty();
  QString sql = "SELECT SUM(MIKTAR) FROM TBLASORTITRA WHERE AKOD = $0";
  if (with_feature && !value.isEmpty()) sql += " AND ASORTIDEGERKOD = $1";
  return QueryFloat(sql, code, value);
}

TStokAsortiTraItem::TStokAsortiTraItem(const QString& stock, const QString& value, const QString& feature,
                                       const QString& assortment, bool with_feature)
    : StokKodu(stock),
      AsOzdeger(value),
      AsozKod(feature),
      AsortiKod(assortment),
      RenkBedenAsortisi(with_feature) {
  // A caller that knows only the value may leave the feature empty; it is then looked up from the
  // value.
  if (AsozKod.isEmpty()) AsozKod = QueryString("SELECT OZKOD FROM ESNOZTRA WHERE DEGERKOD=$0", value);
  BozKod = QueryString("SELECT BOZKOD FROM ASORTIMAS WHERE ASORTIKOD=$0", assortment);
  // The key is built from members set above, so this must come after the initialisers.
  Created = QueryExists("SELECT * FROM STOKASORTITRA WHERE ASORTISTOKKOD=$0", AsortiStokBarkod());
}

// The link's key: stock S1, assortment A2 and value R give S1A2R, or S1A2 when the assortment has
// no feature of its own.
QString TStokAsortiTraItem::AsortiStokBarkod() const {
  return RenkBedenAsortisi ? StokKodu + AsortiKod + AsOzdeger : StokKodu + AsortiKod;
}

// Created chooses the action: false deletes the row with this key, true appends one.
void TStokAsortiTraItem::AsortiStokTraKaydet() const {
  if (!Created) return ExecuteSQL("DELETE FROM STOKASORTITRA WHERE ASORTISTOKKOD=$0", AsortiStokBarkod());
  TXQuery links;
  links.SetTable("STOKASORTITRA", {"INCKEYNO"});
  // The condition is never true, so the dataset opens with its columns but no rows, ready for
  // Append.
  links.SetSQL("SELECT * FROM STOKASORTITRA WHERE 1 = 2");
  links.Open();
  links.Append();
  links["ASORTISTOKKOD"] = AsortiStokBarkod();
  links["ASORTIOZDEGER"] = AsOzdeger;
  links["ASORTIOZKOD"] = AsozKod;
  links["ASORTIKOD"] = AsortiKod;
  links["STOK_KODU"] = StokKodu;
  links.Post();
}

// Collects the feature values found in this stock's variants that also carry the main feature,
// then lists under each value the assortments that fit: same main feature, and either the same
// assortment feature or none.
TStokAsortiManager::TStokAsortiManager(const QString& stock, const QString& main_feature,
                                       const QString& feature)
    : StokKodu(stock), BOzKod(main_feature), AsOzKod(feature) {
  const QStringList used = QueryStrings(
      "SELECT  DISTINCT  DEGERKOD FROM   ESNYAPTRA WHERE YAPKOD IN (SELECT MAS.YAPKOD FROM ESNYAPMAS MAS "
      "LEFT "
      "JOIN ESNYAPTRA TRA ON MAS.YAPKOD=TRA.YAPKOD WHERE YPLNDRSTOKKOD=$0 AND OZKOD=$1) AND OZKOD=$2",
      stock, main_feature, feature);
  for (const QString& value : used) {
    // The reference stays valid because values does not grow while the inner loop fills the links.
    // An assortment without a feature is repeated under every used value.
    Value& item = values.emplace_back(Value{value, {}});
    for (const auto& assortment : TXQuery(FormatSQL(
             "SELECT * FROM ASORTIMAS WHERE BOZKOD=$0 AND (AOZKOD=$1 OR " +
                 (IsOracle() ? QString("AOZKOD IS NULL") : SQLIsNullFuncName() + "(AOZKOD,'')=''") + ")",
             main_feature, feature)))
      item.links.emplace_back(stock, value, feature, assortment["ASORTIKOD"].AsString(),
                              !assortment["AOZKOD"].AsString().isEmpty());
  }
}
