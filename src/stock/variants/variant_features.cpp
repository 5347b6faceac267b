/*
 * Holds a stock's features with their possible values and treats them as a matrix of all
 * combinations, one row per combination and one column per feature. StokKodunaGoreOzellikOku fills
 * the list from the stock's profile or from an assortment, grouping the rows of the query by
 * feature code. The counting methods and GetOzKalDet then compute any cell from the value counts
 * alone, without storing the matrix, so adding or removing a value renumbers the rows.
 */
#include "stock/variants/variant_features.h"

#include <limits>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_code.h"

namespace {

constexpr int kValueCodeLength = 15;
constexpr int kValueTextLength = 50;

// The join that keeps only the values that the stock's stored codes use.
QString StoredValuesJoin(const QString& stock) {
  return "INNER JOIN TBLESNYAPTRA YT ON (YT.OZKOD=TRA.OZKOD) AND (YT.DEGERKOD=TRA.DEGERKOD)\n"
         "INNER JOIN TBLESNYAPMAS Y ON (Y.YPLNDRSTOKKOD =" +
         SQLQuotedStr(stock) + ") AND (Y.YAPKOD=YT.YAPKOD)";
}

QString ProfileSql(const QString& stock, const FeatureFilter& filter) {
  QString sql =
      "SELECT  PROF.OZKOD OZKOD,  MAS.OZACIK OZACIK,  MAS.OLCUBR OLCUBR,  TRA.DEGERKOD DEGERKOD,  "
      "TRA.DEGERACIK DEGERACIK, TRA.ONDEGERMI ONDEGERMI, MAS.DEGERTIP DEGERTIP, MAS.C_YEDEK1 DINAMIK FROM "
      "ESNYAPPROF PROF  INNER JOIN TBLESNOZMAS MAS ON (PROF.OZKOD = MAS.OZKOD)  INNER JOIN TBLESNOZTRA TRA "
      "ON "
      "(MAS.OZKOD = TRA.OZKOD) \n" +
      (filter.forArama ? StoredValuesJoin(stock) : QString()) + "\n WHERE STOK_KODU = " + SQLQuotedStr(stock);
  if (!filter.SutunDahil) {
    // Comparing NULL with 'E' is not true in SQL, so without SQLIsNull the features whose C_YEDEK1
    // is NULL would be dropped too.
    sql += " AND " + SQLIsNull("PROF.C_YEDEK1", ftString) + " <> " + SQLQuotedStr("E");
  } else if (GetPrgParamBool("ESNEKYAP", "SADECE_YAPKOD")) {
    // With the shared switch on, values used by codes that belong to no stock count as well. The
    // OR stays inside the parentheses, so the join of the two tables still applies to both sides.
    const bool shared = GetPrgParamBool("ESNEKYAP", "ORTAK_YAPKOD");
    sql +=
        " AND TRA.DEGERKOD IN ( SELECT DISTINCT DEGERKOD FROM ESNYAPTRA, ESNYAPMAS WHERE (ESNYAPTRA.YAPKOD = "
        "ESNYAPMAS.YAPKOD) AND (YPLNDRSTOKKOD = " +
        SQLQuotedStr(stock) + (shared ? " OR YPLNDRSTOKKOD IS NULL" : "") + ") )";
  }
  // Kisit is appended as it stands, so it has to bring its own leading AND; it must come before
  // ORDER BY. The order by SIRANO also decides the order of the matrix columns.
  return sql + filter.Kisit + "\nORDER BY PROF.SIRANO";
}

QString AssortmentSql(const QString& assortment) {
  const TXQuery main("SELECT BDEGERKOD FROM ASORTIMAS WHERE ASORTIKOD=$0", assortment);
  // An assortment that names a value in BDEGERKOD joins just that value; with an empty one the
  // join brings every value of the feature.
  const QString value_condition = main.Found() && !main.Field(0).AsString().isEmpty()
                                      ? " AND TRA.DEGERKOD=ASORTIMAS.BDEGERKOD "
                                      : QString();
  return " SELECT TRA.*,MAS.OZACIK OZACIK,MAS.DEGERTIP DEGERTIP,MAS.OLCUBR OLCUBR, MAS.C_YEDEK1 DINAMIK FROM "
         "ASORTIMAS INNER JOIN TBLESNOZMAS MAS ON (ASORTIMAS.BOZKOD = MAS.OZKOD)  INNER JOIN TBLESNOZTRA TRA "
         "ON "
         "(MAS.OZKOD = TRA.OZKOD " +
         value_condition + " )  WHERE ASORTIKOD=" + SQLQuotedStr(assortment);
}

}  // namespace

TEsnOzKalemRec& TEsnOzellik::KalemEkle(const TEsnOzKalemRec& value) { return Kalemler.emplace_back(value); }

void TEsnOzellik::KalemSil(int index) {
  if (index >= 0 && index < KalemSayisi()) Kalemler.erase(Kalemler.begin() + index);
}

const TEsnOzKalemRec* TEsnOzellik::OnDegerKalemi() const {
  // The first value marked as default wins if several are; null means that none is marked.
  const auto found = std::ranges::find_if(Kalemler, &TEsnOzKalemRec::OnDegerMi);
  return found == Kalemler.end() ? nullptr : &*found;
}

TEsnOzellik& TEsnOzellikler::OzellikEkle(const TEsnOzellik& feature) {
  return features_.emplace_back(feature);
}

TEsnOzellik& TEsnOzellikler::KontrolluOzellikEkle(const TEsnOzellik& feature) {
  // A feature already in the list is returned unchanged, and the other fields of the argument are
  // ignored.
  if (TEsnOzellik* found = GetIsimIleOzellik(feature.Kod)) return *found;
  return OzellikEkle(feature);
}

void TEsnOzellikler::AddChoice(const QString& feature, const QString& value) {
  // Adds without looking for the code, so choosing twice for one feature makes two entries.
  OzellikEkle({.Kod = feature}).KalemEkle({.DegerKod = value});
}

void TEsnOzellikler::OzellikSil(const QString& code) {
  std::erase_if(features_, [&](const TEsnOzellik& feature) { return feature.Kod == code; });
}

TEsnOzellik* TEsnOzellikler::GetIsimIleOzellik(const QString& code) {
  const auto found = std::ranges::find(features_, code, &TEsnOzellik::Kod);
  return found == features_.end() ? nullptr : &*found;
}

// The empty product is 1, so an empty list needs its own answer of 0 rows.
int TEsnOzellikler::ToplamOzellikSayisi() const { return features_.empty() ? 0 : AltOzellikSayisi(-1); }

int TEsnOzellikler::AltOzellikSayisi(int index) const {
  qint64 product = 1;
  // Multiplies the value counts of the features behind index, which is how many rows pass before
  // the value at index changes. With 2, 3 and 4 values, index -1 gives 24, index 0 gives 12, index
  // 1 gives 4 and index 2 gives 1.
  for (int i = std::max(index + 1, 0); i < OzellikSayisi(); ++i) {
    product *= features_[i].KalemSayisi();
    // Checked after each factor: a product within int times another int still fits in qint64, so
    // the test itself cannot overflow.
    if (product > std::numeric_limits<int>::max()) throw std::overflow_error("Integer overflow");
  }
  return int(product);
}

const TEsnOzKalemRec& TEsnOzellikler::GetOzKalDet(int row, int column) const {
  // Rows and columns count from 1. A feature without values makes the total 0 and every row
  // invalid, which also keeps the division and the remainder below from a zero divisor.
  if (column < 1 || column > OzellikSayisi() || row < 1 || row > ToplamOzellikSayisi())
    throw EsnekYapilandirmaHatasi(QString("%1_%2 key is not valid for this matrix").arg(row).arg(column));
  const TEsnOzellik& feature = features_[column - 1];
  // With 2, 3 and 4 values, row 6 of column 2 gives (5 / 4) % 3 = 1, the second value; column 1
  // gives (5 / 12) % 2 = 0, the first.
  return feature.Kalemler[((row - 1) / AltOzellikSayisi(column - 1)) % feature.KalemSayisi()];
}

bool TEsnOzellikler::StokKodunaGoreOzellikOku(const QString& stock, const FeatureFilter& filter) {
  Clear();
  // An assortment code takes precedence: the stock and the other filter fields then play no part.
  TXQuery rows(filter.AsrtKodu.isEmpty() ? ProfileSql(stock, filter) : AssortmentSql(filter.AsrtKodu));
  const bool found = rows.Found();
  for (auto& row : rows) {
    // The query brings one row for each value, with the feature's data repeated; the first row of
    // a feature creates it and later ones only add their value.
    TEsnOzellik& feature = KontrolluOzellikEkle({.Kod = row["OZKOD"].AsString(),
                                                 .Aciklama = row["OZACIK"].AsString(),
                                                 .OlcuBR = row["OLCUBR"].AsString(),
                                                 .VeriTipi = row["DEGERTIP"].AsInteger(),
                                                 .Dinamik = row["DINAMIK"].AsString() == "E"});
    feature.KalemEkle({.DegerKod = row["DEGERKOD"].AsString().left(kValueCodeLength),
                       .DegerAcik = row["DEGERACIK"].AsString().left(kValueTextLength),
                       .OnDegerMi = row["ONDEGERMI"].AsString() == "E"});
  }
  return found;
}
