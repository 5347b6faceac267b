/*
 * Lets the user choose one of an account's active agreements and applies it to a trade document
 * or, without one, to the caller's record. SatisBaglantisiSec reads the agreements, TBaglantiFrm
 * shows them and hands back a ChosenAgreement, and Selection checks that choice and writes it. The
 * open amount is checked before the balances, and the balance check also settles which account is
 * booked, so Write adds only the remaining fields. A null document is the sign for the second way
 * throughout: it changes where totals are read, how messages are shown and what is filled.
 */
#include "agreement_selection/agreement_selection.h"

#include <QKeyEvent>

#include "controls/dialogs/error_list.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/current_account.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/ui/focus.h"
#include "trade/agreements/agreement_amounts.h"
#include "trade/agreements/agreement_checks.h"
#include "trade/engine/document.h"

namespace {

namespace msg {
constexpr int kLookupCaption = 16677;
constexpr int kOpenAmount = 16678;
constexpr int kAmountExceeded = 16679;
constexpr int kReturnAllowed = 16680;
}  // namespace msg

// The texts of the invoice module, whose documents the agreements belong to.
constexpr int kInvoiceModule = 1;
constexpr int kAmountExceededOfDocument = 1997;
constexpr int kNothingChosen = 2005;
constexpr int kDebitSurplus = 2006;
constexpr int kCreditSurplus = 2007;
constexpr int kInvoiceAccountSurplus = 2008;
constexpr int kOpenAmountOfDocument = 2009;
constexpr TDateTime kNoLimit = 2;
// What a date cell that is no date gives.
constexpr TDateTime kNoDateValue = -693594;
constexpr int kNarrowWidth = 320;

// TIPI of an agreement.
constexpr QChar kSaleAgreement = u'A';
constexpr QChar kPurchaseAgreement = u'S';

// The columns after the row number; those from the amount on are shown only with sales conditions.
enum ListColumn {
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
// The amount is column 4, so without conditions columns 0 to 3 are visible. The hidden cells are
// filled all the same, because ChooseRow reads the check letters and the credit account from them.
constexpr int kShownWithoutConditions = kAmount;

// Only the first character counts. The test for blank text also keeps front() away from an empty
// string.
QChar LetterOr(const QString& text, QChar fallback) {
  return text.trimmed().isEmpty() ? fallback : text.front();
}

// Dates pass through the grid as text: a null date becomes an empty cell here, and DateOfCell
// turns that cell into kNoDateValue.
QString DateCell(const TField& field) { return field.IsNull() ? QString() : DateToStr(field.AsDateTime()); }

TDateTime DateOfCell(const QString& text) { return TryStrToDate(text.trimmed()).value_or(kNoDateValue); }

// What the user chose.
struct ChosenAgreement {
  // 0 means that nothing is chosen yet; Accept refuses to close the form on it.
  int number = 0;
  QChar kind = kSaleAgreement;
  QString condition_code;
  TDateTime condition_date = 0;
  TDateTime price_date = 0;
  // The checks run only on the letter E, so H, also used for an empty field, leaves them off.
  QChar invoice_account_check = u'H';
  QChar account_check = u'H';
  QString credit_account;
};

// The modal list of agreements. A row becomes the choice only through ChooseRow, by Enter or a
// double click; moving the cursor and pressing the OK button does not choose. Chosen() has a
// meaning once ShowModal has returned mrOk.
class TBaglantiFrm : public TBasisKavForm {
 public:
  TBaglantiFrm(TXQuery& agreements, bool with_conditions)
      : agreements_(agreements), with_conditions_(with_conditions) {}

  const ChosenAgreement& Chosen() const { return chosen_; }

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(msg::kLookupCaption));
    GridColumns columns;
    for (int column = 0; column < std::ssize(kTitles); ++column)
      columns.push_back({.Title = ColumnTitle(Msg(kInvoiceModule, kTitles[column])),
                         .ColVisible = with_conditions_ || column < kShownWithoutConditions});
    SetContent(Column{
        StringGrid(std::move(columns))
            .Name("BaglantiListesi")
            .As(grid_)
            .Stretch()
            .OnDblClick([this] { ChooseRow(); })
            .OnKeyDown([this](const QKeyEvent& key) { return ChoseByKey(key); }),
        Buttons{Button("Tamam", Msg(255, 44), kbtnOk).OnClick([this] { Accept(); }), CancelButton("Iptal")},
    });
    // The amount shown is TUTAR less DEVIRKAP: 1,000 with 250 in DEVIRKAP shows 750. The condition
    // fields are read only when conditions apply; otherwise their cells stay empty.
    for (auto& row : agreements_)
      grid_->AddLine(
          {row["BAGLANTINO"].AsString(), row["CARI_KOD"].AsString(), row["TIPI"].AsString(),
           row["ACIKLAMA"].AsString(), FloatToGrouped(row["TUTAR"].AsFloat() - row["DEVIRKAP"].AsFloat(), 2),
           with_conditions_ ? row["KOSUL_KOD"].AsString() : QString(),
           with_conditions_ ? DateCell(row["KOSULTARIHI"]) : QString(),
           with_conditions_ ? DateCell(row["FIYATTARIHI"]) : QString(),
           LetterOr(row["CHBAKKONTROL1"].AsString(), u'H'), LetterOr(row["CHBAKKONTROL2"].AsString(), u'H'),
           row["ALISHESAPKODU"].AsString(), row["BORCHESAPKODU"].AsString()});
    // With the conditions the list is as wide as its columns.
    int width = kNarrowWidth;
    if (with_conditions_) {
      // A margin of 2 * 320 / 10 = 64 is added to the column widths. Columns of 900 in all ask for
      // 964; columns of 200 ask for 264, which the limit below raises to 320.
      width = 2 * kNarrowWidth / 10;
      for (int column = 0; column < grid_->ColumnCount(); ++column) width += grid_->ColumnWidth(column);
    }
    resize(std::max(width, kNarrowWidth), height());
  }

  // Takes the current row as the choice and closes the form through Accept. A call on a title row
  // or on a line without a number changes nothing.
  void ChooseRow() {
    const int row = grid_->Row();
    if (row < grid_->DataRowStart() || grid_->GetKavCells(1 + kNumber, row).trimmed().isEmpty()) return;
    // Column 0 of the grid holds the row number, so each ListColumn lies one to the right of its
    // value.
    const auto cell = [&](ListColumn column) { return grid_->GetKavCells(1 + column, row); };
    // The whole record is replaced, so without conditions the code is empty and both dates are 0,
    // whatever was chosen before. A number that cannot be read becomes 0, which Accept takes as no
    // choice.
    chosen_ = {.number = cell(kNumber).toInt(),
               .kind = LetterOr(cell(kKind), kSaleAgreement),
               .invoice_account_check = LetterOr(cell(kInvoiceAccountCheck), u'H'),
               .account_check = LetterOr(cell(kAccountCheck), u'H'),
               .credit_account = cell(kCreditAccount).trimmed()};
    if (with_conditions_) {
      chosen_.condition_code = cell(kConditionCode);
      chosen_.condition_date = DateOfCell(cell(kConditionDate));
      chosen_.price_date = DateOfCell(cell(kPriceDate));
    }
    Accept();
  }

  // Enter on a row chooses it as a double click does.
  bool ChoseByKey(const QKeyEvent& key) {
    // False is the answer for keys other than Enter. For Enter it is true even when ChooseRow
    // found no agreement on the row.
    if (!key.matches(QKeySequence::InsertParagraphSeparator)) return false;
    ChooseRow();
    return true;
  }

  // Serves both the OK button and ChooseRow. The button reads no row itself, so without an earlier
  // choice it ends in the message and the form stays open.
  void Accept() {
    // A row is chosen by Enter or a double click on it; the list takes the focus back for that.
    if (chosen_.number == 0) {
      ShowError(GetModulMessageText(kNothingChosen, kInvoiceModule));
      SetFocus(grid_);
      return;
    }
    SetModalResult(mrOk);
  }

  // Held by reference: the query has to outlive the form, since BuildScreen reads its rows.
  TXQuery& agreements_;
  bool with_conditions_;
  TStrGrid* grid_ = nullptr;
  ChosenAgreement chosen_;
};

// One choice of an agreement, for a trade document or for an operation without one.
class Selection {
 public:
  // With a document its own Satismi() decides the side, and the caller's sales_side is ignored.
  Selection(TGnlFat* document, bool sales_side)
      : document_(document), sales_side_(document ? document->Satismi() : sales_side) {}

  // Decides both which columns the form shows and whether Write sets the condition fields, so the
  // two agree. Without a document there are no conditions.
  bool WithConditions() const { return document_ && document_->Prm.Kosul_Uygula == u'E'; }

  // With a document the header loses its agreement, project and salesperson, while its account and
  // condition fields stay. Of the caller's record only the two flags are then reset; its account,
  // project and number are cleared only without a document.
  void Cancelled(TBaglantiYapi& agreement) const {
    if (document_) {
      TUstBilgiler& header = document_->Ust;
      header.BaglantiNo = 0;
      header.BaglantiTipi.Clear();
      header.Proje_Kodu = QString();
      header.Pla_Kodu = QString();
    } else {
      agreement.CariKod.clear();
      agreement.ProjeKodu.clear();
      agreement.BaglantiNo = 0;
    }
    agreement.YeniYon = false;
    agreement.KasaAnaCariIsle = false;
  }

  // Whether what is open of the agreement lets the operation go on.
  bool OpenAmountAllows(const ChosenAgreement& chosen) {
    // A sale agreement is measured by what went out (C), a purchase agreement by what came in (G),
    // whichever side the document is on.
    const QChar direction = chosen.kind == kSaleAgreement ? u'C' : u'G';
    if (!document_) return BaglantiKalanKontrol(BaglantiCariKalanTutar(chosen.number, true, kNoLimit));
    return BaglantiKalanKontrolBelge(
        BaglantiTeslimTutariVer(direction, chosen.number, document_, true, AgreementTables::kAll, kNoLimit),
        direction);
  }

  // Checks the balances that the agreement watches, and says which account the operation is booked to.
  bool BalancesAllow(const ChosenAgreement& chosen, const QString& account, TBaglantiYapi& agreement) {
    // True for ordinary trade, where a sales document uses a sale agreement or a purchase document
    // a purchase one. False for returns, such as a sales document on a purchase agreement; those
    // pass without any balance check.
    const bool other_kind = chosen.kind != (sales_side_ ? kPurchaseAgreement : kSaleAgreement);
    // The message names the side that Surplus tests: debit for sales, credit for purchases.
    const int surplus_refusal = sales_side_ ? kDebitSurplus : kCreditSurplus;
    // With a credit account the operation stays on the account that was passed in, and YeniYon
    // tells the caller so. The sub-codes below are not looked up.
    if (!chosen.credit_account.isEmpty()) {
      // Here one balance stands for both checks, so either letter is enough to ask for it. It
      // counts the account's entries under this agreement and those under none; entries of other
      // agreements stay out.
      if (other_kind && (chosen.invoice_account_check == u'E' || chosen.account_check == u'E')) {
        const TXQuery totals(SQLWithNoLock("SELECT SUM(BORC), SUM(ALACAK) FROM CAHAR WHERE CARI_KOD = $0 AND "
                                           "((BAGLANTI_NO = #1) OR (BAGLANTI_NO IS NULL))"),
                             account, chosen.number);
        if (Surplus(totals.Field(0).AsFloat(), totals.Field(1).AsFloat()))
          return BaglantiMesaji(surplus_refusal);
      }
      if (document_) document_->Ust.Cari.Kod = account;
      agreement.CariKod = account;
      agreement.YeniYon = true;
      return true;
    }

    // The TIP 1 code is found from either end, whether the account is the one that has the
    // sub-codes or is itself a sub-code. The TIP 2 code is looked up only when a TIP 1 code
    // exists.
    const QString main_code = QueryString(
        "SELECT CALTKOD FROM CARIALTKOD WHERE ((CARI_KOD = $0) OR (CALTKOD = $0)) AND TIP = 1", account);
    const QString booking_code =
        main_code.isEmpty()
            ? QString()
            : QueryString("SELECT CALTKOD FROM CARIALTKOD WHERE CARI_KOD = $0 AND TIP = 2", account);
    agreement.YeniYon = false;
    // A document keeps its account where the account has no sub-code to book to.
    if (document_ && !main_code.isEmpty()) CariMasOku(main_code, document_->Ust.Cari, document_->Query());
    // Without a document the caller's record gets the TIP 2 code, which is empty where the account
    // has none.
    if (!document_) agreement.CariKod = booking_code;
    // The two checks are independent: account_check looks at the TIP 2 account,
    // invoice_account_check at the TIP 1 account, and either can refuse alone.
    if (other_kind && chosen.account_check == u'E') {
      const Totals booking = AccountTotals(booking_code);
      if (Surplus(booking.debit, booking.credit)) return BaglantiMesaji(surplus_refusal);
    }
    if (!other_kind || chosen.invoice_account_check != u'E') return true;
    // The header's totals are those that CariMasOku has just read for the main code, so that call
    // has to stay above this line.
    const Totals invoice_account = document_
                                       ? Totals{document_->Ust.Cari.CM_BORCT, document_->Ust.Cari.CM_ALACT}
                                       : AccountTotals(main_code);
    // BaglantiMesaji returns false, so a surplus shows its message and refuses in one expression.
    return !Surplus(invoice_account.debit, invoice_account.credit) || BaglantiMesaji(kInvoiceAccountSurplus);
  }

  // Writes the agreement into the document's header, or into the caller's record.
  void Write(const ChosenAgreement& chosen, const TXQuery& row, TBaglantiYapi& agreement) const {
    // Without a document only these fields are left to fill: BalancesAllow has already set CariKod
    // and YeniYon.
    if (!document_) {
      agreement.BaglantiNo = chosen.number;
      agreement.ProjeKodu = row["PROJE_KODU"].AsString();
      agreement.AlisHesapKodu = row["ALISHESAPKODU"].AsString();
      agreement.BorcHesapKodu = row["BORCHESAPKODU"].AsString();
      agreement.KasaAnaCariIsle = row["KASAANACARIISLE"].AsString() == "E";
      return;
    }
    TUstBilgiler& header = document_->Ust;
    if (WithConditions()) {
      header.KosulKodu = chosen.condition_code;
      header.KosulTarihi = chosen.condition_date;
      header.FiyatTarihi = chosen.price_date;
    }
    // Price list and discount come from the agreement and replace those of the customer, so this
    // has to follow CariMasOku, which fills the same Cari.
    header.Cari.LISTE_FIATI = row["LISTEFIATI"].AsInteger();
    header.Cari.ISKONTO_ORANI = row["ISKORANI"].AsFloat();
    header.Proje_Kodu = row["PROJE_KODU"].AsString();
    header.Pla_Kodu = row["PLASIYER_KODU"].AsString();
    header.BaglantiNo = chosen.number;
    // An agreement of the document's own side takes returns; one of the other side the usual kinds.
    const bool own_side = chosen.kind == (sales_side_ ? kPurchaseAgreement : kSaleAgreement);
    // A sales document with a sale agreement gets the four usual kinds; with a purchase agreement
    // it gets the two return kinds.
    header.BaglantiTipi =
        own_side ? TFatTipler{ftIade, ftZIade} : TFatTipler{ftKapali, ftAcik, ftMuhtelIf, ftIhracat};
  }

 private:
  struct Totals {
    double debit = 0;
    double credit = 0;
  };

  // The fields are read by position, so debit has to stay first in the SELECT.
  static Totals AccountTotals(const QString& account) {
    const TXQuery totals(SQLWithNoLock("SELECT CM_BORCT, CM_ALACT FROM CASABIT WHERE CARI_KOD = $0"),
                         account);
    return {totals.Field(0).AsFloat(), totals.Field(1).AsFloat()};
  }

  // Whether the balance leans to the side that the operation may not add to.
  bool Surplus(double debit, double credit) const {
    // Debit 500 and credit 300 are a surplus of 200 for sales and none for purchases. A balance of
    // exactly zero is no surplus on either side.
    return sales_side_ ? debit - credit > 0 : credit - debit > 0;
  }

  // Messages about a document are gathered in notes_; without a document they are shown at once by
  // ShowError.
  void Notice(THataTip kind, const QString& text) { notes_.Ekle(kind, text, true); }

  // Shows a refusal; always false.
  bool BaglantiMesaji(int number) {
    const QString text = GetModulMessageText(number, kInvoiceModule);
    if (document_)
      Notice(htHata, text);
    else
      ShowError(text);
    return false;
  }

  // The open amount is shown even when the operation may go on. Zero counts as used up: the sales
  // side is then refused, and the other side passes with the notice about returns, whatever the
  // agreement's kind.
  bool BaglantiKalanKontrol(double open) const {
    const QString amount = FloatToGrouped(open, 2);
    if (open > 0) {
      ShowError(GetMessageText(msg::kOpenAmount) + amount);
      return true;
    }
    if (sales_side_) {
      ShowError(QString(GetMessageText(msg::kAmountExceeded)) + kLineBreak +
                GetMessageText(msg::kOpenAmount) + amount);
      return false;
    }
    ShowError(GetMessageText(msg::kReturnAllowed));
    return true;
  }

  bool BaglantiKalanKontrolBelge(double open, QChar direction) {
    const QString amount =
        GetModulMessageText(kOpenAmountOfDocument, kInvoiceModule) + FloatToGrouped(open, 2);
    if (open > 0) {
      Notice(htAciklama, amount);
      return true;
    }
    // Both sides of the comparison agree only for returns: sales with G, or purchases with C. A
    // return passes with nothing open; a sales document with C goes on to the refusal.
    if (sales_side_ == (direction == u'G')) {
      Notice(htAciklama, GetMessageText(msg::kReturnAllowed));
      return true;
    }
    Notice(htHata, GetModulMessageText(kAmountExceededOfDocument, kInvoiceModule) + kLineBreak + amount);
    // The refused agreement is also taken off the document, so the header keeps no number that
    // failed the check.
    document_->Ust.BaglantiNo = 0;
    return false;
  }

  TGnlFat* document_;
  bool sales_side_;
  THataForm notes_;
};

}  // namespace

bool SatisBaglantisiSec(TGnlFat* document, const QString& account, bool sales_side,
                        TBaglantiYapi& agreement) {
  Selection selection(document, sales_side);
  // Agreements of the account itself are listed together with those of any account that has it as
  // a sub-code. The order by number fixes the order of the list.
  TXQuery agreements(
      "SELECT * FROM BAGLANTI WHERE (CARI_KOD = $0 OR CARI_KOD IN (SELECT DISTINCT(CARI_KOD) FROM CARIALTKOD "
      "WHERE (CARI_KOD = $0 OR CALTKOD = $0))) AND STATUS = 'A' ORDER BY BAGLANTINO",
      account);
  // Unlike a cancel, an account without agreements leaves the header and the caller's record
  // untouched.
  if (agreements.IsEmpty()) return false;

  TBaglantiFrm form(agreements, selection.WithConditions());
  if (form.ShowModal() != mrOk) {
    selection.Cancelled(agreement);
    return false;
  }
  const ChosenAgreement chosen = form.Chosen();
  // A refusal here comes before BalancesAllow, and so before the booking account is changed.
  if (!selection.OpenAmountAllows(chosen)) return false;
  if (!selection.BalancesAllow(chosen, account, agreement)) return false;

  // The grid does not carry the project, price list, discount or salesperson, so the row is read
  // again. Asking for STATUS 'A' once more ends the choice if the agreement stopped being active
  // while the list was open.
  const TXQuery row("SELECT * FROM BAGLANTI WHERE BAGLANTINO = #0 AND STATUS = 'A'", chosen.number);
  if (!row.Found()) return false;
  selection.Write(chosen, row, agreement);
  return true;
}
