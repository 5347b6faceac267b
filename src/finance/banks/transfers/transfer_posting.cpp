/*
 * Turns one saved transfer row into bank movements, a current-account movement when the mode is a
 * customer transfer, and an accounting voucher. The own side, the counter side, the charge and the
 * tax start from one movement template, while the voucher lines start from a common base record,
 * so dates and approval agree across them. The charge totals of a reversal are read first because
 * both bank sides add them. Voucher lines gather in the accounting provider as pairs of opposite
 * sign and are written in one go at the end. Failures leave by exception, and nothing here undoes
 * the writes already made.
 */
#include "finance/banks/transfers/transfer_posting.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounting/provider_factory.h"
#include "finance/accounts/account_movement.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/bank_data.h"
#include "finance/accounts/bank_movements.h"
#include "finance/cards/collection_support.h"
#include "platform/base/exception.h"

namespace {

constexpr int kBankNoAccountingCode = 334;
constexpr int kCounterNoAccountingCode = 335;
constexpr int kChargeNoExpenseAccount = 336;
constexpr int kTaxNoExpenseAccount = 337;
constexpr int kAccountMovementRefused = 333;
constexpr int kChargesNotPosted = 2050;
constexpr int kCardChargeExpense = 2087;
constexpr int kCurrentAccountLocked = -1369;

// GetCariMuhAciklama's kinds: what a description belongs to.
constexpr int kBankDescription = 38;
constexpr int kCounterBankDescription = 39;
constexpr int kAccountDescription = 9;
constexpr int kChargeDescription = 36;
constexpr int kTaxDescription = 40;
constexpr int kVoucherBankLine = 14;
constexpr int kVoucherCounterBankLine = 41;
constexpr int kVoucherAccountLine = 6;
constexpr int kVoucherChargeBankLine = 25;
constexpr int kVoucherChargeLine = 42;
constexpr int kVoucherTaxBankLine = 26;
constexpr int kVoucherTaxLine = 43;

// GetCariMuhAciklama hands the text back through its last argument, and the result is then cut to
// the target's width: 50 characters for movements, 100 for voucher lines.
QString Described(int kind, const TDataSet& log, const QString& text, int width) {
  QString description;
  GetCariMuhAciklama(kind, log, text, description);
  return description.left(width);
}

// Only "B" turns into outgoing; any other value, an empty one included, gives incoming.
QChar Opposite(const QString& side) { return side == "B" ? kOutgoing : kIncoming; }

// An empty approval type counts as 'A'. The test comes first because an empty string has no
// character 0 to take.
QChar ApprovalLetter(const TDataSet& log) {
  const QString letter = log["ONAYTIPI"].AsString();
  return letter.isEmpty() ? QChar(u'A') : letter.at(0);
}

// Tells whether a current account without a usable currency of its own takes over the bank side's
// currency. The row needs both a foreign currency and a positive currency amount, and the
// parameter is read only once those two hold.
bool CarriesBankCurrency(const TDataSet& log) {
  return log["DOVIZTIPI"].AsInteger() > 0 && log["DOVIZTUTAR"].AsFloat() > 0 &&
         GetPrgParamBool("BANKA", "DOVIZ_DEGERLERI_HAREKETLERE_TASI");
}

// Serves one posting only: the totals, the provider's lines and the result build up from step to
// step. The row and the posting are held by reference, so both must outlive the object.
class Poster {
 public:
  Poster(const TDataSet& log, TransferPosting& posting)
      : log_(log), posting_(posting), prefix_(TransferDescriptionPrefix(posting.reverse)) {}

  // The order matters: the totals feed the bank sides, and the voucher comes last. With the
  // accounting integration switched off there is no provider, so the voucher step is skipped and
  // the result keeps its empty voucher fields.
  TransferPosted Run() {
    if (GV().Mh_Hes_Ent) provider_ = TTicariProviderFactory::createARProvider(true, true, false, true);
    ReadMultipleChargeTotals();
    PostOwnSide();
    if (posting_.mode == dtCariHvl)
      PostCurrentAccount();
    else
      PostCounterBank();
    PostCharges();
    if (provider_) PostVoucher();
    return posted_;
  }

 private:
  QString Text(const char* field) const { return log_[field].AsString(); }
  double Amount(const char* field) const { return log_[field].AsFloat(); }
  // The charges kept as separate BNKMSRF rows matter here only when such a transfer is being
  // reversed; otherwise both totals stay 0.
  bool MultipleChargesOfReversal() const { return posting_.reverse && log_["MASRAFTEKCOK"].AsInteger() == 1; }

  void ReadMultipleChargeTotals() {
    if (!MultipleChargesOfReversal()) return;
    // The sums are taken under the reversed transfer's reference, because the reversal has no
    // charge rows of its own until PostMultipleCharges copies them.
    const TXQuery totals(
        "SELECT SUM(TUTAR) TUTAR, SUM(DOVIZTUTARI) DOVIZTUTARI FROM BNKMSRF WHERE REFERANSNO = $0",
        Text("TERSREFERANSNO"));
    charge_total_ = totals["TUTAR"].AsFloat();
    charge_currency_total_ = totals["DOVIZTUTARI"].AsFloat();
  }

  // Fills what the bank movements of this row share. The caller still has to set the amount,
  // currency and description, and the charge and tax also replace the project with their own.
  TBnkHesTraKayit Movement(const QString& account, QChar side, int kind) const {
    TBnkHesTraKayit movement;
    movement.KavHesKodu = account;
    movement.HarTipi = 0;
    movement.Tarih = log_["BNKOPTARIH"].AsDateTime();
    movement.HarTuru = kind;
    movement.VadeTarih = movement.Tarih;
    movement.EffektifTarih = log_["EFFEKTIFTARIH"].AsDateTime();
    movement.BA = QString(side);
    movement.PlasiyerKodu = Text("PLASIYERKODU");
    movement.ProjeKodu = Text("PROJEKODU");
    movement.EntegrefKey = Text("ENTEGREFKEY");
    movement.BelgeNo = Text("DEKONTNO");
    movement.OnayNum = log_["ONAYNUM"].AsInteger();
    movement.OnayTipi = ApprovalLetter(log_);
    // An internal transfer does not carry the kept text over; the other modes keep at most 50
    // characters of it.
    if (posting_.mode != dtVirman) movement.Yedek15 = posting_.kept_yedek15.left(50);
    return movement;
  }

  // Customer transfers give 2, transfers between bank accounts 3 and internal ones 4. Charges and
  // taxes bypass this and use 6.
  int MovementKind() const { return posting_.mode == dtCariHvl ? 2 : posting_.mode == dtBankaHvl ? 3 : 4; }

  void PostOwnSide() {
    TBnkHesTraKayit movement = Movement(Text("KAVHESKODU"), log_["BA"].AsString().at(0), MovementKind());
    // A reversal of 1000 whose original had separate charges of 10 and 15 is posted here as 1025;
    // without such charges the amount is TUTAR alone.
    movement.Tutar = Amount("TUTAR") + charge_total_;
    movement.DovizTipi = log_["DOVIZTIPI"].AsInteger();
    movement.DovizTutar = Amount("DOVIZTUTAR") + charge_currency_total_;
    movement.Aciklama = Described(kBankDescription, log_, prefix_ + Text("ACIKLAMA"), 50);
    BankaHareketEkle(movement, true);
  }

  // Mirrors the own side on the other bank account: same local amount and kind, opposite
  // direction, but in the counter account's own currency.
  void PostCounterBank() {
    TBnkHesTraKayit movement = Movement(Text("KARSIHESKOD"), Opposite(Text("BA")), MovementKind());
    movement.Tutar = Amount("TUTAR") + charge_total_;
    movement.DovizTipi = log_["KARSIDOVIZTIPI"].AsInteger();
    movement.DovizTutar = Amount("KARSIDOVIZTUTAR") + charge_currency_total_;
    movement.Aciklama = Described(kCounterBankDescription, log_, prefix_ + Text("KARSIACIKLAMA"), 50);
    BankaHareketEkle(movement, true);
  }

  // Writes the customer's side. Unlike the bank sides it takes TUTAR alone, without the charge
  // totals of a reversal.
  void PostCurrentAccount() {
    TCaharKayit movement;
    CaharKayitTemizle(movement);
    movement.CariKod = Text("KARSIHESKOD");
    movement.Tarih = log_["BNKOPTARIH"].AsDateTime();
    movement.VadeTarihi = movement.Tarih;
    movement.BelgeNo = Text("DEKONTNO");
    movement.Aciklama = Described(kAccountDescription, log_, prefix_ + Text("KARSIACIKLAMA"), 50);
    movement.HareketKodu = u'A';
    // Money going out to the customer is a debit on the current account, money coming in a credit;
    // only one of the two fields is filled.
    if (Text("BA") == "A")
      movement.Borc = Amount("TUTAR");
    else
      movement.Alacak = Amount("TUTAR");
    // A reversal takes its rate from its own amounts rather than from the screen: 3400 local
    // against 100 in currency gives 34, rounded to the rate's decimals. The test on the currency
    // amount also prevents a division by zero. The new rate is written into the caller's posting.
    if (posting_.reverse && Amount("KARSIDOVIZTUTAR") > 0)
      posting_.counter_rate.Kur =
          RoundDecimal(posting_.decimals[kdstKur], Amount("TUTAR") / Amount("KARSIDOVIZTUTAR"));
    // Without a counter currency or a positive rate, the movement falls back on the bank's
    // currency if CarriesBankCurrency allows it, and otherwise gets no currency here.
    if (log_["KARSIDOVIZTIPI"].AsInteger() == 0 || posting_.counter_rate.Kur <= 0) {
      if (CarriesBankCurrency(log_)) {
        movement.DovizTuru = log_["DOVIZTIPI"].AsInteger();
        movement.DovizTutar = Amount("DOVIZTUTAR");
      }
    } else {
      movement.DovizTuru = log_["KARSIDOVIZTIPI"].AsInteger();
      movement.DovizTutar = Amount("KARSIDOVIZTUTAR");
    }
    movement.RaporKodu2 = Text("YEDEK1").left(15);
    movement.HareketTuru = u'K';
    movement.SubeKodu = GV().Kavrel_Sube();
    movement.PlasiyerKodu = Text("PLASIYERKODU");
    movement.EntRefKey = Text("ENTEGREFKEY");
    movement.ProjeKodu = Text("PROJEKODU");
    movement.Islem = kCaharInsert;
    movement.OnayTipi = ApprovalLetter(log_);
    movement.OnayNum = log_["ONAYNUM"].AsInteger();
    QString error;
    int key = -1;
    // A refusal that comes with a text is reported with that text; one without is raised with the
    // account code and a general message. Either way the posting stops before the key is stored.
    if (!CaharKayitYaz(movement, error, key)) {
      if (!error.isEmpty()) RaiseWarning(error + GetMessageText(kCurrentAccountLocked));
      throw Exception(Text("KARSIHESKOD") + BankText(kAccountMovementRefused));
    }
    posted_.account_movement = key;
  }

  // A charge needs both an account and a positive amount. The movements and the voucher ask this
  // same question, so neither side gets a charge that the other lacks.
  bool HasCharge() const { return !Text("GELGIDKAVHESKODU").isEmpty() && Amount("GELGIDTUTAR") > 0; }

  // Writes the charge and its tax as two movements on the same account and side, so that each has
  // its own project and description.
  void PostCharges() {
    if (!HasCharge()) return;
    const QString account = Text("GELGIDKAVHESKODU");
    // A charge with no side of its own is taken as money going out of the account.
    const QChar side = Text("GELGIDBA").isEmpty() ? kOutgoing : Text("GELGIDBA").at(0);
    TBnkHesTraKayit charge = Movement(account, side, 6);
    charge.ProjeKodu = Text("GELGIDPROJEKODU");
    charge.Tutar = Amount("GELGIDTUTAR");
    charge.DovizTipi = log_["GELGIDDOVIZTIPI"].AsInteger();
    charge.DovizTutar = Amount("GELGIDDOVIZTUTAR");
    charge.Aciklama = Described(kChargeDescription, log_, ChargeText(), 50);
    BankaHareketEkle(charge, true);
    // The tax depends on the charge: without a charge this point is not reached, and a tax of zero
    // or less writes no movement.
    if (Amount("VERGITUTAR1") <= 0) return;
    TBnkHesTraKayit tax = Movement(account, side, 6);
    tax.ProjeKodu = Text("VERGIPROJEKODU1");
    tax.Tutar = Amount("VERGITUTAR1");
    // The tax has its own currency amount but shares the charge's currency.
    tax.DovizTipi = log_["GELGIDDOVIZTIPI"].AsInteger();
    tax.DovizTutar = Amount("VERGIDOVIZTUTAR1");
    tax.Aciklama = Described(kTaxDescription, log_, TaxText(), 50);
    BankaHareketEkle(tax, true);
  }

  QString ChargeText() const { return prefix_ + Text("DEKONTNO") + " İŞLEM MASRAFI"; }
  QString TaxText() const { return prefix_ + Text("DEKONTNO") + " BSMV"; }

  // Builds the record that each voucher line is copied from; account code, amount, currency and
  // texts are added later by AddLine.
  Enteg_rec VoucherLine() {
    Enteg_rec line = InitApiRecord();
    line.MGecDK = "DD";
    const QString key = Text("ENTEGREFKEY");
    if (posting_.new_record) {
      line.KayitTipi = 1;
    } else {
      // The old voucher has to be looked up by its key before GetOldRecFound can be asked. An
      // edited transfer gets 2 when one was found and 4 when there was none.
      provider_->ProcessOldRecord(key);
      line.KayitTipi = provider_->GetOldRecFound() ? 2 : 4;
    }
    line.Tarih = log_["BNKOPTARIH"].AsDateTime();
    MarkApiRecordE(line);
    line.EntegrefKey = key;
    line.modulchoice = posting_.caption;
    line.Belge_Tarih = line.Tarih;
    line.Belge_Tipi = "Dekont";
    line.Odeme_Turu = "Banka";
    // A transfer without a receipt number uses its reference as the document number, while yedek1
    // holds the reference in both cases.
    line.Belge_No = Text("DEKONTNO").isEmpty() ? Text("REFERANSNO") : Text("DEKONTNO");
    line.KaynakDovKurBilgisi = GetBFormDovKur(kBFormOther);
    line.yedek1 = Text("REFERANSNO");
    line.OnayNum = log_["ONAYNUM"].AsInteger();
    line.OnayTipi = ApprovalLetter(log_);
    return line;
  }

  // Finds the account's code in the books and reports through the second argument whether a
  // reference is needed with it. An account without a code stops the posting with a warning that
  // names the account.
  QString BankAccountingCode(const QString& account, bool& reference_required) const {
    QString code;
    BankaMuhKoduDetayli(account, log_, posting_.reference_in_use, reference_required, code);
    if (code.isEmpty()) RaiseWarning(account + BankText(kBankNoAccountingCode));
    return code;
  }

  // The base record comes in by value, so what is set here does not leak into the next line. A
  // local line (currency 0) has its currency amount cleared even if the caller passed one.
  void AddLine(Enteg_rec line, const QString& code, double amount, int currency, double currency_amount,
               const QString& description, const QString& reference, const QString& project) {
    line.Kod = code;
    line.Tutar = amount;
    line.Doviz_Tipi = currency;
    line.DovTut = currency > 0 ? currency_amount : 0;
    line.Aciklama = description;
    line.MuhRefKod = reference;
    line.proje_kodu = project;
    provider_->AddToAccList(line);
  }

  // Puts together the whole voucher: own bank line, counter line, then the charge, tax and
  // separate charges where present. Nothing is handed over for writing until all lines are in the
  // list.
  void PostVoucher() {
    const Enteg_rec base = VoucherLine();
    const QChar side = Text("BA").isEmpty() ? kIncoming : Text("BA").at(0);
    bool reference_required = false;
    const QString bank_code = BankAccountingCode(Text("KAVHESKODU"), reference_required);
    // The sign carries the direction: an incoming 500 gives the bank line -500 and the counter
    // line +500, an outgoing one the reverse, so the pair sums to zero.
    const double amount = side == kIncoming ? -Amount("TUTAR") : Amount("TUTAR");
    // The row's reference is used only if the own bank account's code asks for one; the counter
    // line then gets the same value.
    const QString reference = reference_required ? Text("MUHREFKOD") : QString();
    const QString project = Text("PROJEKODU");
    const QString journal = prefix_ + Text("YEVACIKLAMA");
    AddLine(base, bank_code, amount, log_["DOVIZTIPI"].AsInteger(), Amount("DOVIZTUTAR"),
            Described(kVoucherBankLine, log_, journal, 100), reference, project);

    QString counter_code;
    bool counter_reference = false;
    if (posting_.mode == dtCariHvl) {
      CariMuhasebeKoduBul(Text("KARSIHESKOD"), 0, counter_code);
    } else {
      BankaMuhKoduDetayli(Text("KARSIHESKOD"), log_, posting_.reference_in_use, counter_reference,
                          counter_code);
    }
    if (counter_code.isEmpty()) RaiseWarning(Text("KARSIHESKOD") + BankText(kCounterNoAccountingCode));
    int counter_currency = 0;
    double counter_currency_amount = 0;
    // The counter account's own currency wins. Failing that, a customer transfer may borrow the
    // bank's currency, from version 9.0.20 on and under the same condition as its current-account
    // movement; otherwise the line is local.
    if (log_["KARSIDOVIZTIPI"].AsInteger() > 0) {
      counter_currency = log_["KARSIDOVIZTIPI"].AsInteger();
      counter_currency_amount = Amount("KARSIDOVIZTUTAR");
    } else if (posting_.mode == dtCariHvl && IsVersionAtLeast(9, 0, 20) && CarriesBankCurrency(log_)) {
      counter_currency = log_["DOVIZTIPI"].AsInteger();
      counter_currency_amount = Amount("DOVIZTUTAR");
    }
    AddLine(base, counter_code, -amount, counter_currency, counter_currency_amount,
            Described(posting_.mode == dtCariHvl ? kVoucherAccountLine : kVoucherCounterBankLine, log_,
                      journal, 100),
            reference, project);

    if (HasCharge()) PostChargeLines(base);
    if (MultipleChargesOfReversal()) PostMultipleCharges(base);

    // Writes the gathered lines. The voucher number and period can be read only after this call.
    provider_->ProcessNewRecord(Session().GetValue());
    posted_.voucher = provider_->GetXFisNo();
    posted_.voucher_month = provider_->XPrintAyKodu;
    posted_.voucher_year = provider_->XPrintYilKodu;
    posted_.can_print_voucher = provider_->CanDoPrint && !posted_.voucher.isEmpty();
    // An error that the provider reports without raising is turned into an exception, so the
    // caller does not receive the result filled in just above.
    if (!provider_->GetLastError().isEmpty()) throw Exception(provider_->GetLastError());
  }

  // Adds a pair of lines for the charge and, if there is one, another for the tax: bank account
  // against expense account.
  void PostChargeLines(const Enteg_rec& base) {
    const QString side = Text("GELGIDBA");
    const int currency = log_["GELGIDDOVIZTIPI"].AsInteger();
    bool unused = false;
    const QString charge_bank = BankAccountingCode(Text("GELGIDKAVHESKODU"), unused);
    // An outgoing charge of 25 puts +25 on the bank line and -25 on the expense line. An empty
    // side gives the same signs, in line with the outgoing default in PostCharges.
    const double charge = side == "B" ? -Amount("GELGIDTUTAR") : Amount("GELGIDTUTAR");
    AddLine(base, charge_bank, charge, currency, Amount("GELGIDDOVIZTUTAR"),
            Described(kVoucherChargeBankLine, log_, ChargeText(), 100), Text("GELGIDMUHREFKOD"),
            Text("GELGIDPROJEKODU"));
    if (Text("GELGIDMUHKODU").isEmpty()) RaiseWarning(BankText(kChargeNoExpenseAccount));
    AddLine(base, Text("GELGIDMUHKODU"), -charge, currency, Amount("GELGIDDOVIZTUTAR"),
            Described(kVoucherChargeLine, log_, ChargeText(), 100), Text("GELGIDMUHREFKOD"),
            Text("GELGIDPROJEKODU"));
    if (Amount("VERGITUTAR1") <= 0) return;
    // A tax without its bank account (the save names it) is refused with the account's message.
    const QString tax_bank = BankAccountingCode(Text("VERGIKAVHESKODU1"), unused);
    // The tax takes its sign from its own side field, not from the charge's.
    const double tax = Text("VERGIBA1") == "B" ? -Amount("VERGITUTAR1") : Amount("VERGITUTAR1");
    AddLine(base, tax_bank, tax, currency, Amount("VERGIDOVIZTUTAR1"),
            Described(kVoucherTaxBankLine, log_, TaxText(), 100), Text("VERGIMUHREFKOD1"),
            Text("VERGIPROJEKODU1"));
    if (Text("VERGIMUHKODU1").isEmpty()) RaiseWarning(BankText(kTaxNoExpenseAccount));
    AddLine(base, Text("VERGIMUHKODU1"), -tax, currency, Amount("VERGIDOVIZTUTAR1"),
            Described(kVoucherTaxLine, log_, TaxText(), 100), Text("VERGIMUHREFKOD1"),
            Text("VERGIPROJEKODU1"));
  }

  // The several charges of the reversed transfer go back with the reversal, and its rows are copied to it.
  void PostMultipleCharges(const Enteg_rec& base) {
    // A failure anywhere in this step is raised again under a heading saying that the charges were
    // not posted, with the original text below it.
    try {
      const QString reversed = Text("TERSREFERANSNO");
      TXQuery rows(
          "SELECT BNKMSRF.TUTAR, BNKMSRF.DOVIZTIPI, BNKMSRF.DOVIZTUTARI, BNKMSRF.PROJEKODU, BNKKSTINCKEYNO, "
          "BNKLOGTRA.KAVHESKODU, BNKLOGTRA.BNKOPTARIH, BNKLOGTRA.PLASIYERKODU, BNKLOGTRA.ENTEGREFKEY "
          "FROM BNKMSRF, BNKLOGTRA, BNKKSTMAS WHERE BNKKSTMAS.INCKEYNO = BNKKSTINCKEYNO "
          "AND BNKMSRF.REFERANSNO = BNKLOGTRA.REFERANSNO AND BNKMSRF.REFERANSNO = $0",
          reversed);
      for (const auto& row : rows) {
        // Built by hand rather than by Movement, since account, dates, salesman, project and key
        // come from the reversed transfer's rows; only the approval is the reversal's.
        TBnkHesTraKayit movement;
        movement.KavHesKodu = row["KAVHESKODU"].AsString();
        movement.Tarih = row["BNKOPTARIH"].AsDateTime();
        movement.VadeTarih = movement.Tarih;
        movement.EffektifTarih = movement.Tarih;
        movement.HarTuru = 6;
        movement.BA = QString("A");
        movement.PlasiyerKodu = row["PLASIYERKODU"].AsString();
        movement.ProjeKodu = row["PROJEKODU"].AsString();
        movement.EntegrefKey = row["ENTEGREFKEY"].AsString();
        movement.Tutar = row["TUTAR"].AsFloat();
        movement.DovizTipi = row["DOVIZTIPI"].AsInteger();
        movement.DovizTutar = row["DOVIZTUTARI"].AsFloat();
        movement.Aciklama = Described(kChargeDescription, log_, "TERS/KREDİ KARTI VİRMANI", 50);
        movement.OnayTipi = ApprovalLetter(log_);
        movement.OnayNum = log_["ONAYNUM"].AsInteger();
        movement.BnkKstIncKeyNo = row["BNKKSTINCKEYNO"].AsInteger();
        BankaHareketEkle(movement, true);
        QString code;
        BankaMuhKoduGetir(movement.KavHesKodu, code);
        if (code.isEmpty()) RaiseWarning(movement.KavHesKodu + BankText(kBankNoAccountingCode));
        const double amount = Text("BA") == "B" ? -movement.Tutar : movement.Tutar;
        AddLine(base, code, amount, movement.DovizTipi, movement.DovizTutar,
                Described(kVoucherChargeBankLine, log_, "TERS/KREDİ KARTI MASRAFI", 100), {},
                movement.ProjeKodu);
        // KKMuhKoduAl needs the whole card deduction record to find the expense account, so it is
        // read again for each charge.
        const TXQuery deduction("SELECT * FROM BNKKSTMAS WHERE INCKEYNO = #0", movement.BnkKstIncKeyNo);
        const QString expense = KKMuhKoduAl(posting_.card_charges_from_sales, deduction);
        if (expense.isEmpty()) RaiseWarning(BankText(kChargeNoExpenseAccount));
        AddLine(base, expense, -amount, movement.DovizTipi, movement.DovizTutar,
                Described(kVoucherChargeLine, log_, "TERS/" + BankText(kCardChargeExpense), 100), {},
                movement.ProjeKodu);
      }
      // Copying inside the database also carries over the accounting code and reference columns
      // that the loop above does not read.
      ExecuteSQL(
          "INSERT INTO BNKMSRF (REFERANSNO, MUHREFKOD, MUHKODU, PROJEKODU, BNKKSTINCKEYNO, TUTAR, DOVIZTIPI, "
          "DOVIZTUTARI) SELECT $0, MUHREFKOD, MUHKODU, PROJEKODU, BNKKSTINCKEYNO, TUTAR, DOVIZTIPI, "
          "DOVIZTUTARI "
          "FROM BNKMSRF WHERE REFERANSNO = $1",
          Text("REFERANSNO"), reversed);
    } catch (const std::exception& error) {
      throw Exception(BankText(kChargesNotPosted) + "\n" + ExceptionText(error));
    }
  }

  const TDataSet& log_;
  TransferPosting& posting_;
  const QString prefix_;
  // Stays null when the accounting integration is off; Run tests this before the voucher, and the
  // voucher methods rely on it being set.
  std::unique_ptr<TBaseARProvider> provider_;
  double charge_total_ = 0;
  double charge_currency_total_ = 0;
  TransferPosted posted_;
};

}  // namespace

TransferPosted HavaleHesaplaraIsle(const TDataSet& log, TransferPosting& posting) {
  return Poster(log, posting).Run();
}
