/*
 * Lets the user pick an active agreement of an account and decides whether an operation may be
 * booked against it. SatisBaglantisiSec reads the agreements, shows them in TBaglantiFrm, checks
 * the open amount and then the balances, and at last reads the chosen row again to fill the
 * result. The checks show their own messages and pass back just true or false. BalancesAllow
 * writes the account into the result before its last checks, so the result counts only when true
 * is returned.
 */
#include "stock/agreements/agreement_selection.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "platform/base/format.h"
#include "stock/agreements/agreement_amounts.h"

namespace {

namespace msg {
constexpr int kLookupCaption = 16677;
constexpr int kOpenAmount = 16678;
constexpr int kAmountExceeded = 16679;
constexpr int kReturnAllowed = 16680;
}  // namespace msg

constexpr int kInvoiceModule = 1;
// This number and the three after it belong to the invoice module's messages, unlike those in msg,
// which are read without a module.
constexpr int kNothingChosen = 2005;
constexpr int kDebitSurplus = 2006;
constexpr int kCreditSurplus = 2007;
constexpr int kInvoiceAccountSurplus = 2008;
constexpr TDateTime kNoLimit = 2;

// TIPI of an agreement.
constexpr QChar kSaleAgreement = u'A';
constexpr QChar kPurchaseAgreement = u'S';

// The columns after the row number; those from the sales condition on are shown only with conditions, which
// an agreement without a document never has.
enum ListColumn {
  // The order is shared with kTitles and with the cells given to AddLine, so a new column has to
  // be added in all three places.
  kNumber,
  kAccount,
  kKind,
  kDescription,
  kAmount,
  kConditionCode,
  kConditionDate,
  kPriceDate,
  kInvoiceAccountCheck,
  kAccountCheck,
  kCreditAccount,
  kDebitAccount
};
constexpr int kTitles[] = {1999, 943, 530, 509, 1998, 1907, 1908, 1909, 4057, 4058, 4059, 4060};
constexpr int kShownWithoutConditions = kAmount;

// Empty or blank text gives the fallback, otherwise the first character counts.
QChar LetterOr(const QString& text, QChar fallback) {
  return text.trimmed().isEmpty() ? fallback : text.front();
}

// What the user chose.
struct ChosenAgreement {
  // 0 means that nothing has been chosen; Accept tests for it.
  int number = 0;
  QChar kind = kSaleAgreement;
  // BalancesAllow checks a balance only for 'E', so 'H' here and below means no check.
  QChar invoice_account_check = u'H';
  QChar account_check = u'H';
  QString credit_account;
};

// Keeps a reference to the caller's query, which has to outlive the form. The chosen row is copied
// out of the grid, so Chosen() can be read after the dialog has closed.
class TBaglantiFrm : public TBasisKavForm {
 public:
  explicit TBaglantiFrm(TXQuery& agreements) : agreements_(agreements) {}

  const ChosenAgreement& Chosen() const { return chosen_; }

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(msg::kLookupCaption));
    GridColumns columns;
    for (int column = 0; column < std::ssize(kTitles); ++column)
      columns.push_back({.Title = ColumnTitle(Msg(kInvoiceModule, kTitles[column])),
                         .ColVisible = column < kShownWithoutConditions});
    SetContent(Column{
        StringGrid(std::move(columns)).Name("BaglantiListesi").As(grid_).Stretch().OnDblClick([this] {
          ChooseRow();
        }),
        Buttons{Button("Tamam", Msg(255, 44), kbtnOk).OnClick([this] { Accept(); }), CancelButton("Iptal")},
    });
    // The amount is what remains after DEVIRKAP: 1000 with 250 carried over shows as 750. The
    // three empty cells hold the places of the condition columns, so that the letters and accounts
    // land under their titles.
    for (auto& row : agreements_)
      grid_->AddLine({row["BAGLANTINO"].AsString(),
                      row["CARI_KOD"].AsString(),
                      row["TIPI"].AsString(),
                      row["ACIKLAMA"].AsString(),
                      FloatToGrouped(row["TUTAR"].AsFloat() - row["DEVIRKAP"].AsFloat(), 2),
                      {},
                      {},
                      {},
                      LetterOr(row["CHBAKKONTROL1"].AsString(), u'H'),
                      LetterOr(row["CHBAKKONTROL2"].AsString(), u'H'),
                      row["ALISHESAPKODU"].AsString(),
                      row["BORCHESAPKODU"].AsString()});
  }

  void ChooseRow() {
    const int row = grid_->Row();
    // A double click on the headings or on a row without a number chooses nothing.
    if (row < grid_->DataRowStart() || grid_->GetKavCells(1 + kNumber, row).trimmed().isEmpty()) return;
    // The grid's first column is the row number, so kNumber, 0, is read from column 1.
    const auto cell = [&](ListColumn column) { return grid_->GetKavCells(1 + column, row); };
    chosen_ = {.number = cell(kNumber).toInt(),
               .kind = LetterOr(cell(kKind), kSaleAgreement),
               .invoice_account_check = LetterOr(cell(kInvoiceAccountCheck), u'H'),
               .account_check = LetterOr(cell(kAccountCheck), u'H'),
               .credit_account = cell(kCreditAccount).trimmed()};
    Accept();
  }

  void Accept() {
    // Also catches a number that toInt could not read, since that gives 0 as well.
    if (chosen_.number == 0) {
      ShowError(GetModulMessageText(kNothingChosen, kInvoiceModule));
      return;
    }
    SetModalResult(mrOk);
  }

  TXQuery& agreements_;
  TStrGrid* grid_ = nullptr;
  ChosenAgreement chosen_;
};

// Returns false so that a check can show its message and fail in one expression.
bool Refuse(int number) {
  ShowError(GetModulMessageText(number, kInvoiceModule));
  return false;
}

// Whether the open amount lets the operation go on.
bool BaglantiKalanKontrol(double open, bool sales_side) {
  const QString amount = FloatToGrouped(open, 2);
  // An open amount is only reported, and both sides go on. At 0 or below, the sales side is
  // refused, while the other side is told that a return is allowed and goes on.
  if (open > 0) {
    ShowError(GetMessageText(msg::kOpenAmount) + amount);
    return true;
  }
  if (sales_side) {
    ShowError(QString(GetMessageText(msg::kAmountExceeded)) + kLineBreak + GetMessageText(msg::kOpenAmount) +
              amount);
    return false;
  }
  ShowError(GetMessageText(msg::kReturnAllowed));
  return true;
}

// Whether the balance leans to the side that the operation may not add to.
bool Surplus(double debit, double credit, bool sales_side) {
  // Debit 500 and credit 300 are a surplus on the sales side and none on the other. Equal totals
  // are a surplus on neither.
  return sales_side ? debit - credit > 0 : credit - debit > 0;
}

// Refuse stands behind the ||, so its message appears only when there is a surplus.
bool AccountTotalsAllow(const QString& account, bool sales_side, int refusal) {
  const TXQuery totals(SQLWithNoLock("SELECT CM_BORCT, CM_ALACT FROM CASABIT WHERE CARI_KOD = $0"), account);
  return !Surplus(totals.Field(0).AsFloat(), totals.Field(1).AsFloat(), sales_side) || Refuse(refusal);
}

// Checks the balances that the agreement watches, and says which account the operation is booked to.
bool BalancesAllow(const ChosenAgreement& chosen, const QString& account, bool sales_side,
                   TBaglantiYapi& agreement) {
  // True for kind 'A' on the sales side and for 'S' on the other side. The balances are checked
  // only in that case.
  const bool other_kind = chosen.kind != (sales_side ? kPurchaseAgreement : kSaleAgreement);
  // An agreement with this account is booked to the given account itself, and YeniYon tells the
  // caller so.
  if (!chosen.credit_account.isEmpty()) {
    if (other_kind && (chosen.invoice_account_check == u'E' || chosen.account_check == u'E')) {
      // Counts the entries of this agreement together with those that carry no agreement number;
      // entries of other agreements stay out.
      const TXQuery totals(SQLWithNoLock("SELECT SUM(BORC), SUM(ALACAK) FROM CAHAR WHERE CARI_KOD = $0 AND "
                                         "((BAGLANTI_NO = #1) OR (BAGLANTI_NO IS NULL))"),
                           account, chosen.number);
      if (Surplus(totals.Field(0).AsFloat(), totals.Field(1).AsFloat(), sales_side))
        return Refuse(sales_side ? kDebitSurplus : kCreditSurplus);
    }
    agreement.CariKod = account;
    agreement.YeniYon = true;
    return true;
  }

  // The given account may stand on either side of the link here, while the booking account below
  // is sought by CARI_KOD alone, and only if a main account was found.
  const QString main_code = QueryString(
      "SELECT CALTKOD FROM CARIALTKOD WHERE ((CARI_KOD = $0) OR (CALTKOD = $0)) AND TIP = 1", account);
  const QString booking_code =
      main_code.isEmpty()
          ? QString()
          : QueryString("SELECT CALTKOD FROM CARIALTKOD WHERE CARI_KOD = $0 AND TIP = 2", account);
  agreement.YeniYon = false;
  agreement.CariKod = booking_code;
  // The booking account is tested first, and a refusal there ends the check before the main
  // account's totals are read.
  if (other_kind && chosen.account_check == u'E' &&
      !AccountTotalsAllow(booking_code, sales_side, sales_side ? kDebitSurplus : kCreditSurplus))
    return false;
  return !(other_kind && chosen.invoice_account_check == u'E') ||
         AccountTotalsAllow(main_code, sales_side, kInvoiceAccountSurplus);
}

}  // namespace

bool SatisBaglantisiSec(const QString& account, bool sales_side, TBaglantiYapi& agreement) {
  // Besides the account's own agreements, this takes those of accounts linked to it through
  // CARIALTKOD, in either direction.
  TXQuery agreements(
      "SELECT * FROM BAGLANTI WHERE (CARI_KOD = $0 OR CARI_KOD IN (SELECT DISTINCT(CARI_KOD) FROM CARIALTKOD "
      "WHERE (CARI_KOD = $0 OR CALTKOD = $0))) AND STATUS = 'A' ORDER BY BAGLANTINO",
      account);
  // No dialog and no message here, and the caller's agreement is left as it was; cancelling the
  // dialog clears it instead.
  if (agreements.IsEmpty()) return false;

  TBaglantiFrm form(agreements);
  if (form.ShowModal() != mrOk) {
    agreement = {};
    return false;
  }
  const ChosenAgreement chosen = form.Chosen();
  if (!BaglantiKalanKontrol(BaglantiCariKalanTutar(chosen.number, true, kNoLimit), sales_side)) return false;
  if (!BalancesAllow(chosen, account, sales_side, agreement)) return false;

  // Read again because the agreement may have lost its status 'A' while the dialog was open. The
  // choice then fails without a message.
  const TXQuery row("SELECT * FROM BAGLANTI WHERE BAGLANTINO = #0 AND STATUS = 'A'", chosen.number);
  if (!row.Found()) return false;
  agreement.BaglantiNo = chosen.number;
  agreement.ProjeKodu = row["PROJE_KODU"].AsString();
  agreement.AlisHesapKodu = row["ALISHESAPKODU"].AsString();
  agreement.BorcHesapKodu = row["BORCHESAPKODU"].AsString();
  agreement.KasaAnaCariIsle = row["KASAANACARIISLE"].AsString() == "E";
  return true;
}
