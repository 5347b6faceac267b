/*
 * Writes links between documents, builds document keys and number conditions, looks up accounts
 * and answers questions about what a document is already tied to. Most functions are a single
 * query on their own and keep no state between calls; a few also read the session's cached
 * settings or the parameters handed in. A lookup without a result gives an empty text, while a
 * link that cannot be written raises an exception of its own type. The cancel check at the end
 * picks one of two card routes from the document's kind, type and parameters, and each route asks
 * different tables.
 */
#include "trade/library/document_links.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "trade/engine/document.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/document_parameters.h"

namespace {

QString LetterOf(TAltFat kind) { return SQLQuotedStr(QString(KindLetter(kind))); }

// A rate as an SQL number, whatever the user's separators.
QString RateText(double rate) { return FloatToSQLStr(rate); }

// The prefix selects the side's columns: "KAYNAK" fills KAYNAK_BELGE_NO, KAYNAK_CARIKODU and so
// on, "HEDEF" the same six for the target. A field added to the side needs a column under both
// prefixes.
void Write(TXQuery& row, const char* prefix, const TBelgeBaglantiTaraf& side) {
  const QString p = QString::fromLatin1(prefix);
  row[p + "_BELGE_NO"] = side.BelgeNo;
  row[p + "_CARIKODU"] = side.CariKodu;
  row[p + "_BELGE_TIPI"] = side.BelgeTipi;
  row[p + "_BELGE_NO_SIRA"] = side.BelgeNoSira;
  row[p + "_TARIH"].SetAsDateTime(side.Tarih);
  row[p + "_INCKEYNO"] = side.IncKeyNo;
}

}  // namespace

void BelgeBaglantisiEkle(const TBelgeBaglantiTaraf& source, const TBelgeBaglantiTaraf& target,
                         const QString& stock_code) {
  try {
    TXQuery row;
    // The condition is never true, so no stored link is fetched; the query only supplies the
    // columns for the appended row.
    row.SetSQL("SELECT * FROM TBLBELGEBAGLANTI WHERE 1=2");
    row.TableName = "TBLBELGEBAGLANTI";
    row.SequenceName = "TBLBELGEBAGLANTI_SEQ";
    row.GetLastRecordId = false;
    row.SetLog(false);
    row.AfterInsertOpr = aiNone;
    row.Open();
    row.Append();
    Write(row, "KAYNAK", source);
    Write(row, "HEDEF", target);
    // Without a stock code the column is left untouched rather than set to an empty text.
    if (!stock_code.isEmpty()) row["STOK_KODU"] = stock_code;
    row.Post();
  } catch (const Exception& error) {
    // Database errors are rethrown under the link's own type with the message kept, so a caller
    // can tell a failed link from other failures.
    throw EBelgeBaglantiError(error.Message());
  }
}

// A null document and the listed kinds give an empty text, which a caller has to take as "no key".
// Number A1 of customer C5 gives A1#$$#C5.
QString BelgeAnahtarMetni(const TGnlFat* document) {
  if (!document) return {};
  switch (document->Ust.FtIrSip) {
    case afSSIrs:
    case afSAIrs:
    case afSPSIrs:
    case afSPAIrs:
    case afSProforma:
    case afAProforma:
    case afSBirIrs:
    case afAKProforma:
      return {};
    default:
      return JoinHashDollar({document->Ust.FatIrs_No, document->Ust.Cari.Kod});
  }
}

// A leading quote decides the form: A1 gives AND BELGENO = 'A1', while 'A1','B2' gives AND BELGENO
// IN ('A1','B2'). The text starts directly with AND, so the statement before it must end in white
// space.
QString BelgeNoKosulu(const QString& numbers) {
  if (!numbers.startsWith(u'\'')) return "AND BELGENO = " + SQLQuotedStr(numbers);
  // A list of quoted numbers is taken apart and each number quoted anew, so that the text never becomes part
  // of the statement; anything else matches nothing.
  static const QRegularExpression kList(R"(^\s*'((?:[^']|'')*)'\s*(?:,\s*'((?:[^']|'')*)'\s*)*$)");
  // A repeated group keeps just its last match, so the first pattern can only check the list's
  // shape; this one then walks through the numbers one by one.
  static const QRegularExpression kItem(R"('((?:[^']|'')*)')");
  if (!kList.match(numbers).hasMatch()) return "AND 1 = 0";
  QStringList quoted;
  for (const QRegularExpressionMatch& item : kItem.globalMatch(numbers))
    quoted << SQLQuotedStr(item.captured(1).replace("''", "'"));
  return "AND BELGENO IN (" + quoted.join(',') + ")";
}

// The rate goes into the statement as text, in SQL's number form; branch, module and account are
// bound as parameters. The account must belong to the session's current branch and module.
QString TevkifatAlisHesabi(const QString& sales_account, double vat_rate) {
  return QueryString("SELECT ALIS_HESAP_KODU FROM TEVKIFATKDVKOD WHERE KDVORAN=" + RateText(vat_rate) +
                         " AND SUBE_KODU = #0 AND MODULNO=#1\r\nAND SATIS_HESAP_KODU=$2",
                     GV().Kavrel_Sube(), GV().Kavrel_Modul, sales_account);
}

QString TecilTerkinHesabi(bool sales, const QString& debit_credit, double vat_rate) {
  return QueryString("SELECT MUH_KOD FROM TECILTERKIN WHERE ALISSATIS=$0 AND BORCALACAK=$1 AND KDVORAN=" +
                         RateText(vat_rate),
                     QString(sales ? "S" : "A"), debit_credit);
}

// Cost codes 3, 4 and 140 map to account numbers 1, 2 and 3; any other code gives an empty text. A
// direction other than G counts as sales. Code 4 with G and maturity therefore reads
// ALISMIAD_HES_KOD_2.
QString EkMaliyetHesabiGetir(int cost_code, QChar direction, bool maturity) {
  int number = 0;
  if (cost_code == 3) number = 1;
  if (cost_code == 4) number = 2;
  if (cost_code == 140) number = 3;
  if (number == 0) return {};
  const bool purchase = direction == u'G';
  if (maturity)
    return QueryString((purchase ? "SELECT ALISMIAD_HES_KOD_" : "SELECT SATISMIAD_HES_KOD_") +
                       QString::number(number) + " FROM PARAM");
  // Accounts 1 and 2 come from the settings already in memory; the third is read from PARAM.
  if (number < 3) return purchase ? GV().Ent_F.alism_hes_kod[number] : GV().Ent_F.satism_hes_kod[number];
  const TXQuery row("SELECT ALISM_HES_KOD_3, SATISM_HES_KOD_3 FROM PARAM");
  return row[purchase ? "ALISM_HES_KOD_3" : "SATISM_HES_KOD_3"].AsString();
}

// Kinds other than a purchase invoice, and invoices without a customer, are answered without a
// query. The invoice table is asked only when the parameter ALIS_FAT_DEGISTIRME is E, and a row
// counts once its used quantity is above zero.
bool YkdvFaturaKullanildi(const TGnlFat& document) {
  const TUstBilgiler& header = document.Ust;
  if (header.FtIrSip != afAFat || QString(header.Cari.Kod).isEmpty()) return false;
  if (QueryString("SELECT ALIS_FAT_DEGISTIRME FROM YKDV_PARAM") != "E") return false;
  return QueryExists(
      "SELECT * FROM YKDV_FATURA WHERE FISNO=$0 AND CARI_KOD = $1 AND TIPI=$2 AND KULLANILAN_MIKTAR > 0",
      QString(header.FatIrs_No), QString(header.Cari.Kod), QString(KindLetter(header.FtIrSip)));
}

bool SipariseBagliHareketVarmi(int order_line_key, const QString& order_number, const PARAM& parameters) {
  if (parameters.IADETESMIK != u'E') return false;
  return QueryExists("Select * From StHar Where Sthar_Sipnum = $0 And ((Sthar_Ftirsip = " + LetterOf(afSFat) +
                         ") or (Sthar_Ftirsip = " + LetterOf(afSIrs) +
                         ")) And Stra_SipKont=#1 And I_Yedek8=255",
                     order_number, order_line_key);
}

// The exemption code is reset together with the shipment number. With -1 the second condition is
// left out, so lines of every exemption code are freed.
void KalemDetaySevkBaglantisiTemizle(const QString& shipment_number, int exemption_code) {
  QString sql =
      "UPDATE TBLKALEMDETAY SET SEVKBELGENO=NULL,KALEMISTISNA=0 WHERE TBLKALEMDETAY.TABLOTIPI=2 AND "
      "SEVKBELGENO=$0";
  if (exemption_code != -1) sql += " AND KALEMISTISNA=#1";
  ExecuteSQL(sql, shipment_number, exemption_code);
}

// The flag is cleared first, so it is false on every path that does not look for a return match.
bool KartOdemeIptalKontrol(const TGnlFat& document, const PARAM& parameters, bool& return_matched) {
  const TUstBilgiler& header = document.Ust;
  const QString key = BelgeEntegrefkey(header);
  const TAltFat kind = header.FtIrSip;
  const TFatTip type = header.Tipi;
  return_matched = false;
  const bool card_payment =
      (parameters.HIZLIODEME == u'E' && kind == afAFat && type == ftKapali) ||
      (parameters.MuhtelifHizliTahsilat == u'E' && kind == afAFat && type == ftMuhtelIf);
  if (card_payment) {
    // Both findings count: a settled card payment refuses the cancel, and so does a return match, which the
    // caller also hears of.
    const bool settled = QueryExists(
        "SELECT SONODETARIH FROM KARTODEMETRA WHERE ENTEGREFKEY=$0 AND(HESAPOZETALINDI='E' OR ODENDI='E' OR "
        "C_YEDEK1='E')",
        key);
    // The document may stand on either side of the match, as the invoice or as its return, so its
    // number is compared with both columns.
    return_matched = QueryExists("SELECT IADEFATNO FROM FATIADEESLEME WHERE " + Session().WhereXValue() +
                                     " And (FATNO=$0 OR IADEFATNO=$0) And CARI_KODU=$1 And FATTIP=1",
                                 QString(header.FatIrs_No), QString(header.Cari.Kod));
    return settled || return_matched;
  }
  // Reached only when the document is not a card payment. An open invoice with a collection
  // qualifies whatever its kind, type or parameters.
  const bool card_collection = (parameters.HIZLITAHSILAT == u'E' && kind == afSFat && type == ftKapali) ||
                               (parameters.MuhtelifHizliTahsilat == u'E' &&
                                (kind == afSFat || kind == afAFat) && type == ftMuhtelIf) ||
                               (parameters.HIZLITAHSILAT == u'E' && kind == afAFat && type == ftIade) ||
                               header.AcikFaturaTahsilat;
  if (!card_collection) return false;
  return QueryExists("SELECT BELGENO FROM BNKHESTRA WHERE ENTEGREFKEY=$0 AND BELGENO=$1 AND YEDEK1='E'", key,
                     QString(header.FatIrs_No));
}
