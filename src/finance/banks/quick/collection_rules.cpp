/*
 * Holds the decisions and SQL behind a quick collection, so that the window only shows and asks. A
 * document's lines are rows of TAHSILAT tied together by ENTEGREFKEY: the same key finds the
 * lines, their totals, their bank rows and whether they are still open. Nothing is kept between
 * calls, and the functions open no transaction of their own, so a caller that needs a check and a
 * write to hold together has to supply one around both.
 */
#include "finance/banks/quick/collection_rules.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/cards/collection_support.h"

namespace {

constexpr int kBankTexts = 37;
constexpr int kCashText = 2015;
constexpr int kCardText = 2937;
constexpr int kChequeText = 2938;
constexpr int kNoteText = 2939;
constexpr int kTotalDiffers = 2061;
constexpr int kLinesStored = 2054;
constexpr int kShownDigits = 4;

QString BankText(int number) { return GetModulMessageText(number, kBankTexts); }

// The collectable papers and transfers: waiting, not reversed, and named by no other collection line.
QString CollectableQuery(TahsilatTipi kind, int except_line) {
  // The line being changed is left out inside the join condition, not in the where clause. With
  // except_line 12, row 12 does not join to its own cheque, the joined INCKEYNO stays null and the
  // cheque is still found; a row 15 naming the same cheque joins and hides it.
  const QString other =
      except_line > 0 ? " and TAHSILAT.INCKEYNO<>" + QString::number(except_line) : QString();
  switch (kind) {
    case kTahCek:
    case kTahSenet: {
      const QString table = kind == kTahCek ? "mcek" : "msen";
      return "select " + table + ".DOVTIP DOVTIP," + table + ".DOVTUT DOVTUT," + table + ".TUTAR TUTAR," +
             table + ".PROJE_KODU PROJE_KODU," + table + ".PLASIYER_KODU PLASIYER_KODU from " + table +
             " left outer join TAHSILAT ON(tahtip=" + QString::number(kind) + " and SOZKODU=SC_NO" + other +
             ") where SC_SONDUR='B' and TAHSILAT.INCKEYNO is null and sc_no=$0 and SC_VERENK=$1";
    }
    case kTahHavale:
      return "select Tra.DovizTipi DOVTIP,Tra.DovizTutar DOVTUT,Tra.TUTAR TUTAR,Tra.PROJEKODU PROJE_KODU,"
             "Tra.PLASIYERKODU PLASIYER_KODU from BnkLogTra Tra left outer join TAHSILAT ON(tahtip=4 and "
             "SOZKODU=ReferansNo" +
             other +
             ") where TAHSILAT.INCKEYNO is null and ReferansNo=$0 And IslemTipi=0 And KarsiHesKod=$1 And "
             "(TersKayit<>'E')";
    default:
      return {};
  }
}

}  // namespace

std::vector<CollectionKind> CollectionKinds(const CollectionKindSetup& setup, bool& papers_offered) {
  const bool no_account = setup.account == kNoAccount;
  std::vector<CollectionKind> kinds{
      {BankText(kCashText), kTahNakit, GetMessageText(-97940)},
      {BankText(kCardText), kTahKrediKarti, GetMessageText(-97941), !no_account}};
  // Papers and transfers need a positive total and either an open invoice or the parameter set to
  // "E"; otherwise the list ends after cash and card. Transfers do not depend on the second
  // parameter, so they can be offered without cheques and notes. The caller matches buttons to
  // this list by position.
  const ParameterRow sales = GetCachedQuery(PRM_SFATURA);
  const bool on_account = setup.total > 0 && (setup.open_invoice || sales.Text("KAPALIFATURACARI") == "E");
  papers_offered = IsVersionAtLeast(9, 0, 35) && on_account;
  if (!papers_offered) return kinds;
  kinds[1].enabled = !no_account;
  if (sales.Text("HIZTAHODETIPKULLAN") == "E") {
    kinds.push_back({BankText(kChequeText), kTahCek, GetMessageText(-97942), !no_account});
    kinds.push_back({BankText(kNoteText), kTahSenet, GetMessageText(-97943), !no_account});
  }
  kinds.push_back({GetMessageText(-99106), kTahHavale, GetMessageText(-99107), !no_account});
  return kinds;
}

CollectionTotals ReadCollectionTotals(const QString& key) {
  CollectionTotals totals;
  TXQuery rows(SQLWithNoLock(" SELECT TAHTIP, TUTAR FROM TAHSILAT WHERE ENTEGREFKEY = $0"), key);
  for (const auto& row : rows) {
    const double amount = row["TUTAR"].AsFloat();
    switch (row["TAHTIP"].AsInteger()) {
      case kTahKrediKarti:
        totals.card += amount;
        break;
      case kTahCek:
        totals.cheque += amount;
        break;
      case kTahSenet:
        totals.note += amount;
        break;
      case kTahHavale:
        totals.transfer += amount;
        break;
      // A kind not named above counts as cash, so Total() covers every row of the key.
      default:
        totals.cash += amount;
    }
  }
  return totals;
}

QString CollectionKey(const QString& cash_box, TDateTime date, const QString& receipt,
                      const QString& account) {
  return KKEntegRefKeyOlustur(cash_box + TarihYYYYAAGG(date), account, receipt);
}

bool CollectionSettled(const QString& key) {
  return QueryExists(SQLWithNoLock(" SELECT YEDEK1 FROM BNKHESTRA WHERE ENTEGREFKEY = $0 AND YEDEK1 = 'E'"),
                     key);
}

bool CollectionPending(const QString& key) {
  return QueryExists(
      SQLWithNoLock("SELECT INCKEYNO FROM TAHSILAT WHERE ENTEGREFKEY = $0 AND UPDATE_KODU IS NULL"), key);
}

std::optional<CollectableValues> FindCollectable(TahsilatTipi kind, const QString& code,
                                                 const QString& account, int except_line) {
  const QString sql = CollectableQuery(kind, except_line);
  // Cash and card give an empty query, and a blank code is not looked up; both answer that nothing
  // is collectable.
  if (sql.isEmpty() || code.trimmed().isEmpty()) return std::nullopt;
  TXQuery found(sql, code.trimmed(), account.trimmed());
  if (!found.Found()) return std::nullopt;
  return CollectableValues{found["DOVTIP"].AsInteger(), found["DOVTUT"].AsFloat(), found["TUTAR"].AsFloat(),
                           found["PROJE_KODU"].AsString(), found["PLASIYER_KODU"].AsString()};
}

QString ContractDateRestriction(TDateTime date) {
  // Both ends are inclusive, so a contract that ends on the day still counts. The day is written
  // as a literal, which lets the text be appended to queries that bind their own $0, and the
  // columns need KRTSOZMAS in the query.
  const QString day = DateToSQLLiteral(date);
  return " ((KRTSOZMAS.BASTAR <= " + day + ") AND (KRTSOZMAS.BITTAR >= " + day + ")) ";
}

std::vector<CardPlan> CardPlans(const QString& contract, const QString& date_restriction) {
  std::vector<CardPlan> plans;
  // The statement ends in AND, so the restriction may not be empty. The newest-first order decides
  // which plan PlanFor takes when two overlap.
  TXQuery rows(SQLWithNoLock(" SELECT KRTSOZTRA.*, KRTSOZMAS.INCKEYNO MASINCKEYNO, DOVIZTIPI FROM KRTSOZMAS, "
                             "KRTSOZTRA, BNKHESSABIT WHERE KRTSOZMASINCKEYNO = KRTSOZMAS.INCKEYNO AND "
                             "BANKAKAVHESKODU = KAVHESKODU AND SOZKODU = $0 AND ") +
                   date_restriction + " ORDER BY BASTAR DESC",
               contract);
  for (const auto& row : rows)
    plans.push_back({row["MASINCKEYNO"].AsInteger(), row["INCKEYNO"].AsInteger(),
                     row["TAKSITBAS"].AsInteger(), row["TAKSITBIT"].AsInteger(),
                     row["DOVIZTIPI"].AsInteger()});
  return plans;
}

std::optional<CardPlan> PlanFor(const std::vector<CardPlan>& plans, int instalments) {
  // Both bounds belong to the plan: with plans 1-3 and 4-6, a count of 3 takes the first, 4 the
  // second, and 7 none.
  for (const CardPlan& plan : plans)
    if (plan.first <= instalments && instalments <= plan.last) return plan;
  return std::nullopt;
}

int CloseRefusal(const CloseState& state) {
  // Rounding first keeps floating-point remainders from blocking the close: 99.996 against 100 at
  // two decimals gives 0, while 80 against 100 gives -20 and refuses a confirmed close. A document
  // total of 0 is not compared once OK is pressed.
  const double difference =
      state.amount_control ? RoundDecimal(state.decimals, state.collected - state.document_total) : 0;
  bool may_close = true;
  if (state.ok_pressed)
    may_close = !(state.amount_control && state.document_total != 0 && difference != 0);
  else if (state.lines_changed)
    may_close = false;
  if (may_close) return 0;
  if (state.ok_focused && difference != 0) return kTotalDiffers;
  return state.lines_changed ? kLinesStored : kTotalDiffers;
}

void RemoveLineBankRecords(int line, const QString& key) {
  const QString number = QString::number(line);
  TXQuery statements;
  // Both statements ask for the line and the key together, so rows of other lines under the same
  // key stay.
  statements.Execute("DELETE FROM BNKHESTRA\nWHERE YEDEK6 = " + number +
                     "\nAND ENTEGREFKEY = " + SQLQuotedStr(key));
  statements.Execute("DELETE FROM BNKHESKSTDETAY\nWHERE TAHSILATINCKEYNO = " + number +
                     "\nAND ENTEGREFKEY = " + SQLQuotedStr(key));
}

QString MaskedCardNumber(const QString& stored) {
  const QString number = KartNoCevir(stored, false);
  // A 16-digit number becomes twelve stars and its last four digits; four characters or fewer come
  // back unmasked, and an empty number stays empty.
  if (number.size() <= kShownDigits) return number;
  return QString(number.size() - kShownDigits, u'*') + number.right(kShownDigits);
}
