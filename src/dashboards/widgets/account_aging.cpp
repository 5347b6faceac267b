/*
 * Works out which movements of a current account are still open and how far each lies from its due
 * date, then averages those days weighted by open amount. CariYaslandir settles the options and
 * the groups, reads the movements of each group and gives them to a fresh Aging object. That
 * object either takes the recorded closings off each movement or pools the opposite amounts and
 * spends them on the items in order. Both ways end in YaslandirKalemEkle, which appends the item
 * to the caller's list and feeds the sums behind the averages and the interest.
 */
#include "dashboards/widgets/account_aging.h"

#include <cmath>

#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

// Halves go to the even neighbour, as the averages are rounded.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// One row of CAHAR. borc and alacak are in local money, while harkur is the rate of the currency
// being aged, or 0 when the query asked for no rate.
struct Movement {
  QString cari_kod, belge_no, aciklama, proje_kodu, hareket_turu, rapor_kodu, rapor_kodu2, plasiyer, f9sc;
  QString ent_ref_key;
  TDateTime tarih = 0, vade = 0;
  bool has_vade = false;
  int doviz_turu = 0, sube = 0, key = 0, firma_doviz_tipi = 0;
  double borc = 0, alacak = 0, doviz_tutar = 0, firma_doviz_tutari = 0, kapatilmis = 0, harkur = 0;
};

std::vector<Movement> ReadMovements(const QString& sql) {
  std::vector<Movement> rows;
  for (auto& row : TXQuery(TXQuery::SQLWithNoLock(sql))) {
    Movement m;
    m.cari_kod = row["cari_kod"].AsString();
    m.belge_no = row["belge_no"].AsString();
    m.tarih = row["tarih"].AsDateTime();
    m.aciklama = row["aciklama"].AsString();
    // A null due date is remembered in has_vade while vade takes the document date, so later date
    // arithmetic on vade needs no null test.
    m.has_vade = !row["vade_tarihi"].IsNull();
    m.vade = m.has_vade ? row["vade_tarihi"].AsDateTime() : m.tarih;
    m.proje_kodu = row["Proje_Kodu"].AsString();
    m.doviz_turu = row["DOVIZ_TURU"].AsInteger();
    m.sube = row["SUBE_KODU"].AsInteger();
    m.hareket_turu = row["HAREKET_TURU"].AsString();
    m.borc = row["BORC"].AsFloat();
    m.alacak = row["alacak"].AsFloat();
    m.key = row["INC_KEY_NUMBER"].AsInteger();
    m.doviz_tutar = row["doviz_tutar"].AsFloat();
    m.firma_doviz_tipi = row["Firma_doviz_tipi"].AsInteger();
    m.firma_doviz_tutari = row["Firma_doviz_tutari"].AsFloat();
    m.kapatilmis = row["kapatilmis_tutar"].AsFloat();
    m.rapor_kodu = row["rapor_kodu"].AsString();
    m.rapor_kodu2 = row["rapor_kodu2"].AsString();
    m.plasiyer = row["PLASIYER_KODU"].AsString();
    m.f9sc = row["F9SC"].AsString();
    m.ent_ref_key = row["ENT_REF_KEY"].AsString();
    m.harkur = row["HARKUR"].AsFloat();
    rows.push_back(std::move(m));
  }
  return rows;
}

// One run over one group of the account's movements.
class Aging {
 public:
  // Options and detail list are held by reference, so both must outlive the object. Items are
  // appended to the list, which lets several groups share it.
  Aging(const AgingOptions& options, std::vector<TYaslandirmaKalem_Rec>& detail)
      : o_(options),
        detail_(detail),
        tracking_(GV().Doviz_Takibi),
        fatbazgun_(GetPrgParamBool("CARI", "FATBAZGUN")) {
    // These defaults stand unless GetDecimalValues replaces them for the user, module and program.
    // With 2 amount decimals unit_ becomes 0.01, the tolerance used when a payment remainder is
    // rounded.
    TKDSVal decimals{0, 2, 2, 2, 2, 2, 2, 4, 2};
    GetDecimalValues(Session().Kavrel_User, Session().Kavrel_Modul, Session().Kavrel_Program, decimals);
    amount_decimals_ = decimals[kdstTutar];
    unit_ = 1.0 / std::pow(10.0, amount_decimals_);
  }

  // To be set before any pass, because the conversion and the choice of closings depend on it. 0
  // means local money.
  int currency = 0;
  // Sums over the items of the group: counted is the divisor for day_sum, total_open the divisor
  // for term_sum. They differ when only overdue items count.
  double counted = 0, day_sum = 0, term_sum = 0, total_open = 0;

  // Mode 'E': each movement is reduced by what closed it.
  void ByClosings(const std::vector<Movement>& rows) {
    for (const Movement& m : rows) {
      double debit = m.borc, credit = m.alacak;
      YaslandirDovizCevir(m, debit, credit);
      double side = YaslandirTutarAyir(debit, credit).first;
      double available = m.kapatilmis;
      // The special closings are added up in local money, so they replace kapatilmis only when
      // local money is aged, and only when they come to something.
      if (currency == 0) {
        const double closed = SpecialClosingSum(m.key, false, false);
        if (closed > 0) available = closed;
      }
      double later = 0;
      // With as_of the dated sum replaces whatever was found before, even when it is 0, so
      // kapatilmis no longer counts. With later_paid alone the full closing stays in force and the
      // dated sum is only carried along to be shown on the item.
      if ((o_.as_of || o_.later_paid) && side > 0 && currency == 0) {
        const double dated = SpecialClosingSum(m.key, true, o_.as_of);
        if (o_.as_of)
          available = dated > 0 ? dated : 0;
        else if (dated > 0)
          later = dated;
      }
      // The closing is taken off here and available is cleared, so YaslandirKalemEkle does not
      // take it off again. An amount of 100 with 30 closed goes on as 70.
      side -= available;
      available = 0;
      // A movement that is fully closed still gets an item when part of it was closed later. The
      // end date is tested here because the rows were read without a date condition.
      if ((side > 0 || later > 0) && MovementDate(m) <= o_.end_date)
        YaslandirKalemEkle(m, side, available, later);
    }
  }

  // Mode 'H', first pass: every opposite amount is a payment to share out.
  void CollectPayments(const std::vector<Movement>& rows) {
    // The two pools filled here are spent by ShareOut, so this pass must run first and once per
    // object. With as_of, payments after the reference date are dropped; with later_paid alone
    // they go to later_; otherwise they all go to available_.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      double debit = it->borc, credit = it->alacak;
      YaslandirDovizCevir(*it, debit, credit);
      const double opposite = YaslandirTutarAyir(debit, credit).second;
      const bool after = MovementDate(*it) > o_.reference_date;
      if (o_.as_of && after) continue;
      if (o_.later_paid && !o_.as_of && after)
        later_ += opposite;
      else
        available_ += opposite;
    }
  }

  // Mode 'H', second pass: the payments cover the items first in, first out.
  void ShareOut(const std::vector<Movement>& rows) {
    // The row order decides which items the payments reach first. With 120 available and items of
    // 100 and 50, the first is covered and the second stays open for 30.
    for (const Movement& m : rows) {
      double debit = m.borc, credit = m.alacak;
      YaslandirDovizCevir(m, debit, credit);
      const double side = YaslandirTutarAyir(debit, credit).first;
      if (side > 0) YaslandirKalemEkle(m, side, available_, later_);
    }
  }

 private:
  // Turns the amounts into the currency being aged. Nothing changes for local money or when
  // currency tracking is off, so both passes can call it for every row.
  void YaslandirDovizCevir(const Movement& m, double& debit, double& credit) const {
    if (!tracking_ || currency == 0) return;
    const int own = o_.firm_currency ? m.firma_doviz_tipi : m.doviz_turu;
    const double own_amount = o_.firm_currency ? m.firma_doviz_tutari : m.doviz_tutar;
    // The conversion touches one side only: the debit when it is positive, otherwise the credit.
    double& positive = debit > 0 ? debit : credit;
    // A movement already in the wanted currency keeps its own recorded amount, which avoids the
    // rate altogether.
    if (own == currency && own_amount != 0) {
      // The recorded currency amount replaces the local one as it is.
      positive = own_amount;
    } else if (m.harkur <= 0) {
      // Without a usable rate both sides become 0, so the movement neither opens an item nor adds
      // a payment, and the division below never meets a 0.
      debit = 0;
      credit = 0;
    } else {
      // A local amount of 3200 at a rate of 32 becomes 100.
      positive /= m.harkur;
    }
  }

  // The amount on the aged side and the one against it.
  std::pair<double, double> YaslandirTutarAyir(double debit, double credit) const {
    // The first value is what gets aged, the second what pays it off; callers rely on this order.
    return o_.side == u'A' ? std::pair{credit, debit} : std::pair{debit, credit};
  }

  // The date that places a movement before or after the reference and end dates. FATBAZGUN forces
  // the document date whatever the basis, and so does a due date that is not positive.
  TDateTime MovementDate(const Movement& m) const {
    TDateTime date = o_.date_basis == u'V' ? m.vade : m.tarih;
    if (fatbazgun_ || date <= 0) date = m.tarih;
    return date;
  }

  // What the special closings of the movement add up to, in local money.
  double SpecialClosingSum(int key, bool dated, bool up_to) const {
    // The same query serves both sides: own is the side being aged and other the one closing it,
    // and every column name below is chosen from that pair.
    const bool debit = o_.side != u'A';
    const QString own = debit ? "BORC" : "ALACAK";
    const QString other = debit ? "ALACAK" : "BORC";
    const QString amount = debit ? "OZELHESAP.TUTAR" : "OZELHESAP.TUTAR_ALACAK";
    const QString rate = debit ? "OZELHESAP.KURBORC" : "OZELHESAP.KURALACAK";
    // Multiplied by amount, this ratio yields the amount recorded for the other side. For a debit
    // with TUTAR 100 and TUTAR_ALACAK 3200 that is 100 * 32 = 3200.
    const QString ratio =
        debit ? "OZELHESAP.TUTAR_ALACAK/OZELHESAP.TUTAR" : "OZELHESAP.TUTAR/OZELHESAP.TUTAR_ALACAK";
    const QString paid = other + "." + other + "/" + other + ".DOVIZ_TUTAR";
    QString where =
        " FROM TBLOZELHESAP OZELHESAP, TBLCAHAR BORC, TBLCAHAR ALACAK, TBLCASABIT CASABIT WHERE OZELHESAP." +
        own + "NO = " + QString::number(key) + " AND OZELHESAP.BORCNO = BORC.INC_KEY_NUMBER AND " +
        "OZELHESAP.ALACAKNO = ALACAK.INC_KEY_NUMBER AND " + own + ".CARI_KOD = CASABIT.CARI_KOD";
    if (o_.own_branch_only)
      where += " AND " + own + ".SUBE_KODU = " + SQLQuotedStr(QString::number(GV().Kavrel_Sube()));
    if (dated) {
      const QString column = own + (fatbazgun_ ? ".TARIH" : ".VADE_TARIHI");
      where += " AND " + column + (up_to ? " <= " : " > ") + DateTimeToSQL(o_.reference_date);
    }
    // Both movements are in foreign currencies, and not in the same one. The Oracle branch cuts
    // this text at its first " AND ", so the order of the conditions matters.
    const QString differ =
        "BORC.DOVIZ_TURU <> ALACAK.DOVIZ_TURU AND BORC.DOVIZ_TURU <> 0 AND ALACAK.DOVIZ_TURU <> 0";
    const QString rate_case = differ + (dated ? QString() : " AND " + rate + " <> 0");
    const QString ratio_case = amount + " <> " + (debit ? "OZELHESAP.TUTAR_ALACAK" : "OZELHESAP.TUTAR") +
                               " AND " + own + ".DOVIZ_TURU <> 0 AND " + other + ".DOVIZ_TURU = 0";
    // The rate of the payment is read only where it has a currency amount to divide by.
    const QString paid_case =
        "CASABIT.DOVIZLIMI = 'E' AND " + own + ".DOVIZ_TUTAR <> 0 AND " + other + ".DOVIZ_TUTAR <> 0";
    // The CASE takes the first branch that fits: the rate of the closing, the ratio of its two
    // amounts, the rate implied by the paying movement, or else the amount unchanged.
    if (IsMsSQL()) {
      const QString sql = "SELECT SUM(" + amount + " * (CASE WHEN " + rate_case + " THEN " + rate + " WHEN " +
                          ratio_case + " THEN " + ratio + " WHEN " + paid_case + " THEN " + paid +
                          " ELSE 1 END)) TOPLAM" + where;
      return QueryFloat(TXQuery::SQLWithNoLock(sql));
    }
    // Databases other than these two report no special closings, so ByClosings falls back on
    // kapatilmis unless as_of is set.
    if (!IsOracle()) return 0;
    // Only the first condition of differ is kept here. It shuts out of the last two queries the
    // rows whose currencies differ while the aged side is foreign, which includes those the first
    // query has counted.
    const QString excluded =
        " AND NOT (" + differ.section(" AND ", 0, 0) + " AND " + own + ".DOVIZ_TURU <> 0)";
    double sum = 0;
    // The four cases run as separate sums. Each later query negates or excludes the earlier ones,
    // so no closing is added twice.
    for (const QString& part :
         {"SELECT SUM(" + amount + " * " + rate + ") TOPLAM" + where + " AND " + rate_case,
          "SELECT SUM(" + amount + " * " + ratio + ") TOPLAM" + where + " AND " + ratio_case + " AND NOT (" +
              rate_case + ")",
          "SELECT SUM(" + amount + " * " + paid + ") TOPLAM" + where + " AND " + paid_case + " AND NOT (" +
              ratio_case + ")" + excluded,
          "SELECT SUM(" + amount + ") TOPLAM" + where + " AND NOT (" + paid_case + ") AND NOT (" +
              ratio_case + ")" + excluded}) {
      const double value = QueryFloat(part);
      if (value > 0) sum += value;
    }
    return sum;
  }

  // Applies what is available to one amount and records what stays open. available and later are
  // reduced in place; in mode 'H' they are the shared pools, so what one item leaves over passes
  // to the next.
  void YaslandirKalemEkle(const Movement& m, double side, double& available, double& later) {
    double later_covered = 0;
    // Fully covered: no item is recorded and nothing is added to the sums.
    if (available != 0 && available >= side) {
      const double rest = available - side;
      // The remainder is taken from the rounded figures unless that would lose a whole unit, so
      // stray fractions do not build up. With 2 decimals, 100.004 less 40 leaves 60.00 and not
      // 60.004.
      const double rounded = RoundDecimal(amount_decimals_, available) - RoundDecimal(amount_decimals_, side);
      available = rest - rounded < unit_ ? rounded : rest;
      return;
    }
    if (available != 0) {
      side -= available;
      available = 0;
    }
    if (later != 0) {
      // In mode 'E' the later closings are already part of what was taken off, so they are only
      // reported. In mode 'H' they still have to be spent: 30 against an item of 100 leaves 70
      // open, and 150 against it leaves 0 open and 50 for the next item.
      if (o_.closing_mode == u'E') {
        later_covered = later;
        later = 0;
      } else if (side > later) {
        later_covered = later;
        side -= later;
        later = 0;
      } else {
        later -= side;
        later_covered = side;
        side = 0;
      }
    }
    // Drops the crumbs of floating-point subtraction. An exact 0 passes on purpose of the test's
    // first half, so an item wholly paid later is still listed with its sonra_odenen.
    if (std::fabs(side) > 0 && std::fabs(side) < 1e-6) return;

    TDateTime due = m.has_vade ? m.vade : m.tarih;
    if (fatbazgun_) due = o_.sort_basis == u'K' ? m.tarih : due;
    int days = RoundHalfEven(due - o_.reference_date);
    // The term runs back from the due date if that is still ahead, otherwise from the reference
    // date. A document of day 100 due on day 130 gives -30 at reference day 120; due on day 110 it
    // gives -20.
    const int term =
        RoundHalfEven(m.vade > o_.reference_date ? m.tarih - m.vade : m.tarih - o_.reference_date);
    if (o_.count_all) {
      counted += side;
    } else {
      // Items not yet due are set to 0 days and left out of the divisor, so they stay in the list
      // without diluting the average delay.
      if (days > 0) days = 0;
      if (days != 0) counted += side;
    }
    TYaslandirmaKalem_Rec item;
    // The texts are cut to the widths noted in TYaslandirmaKalem_Rec.
    item.cari_kod = m.cari_kod.left(15);
    item.belge_no = m.belge_no.left(15);
    item.tarih = DateToStr(m.tarih).left(10);
    item.aciklama = m.aciklama.left(50);
    item.vade_tarihi = m.has_vade ? DateToStr(m.vade).left(10) : QString();
    item.acik_tutar = side;
    item.vadeye_gun = days;
    item.gun_tutar = days * side;
    // tutar keeps the whole movement in local money, whereas acik_tutar above is the open part in
    // the currency being aged.
    item.tutar = m.borc > 0 ? m.borc : m.alacak;
    item.doviz_tutar = o_.firm_currency ? m.firma_doviz_tutari : m.doviz_tutar;
    item.proje_kodu = m.proje_kodu.left(15);
    item.sube_kodu = m.sube;
    item.hareket_turu = FirstCharOr(m.hareket_turu, u'A');
    item.taraf = m.borc > 0 ? u'B' : u'A';
    item.key = m.key;
    item.sonra_odenen = later_covered;
    item.vade_gunu = term;
    item.doviz_turu = m.doviz_turu;
    item.rapor_kodu = FirstCharOr(m.rapor_kodu, u' ');
    item.rapor_kodu2 = m.rapor_kodu2.left(15);
    item.plasiyer_kodu = m.plasiyer.left(8);
    item.f9sc = FirstCharOr(m.f9sc, u' ');
    item.ent_ref_key = m.ent_ref_key.left(50);
    day_sum += days * side;
    term_sum += term * side;
    total_open += side;
    detail_.push_back(std::move(item));
  }

  const AgingOptions& o_;
  std::vector<TYaslandirmaKalem_Rec>& detail_;
  const bool tracking_;
  const bool fatbazgun_;
  int amount_decimals_ = 2;
  double unit_ = 0.01;
  double available_ = 0;
  double later_ = 0;
};

QString Quoted(const QString& text) { return SQLQuotedStr(text); }

// upper changes only the letter case of the SQL. The sub-account form is wrapped in parentheses so
// that its OR cannot swallow the conditions appended after it.
QString AccountCondition(const AgingOptions& o, bool upper) {
  const QString account = Quoted(o.account);
  if (!o.with_sub_accounts) return (upper ? "WHERE (CARI_KOD=" : "where (cari_kod=") + account + ")";
  return "Where (CARI_KOD = " + account +
         " or CARI_KOD IN (SELECT CALTKOD FROM CARIALTKOD WHERE (TIP=1 OR TIP=2 OR TIP=4)and CARI_KOD=" +
         account + "))";
}

// FATBAZGUN overrides the due date basis here too, in step with Aging::MovementDate.
QString DateCut(const AgingOptions& o, bool fatbazgun) {
  const QString date = Quoted(DateToSQLStr(o.end_date));
  return o.date_basis == u'K' || fatbazgun ? " and (tarih<=" + date + ")"
                                           : " and (vade_tarihi<=" + date + ")";
}

// The conditions of the movement query after the account.
QString Conditions(const AgingOptions& o, int currency) {
  QString sql;
  // When projects are grouped, the project range is ignored and every project forms its own group;
  // salesmen are handled the same way below.
  if (!o.by_project) {
    if (IsArrowBracketed(o.project_from)) {
      QStringList codes;
      for (const QString& code : SplitArrowBracketed(o.project_from))
        codes << "(PROJE_KODU = " + Quoted(code) + ")";
      if (!codes.isEmpty()) sql += " And (" + codes.join(" OR ") + ")";
    } else {
      if (!o.project_from.isEmpty()) sql += " and (proje_kodu>=" + Quoted(o.project_from) + ")";
      if (!o.project_to.isEmpty()) sql += " and (proje_kodu<=" + Quoted(o.project_to) + ")";
    }
  }
  if (!o.by_salesman) {
    if (!o.salesman_from.isEmpty()) sql += " and (plasiyer_kodu>=" + Quoted(o.salesman_from) + ")";
    if (!o.salesman_to.isEmpty()) sql += " and (plasiyer_kodu<=" + Quoted(o.salesman_to) + ")";
  }
  if (currency != 0 && !o.keep_currency_rows_without_amount)
    sql += o.firm_currency ? " and not ((FIRMA_DOVIZ_TIPI>0) and (FIRMA_DOVIZ_TUTARI=0))"
                           : " and not ((doviz_turu>0) and (doviz_tutar=0))";
  // RAPOR_KODU passes through the null replacement because in SQL a comparison with NULL is never
  // true, which would drop the rows without a code.
  if (!o.leave_out_report_code.isEmpty())
    sql += " AND " + SQLIsNull("RAPOR_KODU", ftString) + "<>" + Quoted(o.leave_out_report_code);
  if (o.own_branch_only) sql += " AND SUBE_KODU=" + Quoted(QString::number(GV().Kavrel_Sube()));
  if (o.leave_out_integration_rows)
    sql += " AND (ENT_REF_KEY NOT LIKE (" + Quoted("014%") + ") AND ENT_REF_KEY NOT LIKE (" + Quoted("013%") +
           "))";
  return sql;
}

// The flags are needed because a value alone is ambiguous: currency 0 with has_currency selects
// the local-money rows, without it the currency is not filtered at all.
struct Group {
  QString project, salesman;
  int currency = 0;
  bool has_project = false, has_salesman = false, has_currency = false;
};

QString GroupConditions(const Group& group) {
  QString sql;
  if (group.has_project) sql += " AND (PROJE_KODU=" + Quoted(group.project) + ")";
  if (group.has_salesman) sql += " AND (PLASIYER_KODU=" + Quoted(group.salesman) + ")";
  if (group.has_currency) sql += " AND (DOVIZ_TURU=" + QString::number(group.currency) + ")";
  return sql;
}

}  // namespace

// ReadMovements looks these columns up by name, so both must change together. HARKUR is not listed
// because CariYaslandir appends it with its own leading comma.
QString CaharAlanListesi() {
  return "cari_kod,belge_no,tarih,aciklama,vade_tarihi,Proje_Kodu,DOVIZ_TURU,SUBE_KODU,HAREKET_TURU,BORC,"
         "alacak,"
         "INC_KEY_NUMBER,doviz_tutar,Firma_doviz_tipi,Firma_doviz_tutari,kapatilmis_tutar,rapor_kodu, "
         "rapor_kodu2, PLASIYER_KODU, F9SC, ENT_REF_KEY";
}

bool CariYaslandir(const AgingOptions& input, std::vector<TYaslandirmaKalem_Rec>* detail, AgingTotals& totals,
                   std::vector<TYaslandirmaOzet_Rec>* summary) {
  if (!detail) return false;
  detail->clear();
  if (summary) summary->clear();
  // A copy, since the account check below may change the closing mode.
  AgingOptions o = input;
  const bool fatbazgun = GetPrgParamBool("CARI", "FATBAZGUN");

  if (o.check_account) {
    TXQuery account(TXQuery::SQLWithNoLock(
        "select cm_borct,cm_alact,hesaptutmasekli from casabit where cari_kod=" + Quoted(o.account)));
    if (!account.Found() || account["cm_borct"].AsFloat() + account["cm_alact"].AsFloat() == 0) return false;
    const bool by_balance = account["hesaptutmasekli"].AsString() == "Y";
    // Mode 'E' survives only if the account is not kept by balance; everything else becomes 'H'.
    // Without check_account the caller's mode is used as given.
    o.closing_mode = o.closing_mode == u'E' && !by_balance ? u'E' : u'H';
  }

  std::vector<Group> groups;
  const bool grouped = o.by_project || o.by_salesman || o.by_currency;
  if (grouped) {
    QStringList columns;
    if (o.by_project) columns << "PROJE_KODU";
    if (o.by_salesman) columns << "PLASIYER_KODU";
    if (o.by_currency) columns << "DOVIZ_TURU";
    QString sql =
        "SELECT DISTINCT " + columns.join(",") + " FROM CAHAR WHERE (cari_kod=" + Quoted(o.account) + ")";
    if (o.with_sub_accounts)
      sql +=
          " or (CARI_KOD IN (SELECT CALTKOD FROM CARIALTKOD WHERE (TIP=1 OR TIP=2 OR TIP=4) and CARI_KOD=" +
          Quoted(o.account) + "))";
    // Only combinations that have an amount on the aged side become groups.
    sql += DateCut(o, fatbazgun) + Conditions(o, o.currency) +
           (o.side == u'A' ? " AND (ALACAK>0)" : " AND (BORC>0)") + " ORDER BY " + columns.join(",");
    for (auto& row : TXQuery(TXQuery::SQLWithNoLock(sql))) {
      Group group;
      group.has_project = o.by_project;
      group.has_salesman = o.by_salesman;
      group.has_currency = o.by_currency;
      if (o.by_project) group.project = row["PROJE_KODU"].AsString();
      if (o.by_salesman) group.salesman = row["PLASIYER_KODU"].AsString();
      if (o.by_currency) group.currency = row["DOVIZ_TURU"].AsInteger();
      groups.push_back(group);
    }
    if (groups.empty()) return false;
  } else {
    // A single group without conditions lets the loop below serve the ungrouped case as well.
    groups.push_back(Group{});
  }

  for (const Group& group : groups) {
    // Reset for each group, so after a grouped run only the last group's figures remain and the
    // earlier ones are found in the summary.
    totals = AgingTotals{};
    Aging aging(o, *detail);
    aging.currency = group.has_currency ? group.currency : o.currency;
    // The rate is fetched per row only when YaslandirDovizCevir will use it; otherwise a constant
    // 0 fills the column that ReadMovements expects.
    const QString rate = GV().Doviz_Takibi && aging.currency != 0
                             ? "," + SQLOwnerPrefix() + "KURBUL(" + QString::number(aging.currency) + "," +
                                   (GV().DataBaseType == dtAS400 ? "CAST(Tarih AS VARCHAR(30))" : "Tarih") +
                                   "," + QString::number(GV().Doviz_Cevrim) + ",0) HARKUR"
                             : ",0 HARKUR";
    const QString base = "select " + CaharAlanListesi() + rate + " from cahar " + AccountCondition(o, false) +
                         Conditions(o, aging.currency) + GroupConditions(group);
    const bool by_date = o.sort_basis == u'K';
    // Read without the end date: ByClosings tests it per movement, and in mode 'H' payments after
    // it must still reach the pools.
    const std::vector<Movement> rows = ReadMovements(
        base + (by_date ? " order by tarih,INC_KEY_NUMBER" : " order by vade_tarihi,INC_KEY_NUMBER"));
    if (rows.empty()) {
      if (!grouped) return false;
      continue;
    }
    if (o.closing_mode == u'H') {
      aging.CollectPayments(rows);
      // The second read adds the end date and brings the rows into the order in which the payments
      // are to cover them.
      const std::vector<Movement> ordered =
          ReadMovements(base + DateCut(o, fatbazgun) +
                        (by_date ? " order by hka desc,tarih,INC_KEY_NUMBER asc"
                                 : " order by hka desc,vade_tarihi,INC_KEY_NUMBER asc"));
      if (ordered.empty()) {
        if (!grouped) return false;
        continue;
      }
      aging.ShareOut(ordered);
    } else {
      aging.ByClosings(rows);
    }

    // Open amounts of 100 at -10 days and 300 at -30 days give -10000 / 400 = -25.
    if (aging.counted > 0) totals.average_days = RoundHalfEven(aging.day_sum / aging.counted);
    totals.counted_open = aging.counted;
    if (aging.total_open != 0) totals.average_term_days = RoundHalfEven(aging.term_sum / aging.total_open);
    // Without a year's length there is no interest to speak of.
    if (o.days_per_year != 0)
      totals.interest = aging.day_sum * o.interest_rate / (o.days_per_year / 12.0 * 100);
    if (summary && (totals.counted_open != 0 || totals.average_term_days < 0)) {
      summary->push_back(TYaslandirmaOzet_Rec{group.has_currency ? group.currency : 0, group.project.left(15),
                                              group.salesman.left(8), totals.average_days, totals.interest,
                                              totals.average_term_days, totals.counted_open});
    }
  }
  return true;
}
