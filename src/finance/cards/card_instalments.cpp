// The bank rows of a card document: an instalment row for each instalment, with its value date, and for a
// customer's card the contract's deductions after each.

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/due_dates.h"
#include "database/dataset/xquery.h"
#include "finance/cards/card_dates.h"
#include "finance/cards/card_object.h"
#include "platform/base/exception.h"

namespace {

// Looked up among the bank module's messages by RaiseStep, whereas kCurrencyDiffers goes through
// GetMessageText, so the two numbers are not interchangeable.
constexpr int kBankRowsFailed = 2231;
constexpr int kCurrencyDiffers = -860;
constexpr int kBankAccountKind = 1;

// What a card line posts under: its contract or company card, and the bank account behind it.
struct CardTerms {
  QString bank_account;
  // The account's DOVIZTIPI. With 0 the line's currency is not compared; any other value must
  // equal the line's DovTip.
  int account_currency = 0;
  // Company cards.
  QString main_card;
  int statement_day = 0;
  int payment_days = 0;
  QString holder;
  QString limit_check;
  double limit = 0;
  QString points_account;
  // The contract line of a collection.
  TXQuery contract_line;
};

// An extra card (EKKART "E") takes its statement and payment days from the main card named in
// BAGLIKARTNO, but keeps its own bank account, limit and holder. For a card that is not extra,
// main_card is the card itself.
void ReadCompanyCard(const TTahsilatList& line, CardTerms& terms) {
  const TXQuery card("SELECT * FROM KRTMASFIRMA WHERE KRTKODU = $0", line.SozKodu);
  if (!card.Found()) RaiseWarning(GetMessageText(-98918));
  const bool extra = card["EKKART"].AsString() == "E";
  terms.main_card = extra ? card["BAGLIKARTNO"].AsString() : line.SozKodu;
  if (line.PuanKullan) terms.points_account = card["V_YEDEK1"].AsString();
  terms.limit_check = card["LIMITKONTROL"].AsString();
  terms.limit = card["KARTLIMITI"].AsFloat();
  terms.bank_account = card["KREDIKARTBANKAHES"].AsString();
  terms.holder = card["VERILENPERSONEL"].AsString();
  if (!extra) {
    terms.statement_day = card["HESKESIMGUNU"].AsInteger();
    terms.payment_days = card["ODEMEGUNU"].AsInteger();
  } else {
    const TXQuery main("SELECT HESKESIMGUNU, ODEMEGUNU FROM KRTMASFIRMA WHERE KRTKODU = $0", terms.main_card);
    terms.statement_day = main["HESKESIMGUNU"].AsInteger();
    terms.payment_days = main["ODEMEGUNU"].AsInteger();
  }
}

// The contract must cover the document's date. Both ends count, so a contract that starts or ends
// on that very day is accepted.
void ReadContract(const TTahsilatList& line, TDateTime day, CardTerms& terms) {
  const TXQuery contract(
      "SELECT BANKAKAVHESKODU FROM KRTSOZMAS WHERE INCKEYNO = #0 AND BASTAR <= $1 AND "
      "BITTAR >= $1",
      line.KrtSozMasIncKeyNo, SqlDate(day));
  if (!contract.Found()) RaiseWarning(GetMessageText(-98919));
  terms.bank_account = contract["BANKAKAVHESKODU"].AsString();
}

// A collection needs terms.contract_line read before this call. A TAHSILATSEKLI other than 0 gives
// one row whatever TaksitSay says; otherwise a TaksitSay of 0 counts as 1 and 6 stays 6. A
// negative count comes back unchanged, and the caller skips that line.
int Instalments(const TTahsilatList& line, const CardTerms& terms, bool collection) {
  if (collection && terms.contract_line["TAHSILATSEKLI"].AsInteger() != 0) return 1;
  return line.TaksitSay == 0 ? 1 : line.TaksitSay;
}

}  // namespace

// A deduction of the contract line, as its instalments take it.
struct TKKObject::Deduction {
  // Any value other than 0 and 1 makes KesintiKayitlariOlustur pass the deduction over.
  int timing = 0;  // KSTZAMANI: 1 every instalment, 0 the first
  int nets = 0;    // netted from its instalment
  // The rate then applies to what the deductions before it have left, so the order of the list
  // changes the amounts.
  bool of_what_is_left = false;
  // A percentage: 2 means 2/100 of the base.
  double rate = 0;
  int key = 0;
  QString code;
  QString expense_account;
  QString accrual_account;
};

// Copies the rows into memory once per line, so that the instalments need no query of their own.
// The query's order is kept. KSTC_YEDEK1 is the contract's own column under an alias, because M.*
// is selected beside it.
std::vector<TKKObject::Deduction> TKKObject::ReadDeductions(TXQuery& read) {
  std::vector<Deduction> deductions;
  for (const auto& row : read)
    deductions.push_back({.timing = row["KSTZAMANI"].AsInteger(),
                          .nets = row["I_YEDEK1"].AsInteger(),
                          .of_what_is_left = row["KSTC_YEDEK1"].AsString() == "1",
                          .rate = row["KSTORANI"].AsFloat(),
                          .key = row["INCKEYNO"].AsInteger(),
                          .code = row["KSTKODU"].AsString(),
                          .expense_account = row["MASRAFMUHKODU"].AsString(),
                          .accrual_account = row["TAHAKKUKMUHKODU"].AsString()});
  return deductions;
}

// Each instalment row is followed directly by its deduction rows, line after line. The list is
// emptied first, so building again replaces the rows instead of adding to them.
void TKKObject::BankaKayitlariOlustur(CardDirection direction) {
  bank_.clear();
  const bool collection = !direction.firma_kk;
  // Either the header or the direction can make the document a refund, which turns the side of the
  // rows around.
  const bool refund = Input().IadeMi || direction.iade_firma_kk;
  const TKDSVal& decimals = Input().FKDSVal;
  try {
    const bool correction = collection && GetPrgParamBool("BANKA", "BANKA_KESINTI_DUZELTME_FARKI");
    for (int index = 0; index < std::ssize(Lines()); ++index) {
      const TTahsilatList& line = Lines()[index];
      // Skipped lines still count in index, so CLC_TAHSILATLISTIND is a position in the full list
      // of lines, not among the card lines.
      if (line.IsCash() || line.IsPaperOrTransfer()) continue;
      CardTerms terms;
      if (direction.firma_kk)
        ReadCompanyCard(line, terms);
      else
        ReadContract(line, Input().BelgeTarih, terms);
      const TXQuery account("SELECT KAVHESKODU, DOVIZTIPI FROM BNKHESSABIT WHERE KAVHESKODU = $0",
                            terms.bank_account);
      if (!account.Found()) RaiseWarning(GetMessageText(-98920, terms.bank_account));
      terms.account_currency = account["DOVIZTIPI"].AsInteger();
      // A line in another currency than a foreign-currency account is refused, as any bank movement is.
      if (terms.account_currency != 0 && line.DovTip != terms.account_currency)
        RaiseWarning(terms.bank_account + GetMessageText(kCurrencyDiffers));
      if (collection) {
        // Read before Instalments and ValueDates, which both work from this contract line.
        terms.contract_line.RecSQL("SELECT * FROM KRTSOZTRA WHERE INCKEYNO = #0", {line.KrtSozTraIncKeyNo});
        if (!terms.contract_line.Found()) RaiseWarning(GetMessageText(-98921));
      }
      const int count = Instalments(line, terms, collection);
      // A negative TaksitSay produces no rows, and stopping here also keeps the count out of the
      // divisions and the reserve below.
      if (count <= 0) continue;
      // A foreign-currency line on an account of currency 0 passes the check above but is not
      // in_currency, so its rows carry local amounts only.
      const bool in_currency = line.DovTip == terms.account_currency && line.DovTutar > 0;
      // With two decimals, 100 in 3 instalments gives a share of 33.33; the last row then takes
      // 100 - 2 * 33.33 = 33.34, so the rows add up to the line again.
      const double share = RoundDecimal(decimals[kdstTutar], line.Tutar / count);
      const double currency_share = RoundDecimal(decimals[kdstDovTutar], line.DovTutar / count);
      ValueDates dates(terms.contract_line, terms.statement_day, terms.payment_days, Input().BelgeTarih);
      // Every instalment takes the same deductions, in their order.
      std::vector<Deduction> deductions;
      // A company card has no contract line here, so its deductions stay empty and only instalment
      // rows are built.
      if (collection) {
        TXQuery read(
            "SELECT M.*, K.C_YEDEK1 KSTC_YEDEK1, K.I_YEDEK1 KSTI_YEDEK1 FROM BNKKSTMAS M INNER JOIN "
            "KRTSOZKST K ON K.BNKKSTINCKEYNO = M.INCKEYNO WHERE K.KRTSOZTRAINCKEYNO = #0 ORDER BY "
            "K.I_YEDEK1",
            line.KrtSozTraIncKeyNo);
        deductions = ReadDeductions(read);
      }
      // An upper bound: 3 instalments with 2 deductions reserve 9 rows, though a deduction of
      // timing 0 is added for the first instalment only.
      bank_.reserve(bank_.size() + static_cast<size_t>(count) * (1 + deductions.size()));
      for (int number = 1; number <= count; ++number) {
        TBnkHesTraRec row;
        row.KAVHESKODU = terms.bank_account;
        row.TARIH = row.EFFEKTIFTARIH = Input().BelgeTarih;
        row.HARTURU = 4;
        // The due date follows from the contract for a customer's card and from the statement and
        // payment days for a company card. BankaVadeBul then turns it into the value date for this
        // bank account.
        const TDateTime due = collection ? dates.CustomerCard(number) : dates.CompanyCard(number);
        row.VADETARIH = BankaVadeBul(kBankAccountKind, terms.bank_account, 0, due);
        // "B" for a collection and for a refund on a company card; "A" for a company card payment
        // and for a refunded collection.
        row.BA = collection != refund ? "B" : "A";
        row.PLASIYERKODU = line.PlasiyerKodu;
        row.PROJEKODU = line.ProjeKodu;
        row.ENTEGREFKEY = Input().Entegrefkey;
        // The last instalment takes what the rounded shares leave, in local money and in the currency.
        row.TUTAR =
            number < count ? share : RoundDecimal(decimals[kdstTutar], line.Tutar - (count - 1) * share);
        // Otherwise DOVIZTIPI and DOVIZTUTAR keep their default of 0, which the deduction rows
        // then copy.
        if (in_currency) {
          row.DOVIZTIPI = line.DovTip;
          row.DOVIZTUTAR = number < count ? currency_share
                                          : RoundDecimal(decimals[kdstDovTutar],
                                                         line.DovTutar - (count - 1) * currency_share);
        }
        row.ACIKLAMA = KKAciklamaOlustur(index, 2, direction, false, false);
        row.BELGENO = Input().BelgeNo;
        row.ONAYTIPI = OnayTipi();
        row.ONAYNUM = OnayNumarasi();
        // Counts from 0, while CLC_TAKSITNO below counts from 1.
        row.CLC_TAHSILATLISTIND = index;
        row.CLC_TAKSITNO = number;
        row.YEDEK6 = line.IncKeyNo;
        row.CLC_FIRMAKREDIKART = terms.main_card;
        row.CLC_FIRMAHESGUN = terms.statement_day;
        row.CLC_FIRMAODEGUN = terms.payment_days;
        row.CLC_FIRMAPERSONEL = terms.holder;
        row.CLC_LIMITKONTOL = terms.limit_check;
        row.CLC_FIRMALIMITTUT = terms.limit;
        row.CLC_PUANHESAPKODU = terms.points_account;
        row.CLC_PUANKULLAN = line.PuanKullan;
        // Must come before the deductions are built, since KesintiKayitlariOlustur takes the last
        // row of bank_ as its instalment.
        bank_.push_back(std::move(row));
        if (collection) KesintiKayitlariOlustur(deductions, index, number, in_currency, refund, correction);
      }
    }
  } catch (const std::exception& error) {
    RaiseStep(kBankRowsFailed, error, true);
  }
}

// Appends the deductions due with this instalment, then lowers the instalment's amount. The amount
// is left alone until the loop ends, so a deduction that is not of_what_is_left takes its rate
// from the full figure.
void TKKObject::KesintiKayitlariOlustur(const std::vector<Deduction>& deductions, int index, int number,
                                        bool in_currency, bool refund, bool correction) {
  try {
    const TTahsilatList& line = Lines()[index];
    const TKDSVal& decimals = Input().FKDSVal;
    // Kept as an index because push_back may move the rows in memory, which would invalidate a
    // reference.
    const size_t instalment = bank_.size() - 1;
    double all = 0, all_currency = 0, netted = 0, netted_currency = 0;
    // Both remainders start afresh for each instalment, and every deduction added lowers both,
    // whatever its own timing. For an instalment of 100, a 2% deduction takes 2.00, and a
    // following 10% of what is left takes 9.80.
    double line_left = line.Tutar, line_left_currency = line.DovTutar;
    double instalment_left = bank_[instalment].TUTAR, instalment_left_currency = bank_[instalment].DOVIZTUTAR;
    bool any_netted = false;
    for (const Deduction& deduction : deductions) {
      const int timing = deduction.timing;
      if (!(timing == 1 || (timing == 0 && number == 1))) continue;
      // Starts as a copy of the instalment, so the account, dates, document number and card fields
      // carry over; what differs is set below.
      TBnkHesTraRec row = bank_[instalment];
      const int nets = deduction.nets;
      // Outside a refund the side is "B" when the deduction is netted or correction is on, and "A"
      // otherwise. A refund swaps the two.
      row.BA = (correction || nets == 1) != refund ? "B" : "A";
      row.HARTURU = 6;
      const bool of_what_is_left = deduction.of_what_is_left;
      const double rate = deduction.rate / 100;
      // Timing 0 charges the whole line once, timing 1 charges each instalment. At 1% on 300 in
      // three equal parts, timing 0 takes 3.00 with the first and timing 1 takes 1.00 with each.
      const double base = timing == 0 ? (of_what_is_left ? line_left : line.Tutar)
                                      : (of_what_is_left ? instalment_left : bank_[instalment].TUTAR);
      row.TUTAR = RoundDecimal(decimals[kdstTutar], base * rate);
      line_left -= row.TUTAR;
      instalment_left -= row.TUTAR;
      // Replaces the instalment's currency amount that came with the copy, using the same choice
      // of base as the local amount.
      if (in_currency) {
        const double currency_base =
            timing == 0 ? (of_what_is_left ? line_left_currency : line.DovTutar)
                        : (of_what_is_left ? instalment_left_currency : bank_[instalment].DOVIZTUTAR);
        row.DOVIZTUTAR = RoundDecimal(decimals[kdstDovTutar], currency_base * rate);
        line_left_currency -= row.DOVIZTUTAR;
        instalment_left_currency -= row.DOVIZTUTAR;
      }
      row.BNKKSTINCKEYNO = deduction.key;
      // The default direction has firma_kk false, which fits because the caller builds deductions
      // for collections only.
      row.ACIKLAMA = KKAciklamaOlustur(index, 2, {}, false, false, {}, deduction.code);
      row.CLC_MASRAFMUHKODU = deduction.expense_account;
      row.CLC_TAHAKKUKMUHKODU = deduction.accrual_account;
      row.CLC_BNKKSTKODU = deduction.code;
      if (correction) row.KST_TAKSIT = line.TaksitSay;
      row.YEDEK4 = nets;
      row.YEDEK6 = line.IncKeyNo;
      all += row.TUTAR;
      all_currency += row.DOVIZTUTAR;
      if (nets == 1) {
        any_netted = true;
        netted += row.TUTAR;
        netted_currency += row.DOVIZTUTAR;
      }
      bank_.push_back(std::move(row));
    }
    // With correction on, every deduction lowers the instalment; otherwise only the netted ones
    // do. From 100 with a netted 2 and another 3, the instalment becomes 95 with correction and 98
    // without.
    if (correction) {
      bank_[instalment].TUTAR -= all;
      if (in_currency) bank_[instalment].DOVIZTUTAR -= all_currency;
    } else if (any_netted) {
      bank_[instalment].TUTAR -= netted;
      if (in_currency) bank_[instalment].DOVIZTUTAR -= netted_currency;
    }
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98922) + "\n" + ExceptionText(error));
  }
}
