#include "trade/library/line_query.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "trade/engine/document_header.h"
#include "trade/library/document_kinds.h"

namespace {

constexpr char kCrLf[] = "\r\n";

bool HasNotes(TAltFat kind) {
  switch (kind) {
    case afSFat:
    case afAFat:
    case afSIrs:
    case afAIrs:
    case afASip:
    case afSSip:
    case afAlTalep:
    case afAlTeklif:
    case afSatTalep:
    case afSatTeklif:
    case afSProforma:
    case afAProforma:
    case afAKProforma:
    case afSBirIrs:
      return true;
    default:
      return false;
  }
}

bool SharedAcrossBranches(TAltFat kind) {
  return kind == afSFat || kind == afAFat || kind == afASip || kind == afSSip || kind == afAlTeklif ||
         kind == afSatTeklif;
}

QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

// The pieces of one request, named as the statement uses them.
class LineQuery {
 public:
  explicit LineQuery(const TKalemSorgusu& request) : r_(request) {
    const TAltFatInfo& info = AltFatInfo(r_.kind);
    table_ = r_.plain || r_.base_table ? info.lines_table : info.lines;
    qualifier_ = r_.base_table ? info.lines_table : info.lines;
    mark_ = r_.mark;
    if ((r_.kind == afASip || r_.kind == afSSip) && mark_ == u'S') mark_ = QChar();
    local_depots_ = GV().Local_Depo && (r_.kind == afDepo || r_.kind == afLokalDepo) && !r_.plain;
    variants_ = GV().EsnekYapVarMi && !r_.plain;
    customer_lock_ = r_.with_invoice_stock && !DepoTuruMu(r_.kind) && IsMsSQL();
    notes_ = !r_.plain && r_.with_invoice_stock && HasNotes(r_.kind);
    // A kind whose extra fields stand in its line rows themselves has no table to join for them.
    const QString extra_table = info.extra_lines;
    extra_fields_ = r_.with_extra_fields && !r_.plain &&
                    extra_table.compare(info.lines, Qt::CaseInsensitive) != 0 &&
                    extra_table.compare(info.lines_table, Qt::CaseInsensitive) != 0;
  }

  QString Text() const {
    QString sql;
    if (!r_.where_only) sql = r_.with_stock_card ? StockCardSelect() : Select() + Joins();
    return sql + Where() + GetWorkPlaceMarker();
  }

 private:
  // A column, with its table in front where the statement joins others.
  void AppendColumn(QString& sql, QLatin1StringView column) const {
    const bool qualified =
        r_.with_invoice_stock || (column == QLatin1StringView("Sube_Kodu") && r_.first_row_only);
    if (qualified) sql.append(qualifier_).append(u'.');
    sql.append(column);
  }

  QString Top() const { return r_.first_row_only && IsMsSQL() ? " TOP 1 " : " "; }
  QString Depot() const { return local_depots_ ? ",  STOKDP.DEPO_ISMI CLC_DEPO_ISMI " : ""; }
  QString Detail() const { return r_.with_line_details && !r_.plain ? " ,KALEMDETAY.* " : ""; }
  QString Extra() const { return extra_fields_ ? " ,SAHAEK.* " : ""; }
  QString Notes() const { return notes_ ? " ,SSATIRAC.* " : ""; }
  QString Lock() const {
    return customer_lock_ ? ",ISNULL(CARISTOK.KILIT," + SQLQuotedStr("H") + ") CARISTOKKILIT" : "";
  }
  QString From() const {
    if (!variants_) return " FROM ";
    return ", ESNYAPMAS.GEN_ACIKLAMA CLC_YAPACIK,ESNSTMAS.YAPKODSATICIKILIT,ESNSTMAS.YAPKODMUSTERIKILIT,"
           "ESNSTMAS.YAPKODSATINALMAKILIT,ESNSTMAS.YAPKODSATISKILIT,ESNSTMAS.YAPKODGENELKILIT FROM ";
  }

  QString StockCardSelect() const {
    if (!r_.with_invoice_stock) return "Select " + Top() + r_.columns + Depot() + From() + table_ + kCrLf;
    return "Select " + Top() + table_ +
           ".*,  STSABIT.*,STSABITEK.TUR,  STSABITEK.B_YEDEK1,  STSABITEK.KULL1S,  STSABITEK.F_YEDEK1,  "
           "STSABITEK.I_YEDEK1, STSABITEK.L_YEDEK1 ,  STSABITEK.KULL2S,  STSABITEK.KULL3S,  "
           "STSABITEK.KULL4S,  "
           "STSABITEK.KULL5S,  STSABITEK.KULL6S, STSABITEK.KULL7S,  STSABITEK.KULL8S,  LBR.PAY LBR_PAY,  "
           "LBR.PAYDA LBR_PAYDA ,  LBR.OLCUBIRIMI LBR_OLCUBIRIMI,  IBR.PAY IBR_PAY, IBR.PAYDA IBR_PAYDA ,  "
           "IBR.OLCUBIRIMI IBR_OLCUBIRIMI,  STSABIT.B_YEDEK7 B_YEDEK7_1,  STSABIT.L_YEDEK9 L_YEDEK9_1,  "
           "STSABIT.F_YEDEK4 F_YEDEK4_1, STSABIT.SUBE_KODU SUBE_KODU_1  " +
           Depot() + " FROM " + " TBLSTSABIT STSABIT, " + table_ + ",   TBLSTSABITEK STSABITEK " +
           NoLockHint() + kCrLf + " LEFT OUTER JOIN TBLSTBIRIM LBR ON (LBR.INCKEYNO = STSABITEK.L_YEDEK1)" +
           " LEFT OUTER JOIN TBLSTBIRIM IBR ON (IBR.INCKEYNO = STSABITEK.I_YEDEK1)";
  }

  QString Select() const {
    if (!r_.with_invoice_stock)
      return "Select " + Top() + r_.columns + Depot() + Detail() + From() + table_ + kCrLf;
    return "Select " + Top() + table_ + ".*" + Detail() + ",FATURASTSABIT.* " + Lock() + Notes() + Depot() +
           Extra() + From() + table_ + kCrLf;
  }

  QString Joins() const {
    QString sql;
    if (variants_) {
      sql += " LEFT OUTER JOIN ESNYAPMAS ON (ESNYAPMAS.YAPKOD = " + qualifier_ + ".YAPKOD)";
      sql += " LEFT OUTER JOIN ESNSTMAS ON (ESNSTMAS.YAPKOD = " + qualifier_ +
             ".YAPKOD AND ESNSTMAS.STOKKODU = " + qualifier_ + ".STOK_KODU)";
    }
    if (r_.with_line_details && !r_.plain)
      sql += " LEFT OUTER JOIN KALEMDETAY ON (" + table_ +
             ".INCKEYNO = KALEMDETAY.REFINCKEYNO AND KALEMDETAY.TABLOTIPI=" +
             QString::number(KindTabloTipi(r_.kind)) + ")";
    if (r_.with_invoice_stock)
      sql += " INNER JOIN FATURASTSABIT ON(" + table_ + ".STOK_KODU = FATURASTSABIT.STOK_KODU)";
    if (local_depots_) sql += " LEFT OUTER JOIN STOKDP ON (STOKDP.DEPO_KODU = " + table_ + ".I_YEDEK8 )";
    if (notes_)
      sql += " LEFT OUTER JOIN SSATIRAC ON (" + table_ +
             ".SIRA = SSATIRAC.SIRANO AND SSATIRAC.BGTIP=" + Quoted(KindLetter(r_.kind)) +
             " AND SSATIRAC.FATNO=" + SQLQuotedStr(r_.number) +
             " AND SSATIRAC.CKOD=" + SQLQuotedStr(r_.customer) + ")";
    if (customer_lock_)
      sql += " OUTER APPLY  ( SELECT TOP 1 KILIT FROM CARISTOK WHERE CARISTOK.STOK_KODU = " + table_ +
             ".STOK_KODU AND CARISTOK.CARI_KOD=" + SQLQuotedStr(r_.customer) +
             " ORDER BY BASTAR DESC) CARISTOK";
    if (extra_fields_)
      sql += " LEFT JOIN " + QString(AltFatInfo(r_.kind).extra_lines) + " SAHAEK ON (" + table_ +
             ".INCKEYNO = SAHAEK.REFINCKEYNO)";
    return sql;
  }

  // Written into one text, as every line that a document reads or writes asks for it.
  QString Where() const {
    const TAltFatInfo& info = AltFatInfo(r_.kind);
    QChar direction = info.direction;
    if (mark_ == u'M')
      direction = u'G';
    else if (!r_.direction.isNull())
      direction = r_.direction;
    QString sql;
    sql.reserve(384);
    const auto condition = [&](const char* head, const char* column) {
      sql.append(QLatin1StringView(head));
      AppendColumn(sql, QLatin1StringView(column));
    };
    const auto equals = [&](const char* head, const char* column, const QString& value) {
      condition(head, column);
      sql.append(QLatin1StringView(" = ")).append(value).append(QLatin1StringView(kCrLf));
    };
    equals(" Where ", "STHAR_FTIRSIP", Quoted(info.letter));
    equals("And ", "StHar_GCKod", Quoted(direction));
    condition("And ", "Sthar_BGTip");
    sql.append(QLatin1StringView(" in ( ")).append(Quoted(info.kind_class)).append(u',').append(Quoted(u'I'));
    sql.append(u')').append(QLatin1StringView(kCrLf));
    equals("And ", "FisNo", SQLQuotedStr(r_.number));
    if (!DepoTuruMu(r_.kind)) equals("And ", "Sthar_Aciklama", SQLQuotedStr(r_.customer));
    if (!mark_.isNull() && mark_ > u' ') {
      equals("And ", "C_Yedek6", Quoted(mark_));
    } else if (r_.kind == afDepo) {
      condition("And ((", "C_Yedek6");
      sql.append(QLatin1StringView(" <> ")).append(Quoted(u'X'));
      condition(") or (", "C_Yedek6");
      sql.append(QLatin1StringView(" Is null))")).append(QLatin1StringView(kCrLf));
    }
    const bool all_branches = r_.all_branches_for_shared && SharedAcrossBranches(r_.kind);
    if (!all_branches && r_.branch) equals("And ", "Sube_Kodu", QString::number(*r_.branch));
    if (r_.with_stock_card && r_.with_invoice_stock) {
      condition(" And STSABIT.Stok_Kodu = ", "Stok_Kodu");
      sql.append(QLatin1StringView(" And  STSABIT.Stok_Kodu = Stsabitek.stok_kodu"));
    }
    return sql;
  }

  const TKalemSorgusu& r_;
  QString table_, qualifier_;
  QChar mark_;
  bool local_depots_, variants_, customer_lock_, notes_, extra_fields_;
};

}  // namespace

QString KalemSorgusuOlustur(const TKalemSorgusu& request) { return LineQuery(request).Text(); }

int MaxIrsKontGetir(const TUstBilgiler& header) {
  const TAltFat waybill = header.FtIrSip == afSFat ? afSPSIrs : afSPAIrs;
  return QueryInt(
      "SELECT MAX(STRA_IRSKONT) FROM STHAR WHERE STHAR_ACIKLAMA = $0 AND STHAR_FTIRSIP = $1 "
      "AND IRSALIYE_NO = $2",
      QString(header.Cari.Kod), QString(KindLetter(waybill)), QString(header.FatIrs_No));
}
