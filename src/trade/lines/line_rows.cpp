/*
 * Moves the lines of a trade document, with their notes and details, between database rows and
 * TGnlKalem. Reading goes mostly through Row and writing through Writer, in pairs that must stay
 * in step: what one side converts or crosses, the other converts back. StHarKalemGetir reads a
 * line and StHarKalemOku writes it, while SatirAcOku and KalemDetayOku both read. These four work
 * on the record where the caller has put the query, and the writers leave posting to the caller;
 * InsertKulTanimSahalar finds, fills and posts its own record. The company's year and its switches
 * decide how some columns are treated.
 */
#include "trade/lines/line_rows.h"

#include <QJsonObject>
#include <QScopeGuard>
#include <algorithm>
#include <array>

#include "controls/grids/query_json.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "stock/variants/variant_sql.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/totals/document_parameters.h"
#include "trade/totals/row_values.h"

namespace {

// Up to 2004 a company kept the first discount as a percentage divided by 100; since, divided by 100,000.
constexpr int kLastOldLiraYear = 2004;
// A rate of 100 percent becomes 0.001 on this scale, which is the bound that ReadStoredDiscount
// uses to tell a rate from an amount.
constexpr double kNewRateScale = 100000;
constexpr double kOldRateScale = 100;
// The extra module that brings inward processing.
constexpr int kInwardProcessingModule = 83;

// Reading a row: a NULL reads as empty or 0.
class Row {
 public:
  // Keeps a reference: the query must outlive the Row, and the values come from the record it
  // stands on at the time of each call.
  explicit Row(const TXQuery& query) : query_(query) {}

  bool Has(FieldLiteral column) const { return query_.FindKnownField(column) != nullptr; }
  QString Text(FieldLiteral column) const { return query_.KnownField(column).AsString(); }
  QChar Char(FieldLiteral column) const { return query_.KnownField(column).AsChar(QChar()); }
  // "H" when the column is empty.
  QChar Mark(FieldLiteral column) const {
    // A blank counts as empty as well, so a lock column holding ' ' reads as 'H'.
    const QChar mark = Char(column);
    return mark.isNull() || mark == ' ' ? QChar('H') : mark;
  }
  double Number(FieldLiteral column) const { return query_.KnownField(column).AsFloat(); }
  int Integer(FieldLiteral column) const { return query_.KnownField(column).AsInteger(); }
  TDateTime Date(FieldLiteral column) const { return query_.KnownField(column).AsDateTime(); }
  // The column that a calculated read names, else the plain one.
  FieldLiteral Either(FieldLiteral calculated, FieldLiteral plain) const {
    // Gives back a name and reads nothing: a query with INCKEYNO_1 is then read from there, one
    // without it from INCKEYNO.
    return Has(calculated) ? calculated : plain;
  }
  // A text column that some rows lack, or hold something else in.
  QString OptionalText(FieldLiteral column) const {
    // The type is checked as well as the presence, so a column of this name that holds numbers
    // gives an empty text and not its digits.
    const TField* field = query_.FindKnownField(column);
    return field && field->DataType() == ftString ? field->AsString() : QString();
  }
  double OptionalNumber(FieldLiteral column) const {
    const TField* field = query_.FindKnownField(column);
    return field && IsNumericType(field->DataType()) ? field->AsFloat() : 0;
  }

 private:
  const TXQuery& query_;
};

// The text of a mark: none for a null one. A Latin-1 letter's text lies in a table, so that the lines' many
// marks are written without a text allocated for each.
QString MarkText(QChar mark) {
  // Entry n holds character n, so 'E', code 69, is found at index 69. The table is static because
  // the returned text points into it without a copy and would dangle if the table went away.
  static constexpr auto kLetters = [] {
    std::array<char16_t, 256> letters{};
    for (std::size_t at = 0; at < letters.size(); ++at) letters[at] = static_cast<char16_t>(at);
    return letters;
  }();
  // Must come before the table: a null mark would otherwise find entry 0 and give a text of one
  // zero character instead of none.
  if (mark.isNull()) return {};
  // A letter such as 'ş', code 351, lies past the 256 entries and gets a text of its own.
  if (mark.unicode() >= kLetters.size()) return QString(mark);
  return QString::fromRawData(reinterpret_cast<const QChar*>(&kLetters[mark.unicode()]), 1);
}

QString AsValue(QChar mark) { return MarkText(mark); }
const QString& AsValue(const QString& text) { return text; }
double AsValue(double number) { return number; }
int AsValue(int number) { return number; }
// Takes the other arithmetic types, such as bool or a 64-bit integer, as a QVariant. Excluding
// double and int leaves those two to their own overloads.
template <typename Number>
  requires std::is_arithmetic_v<Number> && (!std::is_same_v<Number, double>) && (!std::is_same_v<Number, int>)
QVariant AsValue(Number number) {
  return number;
}

// Writing a row: each value only where it changes the row.
class Writer {
 public:
  // The writer fills the query's current record through a reference and does not post it. Each
  // call returns the writer, so that calls can be chained as in set("SIRA", 1)("OLCUBR", 2).
  explicit Writer(TXQuery& query) : query_(query) {}
  template <typename Value>
  Writer& operator()(FieldLiteral column, const Value& value) {
    ParametreDegerAta(query_.KnownField(column), AsValue(value));
    return *this;
  }
  // Wraps the value in DateValue instead of sending it through AsValue, so that it is handed on as
  // a date.
  Writer& Date(FieldLiteral column, TDateTime value) {
    ParametreDegerAta(query_.KnownField(column), DateValue{value});
    return *this;
  }
  bool Has(FieldLiteral column) const { return query_.FindKnownField(column) != nullptr; }

 private:
  TXQuery& query_;
};

// Documents of these kinds keep their quantities beside the movement's: carry-overs, transfers, costs and
// consignments.
bool KeepsQuantitiesApart(QChar kind) { return QStringView(u"ABEF").contains(kind); }

// Needs STra_KOD and Yapkod to be set on the line already, since they are the key of the lookup.
// If the variant is not found, the line keeps the locks it had.
void ReadVariantLocks(const Row& row, TGnlKalem& line) {
  const auto locks = [&](const Row& source) {
    line.YapKodSatSipKilit = source.Mark("YAPKODSATICIKILIT");
    line.YapKodMusSipKilit = source.Mark("YAPKODMUSTERIKILIT");
    line.YapKodSatinAlmaKilit = source.Mark("YAPKODSATINALMAKILIT");
    line.YapKodSatisKilit = source.Mark("YAPKODSATISKILIT");
    line.YapKodKilit = source.Mark("YAPKODGENELKILIT");
  };
  // One column stands for the five: a query that brings the first lock must bring the other four
  // too. Such a query also spares a separate lookup for each line that has a variant.
  if (row.Has("YAPKODSATICIKILIT")) return locks(row);
  const TXQuery variant(SQLWithNoLock("SELECT * FROM ESNSTMAS WHERE STOKKODU = $0 AND YAPKOD=$1"),
                        QString(line.STra_KOD), QString(line.Yapkod));
  if (variant.Found()) locks(Row(variant));
}

// The numbered columns, which every line reads and writes.
constexpr FieldLiteral kDiscountKinds[] = {"SATISK1TIP", "SATISK2TIP", "SATISK3TIP",
                                           "SATISK4TIP", "SATISK5TIP", "SATISK6TIP"};
// The arrays count from 0 and the columns from 1, so column n is found at n - 1 throughout.
constexpr FieldLiteral kNotes[] = {"ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3", "ACIKLAMA4", "ACIKLAMA5",
                                   "ACIKLAMA6", "ACIKLAMA7", "ACIKLAMA8", "ACIKLAMA9", "ACIKLAMA10"};
constexpr FieldLiteral kTexts[] = {"S_YEDEK1", "S_YEDEK2", "S_YEDEK3", "S_YEDEK4"};
constexpr FieldLiteral kIntegers[] = {"I_YEDEK1", "I_YEDEK2", "I_YEDEK3", "I_YEDEK4"};
// The columns are shared out between two tables' readers: the notes use 5 to 8, the details 1 to 4
// and, where present, 5 and 6 by name.
constexpr FieldLiteral kNumbers[] = {"F_YEDEK1", "F_YEDEK2", "F_YEDEK3", "F_YEDEK4",
                                     "F_YEDEK5", "F_YEDEK6", "F_YEDEK7", "F_YEDEK8"};
constexpr FieldLiteral kDates[] = {"D_YEDEK1", "D_YEDEK2", "D_YEDEK3", "D_YEDEK4"};

}  // namespace

// Splits the one stored number into a value and its kind, which the column itself does not record.
// The size of the number decides, and the bound depends on the company's year.
StoredDiscount ReadStoredDiscount(double stored, int company_year) {
  // 0.00018 is read as a rate of 18, while 250 is read as an amount of 250. Exactly 0.001 is still
  // a rate, of 100.
  if (company_year > kLastOldLiraYear)
    return stored > 0.001 ? StoredDiscount{stored, itTutar} : StoredDiscount{stored * kNewRateScale, itOran};
  // On the old scale 0.18 becomes a rate of 18 and 1 becomes a rate of 100. A stored 250 stays 250
  // and, being over 100, is an amount.
  const double value = stored > 1 ? stored : stored * kOldRateScale;
  return {value, value > 100 ? itTutar : itOran};
}

// The way back from ReadStoredDiscount. For newer years the kind decides: a rate of 18 is stored
// as 0.00018, an amount of 250 as it is.
double StoredDiscountValue(double value, TIskTipi kind, int company_year) {
  if (company_year > kLastOldLiraYear) return kind == itTutar ? value : value / kNewRateScale;
  // In the old years the kind is not consulted, just the value: 18 is stored as 0.18, and 250
  // stays 250.
  return value > 100 ? value : value / kOldRateScale;
}

// Fills the line from the query's current record. Without temizle the line keeps what is not read
// here, and the state it brings in, such as KalemFlag and KoliStok, steers the reading.
void StHarKalemGetir(TXQuery& query, TGnlKalem& line, bool temizle) {
  if (temizle) line = TGnlKalem();
  const Row row(query);
  // Taken after the reset, so it reflects the flags that the line has now. It opens the way to the
  // CLC_ columns for the warehouse name and the variant's description.
  const bool reading = line.KalemFlag.Has(kfOkunuyor);
  line.STra_KOD = row.Text("Stok_Kodu");
  line.STra_FATIRSNO = row.Text("FisNo");

  const QChar kind = row.Char("StHar_FtIrSip");
  // KoliStok is still what the line held on entry; the record's own value is set further down from
  // L_Yedek9. The stored quantity includes KKMalF: 12 with 2 of it gives 10, and StHarKalemOku
  // adds the 2 back. STra_GCMIK is not touched.
  if (line.KoliStok) {
    line.KKMalF = row.Number("KKMalF");
    line.STra_GCMIK2 = row.Number("StHar_GCMik2") - line.KKMalF;
  } else if (KeepsQuantitiesApart(kind)) {
    // Here f_yedek3 holds the full quantity and f_yedek4 the part that goes to STra_MALFISK: 10
    // and 2 give 8 and 2.
    line.STra_GCMIK = row.Number("f_yedek3") - row.Number("f_yedek4");
    line.STra_MALFISK = row.Number("f_yedek4");
    line.STra_GCMIK2 = row.Number("StHar_GCMik2");
  } else {
    // The stored quantity includes StHar_MalFisk, so 12 with 2 of it gives 10. StHarKalemOku
    // writes the sum again.
    line.STra_GCMIK = row.Number("StHar_GCMik") - row.Number("StHar_MalFisk");
    line.STra_MALFISK = row.Number("StHar_MalFisk");
    line.STra_GCMIK2 = row.Number("StHar_GCMik2");
  }

  line.CEVRIM = row.Number("Cevrim");
  line.STra_GC = row.Char("StHar_GCKod");
  line.STra_TAR = row.Date("StHar_Tarih");
  line.STra_NF = row.Number("StHar_NF");
  line.STra_BF = row.Number("StHar_BF");
  // A second copy of the price as the record held it, which stays when STra_BF is changed later.
  line.Yed_Bf = line.STra_BF;
  line.STra_IAF = row.Number("StHar_IAF");
  line.STra_KDV = row.Number("StHar_KDV");
  line.DEPO_KODU = row.Integer("Depo_Kodu");
  line.Gir_Depo_Kodu = row.Integer("I_YEDEK8");
  // The column is tested first because not every query brings it. The name is taken just for kinds
  // 8 and 9 whose C_Yedek6 starts with D, and only while the line is flagged as being read.
  if (row.Has("CLC_DEPO_ISMI") && GV().Local_Depo && row.Text("C_Yedek6").startsWith('D') &&
      (kind == '8' || kind == '9') && reading)
    line.GidecekDepoIsim = row.Text("CLC_DEPO_ISMI");
  line.STra_ACIK = row.Text("StHar_Aciklama");

  // The value and the kind belong together: StoredDiscountValue needs Isk_Flag to turn the value
  // back into what the column holds.
  const StoredDiscount discount = ReadStoredDiscount(row.Number("StHar_SatIsk"), AktifSirketYili());
  line.STra_SatIsk = discount.value;
  line.Isk_Flag = discount.kind;

  line.STra_FTIRSIP = kind;
  line.STra_SatIsk2 = row.Number("StHar_SatIsk2");
  line.STra_SatIsk3 = row.Number("Stra_SatIsk3");
  line.STra_SatIsk4 = row.Number("STRA_SATISK4");
  line.STra_SatIsk5 = row.Number("STRA_SATISK5");
  line.STra_SatIsk6 = row.Number("STRA_SATISK6");
  line.STra_HTUR = row.Char("StHar_HTur");
  line.STra_DOVTIP = row.Integer("StHar_DovTip");
  line.PROMASYON_KODU = row.Integer("Promasyon_Kodu");
  line.STra_DOVFIAT = row.Number("StHar_DovFiat");
  line.STra_ODEGUN = row.Integer("StHar_OdeGun");
  line.STra_BGTIP = row.Char("StHar_BgTip");
  line.STra_KOD1 = row.Char("StHar_Kod1");
  line.STra_KOD2 = row.Char("StHar_Kod2");
  line.STra_SIPNUM = row.Text("StHar_SipNum");
  line.STra_CARI_KOD = row.Text("StHar_CariKod");
  line.STra_SIP_TURU = row.Char("StHar_Sip_Turu");
  line.Plasiyer_Kodu = row.Text("Plasiyer_Kodu");
  line.Ekalan = row.Text("Ekalan");
  line.Ekalan1 = row.Text("Ekalan1");
  line.MuhasebeKodu = row.Text("Muh_Kodu");
  // The same column also fills S_Yedek1 further down. StHarKalemOku writes it from ReferansKodu,
  // so a change made to the line's S_Yedek1 alone is not stored.
  line.ReferansKodu = row.Text("S_Yedek1");
  line.ProjeKodu = row.Text("Proje_Kodu");
  line.Ekalanneden = row.Char("EKALAN_NEDEN");
  line.Stra_Otv = row.Number("REDMIK");
  line.Redneden = row.Integer("REDNEDEN");
  line.Sira = row.Integer("SIRA");

  // Yapkod has to be read before the locks, which are looked up by it. A line without a variant
  // needs no lookup.
  if (GV().EsnekYapVarMi) {
    line.Yapkod = row.Text("YAPKOD");
    if (reading && row.Has("CLC_YAPACIK")) line.YapAcik = row.Text("CLC_YAPACIK");
    if (!line.Yapkod.isEmpty()) ReadVariantLocks(row, line);
  }

  line.STra_SIPKONT = row.Integer("Stra_SipKont");
  line.Stra_IrsKont = row.Integer("Stra_IrsKont");
  line.Ambarkabulno = row.Text("AMBAR_KABULNO");
  line.Firmadovtip = row.Integer("FIRMA_DOVTIP");
  line.Firmadovtut = row.Number("FIRMA_DOVTUT");
  line.Firmadovmal = row.Number("FIRMA_DOVMAL");
  line.Update_kodu = row.Char("UPDATE_KODU");
  line.Irsaliyeno = row.Text("IRSALIYE_NO");
  line.Irsaliyetar = row.Date("IRSALIYE_TARIH");
  line.Stra_KosulK = row.Text("KOSULKODU");
  line.Ecza_fat_tip = row.Integer("ECZA_FAT_TIP");
  line.STra_testar = row.Date("STHAR_TESTAR");
  line.Olcubr = row.Integer("OLCUBR");
  line.IncKeyNo = row.Integer("INCKEYNO");
  line.Vadetar = row.Date("VADE_TARIHI");
  line.Listeno = row.Text("LISTE_NO");
  line.BaglantiNo = row.Integer("BAGLANTI_NO");
  line.Stra_FiyatBirimi = row.Integer("Liste_Fiat");
  line.F_Yedek3 = row.Number("F_Yedek3");
  line.C_Yedek6 = row.Char("C_Yedek6");
  // A missing mark becomes a space, which is also what StHarKalemOku then writes.
  // KalemlerEsitmiKumule treats the two as equal for the same reason.
  if (line.C_Yedek6.isNull()) line.C_Yedek6 = ' ';

  // With the mark '1' the text in Ekalan takes the place of the stock's name. An empty text leaves
  // the name alone.
  if (line.Ekalanneden == '1' && !line.Ekalan.isEmpty() && line.Ekalan != line.MALADI)
    line.MALADI = line.Ekalan;

  line.Stra_Exportmik = row.Number("EXPORTMIK");
  line.Stra_Exporttype = row.Integer("EXPORTTYPE");
  line.Stra_KosTar = row.Date("KOSULTARIHI");
  line.Stra_FiyatTar = row.Date("FIYATTARIHI");
  line.Stra_FiiliTar = row.Date("D_Yedek10");
  line.S_Yedek2 = row.Text("S_YEDEK2");
  line.S_Yedek1 = row.Text("S_YEDEK1");
  // StHar_GCMik2 serves several fields: the second quantity, this one and KartonBF below. Which of
  // them is written back is settled in StHarKalemOku.
  line.BolgFarr = row.Number("StHar_GCMik2");
  for (int n = 1; n <= 6; ++n)
    line.Sat_IskTipleri[n - 1] = query.KnownField(kDiscountKinds[n - 1]).AsInteger();

  // An L_Yedek9 of -1 marks the line as KoliStok; other values are just kept in Koli_Inc. With the
  // switch off both are cleared, whatever the record holds.
  if (GV().Karma_Koli_Uygulamasi) {
    line.Koli_Inc = row.Integer("L_Yedek9");
    line.KoliStok = line.Koli_Inc == -1;
  } else {
    line.Koli_Inc = 0;
    line.KoliStok = false;
  }

  line.Stra_OnayTipi = row.Char("OnayTipi");
  line.Stra_OnayNum = row.Integer("OnayNum");
  line.Stra_SubeKodu = row.Integer("Sube_Kodu");
  line.KartonBF = row.Number("StHar_Gcmik2");
  // A query without this column gives 0, and StHarKalemOku skips the column when it is absent.
  line.Stra_OTVFiyat = row.OptionalNumber("OTVFIYAT");

  // The column's name comes from AsortiSahaAdi, so it is asked for only when the parameter is on;
  // otherwise the code is emptied.
  if (GV().EsnekYapVarMi)
    line.AsortiKod = GetPrgParamBool("FATURA", "ASORTISAHA") ? query[AsortiSahaAdi()].AsString() : QString();
  line.Irs_Inckeyno = row.Integer("IRS_INCKEYNO");
}

// Writes the line into the query's current record, undoing the conversions of StHarKalemGetir. The
// line's own key, INCKEYNO, is read there but not written here.
void StHarKalemOku(TXQuery& query, const TGnlKalem& line, const PARAM& prm) {
  Writer set(query);
  set("Stok_Kodu", QString(line.STra_KOD))("FisNo", QString(line.STra_FATIRSNO));
  if (line.KoliStok) {
    set("StHar_GCMik2", line.STra_GCMIK2 + line.KKMalF)("KKMalF", line.KKMalF);
  } else {
    set("StHar_GCMik", line.STra_GCMIK + line.STra_MALFISK)("StHar_GCMik2", line.STra_GCMIK2);
  }
  set("StHar_MalFisk", line.STra_MALFISK);

  set("Cevrim", line.CEVRIM)("StHar_GCKod", line.STra_GC)
      .Date("StHar_Tarih", DateOf(line.STra_TAR))("StHar_NF", line.STra_NF)("StHar_BF", line.STra_BF)(
          "StHar_IAF", line.STra_IAF)("StHar_KDV", line.STra_KDV)("Depo_Kodu", line.DEPO_KODU)(
          "I_YEDEK8", line.Gir_Depo_Kodu)("StHar_Aciklama", QString(line.STra_ACIK));
  set("StHar_SatIsk", StoredDiscountValue(line.STra_SatIsk, line.Isk_Flag, AktifSirketYili()));

  set("StHar_FtIrSip", line.STra_FTIRSIP)("StHar_SatIsk2", line.STra_SatIsk2)(
      "Stra_SatIsk3", line.STra_SatIsk3)("STRA_SATISK4", line.STra_SatIsk4)(
      "STRA_SATISK5", line.STra_SatIsk5)("STRA_SATISK6", line.STra_SatIsk6)("StHar_HTur", line.STra_HTUR)(
      "StHar_DovTip", line.STra_DOVTIP)("Promasyon_Kodu", line.PROMASYON_KODU)(
      "StHar_DovFiat", line.STra_DOVFIAT)("StHar_OdeGun", line.STra_ODEGUN)("StHar_BgTip", line.STra_BGTIP)(
      "C_Yedek6", line.C_Yedek6)("StHar_Kod1", line.STra_KOD1)("StHar_Kod2", line.STra_KOD2)(
      "StHar_SipNum", QString(line.STra_SIPNUM))("Stra_SipKont", line.STra_SIPKONT)(
      "Stra_IrsKont", line.Stra_IrsKont)("StHar_CariKod", QString(line.STra_CARI_KOD))(
      "StHar_Sip_Turu", line.STra_SIP_TURU)("Plasiyer_Kodu", QString(line.Plasiyer_Kodu))(
      "EKALAN", QString(line.Ekalan))("EKALAN1", QString(line.Ekalan1))(
      "Muh_Kodu", QString(line.MuhasebeKodu))("S_Yedek1", QString(line.ReferansKodu))(
      "Proje_Kodu", QString(line.ProjeKodu))("EKALAN_NEDEN", line.Ekalanneden)("REDMIK", line.Stra_Otv)(
      "REDNEDEN", line.Redneden);
  if (GV().EsnekYapVarMi) set("YAPKOD", QString(line.Yapkod));
  set("SIRA", line.Sira)("AMBAR_KABULNO", QString(line.Ambarkabulno))("FIRMA_DOVTIP", line.Firmadovtip)(
      "FIRMA_DOVTUT", line.Firmadovtut)("FIRMA_DOVMAL", line.Firmadovmal)("UPDATE_KODU", line.Update_kodu)(
      "IRSALIYE_NO", QString(line.Irsaliyeno))
      .Date("IRSALIYE_TARIH", line.Irsaliyetar)("KOSULKODU", QString(line.Stra_KosulK))("ECZA_FAT_TIP",
                                                                                        line.Ecza_fat_tip)
      .Date("STHAR_TESTAR", line.STra_testar)("OLCUBR", line.Olcubr);
  // The due date is worked out afresh and Vadetar is not used: a line of 1 March with 30 days
  // falls due on 31 March.
  set.Date("VADE_TARIHI", line.STra_TAR + line.STra_ODEGUN);

  set("LISTE_NO", QString(line.Listeno))("BAGLANTI_NO", line.BaglantiNo)("EXPORTMIK", line.Stra_Exportmik);
  // Set directly, without the check for a change that the writer's other columns go through.
  query.KnownField("EXPORTTYPE").SetValue(line.Stra_Exporttype);
  set.Date("KOSULTARIHI", line.Stra_KosTar)
      .Date("FIYATTARIHI", line.Stra_FiyatTar)
      .Date("D_Yedek10", line.Stra_FiiliTar)("S_YEDEK2", QString(line.S_Yedek2))("Liste_Fiat",
                                                                                 line.Stra_FiyatBirimi);
  for (int n = 1; n <= 6; ++n)
    ParametreDegerAta(query.KnownField(kDiscountKinds[n - 1]), line.Sat_IskTipleri[n - 1]);
  set("L_Yedek9", GV().Karma_Koli_Uygulamasi ? line.Koli_Inc : 0);

  // Has to follow the quantities, because it replaces the StHar_GCMik2 written there. It applies
  // to kinds 1 and 4 when the parameter is 'E'.
  if (prm.ISKONTO5_HESAPLANSI == 'E' && (line.STra_FTIRSIP == '1' || line.STra_FTIRSIP == '4'))
    set("StHar_GCMik2", line.BolgFarr);
  set("OnayTipi", line.Stra_OnayTipi.isNull() || line.Stra_OnayTipi == ' ' ? QChar('A') : line.Stra_OnayTipi)(
      "OnayNum", line.Stra_OnayNum)("Sube_Kodu", line.Stra_SubeKodu);
  // Asking first keeps the write away from tables that lack the column.
  if (set.Has("OTVFIYAT")) set("OTVFIYAT", line.Stra_OTVFiyat);
  // An empty code is not written, so whatever the record holds in that column stays.
  if (GV().EsnekYapVarMi && GetPrgParamBool("FATURA", "ASORTISAHA") && !line.AsortiKod.isEmpty())
    ParametreDegerAta(query, AsortiSahaAdi(), QString(line.AsortiKod));
  set("IRS_INCKEYNO", line.Irs_Inckeyno);
}

// Reads the notes of a line from the current record. SatirAcParametreAta writes the same columns
// back with the same shift of indexes.
void SatirAcOku(TXQuery& query, TGnlKalemSatirAck& notes, bool temizle) {
  if (temizle) notes = TGnlKalemSatirAck();
  for (int n = 1; n <= 10; ++n) notes.Aciklamalar[n - 1] = query.KnownField(kNotes[n - 1]).AsString();
  for (int n = 1; n <= 4; ++n) notes.S_YEDEK[n - 1] = query.KnownField(kTexts[n - 1]).AsString();
  // Columns F_YEDEK5 to F_YEDEK8 land in entries 0 to 3, hence n - 5 for the entry and n - 1 for
  // the name.
  for (int n = 5; n <= 8; ++n) notes.F_YEDEK[n - 5] = query.KnownField(kNumbers[n - 1]).AsFloat();
  notes.I_YEDEK9 = query.KnownField("I_YEDEK9").AsFloat();
  notes.I_YEDEK10 = query.KnownField("I_YEDEK10").AsInteger();
  notes.G_YEDEK11 = query.KnownField("G_YEDEK11").AsInteger();
}

// Besides the notes it writes what ties them to the line, so the line must have its number, its
// Sira and its IncKeyNo before this is called.
void SatirAcParametreAta(TXQuery& query, const TGnlKalem& line) {
  Writer set(query);
  set("Sube_Kodu", line.Stra_SubeKodu)("BgTip", line.STra_FTIRSIP)("FatNo", QString(line.STra_FATIRSNO))(
      "CKod", QString(line.STra_ACIK))("SiraNo", line.Sira)("INCKEYNO", line.IncKeyNo);
  const TGnlKalemSatirAck& notes = line.KalemSatirAc;
  for (int n = 1; n <= 10; ++n)
    ParametreDegerAta(query.KnownField(kNotes[n - 1]), QString(notes.Aciklamalar[n - 1]));
  for (int n = 1; n <= 4; ++n)
    ParametreDegerAta(query.KnownField(kTexts[n - 1]), QString(notes.S_YEDEK[n - 1]));
  for (int n = 5; n <= 8; ++n) ParametreDegerAta(query.KnownField(kNumbers[n - 1]), notes.F_YEDEK[n - 5]);
  set("I_YEDEK9", notes.I_YEDEK9)("I_YEDEK10", notes.I_YEDEK10)("G_YEDEK11", notes.G_YEDEK11);
}

// Reads the details from a record of their own table or from a join with the line, where some
// columns carry the suffix _1. diib_oku decides whether the further numbers are fetched with a
// query of their own.
void KalemDetayOku(TXQuery& query, TGnlKalemDetay& detail, bool temizle, bool diib_oku) {
  if (temizle) detail = TGnlKalemDetay();
  const Row row(query);
  detail.TABLOTIPI = row.Integer("TABLOTIPI");
  detail.INCKEYNO = row.Integer(row.Either("INCKEYNO_1", "INCKEYNO"));
  detail.REFINCKEYNO = row.Integer("REFINCKEYNO");
  detail.STHAR_STISIM = row.Text("STHAR_STISIM");
  detail.STHAR_GTIP = row.Text("STHAR_GTIP");
  detail.DIIBNO = row.Text("DIIBNO");
  detail.STHAR_DOVNF = row.Number("STHAR_DOVNF");
  detail.STHAR_TEVKIFAT = row.Number("STHAR_TEVKIFAT");
  detail.STHAR_FOB = row.Number("STHAR_FOB");
  detail.STHAR_CIF = row.Number("STHAR_CIF");
  detail.STHAR_HESFIYAT1 = row.Number("STHAR_HESFIYAT1");
  detail.STHAR_HESFIYAT2 = row.Number("STHAR_HESFIYAT2");
  detail.BRUTKG = row.Number("BRUTKG");
  detail.NETKG = row.Number("NETKG");
  detail.EKBILGI1 = row.Text("EKBILGI1");
  detail.EKBILGI2 = row.Text("EKBILGI2");
  detail.C_YEDEK1 = row.Char("C_YEDEK1");
  // C_YEDEK2 and C_YEDEK3 are crossed between column and field. KalemDetayParametreAta crosses
  // them the same way, so the stored values survive a round trip; change both places or neither.
  detail.C_YEDEK3 = row.Char("C_YEDEK2");
  detail.C_YEDEK2 = row.Char("C_YEDEK3");
  detail.C_YEDEK4 = row.Char("C_YEDEK4");
  detail.B_YEDEK1 = row.Integer("B_YEDEK1");
  detail.B_YEDEK2 = row.Integer("B_YEDEK2");
  detail.S_YEDEK[0] = row.Text(row.Either("S_YEDEK1_1", "S_YEDEK1"));
  detail.S_YEDEK[1] = row.Text(row.Either("S_YEDEK2_1", "S_YEDEK2"));
  detail.S_YEDEK[2] = row.Text("S_YEDEK3");
  detail.S_YEDEK[3] = row.Text("S_YEDEK4");
  for (int n = 1; n <= 4; ++n) detail.I_YEDEK[n - 1] = query.KnownField(kIntegers[n - 1]).AsInteger();
  detail.F_YEDEK[0] = row.Number("F_YEDEK1");
  detail.F_YEDEK[1] = row.Number("F_YEDEK2");
  detail.F_YEDEK[2] = row.Number(row.Either("F_YEDEK3_1", "F_YEDEK3"));
  detail.F_YEDEK[3] = row.Number(row.Either("F_YEDEK4_1", "F_YEDEK4"));
  // These columns may be absent or of another type, which gives 0 instead of an error.
  detail.F_YEDEK[4] = row.OptionalNumber("F_YEDEK5");
  detail.F_YEDEK[5] = row.OptionalNumber("F_YEDEK6");
  detail.D_YEDEK[0] = row.Date(row.Either("D_YEDEK1_1", "D_YEDEK1"));
  for (int n = 2; n <= 4; ++n) detail.D_YEDEK[n - 1] = query.KnownField(kDates[n - 1]).AsDateTime();
  detail.MENSEI = row.OptionalText("MENSEI");
  detail.GUMRUKVERGIORAN = row.OptionalNumber("GUMRUKVERGIORAN");
  detail.REJIMKODU = row.OptionalText("REJIMKODU");
  detail.FIYATKODU = row.OptionalText("FIYATKODU");
  detail.KunyeNo = row.Text("KUNYENO");
  detail.MalSahibi = row.Text("MALSAHIBI");
  detail.MalSahibiTCKNO = row.Text("MALSAHIBITCKNO");
  detail.GEKAPTutar = row.Number("GEKAPTUTAR");
  detail.GEKAPAmbTutar = row.Number("GEKAPAMBALAJTUTAR");
  detail.OTVTevTutar = row.Number("OTVTEVTUTAR");
  detail.StopajOran = row.Number("STOPAJORAN");
  detail.StopajTutar = row.Number("STOPAJTUTAR");
  detail.KdvTutar = row.Number("KDVTUTAR");
  detail.KALEMISTISNA = row.Integer("KALEMISTISNA");
  detail.SevkSubeDepo = row.Integer("SEVKSUBEDEPO");
  detail.MusteriyeSevk = row.Char("MUSTERIYESEVK");
  detail.SevkBelgeNo = row.Text("SEVKBELGENO");
  detail.SarjSeri = row.Text("SARJSERI");
  // Comes last because it looks the numbers up by REFINCKEYNO and TABLOTIPI, which were read
  // above.
  KalemDetayDiibNoOku(detail, diib_oku);
}

void KalemDetayDiibNoOku(TGnlKalemDetay& detail, bool diib_oku) {
  // Emptied before the tests, so that numbers of an earlier detail do not stay behind when the
  // reading is skipped.
  detail.DiibNoArr.clear();
  // The numbers are read only if the caller wants them, the module is there, COKLUDIIB is 'E' and
  // the detail belongs to a line. A REFINCKEYNO of 0 means there is nothing to look up.
  if (!diib_oku || !Session().Get_EkModulVarMi(kInwardProcessingModule) ||
      GetCachedQuery(PRM_DISTICARET_IHR).Letter("COKLUDIIB") != 'E' || detail.REFINCKEYNO == 0)
    return;
  TXQuery numbers(
      SQLWithNoLock("SELECT DIIBNO FROM KALEMDETAYDIIBNO WHERE REFINCKEYNO = #0 AND TABLOTIPI=#1"),
      detail.REFINCKEYNO, detail.TABLOTIPI);
  for (const auto& number : numbers) detail.DiibNoArr.append(number["DIIBNO"].AsString());
}

// Fetches the details of one line through a query lent by the caller. Its table name and master
// fields are set for this read and emptied afterwards, not put back to what they were.
void KalemDetayGetir(TXQuery& query, TGnlKalemDetay& detail, const TGnlKalem& line) {
  query.SetMasterFields({"SUBE_KODU", "TABLOTIPI", "REFINCKEYNO"});
  query.TableName = "KALEMDETAY";
  const auto restore = [&] {
    query.SetMasterFields({});
    query.TableName.clear();
  };
  // The query is cleared on the failing path as well, and the error then goes on to the caller
  // unchanged.
  try {
    query.RecSQL(
        SQLWithNoLock(FormatSQL("Select * From KALEMDETAY\nWhere 1=1\nAnd TabloTipi = #0\n"
                                "And RefIncKeyNo = $1",
                                KalemTabloTipi(line), QString::number(line.IncKeyNo))));
    // Starts from an empty detail and reads the inward processing numbers too.
    KalemDetayOku(query, detail, true, true);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// Writes the details into the current record. Their tie to the line is taken from the line itself,
// not from the REFINCKEYNO and TABLOTIPI that the detail was read with. DiibNoArr is not written
// here.
void KalemDetayParametreAta(TXQuery& query, const TGnlKalem& line) {
  const TGnlKalemDetay& d = line.KalemDetay;
  Writer set(query);
  set("Sube_Kodu", line.Stra_SubeKodu)("TABLOTIPI", FtIrSipTabloTipi(line.STra_FTIRSIP))("REFINCKEYNO",
                                                                                         line.IncKeyNo);
  set("STHAR_STISIM", QString(d.STHAR_STISIM))("STHAR_GTIP", QString(d.STHAR_GTIP))(
      "DIIBNO", QString(d.DIIBNO))("STHAR_DOVNF", d.STHAR_DOVNF)("STHAR_TEVKIFAT", d.STHAR_TEVKIFAT)(
      "STHAR_FOB", d.STHAR_FOB)("STHAR_CIF", d.STHAR_CIF)("STHAR_HESFIYAT1", d.STHAR_HESFIYAT1)(
      "STHAR_HESFIYAT2", d.STHAR_HESFIYAT2)("BRUTKG", d.BRUTKG)("NETKG", d.NETKG)(
      "EKBILGI1", QString(d.EKBILGI1))("EKBILGI2", QString(d.EKBILGI2))("C_YEDEK1", d.C_YEDEK1)(
      "C_YEDEK2", d.C_YEDEK3)("C_YEDEK3", d.C_YEDEK2)("C_YEDEK4", d.C_YEDEK4)("B_YEDEK1", d.B_YEDEK1)(
      "B_YEDEK2", d.B_YEDEK2);
  for (int n = 1; n <= 4; ++n) ParametreDegerAta(query.KnownField(kTexts[n - 1]), QString(d.S_YEDEK[n - 1]));
  for (int n = 1; n <= 4; ++n) ParametreDegerAta(query.KnownField(kIntegers[n - 1]), d.I_YEDEK[n - 1]);
  // The first four numbers go in by the loop; the fifth and sixth follow below, because a table
  // may lack their columns.
  for (int n = 1; n <= 4; ++n) ParametreDegerAta(query.KnownField(kNumbers[n - 1]), d.F_YEDEK[n - 1]);
  for (int n = 1; n <= 4; ++n)
    ParametreDegerAta(query.KnownField(kDates[n - 1]), DateValue{d.D_YEDEK[n - 1]});
  // The columns from here to FIYATKODU are the ones that KalemDetayOku reads as optional, and a
  // table without them is simply passed over.
  if (set.Has("MENSEI")) set("MENSEI", QString(d.MENSEI));
  if (set.Has("REJIMKODU")) set("REJIMKODU", QString(d.REJIMKODU));
  if (set.Has("GUMRUKVERGIORAN")) set("GUMRUKVERGIORAN", d.GUMRUKVERGIORAN);
  if (set.Has("F_YEDEK5")) set("F_YEDEK5", d.F_YEDEK[4]);
  if (set.Has("F_YEDEK6")) set("F_YEDEK6", d.F_YEDEK[5]);
  if (set.Has("FIYATKODU")) set("FIYATKODU", QString(d.FIYATKODU));
  set("KUNYENO", QString(d.KunyeNo))("MALSAHIBI", QString(d.MalSahibi))(
      "MALSAHIBITCKNO", QString(d.MalSahibiTCKNO))("GEKAPTUTAR", d.GEKAPTutar)(
      "GEKAPAMBALAJTUTAR", d.GEKAPAmbTutar)("OTVTEVTUTAR", d.OTVTevTutar)("STOPAJORAN", d.StopajOran)(
      "STOPAJTUTAR", d.StopajTutar)("KDVTUTAR", d.KdvTutar)("KALEMISTISNA", d.KALEMISTISNA)(
      "SEVKSUBEDEPO", d.SevkSubeDepo)("MUSTERIYESEVK", d.MusteriyeSevk)(
      "SEVKBELGENO", QString(d.SevkBelgeNo))("SARJSERI", QString(d.SarjSeri));
}

// A list of one name or none leaves KulTanimSahaJson as it was. Otherwise the named columns are
// gathered into one JSON text, which InsertKulTanimSahalar later takes apart.
void KulTanimSahaOku(TXQuery& query, TGnlKalem& line, const QStringList& names) {
  if (names.size() <= 1) return;
  QJsonObject fields;
  for (const QString& name : names) fields.insert(name, query[name].AsString());
  line.KulTanimSahaJson = ToAsciiJson(fields);
}

namespace {

// The columns of an extra-fields table that belong to the table rather than to the company.
bool OwnColumn(const QString& name) {
  // The names stand in capitals because the column is put in capitals before the search, so
  // "IncKeyNo" is recognised too.
  static const QStringList kOwn = {"REFINCKEYNO", "INCKEYNO",         "SUBE_KODU",     "KAYITYAPANKUL",
                                   "KAYITTARIHI", "DUZELTMEYAPANKUL", "DUZELTMETARIHI"};
  return kOwn.contains(AsciiUpper(name));
}

// Returns false and leaves the line alone if the key is not found. The table's name is joined into
// the SQL as it stands, so it must be a fixed name from the code, as with the callers below.
bool ReadLineByKey(TXQuery& query, const QString& table, int key, TGnlKalem& line) {
  // The text ends in "And ", so WhereXValue has to supply a condition for the statement to be
  // complete.
  query.RecSQL(SQLWithNoLock(FormatSQL("Select * From " + table + "\nWhere IncKeyNo = #0\nAnd ", key) +
                             query.WhereXValue()));
  if (!query.Found()) return false;
  // The line is not reset, so flags that the caller has set on it, such as kfOkunuyor, still steer
  // the reading.
  StHarKalemGetir(query, line, false);
  return true;
}

}  // namespace

// Stores the company's extra fields of an order line, adding the record or changing the one
// already there. The line needs its IncKeyNo first, since the record hangs on it.
void TGnlKalemler::InsertKulTanimSahalar(const TGnlKalem& line) {
  // Without a header the kind is worked out from the line's own marks.
  const TAltFat kind = document_.header ? Kind() : AltFatBul(line.STra_FTIRSIP, line.C_Yedek6, false);
  if ((kind != afASip && kind != afSSip) || line.KulTanimSahaJson.isEmpty()) return;
  // Text that cannot be parsed gives no members. The record is still added or edited, but no
  // company field is filled from the line.
  const std::optional<QJsonObject> members = TJsonUtilGenerics::Parse(line.KulTanimSahaJson);
  TXQuery& query = *scratch_;
  // scratch_ belongs to the object and is used again, so the guard clears it on the way out, by an
  // exception as well.
  const auto clear = qScopeGuard([&] {
    query.Close();
    query.SetSQL({});
    query.TableName.clear();
    query.SetMasterFields({});
  });
  // Set before the SELECT, which takes the table's name from here.
  query.TableName = AltFatInfo(kind).extra_lines;
  query.SetMasterFields({"REFINCKEYNO"});
  query.RecSQL(FormatSQL("SELECT * FROM " + query.TableName + " WHERE REFINCKEYNO=#0", line.IncKeyNo));
  // REFINCKEYNO is written only on a new record; an existing one was found by it and has it
  // already.
  if (!query.Found()) {
    query.Insert();
    query.KnownField("REFINCKEYNO").SetValue(line.IncKeyNo);
  } else {
    query.Edit();
  }
  // Only the company's own columns take what the line carries; the keys and the audit come from here.
  QJsonObject wanted;
  // Members without a column in the table are dropped, so a field that the company has since
  // removed does not stop the save.
  for (auto member = members ? members->begin() : QJsonObject::iterator();
       members && member != members->end(); ++member)
    if (!OwnColumn(member.key()) && query.FindField(member.key()))
      wanted.insert(member.key(), member.value());
  JsonToQueryFields(query, wanted);
  try {
    query.Post();
  } catch (const EAbort&) {
    // Caught ahead of the general case so that an abort passes through as it is, without the
    // message that is put before other errors.
    throw;
  } catch (const Exception& error) {
    throw Exception(GetModulMessageText(5651, 1) + kLineBreak + error.Message());
  }
}

// An order line is looked for in SipaTra, another one in StHar. The result tells whether it was
// found.
bool TGnlKalemler::KalemBilgi(TXQuery& query, bool sip_mi, int inc_key_no, TGnlKalem& line) {
  return ReadLineByKey(query, sip_mi ? "SipaTra" : "StHar", inc_key_no, line);
}

bool TGnlKalemler::TalepKalemBilgi(TXQuery& query, int inc_key_no, TGnlKalem& line) {
  return ReadLineByKey(query, "TeklifTra", inc_key_no, line);
}
