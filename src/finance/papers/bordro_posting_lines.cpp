/*
 * Builds the accounting lines of a bordro and hands them to the provider. VoucherLines settles the
 * portfolio account, the header and the counter account in that order, then writes lines a paper,
 * for the parts of a split, or as one total; a single working record, `line_`, passes through
 * these steps and is copied when handed over. DifferenceLines handles exchange differences on its
 * own: it updates the papers and adds a pair of opposite lines for each. Both use the account
 * rules at the top, which may move a portfolio line to another account.
 */
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "finance/accounting/provider.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/bank_data.h"
#include "finance/papers/bordro_complete.h"
#include "finance/papers/bordro_posting.h"
#include "finance/papers/bordro_posting_support.h"
#include "finance/papers/bordro_summary.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_ledger_info.h"

namespace {

constexpr int kPaperTexts = 100;
// These numbers are looked up under kPaperTexts.
constexpr int kNoAccount = 460;
constexpr int kNoAccountingCode = 461;
constexpr int kNoBankAccountingCode = 470;
constexpr int kVoucherNotPosted = 462;
// GetCariMuhAciklama's kinds.
constexpr int kVoucherLine = 112;
constexpr int kDifferenceLine = 85;
constexpr int kNameLength = 11;

// Own cheques fall under the default, and so would an unknown kind. The reference points into the
// global settings, so nothing is copied.
const TEnt& KindSettings(int kind) {
  switch (kind) {
    case kCustomerNotes:
      return GV().Ent_Ms;
    case kOwnNotes:
      return GV().Ent_Bs;
    case kCustomerCheques:
      return GV().Ent_Mc;
    default:
      return GV().Ent_Bc;
  }
}

// The company that keeps customers' cheques on each giver's own portfolio account, named by a marker in the
// company's name; no marker, no rule.
void CompanyRule(Enteg_rec& line, const QString& giver) {
  const QString marker = ReadPrgParam("CEKSENET", "PORTFOY_CARI_FIRMA_ISARETI").trimmed();
  // An empty marker has to be caught here, because every name contains the empty string and the
  // rule would then hold for all companies.
  if (marker.isEmpty() || !Session().Sirk_Adi.contains(marker, Qt::CaseInsensitive)) return;
  // Just a line still on the cheque portfolio account is moved; a bank account chosen earlier
  // stays.
  if (QString(line.Kod) != GV().Ent_Mc.hes_kod) return;
  try {
    QString code = QueryString("SELECT M_KOD FROM CASABIT WHERE CARI_KOD = $0", giver);
    // The third character becomes 3, so "12001" turns into "12301". If the read fails, the line
    // returns to the portfolio account.
    if (code.size() >= 3) code[2] = u'3';
    line.Kod = code;
  } catch (const std::exception&) {
    line.Kod = GV().Ent_Mc.hes_kod;
  }
}

// Papers in a currency go to the account whose last digits are the currency's number.
void SubAccount(Enteg_rec& line, bool on, const QString& portfolio, int currency) {
  // Applies just to a line still on the portfolio account, so it has to run after CompanyRule: an
  // account chosen there is left alone. One or two digits are replaced at the end: "10100" becomes
  // "10101" for currency 1 and "10112" for currency 12.
  if (!on || QString(line.Kod) != portfolio || currency < 1 || currency > 99) return;
  const QString digits = QString::number(currency);
  QString code = line.Kod;
  if (code.size() < digits.size()) return;
  code.replace(code.size() - digits.size(), digits.size(), digits);
  line.Kod = code;
}

// A name that is not there gives way to the code; a read that fails fails the completion, whose transaction
// it is part of.
QString NameOf(const QString& sql, const QString& code) { return QueryString(sql, code).trimmed(); }

// Lives for one voucher. `par_.xcarik` changes its meaning on the way: first the counter-party's
// code, and after CounterAccount the accounting code of the counter side.
class VoucherLines {
 public:
  VoucherLines(TXQuery& papers, TBaseARProvider& provider, TDateTime base_date, TDateTime posting_date,
               TBordroParametreleri& parameters)
      : papers_(papers),
        provider_(provider),
        base_date_(base_date),
        posting_date_(posting_date),
        par_(parameters) {}

  bool Run() {
    // Cleared so that an old reason is not shown. A missing portfolio account below returns false
    // and leaves it empty.
    par_.UyariNo.clear();
    const TEnt& settings = KindSettings(par_.mdl);
    // No accounting integration for this kind of paper is a success with nothing to post.
    if (!settings.ent) return true;
    papers_.First();
    first_ = ReadBordroPaper(papers_);
    par_.muhkod = settings.hes_kod;
    if (par_.mdl == kOwnCheques && par_.Banka == u'E') CariMuhasebeKoduBul(first_.receiver, 0, par_.muhkod);
    if (par_.muhkod.trimmed().isEmpty()) return false;
    const QString key = BordroKey(first_, par_);
    par_.xcarik = CounterParty(first_, par_);
    if (IsEntry(par_)) par_.xtarih = par_.kayitTar == u'E' ? first_.entry_date : base_date_;
    // Must come before CounterAccount, since it replaces the whole of `line_` and would wipe the
    // account and side set there.
    Header(key);
    if (!CounterAccount()) return false;
    if (par_.ParcalamaOK) par_.muhd = u'E';
    // The givers are counted just when the answer can matter. The 2 used otherwise means "more
    // than one" and leads own bank cheques to single lines. A total has one portfolio account, so
    // these cheques may be added up just when they share a giver.
    const int givers =
        par_.mdl == kOwnCheques && par_.Banka == u'E' && par_.muhd == u'H'
            ? QueryInt("SELECT COUNT(DISTINCT SC_VERENK) FROM " + par_.tnm + " WHERE SC_VERB_NO = $0 AND " +
                           Session().WhereXValue() + GetWorkPlaceMarker(),
                       par_.belgeno)
            : 2;
    const bool per_paper = par_.muhd == u'E' || par_.sade_TL != u'E' ||
                           (par_.mdl == kOwnCheques && par_.Banka == u'E' && givers >= 2);
    // Currency sub-accounts need single lines: a total may cover several currencies.
    sub_accounts_ = per_paper && par_.sade_TL != u'E' &&
                    FirstCharOr(GetCachedQuery(PRM_GENEL).Text("YEDEK13"), u'H') == u'E';
    return per_paper ? PerPaper() : Totals();
  }

 private:
  // Fills what the lines of the voucher have in common. Tarih is the posting date, while
  // EvrakTarihi is the paper's own entry or exit date.
  void Header(const QString& key) {
    line_ = InitApiRecord();
    line_.Tarih = posting_date_;
    line_.Miktar = 0;
    line_.Kull_Id = Session().Kavrel_User;
    line_.EvrakTarihi = IsEntry(par_) ? first_.entry_date : first_.exit_date;
    line_.EntegrefKey = key;
    line_.Update_kodu = u' ';
    line_.modulchoice = Session().Kavrel_Menu_Baslik;
    line_.OnayNum = par_.fOnaynum;
    line_.OnayTipi = par_.fOnayTipi;
    MarkApiRecordE(line_);
    if (par_.FIlkBordro) {
      line_.KayitTipi = 1;
    } else {
      // The provider has to look for the earlier voucher before GetOldRecFound can say whether
      // there was one. A first bordro skips the search.
      provider_.ProcessOldRecord(key);
      line_.KayitTipi = provider_.GetOldRecFound() ? 2 : 4;
    }
  }

  bool Fail(int number, const QString& before = {}) {
    par_.UyariNo = before + GetModulMessageText(number, kPaperTexts);
    return false;
  }

  // Can hold for a bordro that ToBank accepts too. CounterAccount and Name both ask this first,
  // and must keep the same order, or the name would be looked up in another place than the
  // account.
  bool ReturnedCase() const {
    const int program = Session().Kavrel_Program;
    return !IsEntry(par_) && IsCustomerKind(par_.mdl) && program >= 5 && program <= 7 && par_.taht == u'H' &&
           first_.place != "C" && first_.place != "I";
  }

  // Finds the account of the counter side and whether this class writes that side itself, which is
  // `own_`. A returned paper uses the counter-party's code directly, a bank its accounting code,
  // and any other account goes through the company's settings.
  bool CounterAccount() {
    line_.Kod = par_.xcarik;
    if (ReturnedCase()) {
      line_.MGecDK = QString("DD");
      own_ = true;
    } else if (ToBank(first_, par_)) {
      line_.MGecDK = QString("DD");
      QString code;
      BankaMuhKoduGetir(par_.xcarik, code);
      line_.Kod = code;
      own_ = true;
    } else {
      QChar kind;
      int currency = 0;
      if (!CariTipDovizGetir(kind, currency, par_.xcarik)) return Fail(kNoAccount);
      const TCari_entegre& accounts = GV().Ent_C;
      SetApiHesapKodu(line_, IsEntry(par_) ? u'A' : u'B', kind, GV().Mh_Hes_Ent,
                      {accounts.muh_mustd, accounts.must_hes_kod}, {accounts.muh_satd, accounts.sat_hes_kod});
      // The code coming back unchanged means that the settings named no other account. Then the
      // line goes to the account's own accounting code, and the counter lines are written here.
      own_ = QString(line_.Kod) == par_.xcarik;
      if (own_) {
        QString code;
        CariMuhasebeKoduBul(par_.xcarik, par_.BagNo, code);
        line_.Kod = code;
      }
    }
    if (QString(line_.Kod).trimmed().isEmpty())
      return ToBank(first_, par_) ? Fail(kNoBankAccountingCode, par_.xcarik) : Fail(kNoAccountingCode);
    // From here on xcarik is an accounting code; names are still looked up through CounterParty.
    par_.xcarik = line_.Kod;
    return true;
  }

  // A portfolio line is a debit on an entry bordro whose counter side is a credit, and the other way round.
  bool Positive() const {
    const QString side = line_.MGecDK;
    const bool credit_side = side == "KA" || side == "SA" || side == "CA" || side == "DD";
    // With side "DD" an entry gives true and a positive portfolio amount, an exit gives false and
    // a negative one. With a side outside the list it is the reverse.
    return credit_side == IsEntry(par_);
  }

  // The counter-party's name; `account_only` reads it from the current accounts whatever the case.
  QString Name(const BordroPaper& paper, bool account_only = false) const {
    const QString code = CounterParty(paper, par_);
    QString name;
    if (IsEntry(par_) || account_only)
      name = NameOf("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", code);
    else if (ReturnedCase())
      name = NameOf("SELECT HS_ADI FROM MUPLAN WHERE HESAP_KODU = $0", code);
    else if (ToBank(first_, par_))
      name = BankaHesapAciklamaGetir(code).trimmed();
    else
      name = NameOf("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", code);
    return name.isEmpty() ? code.trimmed() + " NOLU CARİ " : name.left(kNameLength);
  }

  QString KindWord() const {
    const bool notes = IsEntry(par_) ? par_.mdl == kCustomerNotes : IsNoteKind(par_.mdl);
    return notes ? " SEN." : " ÇEK ";
  }

  // Names the paper by its serial when serials are wanted and it is a cheque, otherwise by its
  // number.
  QString PaperDescription(const BordroPaper& paper) const {
    const bool serial =
        par_.FCekSeriYaz && (IsEntry(par_) ? par_.mdl == kCustomerCheques : !IsNoteKind(par_.mdl));
    return Described(
        kVoucherLine, papers_,
        Name(paper) + KindWord() + "NO:" + (serial ? paper.serial : NormalizeBelgeNo(paper.number)), 100);
  }

  QString BordroDescription(const BordroPaper& paper, bool account_only = false) const {
    const QString number = IsEntry(par_) ? "A.N:" + NormalizeBelgeNo(first_.entry_bordro)
                                         : "V.N:" + NormalizeBelgeNo(first_.exit_bordro);
    return Described(kVoucherLine, papers_, Name(paper, account_only) + KindWord() + number, 100);
  }

  void LedgerFields() {
    // Needs the key that Header has put into `line_`.
    const TEDefterBelgeKayit ledger =
        CekSenetEDefterBelgeBilgisi(line_.EntegrefKey, par_.muhd == u'E', papers_);
    line_.Belge_Tipi = ledger.OdemeTuru;
    line_.Odeme_Turu = ledger.BelgeTipi;
    line_.Belge_Tarih = ledger.BelgeTarih;
    line_.Belge_No = ledger.BelgeNo.left(17);
    line_.KaynakDovKurBilgisi = ledger.DovKurBilgisi;
  }

  // Gives a line without a currency the run's own. Tutar is signed but DovTut is not, hence the
  // absolute value.
  void Fallback(Enteg_rec& line) const {
    if (par_.dovtip > 0 && par_.DovKur != 0 && line.Doviz_Tipi == 0 && line.DovTut <= 0) {
      line.Doviz_Tipi = par_.dovtip;
      line.DovTut = AtRunRate(std::abs(line.Tutar), par_);
    }
  }

  // Takes the line by value, so the fallback currency stays out of `line_` and does not reach the
  // next paper.
  void Hand(Enteg_rec line) {
    Fallback(line);
    provider_.AddToAccList(line);
  }

  // The signed amount and the currency of a paper's line.
  void Amount(const BordroPaper& paper) {
    // `line_` still holds the previous paper's currency and would pass it on to a paper that has
    // none.
    line_.Doviz_Tipi = 0;
    line_.DovTut = 0;
    double difference = 0;
    if (par_.sade_TL != u'E' && GV().Doviz_Takibi) {
      if (paper.currency > 0) {
        line_.Doviz_Tipi = paper.currency;
        line_.DovTut = paper.currency_amount;
      } else if (par_.dovtip > 0) {
        line_.Doviz_Tipi = par_.dovtip;
        if (par_.DovKur != 0) line_.DovTut = AtRunRate(paper.amount, par_);
      }
      if (HasExitDifference(paper, par_)) difference = ExitDifference(paper, par_, posting_date_);
    }
    const double amount = IsEntry(par_) ? paper.EntryAmount() : paper.amount + paper.difference + difference;
    // An exit of 1000 with a stored difference of 50 and a new one of 20 gives 1070, booked as
    // -1070 when the side is "DD".
    line_.Tutar = Positive() ? amount : -amount;
  }

  // The portfolio account of a paper: the kind's, or an own cheque's bank account.
  bool Portfolio(const BordroPaper& paper) {
    line_.Kod = par_.muhkod;
    if (!IsEntry(par_) && par_.mdl == kOwnCheques && par_.Banka == u'E') {
      QString code;
      if (GV().BankaEntegre) {
        BankaMuhKoduGetir(paper.giver, code);
        if (code.isEmpty()) return Fail(kNoBankAccountingCode, paper.giver);
      } else {
        CariMuhasebeKoduBul(paper.giver, 0, code);
        if (code.isEmpty()) code = par_.muhkod;
      }
      line_.Kod = code;
    }
    line_.proje_kodu = par_.Proje == u'E' ? paper.project : QString();
    return true;
  }

  bool PerPaper() {
    // `closing` asks for one counter line over the whole bordro, `counter_lines_wanted` for one
    // with each paper. With an own counter side and no parts, exactly one of them is true: for
    // sade_TL 'E' and carid 'E' the setting CARIMUHTOPLAMAT decides, another carid closes once,
    // and another sade_TL takes single lines. A change to one condition needs the matching change
    // in the other, or the voucher gets its counter side twice or not at all.
    const bool closing = !par_.ParcalamaOK && par_.sade_TL == u'E' && own_ &&
                         (par_.carid != u'E' || GetPrgParamBool("CEKSENET", "CARIMUHTOPLAMAT"));
    // A part is always posted on its own account's accounting code, wherever the bordro's counter-party is
    // kept.
    const bool counter_lines_wanted = par_.sade_TL != u'E' || par_.ParcalamaOK ||
                                      (par_.carid == u'E' && !GetPrgParamBool("CEKSENET", "CARIMUHTOPLAMAT"));
    double total = 0;
    BordroPaper last = first_;
    // Handles one paper or part; `paper` is a copy, because ApplyPart rewrites it.
    const auto one = [&](BordroPaper paper, const TParcalama* part) {
      if (part) {
        ApplyPart(paper, *part, IsEntry(par_), papers_);
        QString code;
        CariMuhasebeKoduBul(part->CariKod, par_.BagNo, code);
        if (code.isEmpty()) return Fail(kNoAccountingCode);
        par_.xcarik = code;
      }
      // The steps build on each other: Portfolio sets the account that CompanyRule and SubAccount
      // compare, and the amount has to stand before the counter line mirrors it.
      if (!Portfolio(paper)) return false;
      line_.Aciklama = PaperDescription(paper);
      Amount(paper);
      CompanyRule(line_, paper.giver);
      LedgerFields();
      line_.MuhRefKod = paper.reference;
      SubAccount(line_, sub_accounts_, par_.muhkod, paper.currency);
      // A part hands over no portfolio line of its own; SplitPortfolio writes one for all parts
      // after the loop.
      if (part) {
        if (!part->Aciklama.trimmed().isEmpty()) line_.Aciklama = part->Aciklama;
      } else {
        Hand(line_);
      }
      if ((own_ || part) && counter_lines_wanted) {
        // A copy with the opposite sign, so the pair adds up to zero and shares text, currency and
        // document fields.
        Enteg_rec counter = line_;
        counter.Kod = par_.xcarik;
        counter.Tutar = -line_.Tutar;
        Hand(counter);
      }
      total += line_.Tutar;
      last = paper;
      return true;
    };
    if (par_.ParcalamaOK) {
      papers_.First();
      for (const TParcalama& part : par_.ParcalamaList)
        if (!one(first_, &part)) return false;
      return SplitPortfolio();
    }
    for (papers_.First(); !papers_.Eof(); papers_.Next())
      if (!one(ReadBordroPaper(papers_), nullptr)) return false;
    if (!closing) return true;
    if (QString(par_.xcarik).trimmed().isEmpty()) return Fail(kNoAccountingCode);
    // The loop has left the papers past their end, and the description is built from the current
    // one.
    papers_.Last();
    Enteg_rec counter = line_;
    counter.Kod = par_.xcarik;
    // Balances the sum of the portfolio lines written above. The currency is cleared because the
    // last paper's would be wrong for a total; Hand may then fill in the run's.
    counter.Tutar = -total;
    counter.Doviz_Tipi = 0;
    counter.DovTut = 0;
    counter.Aciklama = BordroDescription(last);
    counter.Belge_No = IsEntry(par_) ? first_.entry_bordro : first_.exit_bordro;
    if (!IsEntry(par_) && par_.mdl == kCustomerCheques &&
        GetPrgParamBool("EDEFTER", "CEK_VADE_TARIHI_KULLANILSIN"))
      counter.Belge_Tarih = last.exit_date;
    const TCari_entegre& accounts = GV().Ent_C;
    if ((IsEntry(par_) && accounts.muh_mustd) || (!IsEntry(par_) && accounts.muh_satd)) Hand(counter);
    return true;
  }

  // The portfolio line of a split bordro: one for all its parts.
  bool SplitPortfolio() {
    papers_.First();
    BordroPaper paper = first_;
    if (!Portfolio(paper)) return false;
    if (QString(line_.Kod).trimmed().isEmpty()) return Fail(kNoAccountingCode);
    const double amount = par_.ParTLToplam;
    line_.Tutar = Positive() ? amount : -amount;
    line_.Doviz_Tipi = 0;
    line_.DovTut = 0;
    if (par_.sade_TL != u'E' && GV().Doviz_Takibi) {
      if (par_.ParDovTip > 0) {
        line_.Doviz_Tipi = par_.ParDovTip;
        line_.DovTut = par_.ParDovToplam;
      } else if (par_.dovtip > 0 && par_.DovKur != 0) {
        line_.Doviz_Tipi = par_.dovtip;
        line_.DovTut = AtRunRate(par_.ParTLToplam, par_);
      }
    }
    CompanyRule(line_, paper.giver);
    SubAccount(line_, sub_accounts_, par_.muhkod, paper.currency);
    // The split bordro's line names its counter-party as a current account: the parts are current accounts.
    line_.Aciklama = BordroDescription(paper, true);
    Hand(line_);
    return true;
  }

  // Reached just with sade_TL 'E' and no parts. The last paper lends the total its portfolio
  // account, project, description and ledger fields.
  bool Totals() {
    double sum = 0;
    BordroPaper last = first_;
    for (papers_.First(); !papers_.Eof(); papers_.Next()) {
      last = ReadBordroPaper(papers_);
      const double amount = std::abs(IsEntry(par_) ? last.EntryAmount() : last.amount);
      sum += Positive() ? amount : -amount;
    }
    papers_.Last();
    if (!Portfolio(last)) return false;
    line_.Doviz_Tipi = 0;
    line_.DovTut = 0;
    line_.Tutar = sum;
    line_.Aciklama = BordroDescription(last);
    CompanyRule(line_, last.giver);
    LedgerFields();
    Hand(line_);
    // Without an own counter side the portfolio line goes out alone.
    if (own_) {
      Enteg_rec counter = line_;
      counter.Tutar = -sum;
      counter.Kod = par_.xcarik;
      Hand(counter);
    }
    return true;
  }

  TXQuery& papers_;
  TBaseARProvider& provider_;
  const TDateTime base_date_;
  const TDateTime posting_date_;
  TBordroParametreleri& par_;
  BordroPaper first_;
  Enteg_rec line_;
  // True when the counter lines are written here, from the account in `par_.xcarik`.
  bool own_ = false;
  bool sub_accounts_ = false;
};

// Goes through the papers once, storing each new difference and adding its lines; the voucher
// itself is processed here just when the provider's Gunbaz is set.
bool DifferenceLines(TXQuery& papers, TDateTime posting_date, TBordroParametreleri& par,
                     TBaseARProvider& provider) {
  const bool sub_accounts = FirstCharOr(GetCachedQuery(PRM_GENEL).Text("YEDEK13"), u'H') == u'E';
  const bool none = GetPrgParamBool("CEKSENET", "KURFARKIHESAPLAMA");
  const TEnt& settings = KindSettings(par.mdl);
  for (papers.First(); !papers.Eof(); papers.Next()) {
    const BordroPaper paper = ReadBordroPaper(papers);
    if (paper.currency_amount <= 0) continue;
    double difference = 0;
    if (!none) {
      if (paper.currency == par.dovtip && par.DovKur > 0) {
        difference = paper.currency_amount * par.DovKur - (paper.amount + paper.difference);
        if (std::abs(difference) <= 0.1) difference = 0;
      } else {
        difference = ExitDifference(paper, par, posting_date);
      }
    }
    if (difference == 0 || !Session().KurFarkiIsle) continue;
    // Stores the old difference plus the new one. With 100 at 32.5 and an amount of 3000, the
    // first run stores 250; a second at the same rate finds 3250 - 3250 = 0 and skips the paper,
    // so nothing is booked twice.
    ExecuteSQL("UPDATE " + par.tnm + " SET KURFARKI = $0 WHERE SC_NO = $1", paper.difference + difference,
               paper.number);
    // The difference stays on the paper even when this kind has no accounting integration.
    if (!settings.ent) continue;
    // Papers may already be updated at this point, so the caller's transaction has to be rolled
    // back on false.
    if (!GV().Mh_Hes_Ent) return false;
    Enteg_rec line = InitApiRecord();
    line.MGecDK = QString("DD");
    // A key for each paper, apart from the bordro's own key.
    line.EntegrefKey = ModulNoToPStr(par.mdl) + "K" + paper.number + paper.receiver;
    QString text;
    if (par.mdl == kCustomerNotes)
      text = paper.number + " NOLU SENET KUR FARKI";
    else if (par.FCekSeriYaz)
      text = paper.serial + " SERİ ÇEK KUR FARKI";
    else
      text = paper.number + " NOLU ÇEK KUR FARKI";
    line.Aciklama = Described(kDifferenceLine, papers, text, 100);
    line.Kod = settings.hes_kod;
    CompanyRule(line, paper.giver);
    SubAccount(line, sub_accounts && par.sade_TL != u'E', settings.hes_kod, paper.currency);
    line.Tutar = difference;
    line.Doviz_Tipi = paper.currency;
    // A difference changes the value in local money, not the amount in the currency.
    line.DovTut = 0;
    line.Tarih = posting_date;
    line.EvrakTarihi = paper.exit_date;
    line.KayitTipi = 1;
    line.proje_kodu = par.Proje == u'E' ? paper.project : QString();
    line.Kull_Id = Session().Kavrel_User;
    line.Miktar = 0;
    line.OnayTipi = par.fOnayTipi;
    line.OnayNum = par.fOnaynum;
    line.Update_kodu = u' ';
    MarkApiRecordE(line);
    if (!QString(line.Kod).isEmpty()) provider.AddToAccList(line);
    line.Tutar = -difference;
    // Looks at the sign just set: a difference of 250 books -250 on kf_ent_alackod, and one of -40
    // books 40 on kf_ent_borckod.
    line.Kod = line.Tutar <= 0 ? GV().kf_ent_alackod : GV().kf_ent_borckod;
    provider.AddToAccList(line);
  }
  if (provider.Gunbaz) {
    provider.ProcessNewRecord(Session().GetValue());
    if (!provider.GetLastError().isEmpty())
      throw std::runtime_error(
          (GetModulMessageText(kVoucherNotPosted, kPaperTexts) + provider.GetLastError()).toStdString());
  }
  return true;
}

}  // namespace

bool BordroMuhasebeKayitlari(TXQuery& papers, TBaseARProvider& provider, TDateTime base_date,
                             TDateTime posting_date, TBordroParametreleri& parameters) {
  // Exceptions pass through to the caller, unlike in BordroKurFarkiKayitlari.
  return VoucherLines(papers, provider, base_date, posting_date, parameters).Run();
}

bool BordroKurFarkiKayitlari(TXQuery& papers, TDateTime posting_date, TBordroParametreleri& parameters,
                             TBaseARProvider& provider) {
  try {
    return DifferenceLines(papers, posting_date, parameters, provider);
  } catch (const std::exception&) {
    // The exception's text is dropped and UyariNo is not set, so the caller learns just that it
    // failed.
    return false;
  }
}
