/*
 * Builds the SQL text that reads the lines of one document, and looks up the highest counter among
 * related waybill lines. KalemSorgusuOlustur hands the request to a short-lived LineQuery, whose
 * constructor settles once which table, qualifier and optional parts apply. Text then appends the
 * select list, the joins, the conditions and the workplace marker to one string, in that order.
 * The select list and the joins test the same flags, so a new optional part has to be added on
 * both sides.
 */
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

// Kinds outside this list get no SSATIRAC join, even though a request asks for notes by default.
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

// Has an effect only together with all_branches_for_shared: a waybill keeps its branch filter even
// when the caller sets that flag.
bool SharedAcrossBranches(TAltFat kind) {
  return kind == afSFat || kind == afAFat || kind == afASip || kind == afSSip || kind == afAlTeklif ||
         kind == afSatTeklif;
}

// A value quoted as SQLQuotedStr quotes it, written at the end of the text.
void AppendQuoted(QString& sql, QStringView value) {
  sql.append(u'\'');
  qsizetype from = 0;
  // Each pass copies up to and including a quote and then adds a second one. O'Neil becomes
  // 'O''Neil': the first pass writes O' and another quote, and the rest follows after the loop. An
  // empty value ends as two quotes.
  for (qsizetype at; (at = value.indexOf(u'\'', from)) >= 0; from = at + 1)
    sql.append(value.sliced(from, at + 1 - from)).append(u'\'');
  sql.append(value.sliced(from)).append(u'\'');
}

void AppendQuoted(QString& sql, QChar letter) { AppendQuoted(sql, QStringView(&letter, 1)); }

// The pieces of one request, named as the statement uses them. Every line that a document reads or writes
// asks for one, so each is written straight into the one text.
class LineQuery {
 public:
  // Settles every choice that more than one piece of the statement depends on, so that the methods
  // below only read flags.
  explicit LineQuery(const TKalemSorgusu& request) : r_(request) {
    const TAltFatInfo& info = AltFatInfo(r_.kind);
    // table_ goes into FROM and most join conditions, qualifier_ in front of the filter columns
    // and into the variant joins. With base_table both name the base table; with neither
    // base_table nor plain both name the view.
    table_ = r_.plain || r_.base_table ? info.lines_table : info.lines;
    qualifier_ = r_.base_table ? info.lines_table : info.lines;
    mark_ = r_.mark;
    // For the two order kinds the mark S is dropped, so AppendWhere writes no C_Yedek6 condition
    // for it.
    if ((r_.kind == afASip || r_.kind == afSSip) && mark_ == u'S') mark_ = QChar();
    local_depots_ = GV().Local_Depo && (r_.kind == afDepo || r_.kind == afLokalDepo) && !r_.plain;
    variants_ = GV().EsnekYapVarMi && !r_.plain;
    // The lock column is written with TOP and ISNULL, which is SQL Server syntax, hence the
    // database test. Depot kinds are left out here just as they are from the customer condition in
    // AppendWhere.
    customer_lock_ = r_.with_invoice_stock && !DepoTuruMu(r_.kind) && IsMsSQL();
    notes_ = !r_.plain && r_.with_invoice_stock && r_.with_notes && HasNotes(r_.kind);
    // A kind whose extra fields stand in its line rows themselves has no table to join for them.
    const QString extra_table = info.extra_lines;
    extra_fields_ = r_.with_extra_fields && !r_.plain &&
                    extra_table.compare(info.lines, Qt::CaseInsensitive) != 0 &&
                    extra_table.compare(info.lines_table, Qt::CaseInsensitive) != 0;
  }

  // With where_only the result starts at the Where clause, for a caller that puts its own
  // statement in front. The stock card form writes its joins itself and therefore skips
  // AppendJoins.
  QString Text() const {
    QString sql;
    if (!r_.where_only && r_.with_stock_card) {
      sql = StockCardSelect();
    } else {
      // Only a guess at the length, to spare reallocations; a longer text still grows as needed.
      sql.reserve(r_.where_only || r_.plain ? 448 : 1024);
      if (!r_.where_only) {
        AppendSelect(sql);
        AppendJoins(sql);
      }
    }
    AppendWhere(sql);
    return sql.append(GetWorkPlaceMarker());
  }

 private:
  // A column, with its table in front where the statement joins others.
  void AppendColumn(QString& sql, QLatin1StringView column) const {
    // Once FATURASTSABIT is joined, a bare column name could belong to either table, so the filter
    // columns need the qualifier. The comparison is case-sensitive: AppendWhere has to pass
    // Sube_Kodu in exactly this spelling.
    const bool qualified =
        r_.with_invoice_stock || (column == QLatin1StringView("Sube_Kodu") && r_.first_row_only);
    if (qualified) sql.append(qualifier_).append(u'.');
    sql.append(column);
  }

  // Only SQL Server gets the row limit; on another database the text sets none.
  QLatin1StringView Top() const {
    return QLatin1StringView(r_.first_row_only && IsMsSQL() ? " TOP 1 " : " ");
  }
  // This piece and the three after it begin with their own comma, so an unused one disappears from
  // the select list without leaving a stray separator. They return views of literals, which stay
  // valid after the call.
  QLatin1StringView Depot() const {
    return QLatin1StringView(local_depots_ ? ",  STOKDP.DEPO_ISMI CLC_DEPO_ISMI " : "");
  }
  QLatin1StringView Detail() const {
    return QLatin1StringView(r_.with_line_details && !r_.plain ? " ,KALEMDETAY.* " : "");
  }
  QLatin1StringView Extra() const { return QLatin1StringView(extra_fields_ ? " ,SAHAEK.* " : ""); }
  QLatin1StringView Notes() const { return QLatin1StringView(notes_ ? " ,SSATIRAC.* " : ""); }
  // The customer's latest lock of the stock, asked as a column of its own: a lookup by the row's stock
  // rather than a set joined to every row.
  void AppendLock(QString& sql) const {
    if (!customer_lock_) return;
    // The newest row by BASTAR decides. Without a row the subquery gives null, which ISNULL turns
    // into 'H', so the column always has a value.
    sql.append(QLatin1StringView(",ISNULL((SELECT TOP 1 KILIT FROM CARISTOK WHERE CARISTOK.STOK_KODU = "))
        .append(table_)
        .append(QLatin1StringView(".STOK_KODU AND CARISTOK.CARI_KOD="));
    AppendQuoted(sql, r_.customer);
    sql.append(QLatin1StringView(" ORDER BY BASTAR DESC),'H') CARISTOKKILIT"));
  }
  // Closes the select list as well as opening FROM: with variants in use it first adds the columns
  // of the two tables that AppendJoins joins under the same flag. Nothing may be added to the list
  // after it.
  QLatin1StringView From() const {
    if (!variants_) return QLatin1StringView(" FROM ");
    return QLatin1StringView(
        ", ESNYAPMAS.GEN_ACIKLAMA CLC_YAPACIK,ESNSTMAS.YAPKODSATICIKILIT,ESNSTMAS.YAPKODMUSTERIKILIT,"
        "ESNSTMAS.YAPKODSATINALMAKILIT,ESNSTMAS.YAPKODSATISKILIT,ESNSTMAS.YAPKODGENELKILIT FROM ");
  }

  // Without with_invoice_stock this selects the caller's columns from the line table alone. With
  // it, three tables stand in a comma list that has no join condition here; the two equalities at
  // the end of AppendWhere tie them together, and without those the result would be their cross
  // product.
  QString StockCardSelect() const {
    if (!r_.with_invoice_stock) return "Select " + Top() + r_.columns + Depot() + From() + table_ + kCrLf;
    // STSABITEK has to stay last in the comma list, because a join binds tighter than a comma and
    // the ON clauses can see only the table next to them. TBLSTBIRIM is joined twice, once for
    // each unit key, and the outer joins keep a stock that lacks either unit. SUBE_KODU_1 gives
    // the card's branch a name apart from the line's own.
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

  // Without with_invoice_stock the caller's columns are used; with it they are ignored and whole
  // rows are read. AppendJoins may join SAHAEK in both forms, so the caller's columns can name its
  // fields.
  void AppendSelect(QString& sql) const {
    sql.append(QLatin1StringView("Select ")).append(Top());
    if (!r_.with_invoice_stock) {
      sql.append(r_.columns).append(Depot()).append(Detail()).append(From()).append(table_);
    } else {
      sql.append(table_).append(QLatin1StringView(".*")).append(Detail());
      sql.append(QLatin1StringView(",FATURASTSABIT.* "));
      AppendLock(sql);
      sql.append(Notes()).append(Depot());
      sql.append(Extra()).append(From()).append(table_);
    }
    sql.append(QLatin1StringView(kCrLf));
  }

  void AppendJoins(QString& sql) const {
    const auto on = [&](const char* head, const QString& table, const char* rest) {
      sql.append(QLatin1StringView(head)).append(table).append(QLatin1StringView(rest));
    };
    if (variants_) {
      on(" LEFT OUTER JOIN ESNYAPMAS ON (ESNYAPMAS.YAPKOD = ", qualifier_, ".YAPKOD)");
      // ESNSTMAS is matched on variant and stock together, since one variant code may stand under
      // several stocks.
      on(" LEFT OUTER JOIN ESNSTMAS ON (ESNSTMAS.YAPKOD = ", qualifier_, ".YAPKOD AND ESNSTMAS.STOKKODU = ");
      sql.append(qualifier_).append(QLatin1StringView(".STOK_KODU)"));
    }
    if (r_.with_line_details && !r_.plain) {
      // The key alone does not say which table a detail row refers to, so TABLOTIPI has to match
      // as well.
      on(" LEFT OUTER JOIN KALEMDETAY ON (", table_,
         ".INCKEYNO = KALEMDETAY.REFINCKEYNO AND KALEMDETAY.TABLOTIPI=");
      sql.append(QString::number(KindTabloTipi(r_.kind))).append(u')');
    }
    // The one inner join here: a line whose stock has no row in FATURASTSABIT drops out of the
    // result, while the outer joins keep lines without a partner.
    if (r_.with_invoice_stock)
      on(" INNER JOIN FATURASTSABIT ON(", table_, ".STOK_KODU = FATURASTSABIT.STOK_KODU)");
    if (local_depots_) on(" LEFT OUTER JOIN STOKDP ON (STOKDP.DEPO_KODU = ", table_, ".I_YEDEK8 )");
    if (notes_) {
      // Document kind, number and customer are tested in the ON clause and not in Where, so that a
      // line without notes still comes back, with nulls in the note columns.
      on(" LEFT OUTER JOIN SSATIRAC ON (", table_, ".SIRA = SSATIRAC.SIRANO AND SSATIRAC.BGTIP=");
      AppendQuoted(sql, KindLetter(r_.kind));
      sql.append(QLatin1StringView(" AND SSATIRAC.FATNO="));
      AppendQuoted(sql, r_.number);
      sql.append(QLatin1StringView(" AND SSATIRAC.CKOD="));
      AppendQuoted(sql, r_.customer);
      sql.append(u')');
    }
    if (extra_fields_) {
      sql.append(QLatin1StringView(" LEFT JOIN ")).append(QString(AltFatInfo(r_.kind).extra_lines));
      on(" SAHAEK ON (", table_, ".INCKEYNO = SAHAEK.REFINCKEYNO)");
    }
  }

  void AppendWhere(QString& sql) const {
    const TAltFatInfo& info = AltFatInfo(r_.kind);
    // Mark M wins over the request's direction, and that over the kind's own: a request with
    // direction C and mark M filters on G.
    QChar direction = info.direction;
    if (mark_ == u'M')
      direction = u'G';
    else if (!r_.direction.isNull())
      direction = r_.direction;
    const auto condition = [&](const char* head, const char* column) {
      sql.append(QLatin1StringView(head));
      AppendColumn(sql, QLatin1StringView(column));
    };
    const auto equals = [&](const char* head, const char* column, const auto& value) {
      condition(head, column);
      sql.append(QLatin1StringView(" = "));
      AppendQuoted(sql, value);
      sql.append(QLatin1StringView(kCrLf));
    };
    // Has to come first, since the later conditions all begin with And.
    equals(" Where ", "STHAR_FTIRSIP", info.letter);
    equals("And ", "StHar_GCKod", direction);
    condition("And ", "Sthar_BGTip");
    sql.append(QLatin1StringView(" in ( "));
    AppendQuoted(sql, info.kind_class);
    sql.append(u',');
    AppendQuoted(sql, u'I');
    sql.append(u')').append(QLatin1StringView(kCrLf));
    equals("And ", "FisNo", QStringView(r_.number));
    if (!DepoTuruMu(r_.kind)) equals("And ", "Sthar_Aciklama", QStringView(r_.customer));
    // A blank or control character counts as no mark, just as null does.
    if (!mark_.isNull() && mark_ > u' ') {
      equals("And ", "C_Yedek6", mark_);
    } else if (r_.kind == afDepo) {
      // A comparison with null is never true, so the test against 'X' alone would lose the rows
      // where the column is unset. The outer brackets keep the "or" from reaching the other
      // conditions.
      condition("And ((", "C_Yedek6");
      sql.append(QLatin1StringView(" <> 'X'"));
      condition(") or (", "C_Yedek6");
      sql.append(QLatin1StringView(" Is null))")).append(QLatin1StringView(kCrLf));
    }
    const bool all_branches = r_.all_branches_for_shared && SharedAcrossBranches(r_.kind);
    // Only an empty optional lifts the filter; branch 0 is a branch like the others.
    if (!all_branches && r_.branch) {
      condition("And ", "Sube_Kodu");
      sql.append(QLatin1StringView(" = "))
          .append(QString::number(*r_.branch))
          .append(QLatin1StringView(kCrLf));
    }
    if (r_.with_stock_card && r_.with_invoice_stock) {
      // Completes the comma join of StockCardSelect, from the line to STSABIT and from there to
      // STSABITEK.
      condition(" And STSABIT.Stok_Kodu = ", "Stok_Kodu");
      sql.append(QLatin1StringView(" And  STSABIT.Stok_Kodu = Stsabitek.stok_kodu"));
    }
  }

  // Held by reference, so the request must outlive the object; KalemSorgusuOlustur uses both
  // within one expression.
  const TKalemSorgusu& r_;
  QString table_, qualifier_;
  QChar mark_;
  bool local_depots_, variants_, customer_lock_, notes_, extra_fields_;
};

}  // namespace

QString KalemSorgusuOlustur(const TKalemSorgusu& request) { return LineQuery(request).Text(); }

int MaxIrsKontGetir(const TUstBilgiler& header) {
  // A sales invoice is looked up under afSPSIrs, and every other kind under afSPAIrs. The lines
  // are found by the document's own number in IRSALIYE_NO.
  const TAltFat waybill = header.FtIrSip == afSFat ? afSPSIrs : afSPAIrs;
  return QueryInt(
      "SELECT MAX(STRA_IRSKONT) FROM STHAR WHERE STHAR_ACIKLAMA = $0 AND STHAR_FTIRSIP = $1 "
      "AND IRSALIYE_NO = $2",
      QString(header.Cari.Kod), QString(KindLetter(waybill)), QString(header.FatIrs_No));
}
