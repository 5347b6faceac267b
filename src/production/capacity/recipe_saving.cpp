/*
 * Deletes a product's recipe lines from STOKURM, updates its master row and copies ALTREC lines
 * into STOKURM. ReceteSil hands each line it finds to ReceteKalemSil, which first resets the
 * master flags that no remaining use supports and then deletes the line. ReceteKalemleriKaydet
 * sends each line to one of two methods that copy it and set flags to 'E'. Writes go through the
 * caller's transaction, which is neither committed nor rolled back here.
 */
#include <QStringList>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "platform/base/exception.h"
#include "production/capacity/recipe_fetch.h"

// Writing recipes back: a product's standard recipe deleted line by line, with the flexible stock master's
// flags kept true to what remains, and an alternative recipe's lines copied into it.

namespace {

// The columns that a line keeps when it moves from an alternative recipe into the standard one.
constexpr char kLineColumns[] =
    "MAMUL_KODU, HAM_KODU, MIKTAR, STOK_MALIYET, MIKTARSABITLE, KAYIT_TARIHI, GECERLILIK_TARIHI, "
    "GEC_SON_BILESEN, GEC_SON_MIKTAR, GEC_FLAG, BASLANGIC_TARIHI, D_YEDEK1, D_YEDEK2, S_YEDEK1, S_YEDEK2, "
    "S_YEDEK3, S_YEDEK4, F_YEDEK1, F_YEDEK2, I_YEDEK1, I_YEDEK2, B_YEDEK1, B_YEDEK2, C_YEDEK1, C_YEDEK2, "
    "SETNO, "
    "GEC_SON_SETNO, GEC_SON_DURUM, OPR_BIL, OPNO, ACIKLAMA, OPMIK, ISTKODU, SETUPSURE, URETSURE, GECISSURE, "
    "OVERLAPMIK, ISCILIKMAL, DIGERMAL, GENELMAL, OPERASYON_UAK, SON_OPERASYON, ONCELIK, PLANLAMA_ORANI, "
    "ALTERNATIF_POLITIKASI_DAT, ALTERNATIF_POLITIKASI_ACF, ALTERNATIF_POLITIKASI_USK, "
    "ALTERNATIF_POLITIKASI_MRP, SARFEDILEN_MAMUL, OPKODU, MAMYAPKOD, HAMYAPKOD, GECSONBILYAPKOD, "
    "KAYITYAPANKUL, KAYITTARIHI, DUZELTMEYAPANKUL, DUZELTMETARIHI, ISTASYON_KAPASITE";

QString Q(const QString& text) { return SQLQuotedStr(text); }

// A blank variant matches both NULL and an empty string, so a row without a variant is found
// whichever way it is stored. Other variants are compared untrimmed.
QString VariantCondition(const QString& column, const QString& variant) {
  if (variant.trimmed().isEmpty()) return "(" + column + " IS NULL OR " + column + " ='') ";
  return "(" + column + " = " + Q(variant) + ")";
}

int Count(const QString& sql) {
  TXQuery count(sql);
  return count.Eof() ? 0 : count.Field(0).AsInteger();
}

// Sets a flag of the stock's flexible master, making the master when the stock has none.
void WriteFlag(const QString& stock, const QString& variant, const QString& column, const QString& value,
               TXQuery& transaction) {
  // The look-up must use the same condition as the update it chooses. A blank variant is inserted
  // as NULL, which VariantCondition finds again.
  const TXQuery found("SELECT STOKKODU FROM ESNSTMAS  WHERE STOKKODU = " + Q(stock) + " AND " +
                      VariantCondition("YAPKOD", variant));
  if (!found.Eof())
    transaction.Execute("UPDATE TBLESNSTMAS  SET " + column + " = " + Q(value) +
                        " WHERE STOKKODU = " + Q(stock) + " AND " + VariantCondition("YAPKOD", variant));
  else
    transaction.Execute("INSERT INTO TBLESNSTMAS (STOKKODU, YAPKOD, " + column + ") VALUES(" + Q(stock) +
                        "," + (variant.trimmed().isEmpty() ? QString("NULL") : Q(variant)) + "," + Q(value) +
                        ")");
}

void CopyLine(const TCapacityReceteKalem& line, TXQuery& transaction) {
  // One list serves insert and select, so a column added to it must exist in both STOKURM and
  // ALTREC. INCKEYNO is left out, so the copy does not take over the old key. IncKeyNo is a key of
  // ALTREC here, but a key of STOKURM in ReceteKalemSil.
  transaction.Execute(QString("Insert Into STOKURM (") + kLineColumns + ") SELECT " + kLineColumns +
                      " FROM ALTREC WHERE INCKEYNO=" + QString::number(line.IncKeyNo));
}

}  // namespace

// Goes line by line, since each line can change the flags of its component as well as the
// product's. With super_recipe, neither the variant nor GetWorkPlaceMarker narrows the selection.
void TCapacityReceteGetirEngine::ReceteSil(const QString& product, const QString& variant, bool super_recipe,
                                           TXQuery& transaction) {
  QString sql = "SELECT * FROM STOKURM WHERE (GEC_FLAG = 0) ";
  if (!super_recipe) sql += GetWorkPlaceMarker();
  sql += "AND (MAMUL_KODU = " + Q(product) + ")" + "AND (GEC_SON_DURUM <> 'K')";
  if (!super_recipe)
    sql += " AND " + SQLIsNull("MAMYAPKOD", ftString) + "=" + SQLValueLiteral(variant, ftString);
  sql += "ORDER BY OPNO";
  for (auto& row : TXQuery(sql)) {
    TCapacityReceteKalem line;
    line.IncKeyNo = row["INCKEYNO"].AsInteger();
    line.Mamul_Kodu = product;
    line.MamYapKod = variant;
    line.OpNo = row["OPNO"].AsString();
    line.Ham_Kodu = row["HAM_KODU"].AsString();
    line.HamYapKod = row["HAMYAPKOD"].AsString();
    const QString kind = row["OPR_BIL"].AsString();
    // A line without OPR_BIL counts as a component, matching the NULL test in ReceteKalemSil's
    // counts.
    line.OprBil = kind.isEmpty() ? u'B' : kind[0];
    ReceteKalemSil(line, transaction);
  }
  // This follows the loop because WriteFlag may insert a master for the product while lines are
  // deleted, and that row has to go too.
  if (GetPrgParamBool("URETIM", "BOS_RECETE_CIKILMASIN"))
    transaction.Execute("DELETE FROM TBLESNSTMAS WHERE STOKKODU=" + Q(product) + " AND " +
                        VariantCondition("YAPKOD", variant));
}

// The counts run while the line is still in STOKURM, so those over active lines must exclude it
// themselves.
void TCapacityReceteGetirEngine::ReceteKalemSil(const TCapacityReceteKalem& line, TXQuery& transaction) {
  const bool variants = GV().EsnekYapVarMi;
  const QString product = VariantCondition("MAMYAPKOD", line.MamYapKod);
  if (line.OprBil != u'O') {
    const QString component =
        " AND HAM_KODU = " + Q(line.Ham_Kodu) + " AND " + VariantCondition("HAMYAPKOD", line.HamYapKod);
    // The component keeps its flag while another active line uses it. If it also stands in one
    // line of another product, the count is 1 and BILESENMI is not touched.
    bool used =
        Count("SELECT COUNT(*) FROM STOKURM WHERE GEC_FLAG = 0 AND (OPR_BIL = 'B' OR OPR_BIL IS NULL)" +
              component + " AND NOT (MAMUL_KODU = " + Q(line.Mamul_Kodu) + " AND " + product +
              " AND OPNO = " + Q(line.OpNo) + ")") > 0;
    if (!used)
      used =
          Count(
              "SELECT COUNT(*) FROM ISEMRIREC WHERE GEC_FLAG = 0 AND (OPR_BIL = 'B' OR OPR_BIL IS NULL) AND "
              "HAM_KODU = " +
              Q(line.Ham_Kodu) + (variants ? " AND " + VariantCondition("HAMYAPKOD", line.HamYapKod) : "")) >
          0;
    if (!used) WriteFlag(line.Ham_Kodu, line.HamYapKod, "BILESENMI", "H", transaction);
  }
  const QString own = " MAMUL_KODU = " + Q(line.Mamul_Kodu) + " AND " + product;
  bool lines_left =
      Count("SELECT COUNT(*) FROM STOKURM WHERE GEC_FLAG = 0 AND" + own + " AND OPNO <> " + Q(line.OpNo)) > 0;
  if (!lines_left)
    lines_left =
        Count("SELECT COUNT(*) FROM ISEMRIREC WHERE GEC_FLAG = 0 AND MAMUL_KODU = " + Q(line.Mamul_Kodu) +
              (variants ? " AND " + product : "")) > 0;
  if (!lines_left) {
    WriteFlag(line.Mamul_Kodu, line.MamYapKod, "MAMULMU", "H", transaction);
    WriteFlag(line.Mamul_Kodu, line.MamYapKod, "OTOREC", "H", transaction);
    if (Count("SELECT COUNT(*) FROM STOKURM WHERE GEC_FLAG = 1 AND" + own) == 0)
      WriteFlag(line.Mamul_Kodu, line.MamYapKod, "ESKIBILESENMI", "H", transaction);
  }
  // Lines with GEC_FLAG = 1 are matched by OPNO, not by INCKEYNO, so the variant condition is what
  // spares the lines of other variants.
  transaction.Execute(" DELETE FROM STOKURM  WHERE  MAMUL_KODU = " + Q(line.Mamul_Kodu) + " AND " +
                      (variants ? product + " AND " : QString()) +
                      " GEC_FLAG = 1 AND  OPNO = " + Q(line.OpNo));
  transaction.Execute(" DELETE FROM STOKURM  WHERE  INCKEYNO = " + QString::number(line.IncKeyNo));
}

// The checks come before the single update, so an exception leaves the master as it was. A product
// without a master row gets none here, unlike in WriteFlag.
void TCapacityReceteGetirEngine::KaydetUstBilgiler(const QString& product, const QString& variant,
                                                   double total, const QString& automatic,
                                                   const QString& unit, TXQuery& transaction) {
  const TXQuery card(
      "SELECT OLCU_BR1,OLCU_BR2,OLCU_BR3,FIKTIF_MAM,YAPILANDIR FROM STSABIT WHERE "
      "STOK_KODU<>'URETIM' AND STOK_KODU=" +
      Q(product));
  if (card.Eof()) throw Exception(GetMessageText(-98931));
  int unit_number = 0;
  // An empty unit means the first one of the card. Otherwise the first equal unit gives the
  // number: with AD, KG and TON on the card, KG gives 2. No match leaves 0 and throws.
  if (unit.isEmpty())
    unit_number = 1;
  else
    for (int i = 1; i <= 3 && unit_number == 0; ++i)
      if (unit == card[QString("OLCU_BR%1").arg(i)].AsString()) unit_number = i;
  if (unit_number == 0) throw Exception(GetMessageText(-98932));

  const bool variants = GV().EsnekYapVarMi;
  const bool configurable = card["YAPILANDIR"].AsString().left(1) == "E";
  QString match, set_variant;
  // A variant must be given exactly when variants are in use and YAPILANDIR begins with E; either
  // mismatch throws.
  if (variant.trimmed().isEmpty()) {
    if (variants && configurable) throw Exception(GetMessageText(-98933));
    set_variant = ",YAPKOD = NULL";
    match = " IS NULL";
  } else {
    if (!variants || !configurable) throw Exception(GetMessageText(-98934));
    if (TXQuery("SELECT YAPKOD FROM ESNYAPMAS WHERE YAPKOD=" + Q(variant)).Eof())
      throw Exception(GetMessageText(-98935));
    match = " = " + Q(variant);
  }
  if (!automatic.isEmpty() && automatic != "E" && automatic != "H") throw Exception(GetMessageText(-98936));
  // A total of 0 or less is written as 1, and an empty automatic leaves OTOREC as it is.
  transaction.Execute("UPDATE ESNSTMAS SET STOKKODU=" + Q(product) +
                      ", XURET_OLCU_BR = " + QString::number(unit_number) + set_variant +
                      ", XFORMUL_TOPLAMI = " + FloatToSQLStr(total > 0 ? total : 1) +
                      (automatic.isEmpty() ? QString() : ",OTOREC =" + Q(automatic)) +
                      " WHERE  (STOKKODU = " + Q(product) + ") And (YAPKOD" + match + ")");
}

// The product and variant parameters are unused, because each copied row brings its own codes from
// ALTREC. Null entries are skipped.
void TCapacityReceteGetirEngine::ReceteKalemleriKaydet(const QString&, const QString&,
                                                       const TPointerArray& lines, TXQuery& transaction) {
  for (const TCapacityReceteKalem* line : lines) {
    if (!line) continue;
    if (line->OprBil == u'B')
      BileseniKaydet(*line, transaction);
    else
      OperasyonuKaydet(*line, transaction);
  }
}

// CopyLine uses only the line's key, while the codes in the line object choose the masters to
// flag, so the two must agree. These are plain updates: a missing master row is not created.
void TCapacityReceteGetirEngine::BileseniKaydet(const TCapacityReceteKalem& line, TXQuery& transaction) {
  CopyLine(line, transaction);
  transaction.Execute("UPDATE TBLESNSTMAS  SET BILESENMI = 'E'  WHERE (STOKKODU = " + Q(line.Ham_Kodu) +
                      " AND " + VariantCondition("YAPKOD", line.HamYapKod) + ")");
  transaction.Execute("UPDATE TBLESNSTMAS Set MAMULMU = 'E'  Where (STOKKODU = " + Q(line.Mamul_Kodu) +
                      " And " + VariantCondition("YAPKOD", line.MamYapKod) + ")");
}

// An operation has no component to flag, so only the product's MAMULMU is set.
void TCapacityReceteGetirEngine::OperasyonuKaydet(const TCapacityReceteKalem& line, TXQuery& transaction) {
  CopyLine(line, transaction);
  transaction.Execute("UPDATE TBLESNSTMAS Set MAMULMU = 'E'  Where (STOKKODU = " + Q(line.Mamul_Kodu) +
                      " And " + VariantCondition("YAPKOD", line.MamYapKod) + ")");
}
