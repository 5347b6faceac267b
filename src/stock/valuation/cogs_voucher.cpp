/*
 * Moves the cost of sold goods from the stock accounts to the sales side by posting a voucher
 * through the given provider. A run first settles the reference codes of the movements, then asks
 * before replacing an earlier voucher of the same month, and then sums the movements branch by
 * branch into lines. The provider collects the lines and writes them as one voucher, or as one for
 * each branch. The key built from month, year and sometimes branch ties these steps together,
 * since it both finds the old voucher and marks the new lines.
 */
#include "stock/valuation/cogs_voucher.h"

#include "core/baselib/cash_register.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "core/session/session_lists.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "finance/accounting/provider.h"
#include "platform/base/exception.h"

namespace {

namespace msg {
constexpr int kLogTitle = 95;
constexpr int kWorking = 1486;
constexpr int kStocks = 1509;
constexpr int kEarlierVoucher = 1510;
constexpr int kIssueStockSide = 1511;
constexpr int kIssueSalesSide = 1512;
constexpr int kReturnStockSide = 1513;
constexpr int kReturnSalesSide = 1514;
constexpr int kExportSalesSide = 2456;
constexpr int kExportStockSide = 2482;
constexpr int kEmptyReferences = 1507;
constexpr int kReplaceVoucher = 2702;
constexpr int kStarted = 1841;
constexpr int kFinished = 1842;
constexpr int kFailed = 1843;
constexpr int kDone = 1440;
constexpr int kNothingToPost = -97465;
}  // namespace msg

constexpr char kDescription[] = "Satılan Malın Maliyeti Mahsubu";
constexpr char kOperationCode[] = "SMM";
// 1 January 1900, which stands for no date.
constexpr TDateTime kEmptyDate = 2;
// A replaced line of the staging table.
constexpr int kReplaced = 3;

// The twelve accounts of a detail code, in the order of the lists.
const char* const kAccountColumns[] = {"Alis_hesabi",   "SATISTAN_IADE", "SATIS_HESABI",  "ALISTAN_IADE",
                                       "SATIS_DIGER_1", "SATIS_DIGER_2", "SATIS_DIGER_3", "SATIS_DIGER_4",
                                       "SATIS_DIGER_5", "SATIS_DIGER_6", "SATIS_DIGER_7", "SATIS_DIGER_8"};

enum class Side { kStock, kSales };
enum class Direction { kIssues, kReceipts };
enum class Sales { kDomestic, kExport };

int Month(TDateTime day) { return LocalizationConvert::GetLocalMonthFromDateTime(day).toInt(); }
int Year(TDateTime day) { return LocalizationConvert::GetLocalYearFromDateTime(day).toInt(); }

QString Date(TDateTime day) { return SQLQuotedStr(DateToSQLStr(day)); }

QString Null(const QString& expression, const QString& empty) {
  return SQLIsNullFuncName() + "(" + expression + ", " + empty + ")";
}

// Serves a single run. It holds references to the run, the provider and the status function, so
// these must outlive it, and Post moves the voucher list out.
class CostOfGoodsSold {
 public:
  CostOfGoodsSold(const CostOfGoodsSoldRun& run, TBaseARProvider& provider,
                  const std::function<void(const QString&)>& status)
      : run_(run), provider_(provider), status_(status) {}

  // Returns nothing when the user declines one of the two questions, and an empty list when no
  // voucher number came back.
  std::optional<std::vector<TEntFisKaydi>> Post() {
    key_ = CostOfGoodsSoldKey(run_.last);
    Status(msg::kStocks);
    if (!SetReferenceCodes()) return std::nullopt;
    Status(msg::kEarlierVoucher);
    if (!ReplaceEarlierVoucher()) return std::nullopt;

    const int session_branch = GV().Kavrel_Sube();
    key_ = BranchKey(session_branch);
    // Must come before the lines are built, because each line carries the record kind: 2 when the
    // provider found an old record under the session branch's key, otherwise 1.
    provider_.ProcessOldRecord(key_);
    record_kind_ = provider_.GetOldRecFound() ? 2 : 1;

    // The session's branch goes first, because a run for a single branch leaves the loop after one
    // round.
    std::vector<int> branches{session_branch};
    for (const int branch : GV().SubelerListesi)
      if (branch != session_branch) branches.push_back(branch);
    for (const int branch : branches) {
      const TXQuery parameters("SELECT * FROM TBLPARAM WHERE SUBE_KODU=#0", branch);
      currency_ = parameters.Found() ? parameters["FIRMA_DOV_TIPI"].AsInteger() : 0;
      // The lines copy key_, so it has to be set before AddLines.
      key_ = BranchKey(branch);
      AddLines(branch);
      // A per-branch run writes each branch's lines before the next branch is read. Otherwise the
      // lines of the branches pile up in the provider and are written once, after the loop.
      if (run_.per_branch && provider_.GetAccCount() > 0) Write(QString::number(branch), true);
      if (!run_.all_branches && !run_.per_branch) break;
    }
    if (!run_.per_branch && provider_.GetAccCount() > 0) Write(Session().GetValue(), false);
    return std::move(vouchers_);
  }

  // Whether any line was posted.
  bool Wrote() const { return wrote_; }

 private:
  void Status(int message) { status_(GetMessageText(msg::kWorking) + " " + GetMessageText(message)); }

  // The branch is in the key where vouchers are kept or numbered per branch.
  QString BranchKey(int branch) const {
    const bool with_branch =
        !run_.all_branches && (GV().SubeliMuhasebe || run_.per_branch ||
                               GetCachedQuery(PRM_MUHASEBE).Text("YEDEK3").startsWith('E'));
    return CostOfGoodsSoldKey(run_.last, with_branch ? std::optional(branch) : std::nullopt);
  }

  // The movements of a direction; a branch of -1 is the session's, unless the run takes every branch.
  QString Filter(Direction direction, const char* prefix, int branch, Sales sales) const {
    // The stocks go into the IN list as they stand, so the caller must supply a ready SQL list or
    // subquery.
    QString sql = QString(prefix) + "STHAR.STOK_KODU IN (" + run_.stocks + ") ";
    // A date not later than kEmptyDate sets no bound on that side.
    if (run_.first > kEmptyDate) sql += "AND STHAR_TARIH >= " + Date(run_.first) + " ";
    if (run_.last > kEmptyDate) sql += "AND STHAR_TARIH <= " + Date(run_.last) + " ";
    if (branch != -1)
      sql += "and sthar.sube_kodu = " + QString::number(branch) + " ";
    else if (!run_.all_branches && !run_.per_branch)
      sql += "and sthar.sube_kodu = " + Session().GetValue() + " ";
    // Issues are the kinds I, J and K, and also H where a matching FATUIRS row has S_YEDEK1
    // filled. The TIPI test narrows just the H part; SummarySql splits the movements themselves by
    // exporttype.
    if (direction == Direction::kIssues) {
      sql +=
          "AND STHAR_GCKOD = 'C' AND ((STHAR_HTUR IN ('I','J','K')) OR (STHAR_HTUR = 'H' AND EXISTS (SELECT "
          "* "
          "FROM FATUIRS WHERE CARI_KODU = STHAR_ACIKLAMA AND FTIRSIP = STHAR_FTIRSIP AND FATIRS_NO = FISNO "
          "AND "
          "FATUIRS.S_YEDEK1 IS NOT NULL";
      if (run_.split_export)
        sql += sales == Sales::kExport ? " AND TIPI='6'" : " AND (TIPI IS NULL OR TIPI<>'6')";
      sql += "))) ";
    } else {
      sql += "AND STHAR_GCKOD = 'G' AND STHAR_HTUR IN ('L','M') ";
    }
    if (!run_.special_code.isEmpty()) sql += " AND STHAR_KOD1=" + SQLQuotedStr(run_.special_code);
    return sql;
  }

  // Movements without a reference code take their warehouse's; without reference usage they lose theirs, so
  // that the voucher has one line for each account.
  bool SetReferenceCodes() {
    if (!GV().RefKullanim) {
      for (const Direction direction : {Direction::kIssues, Direction::kReceipts})
        TXQuery().Execute("Update StHar set s_yedek1 = NULL " +
                          Filter(direction, " WHERE ", -1, Sales::kDomestic));
      return true;
    }
    bool empty_left = false;
    for (const Direction direction : {Direction::kIssues, Direction::kReceipts}) {
      // Movements with NULL and with the empty value both count as having no code, so a code that
      // is already set is not overwritten.
      const QString condition = Null("STHAR.S_YEDEK1", SQLEmptyValue(ftString)) + " = " +
                                SQLEmptyValue(ftString) + " " +
                                Filter(direction, "AND ", -1, Sales::kDomestic);
      TXQuery().Execute(
          "Update StHar set s_yedek1 = (Select s_yedek1 from stokdp where sthar.depo_kodu = "
          "stokdp.depo_kodu) "
          "where " +
          condition);
      // Asked again after the update, the same condition finds the movements whose warehouse had
      // no code to give.
      empty_left = empty_left || TXQuery("SELECT * FROM STHAR where " + condition).Found();
    }
    // With no gaps left there is no question. Otherwise Yes alone goes on; No and Cancel both end
    // the run.
    return !empty_left || ShowMesaj(GetMessageText(msg::kEmptyReferences), mkYesNoCancel) == maYes;
  }

  // A per-branch run looks through the vouchers of every branch, any other run through those the
  // session may see.
  QString BranchCondition() const { return run_.per_branch ? QString() : " And " + Session().WhereXValue(); }

  bool FindVoucher(const QString& key) const {
    const QString table = provider_.GetTableName();
    // The MGECDK condition applies to MUHAGEC alone; another provider table is searched by key.
    const QString side = table.compare("MUHAGEC", Qt::CaseInsensitive) == 0 ? "MGECDK='DD' AND " : "";
    return TXQuery(TXQuery::SQLWithNoLock("SELECT * FROM " + table + " WHERE " + side + "ENTEGREFKEY=$0" +
                                          BranchCondition()),
                   key)
        .Found();
  }

  // Tries the key without a branch first, then the key of each branch beginning with the
  // session's, and stops at the first hit. An earlier voucher is thus found whether or not its key
  // held a branch.
  bool ReplaceEarlierVoucher() {
    QString found_key = FindVoucher(key_) ? key_ : QString();
    if (found_key.isEmpty()) {
      std::vector<int> branches{GV().Kavrel_Sube()};
      for (const int branch : GV().SubelerListesi)
        if (branch != GV().Kavrel_Sube()) branches.push_back(branch);
      for (const int branch : branches)
        if (const QString key = CostOfGoodsSoldKey(run_.last, branch); FindVoucher(key)) {
          found_key = key;
          break;
        }
    }
    if (found_key.isEmpty()) return true;
    if (ShowMesaj(GetMessageText(msg::kReplaceVoucher), mkQuestion) != maYes) return false;
    // Marks the old lines as replaced instead of deleting them. For a provider with another table
    // nothing is changed here.
    if (provider_.GetTableName().compare("MUHAGEC", Qt::CaseInsensitive) == 0)
      TXQuery().Execute("UPDATE TBLMUHAGEC SET KAYITTIPI=#0 WHERE MGECDK='DD' AND ENTEGREFKEY=$1" +
                            BranchCondition().replace(" And ", " AND "),
                        {kReplaced, found_key});
    return true;
  }

  // The purchase index counts from 0, but the sales and export indexes count from 1, because 0 is
  // kept for the cost of sales rule. Purchase index 2 and sales index 3 therefore both mean
  // SATIS_HESABI. The clamps keep the index within the twelve columns.
  QString Column(Side side, Sales sales) const {
    if (side == Side::kStock) return kAccountColumns[std::clamp(run_.purchase_index, 0, 11)];
    const int index = sales == Sales::kExport ? run_.export_index : run_.sales_index;
    return index <= 0 ? "Satis_Hesabi" : kAccountColumns[std::clamp(index - 1, 0, 11)];
  }

  // Must agree with Column: at index 0 or below, that method selects the sales account, from which
  // the rule then derives the account to post.
  bool UsesCostOfSalesRule(Side side, Sales sales) const {
    return side == Side::kSales && (sales == Sales::kExport ? run_.export_index : run_.sales_index) <= 0;
  }

  QString SummarySql(Side side, Direction direction, int branch, Sales sales) const {
    const QString parameters = side == Side::kStock ? "tblafatuprm" : "tblsfatuprm";
    const QString reference = Null("STHAR.S_YEDEK1", SQLEmptyValue(ftString));
    // The kinds Y, M and A become M; anything else, a missing kind included, becomes D.
    // CostOfSalesRule chooses its account prefix by this letter.
    const QString kind_group =
        "case when " + Null("stsabitek.tur", "'D'") + " in ('Y','M','A') then 'M' else 'D' end";
    QString groups =
        "sthar.sube_kodu, stmuhdetay." + Column(side, sales) + ", " + reference + ", " + kind_group;
    if (run_.by_project) groups += ", STHAR.PROJE_KODU";
    // The tables are joined by plain equality, so a movement that lacks a row in any of them is
    // left out of the sums.
    QString sql = "select " + groups +
                  ", sum(sthar_gcmik * sthar_iaf), sum(sthar_gcmik * firma_dovmal), sum(sthar_gcmik) "
                  "from sthar, stsabit, tblstmuhdetay stmuhdetay, " +
                  parameters +
                  ", stsabitek "
                  "where sthar.stok_kodu = stsabit.stok_kodu and sthar.stok_kodu = stsabitek.stok_kodu ";
    if (run_.split_export)
      sql += sales == Sales::kExport ? "  and sthar.exporttype<>0  " : "  and sthar.exporttype=0  ";
    // With lokal_muh at H or NULL the stock's own detail code is used. Otherwise the warehouse is
    // worked into it: warehouse 3 and detail code 12 look for 312.
    sql += "and (case " + Null(parameters + ".lokal_muh", "'H'") +
           " when 'H' then stsabit.muh_detaykodu else sthar.depo_kodu * 100 + stsabit.muh_detaykodu end) = "
           "stmuhdetay.muh_detaykod and stmuhdetay.sube_kodu = sthar.sube_kodu and " +
           parameters + ".sube_kodu = sthar.sube_kodu " + Filter(direction, " AND ", branch, sales);
    return sql + " group by " + groups + " order by " + groups;
  }

  void AddLines(int branch) {
    struct Pass {
      int message;
      Side side;
      Direction direction;
      Sales sales;
    };
    // Each direction needs both sides, so that the amount taken from one account is put on
    // another. The export passes are added only for a split run; without the split, the first two
    // passes take in the export sales too.
    std::vector<Pass> passes{{msg::kIssueStockSide, Side::kStock, Direction::kIssues, Sales::kDomestic},
                             {msg::kIssueSalesSide, Side::kSales, Direction::kIssues, Sales::kDomestic}};
    if (run_.split_export)
      passes.insert(passes.end(),
                    {{msg::kExportSalesSide, Side::kSales, Direction::kIssues, Sales::kExport},
                     {msg::kExportStockSide, Side::kStock, Direction::kIssues, Sales::kExport}});
    passes.insert(passes.end(),
                  {{msg::kReturnStockSide, Side::kStock, Direction::kReceipts, Sales::kDomestic},
                   {msg::kReturnSalesSide, Side::kSales, Direction::kReceipts, Sales::kDomestic}});
    for (const Pass& pass : passes) {
      Status(pass.message);
      for (const auto& row : TXQuery(SummarySql(pass.side, pass.direction, branch, pass.sales)))
        AddLine(row, pass.side, pass.direction, pass.sales);
    }
  }

  void AddLine(const TDataSet& row, Side side, Direction direction, Sales sales) {
    // Stock side issues and sales side returns are negative, the other two positive. A cost of 100
    // issued gives -100 on the stock side and 100 on the sales side; a return of it gives 100 and
    // -100.
    const bool negated = (side == Side::kStock) == (direction == Direction::kIssues);
    const double sign = negated ? -1 : 1;
    Enteg_rec line;
    line.MGecDK = QString("DD");
    line.Ks_Kod = GetDefaultKasaKodu();
    line.Tarih = line.EvrakTarihi = run_.last;
    const QString account = row.Field(1).AsString().trimmed();
    line.Kod = UsesCostOfSalesRule(side, sales)
                   ? CostOfSalesRule(account, FirstCharOr(row.Field(3).AsString(), u'D'))
                   : account;
    line.Aciklama = QString(kDescription);
    line.Miktar = row.Field(6).AsFloat();
    line.Tutar = RoundDecimal(GetDecimals(kdstTutar), sign * row.Field(4).AsFloat());
    // The currency amount is stored without a sign, so the direction is carried by Tutar alone.
    line.DovTut = std::abs(RoundDecimal(GetDecimals(kdstFirmaDovTut), sign * row.Field(5).AsFloat()));
    line.Kull_Id = Session().Kavrel_User;
    line.MuhRefKod = GV().RefKullanim ? row.Field(2).AsString() : QString();
    line.RefKod = QString(kOperationCode);
    line.EntegrefKey = key_;
    line.KayitTipi = record_kind_;
    line.Doviz_Tipi = currency_;
    line.yontem = u'E';
    if (run_.by_project) line.proje_kodu = row.Field(7).AsString();
    line.Sube_Kodu = row.Field(0).AsString();
    // A line is dropped when both amounts round to zero; one with just a currency amount is kept.
    if (line.Tutar != 0 || line.DovTut != 0) provider_.AddToAccList(line);
  }

  // Posts what was collected; a voucher number is listed once.
  void Write(const QString& branch, bool own_key) {
    // CurrentIslemTipi is shared state that is changed for the time of the posting. The destructor
    // below puts the old value back on each way out, the exception included.
    const QString previous = std::exchange(CurrentIslemTipi, QString(kOperationCode));
    struct Restore {
      QString value;
      ~Restore() { CurrentIslemTipi = value; }
    } restore{previous};
    // A branch voucher has a key of its own, so the old record is processed under that key before
    // the new one is written. The joint voucher relies on the call made in Post.
    if (own_key) provider_.ProcessOldRecord(key_);
    provider_.ProcessNewRecord(branch);
    // The provider reports a failure as text; throwing it ends the run and lets
    // PostCostOfGoodsSold log the failure.
    if (!provider_.GetLastError().isEmpty()) throw Exception(provider_.GetLastError());
    // Set before the number is looked at, so a posting that returns no number still counts as
    // written.
    wrote_ = true;
    const QString number = provider_.GetXFisNo();
    // The comparison is with the last listed voucher, which catches a number repeated by
    // consecutive branches.
    if (number.isEmpty() || (!vouchers_.empty() && vouchers_.back().FisNo == number)) return;
    const int month = Month(run_.last), year = Year(run_.last);
    vouchers_.push_back({.FisNo = number,
                         .GorunenAy = month,
                         .FisAy = month,
                         .GorunenYil = year,
                         .FisYil = year,
                         .FisTarihi = run_.last,
                         .FisAciklama = kDescription});
  }

  const CostOfGoodsSoldRun& run_;
  TBaseARProvider& provider_;
  bool wrote_ = false;
  const std::function<void(const QString&)>& status_;
  QString key_;
  int record_kind_ = 1;
  int currency_ = 0;
  std::vector<TEntFisKaydi> vouchers_;
};

QString LogDates(const CostOfGoodsSoldRun& run) { return DateToStr(run.first) + "-" + DateToStr(run.last); }

}  // namespace

// The key is the module number in two places, the month in two, the branch in five if given, the
// year in four and a fixed ending. For March 2024 and branch 7 the middle reads 03000072024. The
// day is not part of it, so two runs ending in the same month share a key.
QString CostOfGoodsSoldKey(TDateTime last, std::optional<int> branch) {
  QString key = QString::number(kStockModule).rightJustified(2, u' ') +
                QString::number(Month(last)).rightJustified(2, u'0');
  if (branch) key += QString::number(*branch).rightJustified(5, u'0');
  return key + QString::number(Year(last)).rightJustified(4, u'0') + "SAT.MAL.MAL.";
}

// Replaces the first three characters and keeps the rest: 600.01.001 becomes 620.01.001 for M and
// 621.01.001 for any other letter. An account of three characters or fewer yields the bare prefix.
QString CostOfSalesRule(const QString& sales_account, QChar kind_group) {
  return (kind_group == u'M' ? "620" : "621") + sales_account.mid(3);
}

std::vector<TEntFisKaydi> PostCostOfGoodsSold(const CostOfGoodsSoldRun& given, TBaseARProvider& provider,
                                              const std::function<void(const QString&)>& status) {
  // Works on a copy, so the per-branch choice can be switched off here without touching the
  // caller's settings.
  CostOfGoodsSoldRun run = given;
  if (!GV().MerkezMi && !GV().HoldingMi()) run.per_branch = false;
  const bool logged = Session().Log_Tutulacak;
  if (logged) WriteInternalLog(GetMessageText(msg::kLogTitle), GetMessageText(msg::kStarted) + LogDates(run));
  std::optional<std::vector<TEntFisKaydi>> vouchers;
  bool wrote = false;
  try {
    CostOfGoodsSold posting(run, provider, status);
    // Both results are taken out inside the block, because the posting object ends with it.
    vouchers = posting.Post();
    wrote = posting.Wrote();
  } catch (...) {
    if (logged)
      WriteInternalLog(GetMessageText(msg::kLogTitle), GetMessageText(msg::kFailed) + LogDates(run));
    // Passed on after logging, so the caller still learns of the failure.
    throw;
  }
  // Reached when the user declined a question: the caller gets an empty list, and neither the
  // finish entry nor the closing message follows.
  if (!vouchers) return {};
  if (logged)
    WriteInternalLog(GetMessageText(msg::kLogTitle), GetMessageText(msg::kFinished) + LogDates(run));
  // A run that found no cost to move says so, rather than that it is done as if it had written a voucher.
  ShowMesaj(GetMessageText(wrote ? msg::kDone : msg::kNothingToPost), mkError);
  // An empty text replaces the last progress message once the closing message has been shown.
  status({});
  return std::move(*vouchers);
}
