/*
 * Writes a bordro's movements to the current accounts and to the bank accounts, and defines
 * helpers that the voucher lines use as well. BordroCariKayitlari runs an AccountPoster and
 * BordroBankaKayitlari a BankPoster; both take the key and the account from the first paper,
 * delete what the bordro posted earlier, then write one movement a paper or one total a bordro or
 * project. TBordroParametreleri steers that choice and also carries results back: the refusal
 * text, the closing entries and a part's account currency. Account postings answer a refusal with
 * false, bank postings by raising.
 */
#include "finance/papers/bordro_posting.h"

#include <QHash>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/business/due_dates.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounts/account_movement.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/bank_data.h"
#include "finance/accounts/bank_movements.h"
#include "finance/papers/bordro_complete.h"
#include "finance/papers/bordro_posting_support.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_prompts.h"

namespace {

// Module number for the three refusal texts that follow. kLockedAccount goes through
// GetMessageText instead, and the standard texts are looked up under kCustomerCheques.
constexpr int kPaperTexts = 100;
constexpr int kCurrencyMismatch = 464;
constexpr int kBoundToCurrency = 467;
constexpr int kMovementNotWritten = 463;
constexpr int kLockedAccount = -1369;
// Base of the standard texts: number 1 is message 1245 and number 8 is message 1252.
constexpr int kStandardTexts = 1244;
// GetCariMuhAciklama's kinds.
constexpr int kAccountDescription = 9;
constexpr int kBankDescription = 38;
// Rate kind of a paper's difference: the rate of the posting date by the company's choice.
constexpr int kDifferenceRate = -2;

// Tells in HareketTuru which kind of paper a movement came from; an unknown kind gives a blank,
// not an error.
QChar SourceLetter(int kind) {
  switch (kind) {
    case kCustomerNotes:
      return u'E';
    case kOwnNotes:
      return u'F';
    case kCustomerCheques:
      return u'G';
    case kOwnCheques:
      return u'H';
    default:
      return u' ';
  }
}

// Rounds to the nearest day, so that a time of day in either date does not cut a day off: a gap of
// 29.6 gives 30 and one of -2.4 gives -2. The result is negative when `to` lies before `from`.
int WholeDays(TDateTime from, TDateTime to) { return static_cast<int>(std::floor(to - from + 0.5)); }

// HarAcikList holds lines of the form number=text. The first line for the paper wins, and an
// equals sign inside the text survives: "12=a=b" gives "a=b" for paper 12. Empty means that
// nothing was typed.
QString Typed(const TBordroParametreleri& parameters, const QString& paper) {
  for (const QString& line : parameters.HarAcikList)
    if (line.section('=', 0, 0) == paper) return line.section('=', 1);
  return {};
}

QString SerialOf(const QString& table, const QString& paper) {
  return QueryString("SELECT CEKSERI FROM " + table + " WHERE SC_NO = $0", paper);
}

// The currency an account is bound to, read once an account for a run.
class BoundCurrencies {
 public:
  // Answers from the last account first, then from the hash, and asks the database just once for
  // an account it has not met. A change of I_YEDEK1 during the run is therefore not seen.
  int operator()(const QString& account) {
    // Most papers of a bordro are of one account.
    if (last_ && last_->first == account) return last_->second;
    auto known = bound_.constFind(account);
    if (known == bound_.constEnd())
      known = bound_.insert(account, QueryInt("SELECT I_YEDEK1 FROM CASABIT WHERE CARI_KOD = $0", account));
    // Keeps a copy, not the iterator: a later insert may rehash the table and leave an iterator
    // dangling.
    last_.emplace(account, *known);
    return last_->second;
  }

 private:
  QHash<QString, int> bound_;
  std::optional<std::pair<QString, int>> last_;
};

// Lives for one run. The key, the counter-party and the date are fixed in the constructor from the
// first paper, and the movements are built on them; `par_` is the caller's own object, so what is
// set there outlives the poster.
class AccountPoster {
 public:
  AccountPoster(TXQuery& papers, QChar report_code, const QString& account_report_code, TDateTime base_date,
                TDateTime posting_date, TBordroParametreleri& parameters)
      : papers_(papers),
        report_code_(report_code),
        account_report_code_(account_report_code),
        posting_date_(posting_date),
        par_(parameters) {
    // The order matters: the key, the counter-party and the date below are derived from `first_`.
    papers_.First();
    first_ = ReadBordroPaper(papers_);
    key_ = BordroKey(first_, par_);
    counter_ = CounterParty(first_, par_);
    // With kayitTar 'E' the first paper's entry or exit date dates the whole bordro, even when its
    // other papers carry different dates.
    date_ = par_.kayitTar == u'E' ? (IsEntry(par_) ? first_.entry_date : first_.exit_date) : base_date;
  }

  // Parts force the detailed way, because each part may go to another account. The bank side of
  // own cheques is posted here as current-account movements just when bank integration is off, and
  // after the other movements, since the delete at the start of Detailed or Totals has to come
  // before anything is written.
  bool Run() {
    if (par_.carid == u'E' || par_.ParcalamaOK) {
      if (!Detailed()) return false;
    } else if (!Totals()) {
      return false;
    }
    if (!GV().BankaEntegre && par_.mdl == kOwnCheques && par_.Banka == u'E') return OwnChequeBanks();
    return true;
  }

 private:
  // Common ground of the movements: cleared first, then filled with what the whole bordro shares.
  // Callers add the amounts, texts and due dates. `digit` is '0' for a movement of one paper, '6'
  // for an entry total and '7' for an exit total.
  TCaharKayit Movement(QChar digit) const {
    TCaharKayit movement;
    CaharKayitTemizle(movement);
    movement.CariKod = counter_;
    movement.Tarih = date_;
    movement.HareketKodu = u'A';
    movement.Kod1 = u' ';
    movement.Kod2 = digit;
    movement.HareketTuru = SourceLetter(par_.mdl);
    movement.SubeKodu = GV().Kavrel_Sube();
    movement.EntRefKey = key_;
    movement.Islem = kCaharInsert;
    movement.OnayTipi = par_.fOnayTipi;
    movement.OnayNum = par_.fOnaynum;
    return movement;
  }

  // The bordro's earlier movements, of every account its parts went to.
  bool DeleteEarlier() {
    TCaharKayit movement = Movement(u'0');
    // The movement comes with the counter-party filled in; emptying it widens the delete to the
    // other accounts under the same key.
    movement.CariKod = QString();
    movement.Islem = kCaharDelete;
    return Write(movement);
  }

  // Handles deletes as well as inserts. On a refusal the writer's own text is kept and extended;
  // without one the general message is used. The key it returns matters for inserts, which leave
  // an entry in FOzelHesList for the closing.
  bool Write(TCaharKayit& movement) {
    QString error;
    int key = 0;
    if (!writer_.Write(movement, error, key)) {
      par_.UyariNo = error.isEmpty() ? GetModulMessageText(kMovementNotWritten, kPaperTexts)
                                     : error + GetMessageText(kLockedAccount);
      return false;
    }
    if (movement.Islem == kCaharInsert) par_.FOzelHesList.append(ClosingEntry(movement, key));
    return true;
  }

  // The movement's entry for the special-account closing: the account, its side and the movement's key.
  static QString ClosingEntry(const TCaharKayit& movement, int key) {
    // Sixteen characters hold any 32-bit int, whose longest form has eleven, so to_chars cannot
    // run out of room.
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), key).ptr;
    QString entry;
    // The 2 stands for the side letter and the equals sign. A debit of account 120 with key 42
    // becomes "120B=42", and a credit "120A=42".
    entry.reserve(movement.CariKod.size() + 2 + (end - digits.data()));
    entry.append(movement.CariKod)
        .append(movement.Borc != 0 ? u'B' : u'A')
        .append(u'=')
        .append(QLatin1StringView(digits.data(), end));
    return entry;
  }

  // Returns false so that a caller can refuse in one statement; `before` goes in front of the
  // text, for example the account concerned.
  bool Fail(int number, const QString& before = {}) {
    par_.UyariNo = before + GetModulMessageText(number, kPaperTexts);
    return false;
  }

  // The standard text of the paper's direction, or the text typed for it.
  QString Description(const BordroPaper& paper, const TParcalama* part) const {
    // A part's own text is taken as it stands, without a serial and without the typed text of its
    // paper.
    if (part && !part->Aciklama.trimmed().isEmpty()) return part->Aciklama;
    const bool notes = IsNoteKind(par_.mdl);
    const bool customer = IsCustomerKind(par_.mdl);
    // Typed texts count when customers' papers come in or own papers go out. In the other two
    // directions the standard or return text is used even if something was typed.
    if ((customer && IsEntry(par_)) || (!customer && !IsEntry(par_)))
      if (const QString typed = Typed(par_, paper.number); !typed.isEmpty()) return typed;
    QString text;
    if (par_.FIadeMi)
      text = notes ? "SENET İADE" : "ÇEK İADE";
    else
      text = StandardText((notes ? 1 : 5) + (IsEntry(par_) ? 0 : 1));
    // ApplyPart changes the number and due date of a part's paper but not its serial, which is
    // still that of the bordro's first paper. So the serial of a part that names a paper is read
    // from the table.
    if (par_.FCekSeriYaz && !notes) {
      const QString serial =
          part && !part->CekSenNo.isEmpty() ? SerialOf(par_.tnm, part->CekSenNo) : paper.serial;
      text += " " + serial;
    }
    return text;
  }

  // Whether a movement takes its paper's agreement number, read once a run.
  bool LinksByPaper() const {
    if (!links_by_paper_) links_by_paper_ = GetPrgParamBool("CEKSENET", "BAGLANTI_CEKNO");
    return *links_by_paper_;
  }

  // A direction's standard text, the same for each paper of the run.
  const QString& StandardText(int number) const {
    QString& text = standard_texts_[number];
    // Null marks a text not read yet; an empty text that is not null counts as read.
    if (text.isNull()) text = CekSenetStandartAciklama(number);
    return text;
  }

  // An account without a currency takes any paper. Otherwise a paper in a currency must match the
  // account, and a paper without one passes just when the run can convert it: for an account in
  // currency 1, dovtip 1 with DovKur 30 passes, while DovKur 0 or dovtip 2 is refused.
  bool CurrencyFits(int paper_currency, int account_currency) const {
    if (account_currency <= 0) return true;
    if (paper_currency > 0) return paper_currency == account_currency;
    return par_.dovtip == account_currency && par_.dovtip > 0 && par_.DovKur > 0;
  }

  bool Detailed() {
    // Goes first, or completing the bordro again would add a second set of movements under the
    // same key.
    if (!DeleteEarlier()) return false;
    if (par_.ParcalamaOK) {
      for (const TParcalama& part : par_.ParcalamaList) {
        // Starts afresh from the first paper, so that nothing of the previous part leaks into this
        // one.
        BordroPaper paper = first_;
        ApplyPart(paper, part, IsEntry(par_), papers_);
        QChar kind;
        int currency = 0;
        CariTipDovizGetir(kind, currency, CounterParty(paper, par_));
        // PaperMovement checks and converts by cari_dtip, which has to be the currency of this
        // part's account. The value of the last part stays in the parameters after the run.
        par_.cari_dtip = currency;
        const bool other_account = CounterParty(paper, par_) != counter_;
        if (!PaperMovement(paper, &part, other_account)) return false;
      }
      return true;
    }
    for (papers_.First(); !papers_.Eof(); papers_.Next())
      if (!PaperMovement(ReadBordroPaper(papers_), nullptr, false)) return false;
    return true;
  }

  // Builds and writes the movement of one paper or part. `part` is null for a whole paper;
  // `other_account` says that a part goes to another account than the bordro's counter-party.
  bool PaperMovement(const BordroPaper& paper, const TParcalama* part, bool other_account) {
    if (!CurrencyFits(paper.currency, par_.cari_dtip)) return Fail(kCurrencyMismatch);
    TCaharKayit movement = Movement(u'0');
    movement.CariKod = CounterParty(paper, par_);
    if (par_.Proje == u'E') movement.ProjeKodu = paper.project;
    // A part on another account gets no agreement number at all. Otherwise the paper's own number
    // comes before the bordro's BagNo, provided the setting allows it.
    if (!other_account) {
      if (LinksByPaper() && paper.agreement > 0)
        movement.BaglantiNo = paper.agreement;
      else if (par_.BagNo > 0)
        movement.BaglantiNo = par_.BagNo;
    }
    movement.BelgeNo = paper.number;
    movement.VadeTarihi = paper.due;
    if (GV().Plasiyer_Var) movement.PlasiyerKodu = paper.representative;
    // The trimmed code must not be empty, because at(0) needs a character; without one Kod1 stays
    // blank.
    if (GV().CRapKod && !paper.report_code.trimmed().isEmpty())
      movement.Kod1 = paper.report_code.trimmed().at(0);
    movement.RaporKodu2 = paper.account_report_code;
    movement.Aciklama = described_(kAccountDescription, papers_, Description(paper, part), 50);
    // The paper's own currency and amount win. A paper without one is converted at the run's rate
    // when the account or the run has a currency.
    if (paper.currency > 0) {
      movement.DovizTuru = paper.currency;
      movement.DovizTutar = paper.currency_amount;
    } else if ((par_.cari_dtip > 0 || par_.dovtip > 0) && par_.DovKur > 0) {
      movement.DovizTuru = par_.dovtip;
      movement.DovizTutar = AtRunRate(paper.amount, par_);
    }
    // Works out to 0 on an entry bordro, since HasExitDifference asks for an exit. On an exit, an
    // amount of 1000 with a stored difference of 50 and a new one of 20 debits 1070.
    const double difference = HasExitDifference(paper, par_) ? ExitDifference(paper, par_, posting_date_) : 0;
    if (IsEntry(par_))
      movement.Alacak = paper.EntryAmount();
    else
      movement.Borc = paper.amount + paper.difference + difference;
    movement.OdemeGunu = WholeDays(movement.Tarih, movement.VadeTarihi);
    // A second check, against the currency stored with the account itself in I_YEDEK1. It comes
    // after the currency has been settled, and lets a movement without a currency pass.
    if (const int bound = BoundCurrency(movement.CariKod);
        bound > 0 && movement.DovizTuru > 0 && bound != movement.DovizTuru)
      return Fail(kBoundToCurrency, movement.CariKod + " ");
    return Write(movement);
  }

  // One movement a bordro, or a project, with the amount-weighted due date of its papers.
  bool Totals() {
    // The total is treated like a paper without a currency: an account in a currency needs the
    // run's currency to match and a positive rate. Both checks stand before the delete, so a
    // refusal here leaves the earlier movements untouched.
    if (par_.cari_dtip > 0 && !CurrencyFits(0, par_.cari_dtip)) return Fail(kCurrencyMismatch);
    if (const int bound = BoundCurrency(counter_); bound > 0 && par_.dovtip > 0 && bound != par_.dovtip)
      return Fail(kBoundToCurrency, counter_ + " ");
    if (!DeleteEarlier()) return false;
    const bool notes = IsNoteKind(par_.mdl);
    QString text;
    if (par_.FIadeMi)
      text = notes ? "SENETLER İADE" : "ÇEKLER İADE";
    else
      text = CekSenetStandartAciklama((notes ? 3 : 7) + (IsEntry(par_) ? 0 : 1));
    const QString description = described_(kAccountDescription, papers_, text, 50);
    const QString column = IsEntry(par_) ? "SC_ALB_NO" : "SC_VERB_NO";
    // Sorting by project brings the papers of a project together. The loop writes a total whenever
    // the project changes, so in another order one project would get several movements.
    TXQuery all("SELECT * FROM " + par_.tnm + " WHERE " + column + " = $0 AND " + Session().WhereXValue() +
                    " ORDER BY " + (par_.Proje == u'E' ? "PROJE_KODU, SC_NO" : "SC_NO"),
                par_.belgeno);
    struct Sum {
      QString project, representative;
      double debit = 0, credit = 0, currency_amount = 0;
      int currency = 0;
      WeightedDays days;
    } sum;
    // Writes the running total as one movement; called at each change of project and once after
    // the last paper.
    const auto write = [&]() {
      TCaharKayit movement = Movement(IsEntry(par_) ? u'6' : u'7');
      movement.Kod1 = report_code_;
      movement.RaporKodu2 = account_report_code_;
      movement.Aciklama = description;
      movement.BelgeNo = par_.belgeno;
      movement.Borc = sum.debit;
      movement.Alacak = sum.credit;
      movement.PlasiyerKodu = sum.representative;
      if (par_.Proje == u'E') movement.ProjeKodu = sum.project;
      // Amount-weighted average in days, with 0 when the weights add up to nothing, which also
      // avoids dividing by zero. For example, 1000 due in 10 days and 3000 due in 30 give 100000 /
      // 4000 = 25 days.
      const int days =
          sum.days.total != 0 ? static_cast<int>(std::round(sum.days.weighted_sum / sum.days.total)) : 0;
      movement.OdemeGunu = days;
      movement.VadeTarihi = movement.Tarih + days;
      if (sum.currency > 0) {
        movement.DovizTuru = sum.currency;
        movement.DovizTutar = sum.currency_amount;
      } else if (par_.dovtip > 0 && par_.DovKur > 0) {
        movement.DovizTuru = par_.dovtip;
        // One of the two sums is in use, credit on an entry and debit on an exit.
        movement.DovizTutar = AtRunRate(sum.debit != 0 ? sum.debit : sum.credit, par_);
      }
      return Write(movement);
    };
    bool any = false;
    for (const auto& row : all) {
      const BordroPaper paper = ReadBordroPaper(row);
      // `any` keeps the first paper from writing an empty total before it.
      if (any && par_.Proje == u'E' && paper.project != sum.project) {
        if (!write()) return false;
        sum = {};
      }
      any = true;
      sum.project = paper.project;
      // The first representative found in the group stands for the whole total.
      if (sum.representative.isEmpty()) sum.representative = paper.representative;
      double amount = 0;
      if (IsEntry(par_)) {
        amount = paper.EntryAmount();
        sum.credit += amount;
      } else {
        const bool differs = Session().KurFarkiIsle && paper.currency > 0 && paper.currency_amount > 0;
        amount = paper.amount + paper.difference + (differs ? ExitDifference(paper, par_, posting_date_) : 0);
        sum.debit += amount;
      }
      if (paper.currency > 0) {
        sum.currency = paper.currency;
        sum.currency_amount += paper.currency_amount;
      }
      // Weighted by the plain paper amount, without the exchange differences added to the debit or
      // credit.
      sum.days.AddWeightedDay(WholeDays(date_, paper.due), paper.amount);
    }
    // A bordro without papers writes nothing and still succeeds.
    return !any || write();
  }

  // Own cheques drawn on a bank's current account credit that account, one movement a cheque.
  bool OwnChequeBanks() {
    for (papers_.First(); !papers_.Eof(); papers_.Next()) {
      const BordroPaper paper = ReadBordroPaper(papers_);
      QChar kind;
      int currency = 0;
      // Checked for each cheque, because every cheque may be drawn on another account; cari_dtip
      // describes the counter-party and does not apply here.
      CariTipDovizGetir(kind, currency, paper.giver);
      if (!CurrencyFits(paper.currency, currency)) return Fail(kCurrencyMismatch);
      TCaharKayit movement = Movement(u'0');
      movement.CariKod = paper.giver;
      movement.Alacak = paper.amount;
      movement.ProjeKodu = par_.Proje == u'E' ? paper.project : QString(" ");
      movement.BelgeNo = paper.number;
      movement.VadeTarihi = paper.due;
      if (GV().Plasiyer_Var) movement.PlasiyerKodu = paper.representative;
      if (GV().CRapKod && !paper.report_code.trimmed().isEmpty())
        movement.Kod1 = paper.report_code.trimmed().at(0);
      movement.RaporKodu2 = paper.account_report_code;
      // A typed text is used alone; the serial is added just to the standard text for outgoing
      // cheques.
      QString text = Typed(par_, paper.number);
      if (text.isEmpty()) {
        text = CekSenetStandartAciklama(6);
        if (par_.FCekSeriYaz) text += " " + paper.serial;
      }
      movement.Aciklama = described_(kAccountDescription, papers_, text, 50);
      if (paper.currency > 0) {
        movement.DovizTuru = paper.currency;
        movement.DovizTutar = paper.currency_amount;
      } else if (currency > 0 && par_.DovKur > 0) {
        movement.DovizTuru = par_.dovtip;
        movement.DovizTutar = AtRunRate(paper.amount, par_);
      }
      movement.OdemeGunu = WholeDays(movement.Tarih, movement.VadeTarihi);
      if (const int bound = BoundCurrency(movement.CariKod);
          bound > 0 && movement.DovizTuru > 0 && bound != movement.DovizTuru)
        return Fail(kBoundToCurrency, movement.CariKod + " ");
      if (!Write(movement)) return false;
    }
    return true;
  }

  BoundCurrencies BoundCurrency;
  TCaharWriter writer_;
  RunDescriptions described_;
  TXQuery& papers_;
  const QChar report_code_;
  const QString account_report_code_;
  const TDateTime posting_date_;
  // The caller reads UyariNo and FOzelHesList from here after the run.
  TBordroParametreleri& par_;
  BordroPaper first_;
  QString key_;
  QString counter_;
  TDateTime date_ = 0;
  // Nine places let the numbers 1 to 8 serve as indexes directly. Mutable, because const methods
  // fill it on first use.
  mutable std::array<QString, 9> standard_texts_;
  mutable std::optional<bool> links_by_paper_;
};

// Bank side of the bordro. Every movement starts as a copy of `base_`, which holds the date, the
// key and the approval fields, so a field set for one paper cannot carry over to the next.
class BankPoster {
 public:
  BankPoster(TXQuery& papers, TDateTime base_date, TDateTime posting_date, TBordroParametreleri& parameters)
      : papers_(papers), posting_date_(posting_date), par_(parameters) {
    papers_.First();
    first_ = ReadBordroPaper(papers_);
    base_.HarTipi = 0;
    base_.HarTuru = 4;
    base_.Tarih = par_.kayitTar == u'E' ? first_.exit_date : base_date;
    // Built from the exit bordro and its receiver in every case, with `false` for entry.
    base_.EntegrefKey = BordroEntegRefKey(par_.mdl, false, first_.exit_bordro, first_.receiver);
    base_.OnayTipi = par_.fOnayTipi;
    base_.OnayNum = par_.fOnaynum;
  }

  // Deletes first, as on the account side. Customers' papers are added up just when neither
  // account detail nor currency handling is asked for; own cheques are posted one by one, and not
  // at all unless Banka is 'E'.
  void Run() {
    BankaHareketSil(base_);
    if (par_.mdl != kOwnCheques) {
      if (par_.carid == u'E' || par_.sade_TL != u'E')
        CustomerPapers();
      else
        CustomerTotals();
    } else if (par_.Banka == u'E') {
      OwnCheques();
    }
  }

 private:
  // Picks the text by kind and adds the serial to a cheque's text. A null `paper` means a total,
  // which has no single serial to show.
  QString Standard(int notes_number, int cheques_number, const BordroPaper* paper) const {
    const bool notes = par_.mdl == kCustomerNotes;
    QString text = CekSenetStandartAciklama(notes ? notes_number : cheques_number);
    if (!notes && paper && par_.FCekSeriYaz) text += " " + paper->serial;
    return text;
  }

  // Leaves the movement without a currency when the run has none or its rate is not positive.
  void RunRate(TBnkHesTraKayit& movement, double amount) const {
    if (par_.dovtip > 0 && par_.DovKur > 0) {
      movement.DovizTipi = par_.dovtip;
      movement.DovizTutar = AtRunRate(amount, par_);
    }
  }

  void CustomerPapers() {
    for (papers_.First(); !papers_.Eof(); papers_.Next()) {
      const BordroPaper paper = ReadBordroPaper(papers_);
      TBnkHesTraKayit movement = base_;
      // The whole bordro goes to one bank account, the first paper's receiver.
      movement.KavHesKodu = first_.receiver;
      if (par_.Proje == u'E') movement.ProjeKodu = paper.project;
      movement.BelgeNo = paper.number;
      movement.VadeTarih = movement.EffektifTarih = paper.due;
      movement.PlasiyerKodu = paper.representative;
      movement.Aciklama = described_(kBankDescription, papers_, Standard(2, 6, &paper), 50);
      if (paper.currency > 0) {
        movement.DovizTipi = paper.currency;
        movement.DovizTutar = paper.currency_amount;
      } else if (par_.cari_dtip > 0 || (par_.dovtip > 0 && par_.DovKur > 0)) {
        RunRate(movement, paper.amount);
      }
      const double difference =
          HasExitDifference(paper, par_) ? ExitDifference(paper, par_, posting_date_) : 0;
      // Customers' papers debit the bank account with "B"; own cheques credit it with "A" in
      // OwnCheques.
      movement.BA = "B";
      movement.Tutar = paper.amount + paper.difference + difference;
      BankaHareketEkle(movement, true);
    }
  }

  void CustomerTotals() {
    const QString description = described_(kBankDescription, papers_, Standard(4, 8, nullptr), 50);
    // Sorted by project for the same reason as in AccountPoster: a total is closed when the
    // project changes.
    TXQuery all("SELECT * FROM " + par_.tnm + " WHERE SC_VERB_NO = $0 AND " + Session().WhereXValue() +
                    " ORDER BY " + (par_.Proje == u'E' ? "PROJE_KODU, SC_NO" : "SC_NO"),
                par_.belgeno);
    QString project, representative;
    double total = 0;
    WeightedDays days;
    const auto write = [&] {
      TBnkHesTraKayit movement = base_;
      movement.KavHesKodu = first_.receiver;
      movement.Aciklama = description;
      movement.BelgeNo = par_.belgeno;
      movement.BA = "B";
      if (par_.Proje == u'E') movement.ProjeKodu = project;
      movement.PlasiyerKodu = representative;
      // The same weighted average as for the accounts; it moves the due date and the effective
      // date away from the movement's date.
      const int average = days.total != 0 ? static_cast<int>(std::round(days.weighted_sum / days.total)) : 0;
      movement.VadeTarih = movement.EffektifTarih = movement.Tarih + average;
      movement.Tutar = total;
      RunRate(movement, total);
      BankaHareketEkle(movement, true);
    };
    bool any = false;
    for (const auto& row : all) {
      const BordroPaper paper = ReadBordroPaper(row);
      if (any && par_.Proje == u'E' && paper.project != project) {
        write();
        total = 0;
        days = {};
        representative.clear();
      }
      any = true;
      project = paper.project;
      if (representative.isEmpty()) representative = paper.representative;
      // No exit difference is added: this way is taken just with sade_TL 'E', for which
      // HasExitDifference is false.
      total += paper.amount;
      days.AddWeightedDay(WholeDays(base_.Tarih, paper.due), paper.amount);
    }
    if (any) write();
  }

  void OwnCheques() {
    for (papers_.First(); !papers_.Eof(); papers_.Next()) {
      const BordroPaper paper = ReadBordroPaper(papers_);
      TBnkHesTraKayit movement = base_;
      // Each cheque is booked on the account it is drawn on, unlike customers' papers, which share
      // one receiver.
      movement.KavHesKodu = paper.giver;
      const int currency = BankaDovizTipiGetir(paper.giver);
      if (par_.Proje == u'E') movement.ProjeKodu = paper.project;
      movement.BA = "A";
      movement.Tutar = IsEntry(par_) ? paper.EntryAmount() : paper.amount;
      movement.BelgeNo = paper.number;
      movement.VadeTarih = movement.EffektifTarih = paper.due;
      movement.PlasiyerKodu = paper.representative;
      QString text = Typed(par_, paper.number);
      if (text.isEmpty()) text = Standard(6, 6, &paper);
      movement.Aciklama = described_(kBankDescription, papers_, text, 50);
      // Currency fields are filled just for a bank account that has a currency. A cheque without
      // its own is converted when the run's currency is the account's: 3250 at a rate of 32.5
      // becomes 100.
      if (currency > 0) {
        if (paper.currency > 0) {
          movement.DovizTipi = paper.currency;
          movement.DovizTutar = paper.currency_amount;
        } else if (currency == par_.dovtip) {
          RunRate(movement, paper.amount);
        }
      }
      BankaHareketEkle(movement, true);
    }
  }

  RunDescriptions described_;
  TXQuery& papers_;
  const TDateTime posting_date_;
  TBordroParametreleri& par_;
  BordroPaper first_;
  TBnkHesTraKayit base_;
};

}  // namespace

BordroPaper ReadBordroPaper(const TDataSet& paper) {
  // Read for each paper of a bordro: the fields are found by name once.
  BordroPaper values;
  values.number = paper.KnownField("SC_NO").AsString();
  values.entry_bordro = paper.KnownField("SC_ALB_NO").AsString();
  values.exit_bordro = paper.KnownField("SC_VERB_NO").AsString();
  values.giver = paper.KnownField("SC_VERENK").AsString();
  values.receiver = paper.KnownField("SC_VERILENK").AsString();
  values.place = paper.KnownField("SC_YERI").AsString();
  values.serial = paper.KnownField("CEKSERI").AsString();
  values.project = paper.KnownField("PROJE_KODU").AsString();
  values.representative = paper.KnownField("PLASIYER_KODU").AsString();
  values.report_code = paper.KnownField("RAPOR_KODU").AsString();
  values.account_report_code = paper.KnownField("RAP_KOD").AsString();
  values.reference = paper.KnownField("REFKOD").AsString();
  values.entry_date = paper.KnownField("SC_GIRTRH").AsDateTime();
  values.exit_date = paper.KnownField("SC_CIKTRH").AsDateTime();
  values.due = paper.KnownField("VADETRH").AsDateTime();
  values.currency = paper.KnownField("DOVTIP").AsInteger();
  values.currency_amount = paper.KnownField("DOVTUT").AsFloat();
  values.amount = paper.KnownField("TUTAR").AsFloat();
  values.difference = paper.KnownField("KURFARKI").AsFloat();
  // YEDEK3 holds the lock of the firm amount and YEDEK9, below, the agreement number; the column
  // names do not show it.
  values.firm_amount_lock = paper.KnownField("YEDEK3").AsFloat();
  values.firm_amount = paper.KnownField("FIRMADOVTUT").AsFloat();
  values.agreement = paper.KnownField("YEDEK9").AsInteger();
  return values;
}

// Turns a copy of a bordro's paper into the paper of one part: account, currency and amounts come
// from the part. The stored difference and the lock are zeroed, as they belong to the whole paper
// and would otherwise count again in each part. An empty project or representative keeps the
// paper's.
void ApplyPart(BordroPaper& paper, const TParcalama& part, bool entry, TDataSet& papers) {
  (entry ? paper.giver : paper.receiver) = part.CariKod;
  paper.currency = part.DovTip;
  paper.currency_amount = part.DovTut;
  paper.amount = part.Tutar;
  paper.difference = 0;
  paper.firm_amount_lock = 0;
  if (!part.Proje_Kodu.isEmpty()) paper.project = part.Proje_Kodu;
  if (!part.Plasiyer_Kodu.isEmpty()) paper.representative = part.Plasiyer_Kodu;
  // The form keeps 01.01.1900 as the due date of a part that names no paper: that is no due date, and the
  // part keeps the bordro's paper's.
  if (part.CekSenNo.isEmpty()) return;
  // Moves the cursor of `papers`, so this must not be called from inside a loop over the same
  // papers. A number that is not found leaves the number and the due date as they were.
  for (papers.First(); !papers.Eof(); papers.Next()) {
    if (papers.KnownField("SC_NO").AsString() != part.CekSenNo) continue;
    paper.number = part.CekSenNo;
    paper.due = papers.KnownField("VADETRH").AsDateTime();
    break;
  }
  papers.First();
}

bool IsCustomerKind(int kind) { return kind == kCustomerNotes || kind == kCustomerCheques; }
bool IsNoteKind(int kind) { return kind == kCustomerNotes || kind == kOwnNotes; }
// Any value other than kEntryBordro counts as an exit.
bool IsEntry(const TBordroParametreleri& parameters) { return parameters.isno == kEntryBordro; }

QString CounterParty(const BordroPaper& paper, const TBordroParametreleri& parameters) {
  return IsEntry(parameters) ? paper.giver : paper.receiver;
}

// The voucher is filed under this key too. It rests on the first paper alone, so changing its
// bordro number or account changes the key under which earlier postings are looked for.
QString BordroKey(const BordroPaper& first, const TBordroParametreleri& parameters) {
  const bool entry = IsEntry(parameters);
  return BordroEntegRefKey(parameters.mdl, entry, entry ? first.entry_bordro : first.exit_bordro,
                           CounterParty(first, parameters));
}

// Decided by the place of the first paper for the whole bordro.
bool ToBank(const BordroPaper& first, const TBordroParametreleri& parameters) {
  return GV().BankaEntegre && !IsEntry(parameters) && IsCustomerKind(parameters.mdl) &&
         (first.place == "T" || first.place == "E");
}

// To be asked before ExitDifference, which does not check the direction, the kind of paper or the
// settings itself.
bool HasExitDifference(const BordroPaper& paper, const TBordroParametreleri& parameters) {
  return GV().Doviz_Takibi && parameters.sade_TL != u'E' && !IsEntry(parameters) &&
         IsCustomerKind(parameters.mdl) && paper.currency_amount > 0 && paper.currency > 0 &&
         Session().KurFarkiIsle;
}

double ExitDifference(const BordroPaper& paper, const TBordroParametreleri& parameters,
                      TDateTime posting_date) {
  if (paper.currency != parameters.dovtip || parameters.DovKur <= 0) {
    int currency = paper.currency;
    double difference = 0;
    KurFarkiHesapla(paper.number, currency, difference, paper.amount + paper.difference,
                    paper.currency_amount, parameters.tnm, false, false, posting_date, kDifferenceRate);
    return difference;
  }
  const double difference = paper.currency_amount * parameters.DovKur - (paper.amount + paper.difference);
  // Up to 0.1 in either direction is taken as rounding and dropped.
  return std::abs(difference) <= 0.1 ? 0 : difference;
}

// Cut twice: the text before it goes in, and the finished description, which may have grown longer
// than the field.
QString Described(int kind, const TDataSet& papers, const QString& text, int width) {
  QString description;
  GetCariMuhAciklama(kind, papers, text.left(width), description);
  return description.left(width);
}

// Gives the description as Described does, but creates the describer on the first call and keeps
// it, so a run over many papers sets it up once.
QString RunDescriptions::operator()(int kind, const TDataSet& papers, const QString& text, int width) {
  if (!describe_) describe_ = AccountDescriber();
  QString description;
  GetCariMuhAciklama(*describe_, kind, papers, text.left(width), description);
  return description.left(width);
}

// A rate of 0 gives 0 instead of a division by zero. Otherwise the amount is divided by the rate
// and rounded to the run's setting for currency amounts.
double AtRunRate(double amount, const TBordroParametreleri& parameters) {
  if (parameters.DovKur == 0) return 0;
  return YuvarlaIsaretli(parameters.FKDSVal[kdstDovTutar], amount / parameters.DovKur);
}

QString CekSenetStandartAciklama(int number, const QString& text) {
  if (number < 1 || number > 8) return text;
  return GetModulMessageText(kStandardTexts + number, kCustomerCheques);
}

bool BordroCariKayitlari(TXQuery& papers, QChar report_code, const QString& account_report_code,
                         TDateTime base_date, TDateTime posting_date, TBordroParametreleri& parameters) {
  // Covers the constructor too, which already reads the papers. An exception turns into false
  // without touching UyariNo, so a false answer may come without a reason.
  try {
    return AccountPoster(papers, report_code, account_report_code, base_date, posting_date, parameters).Run();
  } catch (const std::exception&) {
    return false;
  }
}

void BordroBankaKayitlari(TXQuery& papers, TDateTime base_date, TDateTime posting_date,
                          TBordroParametreleri& parameters) {
  // Nothing is caught here: a refusal leaves as an exception and has to end the caller's
  // transaction.
  BankPoster(papers, base_date, posting_date, parameters).Run();
}
