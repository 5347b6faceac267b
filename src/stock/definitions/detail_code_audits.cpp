/*
 * Runs two audit reports that compare stock movements with accounting figures and list only what
 * needs attention. Each form reads its page into an options struct and passes it to RunReport with
 * a thread class, whose KavrelExecute sets the columns, runs the grouped query and writes lines.
 * The invoice audit collects rows into a Group and compares it with the voucher lines found by
 * key. The monthly audit adds up the rows of one detail code and compares them with account
 * turnover. Both read the user's restrictions through RestrictedThread, and both stop early when
 * GetTerminated() says so.
 */
#include "stock/definitions/detail_code_audits.h"

#include "controls/edits/check_box.h"
#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "reporting/prequery/report_thread.h"
#include "stock/costing/last_cost.h"
#include "stock/definitions/detail_code_reports.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kDateRange = -92548;
constexpr int kMonth = -92549;
constexpr int kAllBranches = -92550;
constexpr int kStarted = 817;
constexpr int kFinished = 816;
}  // namespace msg

// Despite its name this gives a whole condition, ready to stand after WHERE or AND.
// Session().GetValue(), used further down, gives just the value to compare a branch column with.
QString Branch() { return Session().WhereXValue(); }

// The condition that the user's restrictions make, to follow a report's own in a grouped statement.
class RestrictedThread : public TRaporThread {
 public:
  using TRaporThread::TRaporThread;

 protected:
  // The joins of the stocks' user-defined fields that the restrictions name.
  QString JoinText() const {
    // The joins are obtained by letting the library extend a small statement and keeping what lies
    // beyond its original length. This works as long as the joins are appended at the end. The
    // result goes directly after the stokana table in the caller's FROM list.
    TXQuery probe;
    probe.SetSQL("SELECT 1 FROM STOKANA");
    const qsizetype plain = probe.SQL().size();
    SetFieldTableMatchInnerJoin(probe, {"STOKANA.STOK_KODU"});
    return probe.SQL().mid(plain);
  }

  QString RestrictionText(const TRaporThread&) const {
    // The same trick for conditions: the probe already has a WHERE, so what is added after it can
    // follow another condition. The 9 is the length of "WHERE 1=1". With no restrictions the text
    // is empty and the caller's statement stays valid.
    TXQuery probe;
    probe.SetSQL("SELECT 1 FROM STOKANA WHERE 1=1");
    SetWhereClause(probe);
    const QString text = probe.SQL();
    const int at = text.indexOf("WHERE 1=1");
    return at < 0 ? QString() : text.mid(at + 9);
  }
};
QString Quoted(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

struct InvoiceAuditOptions {
  TDateTime first = 0, last = 0;
  QString variants;
};

// One group of invoice lines: a direction, document, movement type, account, detail code and document kind.
struct Group {
  // These six fields identify a group and are the ones compared by the operator below. The amounts
  // are left out of the comparison because they are what gets added up.
  QString direction, number, type, account, detail, kind;
  double net = 0, gross = 0, discount = 0;
  bool operator==(const Group& other) const {
    return direction == other.direction && number == other.number && type == other.type &&
           account == other.account && detail == other.detail && kind == other.kind;
  }
};

// Works in two passes, one for the movement types H to M and one for type E, because the two keep
// their amounts differently and choose their accounts by different rules.
class InvoiceAuditThread : public RestrictedThread {
 public:
  InvoiceAuditThread(TRaporForm& form, const InvoiceAuditOptions& options)
      : RestrictedThread(form), options_(options) {
    // Two decimals is the value handed in; whatever GetDecimalValues leaves there is used for
    // rounding throughout the report.
    TKDSVal decimals{};
    decimals[kdstTutar] = 2;
    GetDecimalValues(Session().Kavrel_User, 4, 288, decimals);
    decimals_ = decimals[kdstTutar];
  }

 private:
  void KavrelExecute() override {
    // The ten columns must stay in the order in which WriteGroupLine gives its values.
    SetColumns({{1077},
                {1161},
                {674},
                {641, ActCasabit},
                {769, ActMuhDetayKod},
                {108, kdstTutar},
                {109, kdstTutar},
                {110, kdstTutar},
                {111, kdstTutar},
                {112, kdstTutar}});
    WriteHeadings();
    ShowProgress(GetMessageText(msg::kStarted));
    if (GetTerminated()) return;
    Walk(true);
    if (!GetTerminated()) Walk(false);
    ShowProgress(GetMessageText(msg::kFinished));
  }

  // Walk reads the result by position, so both passes must select the same nine columns in the
  // same order. The first pass multiplies price by quantity, so 3 pieces at 20 count as 60; the
  // second sums the price columns as they are, since the amount is taken from them without a
  // quantity.
  QString Sql(bool first_pass) const {
    QString sql = "SELECT STHAR_GCKOD,FISNO,STHAR_HTUR,STHAR_ACIKLAMA,MUH_DETAYKODU,STHAR_KDV,";
    sql += first_pass ? "SUM(STHAR_GCMIK*STHAR_NF),SUM(STHAR_GCMIK*STHAR_BF),STHAR_FTIRSIP FROM  STHAR, "
                      : "SUM(STHAR_NF),SUM(STHAR_BF),STHAR_FTIRSIP FROM  STHAR, ";
    return sql + " stokana ";
  }

  QString Condition(bool first_pass) const {
    // Every movement is tied to the stock row of its own branch with DEPO_KODU 0, the totals row,
    // so that the rows of single warehouses do not count it again.
    QString condition = "(STHAR_TARIH BETWEEN " + Quoted(options_.first) + " AND " + Quoted(options_.last) +
                        ") AND (STOKANA.SUBE_KODU = " + Session().GetValue() +
                        ") AND (STHAR.STOK_KODU = STOKANA.STOK_KODU) AND (STHAR.SUBE_KODU = "
                        "STOKANA.SUBE_KODU) AND (STOKANA.DEPO_KODU = 0)";
    // The variant condition is added only where the installation uses variants and the user has
    // actually restricted them.
    if (GV().EsnekYapVarMi && EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STHAR.YAPKOD", false);
    // Type E lines count only with document type F. The types of the two passes do not overlap, so
    // no movement is audited twice.
    condition += first_pass ? " AND (STHAR_HTUR IN ('H','I','J','K','L','M'))"
                            : " AND (STHAR_HTUR = 'E') AND (STHAR_BGTIP = 'F')";
    return condition;
  }

  // Reads the grouped rows and joins neighbours into one Group. The statement also groups by VAT
  // rate, which is no part of Group, so an invoice with two rates arrives as two rows with equal
  // keys and is added up here before it is compared.
  void Walk(bool first_pass) {
    TXQuery rows(
        Sql(first_pass) + JoinText() + " WHERE " + Condition(first_pass) + RestrictionText(*this) +
        " GROUP BY STHAR_GCKOD,FISNO,STHAR_HTUR,STHAR_ACIKLAMA,MUH_DETAYKODU,STHAR_KDV,STHAR_FTIRSIP");
    // The group being collected. It is closed when a row with another key arrives, and the last
    // one after the loop. When the report is stopped, the unfinished group is dropped, as its sums
    // may be incomplete.
    std::optional<Group> open;
    for (; !rows.Eof() && !GetTerminated(); rows.Next()) {
      Group row{rows.Field(0).AsString(), rows.Field(1).AsString(), rows.Field(2).AsString(),
                rows.Field(3).AsString(), rows.Field(4).AsString(), rows.Field(8).AsString()};
      row.net = RoundDecimal(decimals_, rows.Field(6).AsFloat());
      row.gross = RoundDecimal(decimals_, rows.Field(7).AsFloat());
      // The discount is worked out per row, before the rows are joined, because it depends on the
      // VAT rate of that row.
      row.discount = Discount(row, rows.Field(5).AsFloat());
      // A row of type H has no voucher line of its own to compare: it is listed as it stands.
      if (row.type == "H") {
        WriteGroupLine(row, 0);
        continue;
      }
      if (open && *open == row) {
        open->net += row.net;
        open->gross += row.gross;
        open->discount += row.discount;
        continue;
      }
      if (open) Close(*open, first_pass);
      open = row;
    }
    if (open && !GetTerminated()) Close(*open, first_pass);
  }

  // The discount of one row of the group, from its own invoice: what its gross sum has above its net one.
  double Discount(const Group& row, double vat) const {
    // Outgoing rows (C) follow the sales discount setting and the others the purchase one. When
    // the setting is off, no discount is added to the amounts later on.
    const bool posted = row.direction == "C" ? GV().Ent_F.sat_isk_ent : GV().Ent_F.alis_isk_ent;
    if (!posted) return 0;
    const QString kind = row.direction == "C" ? "1" : "2";
    TXQuery invoice;
    if (!invoice.RecSQL(
            "SELECT KDV_DAHILMI FROM FATUIRS WHERE " + Branch() + " AND FTIRSIP = " + SQLQuotedStr(kind) +
            " AND FATIRS_NO = " + SQLQuotedStr(row.number) + " AND CARI_KODU = " + SQLQuotedStr(row.account)))
      return 0;
    // With KDV_DAHILMI at E the two sums are compared directly: gross 110 and net 100 give 10.
    // Otherwise VAT is first added to the net one: gross 132, net 100 and a rate of 20 give 132 -
    // 120 = 12.
    return invoice.Field(0).AsString() == "E" ? row.gross - row.net
                                              : row.gross - (row.net + row.net * vat / 100);
  }

  // Finds the account that should hold the group, sums its voucher lines and writes a line only if
  // no accepted amount equals that sum.
  void Close(Group group, bool first_pass) {
    TXQuery accounts;
    accounts.RecSQL(
        "SELECT ALIS_HESABI,SATISTAN_IADE,SATIS_HESABI,ALISTAN_IADE,SATIS_DIGER_1,SATIS_DIGER_2,"
        "SATIS_DIGER_3 FROM STMUHDETAY WHERE " +
        Branch() + " AND MUH_DETAYKOD = " + QString::number(group.detail.toInt()));
    const bool first_kinds = group.type == "I" || group.type == "J" || group.type == "K";
    const bool return_kinds = group.type == "L" || group.type == "M";
    if (group.direction == "G" && (first_kinds || return_kinds)) {
      account_ = accounts[first_kinds ? "ALIS_HESABI" : "SATISTAN_IADE"].AsString();
      kind_ = "2";
    } else if (group.direction == "C" && (first_kinds || return_kinds)) {
      account_ = accounts[first_kinds ? "SATIS_HESABI" : "ALISTAN_IADE"].AsString();
      kind_ = "1";
    }
    // Type E rows choose by sign instead. A net and gross of -50 are looked for on SATIS_HESABI
    // with kind 1 and compared as 50, because the minus sign only tells the side here.
    if (!first_pass) {
      if (group.net > 0 || group.gross > 0) {
        account_ = accounts["ALIS_HESABI"].AsString();
        kind_ = "2";
      } else if (group.net < 0 || group.gross < 0) {
        account_ = accounts["SATIS_HESABI"].AsString();
        kind_ = "1";
        group.net = std::abs(group.net);
        group.gross = std::abs(group.gross);
      }
    }
    // The key joins its parts without separators: kind 1, number A15 and account C7 give 011A15C7.
    const QString key = "01" + kind_ + group.number + group.account;
    const QString side = group.direction == "G" ? "1" : "2";
    TXQuery sum;
    sum.RecSQL(TXQuery::SQLWithNoLock(
        "SELECT SUM(TUTAR) FROM MUHFIS WHERE HES_KOD = " + SQLQuotedStr(account_) +
        " AND ENTEGREFKEY = " + SQLQuotedStr(key) + " AND BA = " + SQLQuotedStr(side)));
    double voucher = sum.Field(0).AsFloat();
    // A sale may have been posted to one of the three other sales accounts. They are tried only
    // when the main account holds nothing for this key, and only for types I, J and K, not for
    // returns.
    if (group.direction == "C" && voucher == 0 && first_kinds) {
      sum.RecSQL(
          TXQuery::SQLWithNoLock("SELECT SUM(TUTAR) FROM MUHFIS WHERE ((HES_KOD = " +
                                 SQLQuotedStr(accounts["SATIS_DIGER_1"].AsString()) +
                                 ") OR (HES_KOD = " + SQLQuotedStr(accounts["SATIS_DIGER_2"].AsString()) +
                                 ") OR (HES_KOD = " + SQLQuotedStr(accounts["SATIS_DIGER_3"].AsString()) +
                                 ")) AND ENTEGREFKEY = " + SQLQuotedStr(key) + " AND BA = '2'"));
      voucher = sum.Field(0).AsFloat();
    }
    // Both sides of the comparisons below are rounded to the same number of decimals, so that
    // leftovers of floating-point sums do not show up as differences.
    voucher = RoundDecimal(decimals_, voucher);
    // The voucher may hold the amounts as they stand, or with the invoice's discount added.
    if (voucher == RoundDecimal(decimals_, group.net) || voucher == RoundDecimal(decimals_, group.gross))
      return;
    // With net 100, gross 110 and discount 10, vouchers of 100, 110 and 120 are all accepted, and
    // 115 would be listed.
    const double net = RoundDecimal(decimals_, group.net + group.discount);
    const double gross = RoundDecimal(decimals_, group.gross + group.discount);
    if (voucher == net || voucher == gross) return;
    WriteGroupLine(group, voucher);
  }

  // The net column already includes the discount. Each difference is the amount minus the voucher,
  // so for a type H row, written with voucher 0, it equals the whole amount.
  void WriteGroupLine(const Group& group, double voucher) {
    // The document kind decides which document the number opens; a kind outside this table gets
    // ActNone.
    static const QHash<QString, TKavLinkAction> kDocuments{
        {"1", ActSatFat}, {"2", ActAlisFat}, {"3", ActSatIrs}, {"4", ActAlisIrs}};
    const double net = group.net + group.discount;
    WriteLine({group.direction,
               ReportValue(group.number,
                           CellLink{kDocuments.value(group.kind, ActNone), group.number, group.account}),
               group.type, ReportValue(group.account, CellLink{ActCasabit, group.account}),
               DetailCodeCell(group.detail), ReportValue(net, kdstTutar), ReportValue(group.gross, kdstTutar),
               ReportValue(voucher, kdstTutar), ReportValue(net - voucher, kdstTutar),
               ReportValue(group.gross - voucher, kdstTutar)});
  }

  const InvoiceAuditOptions options_;
  int decimals_ = 2;
  QString account_, kind_;
};

struct DetailAuditOptions {
  // Must be 1 to 12, as a date is built from it; RaporBtn1Click makes sure of that before starting
  // the report.
  int month = 0;
  bool all_branches = false;
};

// Goes through the movements of one month in detail code order and keeps the running figures of a
// single code in its fields, which Check compares when the code ends.
class DetailAuditThread : public RestrictedThread {
 public:
  DetailAuditThread(TRaporForm& form, const DetailAuditOptions& options)
      : RestrictedThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    SetColumns({{769, ActMuhDetayKod},
                {114, kdstTutar},
                {115, kdstTutar},
                {675, kdstTutar},
                {116, kdstTutar},
                {117, kdstTutar},
                {675, kdstTutar}});
    WriteHeadings();
    if (GetTerminated()) return;
    // The month is always one of the current year. Month 2 runs from 1 to 28 February, or to the
    // 29th in a leap year.
    const QDate today = ToQDate(Today());
    const QDate first(today.year(), options_.month, 1);
    const TDateTime from = FromQDate(first),
                    to = FromQDate(QDate(today.year(), options_.month, first.daysInMonth()));
    // The condition stands first after WHERE and the rest begins with AND, so with all branches a
    // condition that is always true takes its place.
    const QString branch =
        options_.all_branches ? "(1=1)" : "(STHAR.SUBE_KODU = " + Session().GetValue() + ")";
    // The stock view has a totals row per branch: each movement meets the row of its own branch only.
    QString common =
        " AND (STHAR.STOK_KODU = STOKANA.STOK_KODU) AND (STOKANA.SUBE_KODU = STHAR.SUBE_KODU) AND "
        "(STOKANA.DEPO_KODU = 0)";
    // Warehouse transfers (D) leave the audit; every other movement stays.
    if (GetPrgParamBool("STOK", "DEP.TRANSFER_HAREKETLERI_HARIC"))
      common += " AND (" + SQLIsNull("STHAR.C_YEDEK6", ftString) + " <> 'D')";
    const QString range = " AND (STHAR_TARIH BETWEEN " + Quoted(from) + " AND " + Quoted(to) + ")";
    const QString restrictions = RestrictionText(*this);
    const QString group = " GROUP BY MUH_DETAYKODU,STHAR_GCKOD,STHAR_HTUR";
    // Type E movements are summed without the quantity and all others with it, hence the two
    // halves. UNION drops equal rows, but none can be equal here: the movement type is selected
    // and differs between the halves. The final ORDER BY keeps the rows of a code together, which
    // the loop below relies on.
    const QString sql =
        "SELECT STHAR_GCKOD,MUH_DETAYKODU,SUM(STHAR_GCMIK*STHAR_NF),SUM(STHAR_GCMIK*STHAR_IAF),STHAR_HTUR "
        "FROM "
        "STHAR,STOKANA WHERE " +
        branch + common + " AND (STHAR.STHAR_HTUR <> 'E')" + range + restrictions + group +
        " UNION SELECT STHAR_GCKOD,MUH_DETAYKODU,SUM(STHAR_NF),SUM(STHAR_IAF),STHAR_HTUR FROM STHAR,STOKANA "
        "WHERE " +
        branch + common + " AND (STHAR.STHAR_HTUR = 'E')" + range + restrictions + group +
        " ORDER BY MUH_DETAYKODU,STHAR_GCKOD";
    TXQuery rows(sql);
    QString code;
    bool started = false;
    for (; !rows.Eof(); rows.Next()) {
      if (GetTerminated()) return;
      const QString row_code = rows.Field(1).AsString();
      // The started flag is needed because the first code may be empty and would then equal the
      // initial value of code, leaving the account unread.
      if (!started || row_code != code) {
        // The finished code must be checked before its name and sums are replaced by those of the
        // next one.
        if (started) Check(code);
        code = row_code;
        account_ = PurchaseAccount(code);
        started = true;
        // Check clears the sums only when it writes a line, so a code that agreed still has to be
        // cleared here.
        receipts_ = issues_ = debit_ = credit_ = 0;
      }
      // An empty direction gives a null character and so counts as a receipt in the branch below.
      const QChar direction = rows.Field(0).AsString().isEmpty() ? QChar() : rows.Field(0).AsString().at(0);
      const QChar kind = rows.Field(4).AsString().isEmpty() ? QChar() : rows.Field(4).AsString().at(0);
      const double value =
          OzelMaliyetFiyatiSec(direction, kind, rows.Field(2).AsFloat(), rows.Field(3).AsFloat());
      if (direction == u'C') {
        // The turnover is assigned, not added: it is the figure for the whole month, while a code
        // has one row per movement type. A side without movements is never read, so it stays 0
        // against 0 and causes no line.
        credit_ = Turnover("ALAY_TUT");
        issues_ += value;
      } else {
        debit_ = Turnover("BOAY_TUT");
        receipts_ += value;
      }
    }
    if (started) Check(code);
  }

  QString PurchaseAccount(const QString& code) const {
    TXQuery query;
    query.RecSQL(options_.all_branches ? "SELECT ALIS_HESABI FROM STMUHDETAY WHERE  MUH_DETAYKOD = " +
                                             QString::number(code.toInt())
                                       : "SELECT ALIS_HESABI FROM STMUHDETAY WHERE " + Branch() +
                                             " AND MUH_DETAYKOD = " + QString::number(code.toInt()));
    return query.Field(0).AsString();
  }

  // The columns are numbered by month, so ALAY_TUT and month 3 give ALAY_TUT3. The account comes
  // from account_, which must already belong to the current code.
  double Turnover(const QString& column) const {
    QString sql = "SELECT sum( " + column + QString::number(options_.month) +
                  ") FROM MUPLANSUBE WHERE HESAP_KODU = " + SQLQuotedStr(account_);
    if (!options_.all_branches) sql += " and " + Branch();
    TXQuery query;
    query.RecSQL(sql);
    return query.Field(0).AsFloat();
  }

  void Check(const QString& code) {
    // Both sides have to agree for a code to be left out. If just the issues differ, the line
    // still shows the receipts, with a difference of 0.
    if (receipts_ == debit_ && issues_ == credit_) return;
    WriteLine({ReportValue(code, CellLink{ActMuhDetayKod, code}), ReportValue(receipts_, kdstTutar),
               ReportValue(debit_, kdstTutar), ReportValue(receipts_ - debit_, kdstTutar),
               ReportValue(issues_, kdstTutar), ReportValue(credit_, kdstTutar),
               ReportValue(issues_ - credit_, kdstTutar)});
    receipts_ = issues_ = debit_ = credit_ = 0;
  }

  const DetailAuditOptions options_;
  QString account_;
  double receipts_ = 0, issues_ = 0, debit_ = 0, credit_ = 0;
};

}  // namespace

Node TFatDenetForm::GeneralPage() {
  const TDateTime today = Today();
  return Column{Fields({{Label(msg::kDateRange),
                         FromTo(Date("Tarih__1").As(Tarih__1), Date("Tarih__2").As(Tarih__2))}}),
                Spacer()}
      .With([this, today](QWidget&) {
        // The range starts as the whole current year, from its first day to its last.
        Tarih__1->SetAsDate(LocalizationConvert::GetFirstDayDateofYear(today));
        Tarih__2->SetAsDate(LocalizationConvert::GetLastDayDateOfYear(today));
      });
}

void TFatDenetForm::RaporBtn1Click() {
  RunReport<InvoiceAuditThread>(InvoiceAuditOptions{
      .first = Tarih__1->AsDate(), .last = Tarih__2->AsDate(), .variants = YapKodKisit()});
}

Node TStMuhKar2Form::GeneralPage() {
  // The choice of all branches is shown only where GV().MerkezMi holds; elsewhere the report keeps
  // to the session's branch.
  return Column{
      Fields({{Label(msg::kMonth), Integer("Ay").Width(4).As(Ay)},
              {Check("CBSubelerDahil", msg::kAllBranches).As(CBSubelerDahil).Visible(GV().MerkezMi)}}),
      Spacer()}
      .With([this](QWidget&) { Ay->SetAsInteger(ToQDate(Today()).month()); });
}

void TStMuhKar2Form::RaporBtn1Click() {
  bool number = false;
  const int month = Ay->Text().trimmed().toInt(&number);
  // A month outside the year makes no date range: it is refused as a text that is no number.
  if (!number || month < 1 || month > 12) {
    SetFocus(Ay);
    return;
  }
  // MerkezMi is tested again here, so a tick in the hidden box could not widen the report to all
  // branches.
  RunReport<DetailAuditThread>(
      DetailAuditOptions{.month = month, .all_branches = GV().MerkezMi && CBSubelerDahil->Checked()});
}
