/*
 * Splits a month's stock movements on credit into a cash part and a term part, and lets the user
 * decide which movements take the cash price in the firm's currency. ComputeMonth stores the parts
 * in UFRSSTOKVADE, LoadList shows them in the grid, and WriteRecords puts the cash price of the
 * chosen rows on STHAR. Both writers begin with UndoMonth, so repeating them does not discount a
 * price twice. The period in first_ and last_ and the branch box limit these steps through Range,
 * and modified_ tells whether the grid holds choices that the table does not.
 */
#include "stock/costing/tfrs_discounting_form.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "controls/edits/check_box.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_row.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kMovementKey = 2666;
constexpr int kDocumentKind = 1128;
constexpr int kDocumentNumber = 1161;
constexpr int kDocumentDetail = 2667;
constexpr int kLine = 2668;
constexpr int kAmount = 642;
constexpr int kTermAmount = 2669;
constexpr int kStockCode = 2320;
constexpr int kProcess = 2670;
constexpr int kContinue = 2671;
constexpr int kWriteAsk = 2672;
constexpr int kComputeAsk = 2673;
constexpr int kUnsaved = 2674;
constexpr int kUnsaved2 = 2675;
constexpr int kSaveAsk = 2676;
}  // namespace msg

// The grid's columns, counted from 0.
enum UfrsColumn { kKey, kKind, kNumber, kDetail, kLineNo, kTotal, kTerm, kStock, kFlag };

// These values apply as they stand when MUHAPRM has no row.
struct DiscountParameters {
  bool monthly = false;
  int days_in_year = 365;
  int rate_currency = 0;
  int minimum_days = 0;
};

DiscountParameters ReadParameters() {
  const TXQuery row(SQLWithNoLock("SELECT * FROM MUHAPRM"));
  DiscountParameters parameters;
  if (!row.Found()) return parameters;
  parameters.monthly = row["AYLIKYILLIK"].AsString() == "A";
  // A year length of 0 falls back to 365, as ComputeMonth divides by it.
  parameters.days_in_year = row["YILGUNSAY"].AsInteger() == 0 ? 365 : row["YILGUNSAY"].AsInteger();
  parameters.rate_currency = row["ORANDOVTIP"].AsInteger();
  parameters.minimum_days = row["MINGUN"].AsInteger();
  return parameters;
}

// The order of the tests matters. The digits are decided first; after them the producer test comes
// before the one for 'Z', so a 'Z' movement with HTUR 'G' and BGTIP 'M' is named as a producer's.
// An empty STHAR_FTIRSIP matches no letter and is named by the last tests.
QString DocumentKind(const TDataSet& movement) {
  const QString kind = movement["STHAR_FTIRSIP"].AsString().trimmed();
  const QChar first = kind.isEmpty() ? QChar() : kind.front();
  const bool between_stocks = movement["C_YEDEK6"].AsString() == "X";
  if (first == '1') return "Satış Faturası";
  if (first == '2') return "Alış Faturası";
  if (first == '3') return "Sat. İrsaliyesi";
  if (first == '4') return "Alış İrsaliyesi";
  if (first == '8') return between_stocks ? "Ambar Çıkış" : "Depo Transferi";
  if (first == '9') return between_stocks ? "Ambar Giriş" : "Depo Transferi";
  if (movement["STHAR_HTUR"].AsString() == "G" && movement["STHAR_BGTIP"].AsString() == "M")
    return "Müstahsil";
  if (first == 'Z') return "Dekont";
  return "Bağlantısız K.";
}

QString DateLiteral(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

}  // namespace

void TfrmUFRSStokPesineIndirgeme::BuildScreen() {
  const int year = ToQDate(Today()).year();
  const int month = ToQDate(Today()).month();
  // Year, month and branch box share this handler, so a change to one of them reads the period
  // again and reloads the list.
  const auto choose = [this] { ChoosePeriod(); };
  SetContent(Column{
      Fields({
          {Label(-97681), Integer("YilKodu").Value(year).Width(6).As(YilKodu).OnExit(choose)},
          {Label(-97899), Edit("Ay").Width(3).As(Ay).OnExit(choose)},
          {Check("SubeDahil", -97680).As(SubeDahil).Visible(GV().MerkezMi).OnClick(choose)},
      }),
      Buttons{
          Button("HepsiIslensin", -97679).OnClick([this] { SetAll("E"); }),
          Button("HepsiIslenmesin", -97678).OnClick([this] { SetAll("H"); }),
          Button("TabloyuGuncelle", -97677).OnClick([this] {
            // Computing stores each movement anew with the choice \"H\", so unsaved choices would
            // be lost; that calls for a question of its own before the general one.
            if (modified_ &&
                !AskYesNo(QStringList{GetMessageText(msg::kUnsaved), GetMessageText(msg::kUnsaved2),
                                      GetMessageText(msg::kContinue)}
                              .join(kLineBreak)))
              return;
            if (!AskYesNo(GetMessageText(msg::kComputeAsk) + kLineBreak + GetMessageText(msg::kContinue)))
              return;
            ComputeMonth();
          }),
          Button("KayitlariYap", -97676).OnClick([this] {
            // WriteRecords clears the month and rebuilds it from the grid. With an empty grid it
            // would clear the month and put nothing back.
            if (grid_->DataRowCount() == 0) return;
            if (!AskYesNo(QStringList{GetMessageText(msg::kWriteAsk), GetMessageText(msg::kComputeAsk),
                                      GetMessageText(msg::kContinue)}
                              .join(kLineBreak)))
              return;
            WriteRecords();
          }),
          Button("SaklaCik", -97675).As(save_).OnClick([this] {
            SaveChoices();
            Close();
          }),
      },
      CompGrid({{.Title = msg::kMovementKey},
                {.Title = msg::kDocumentKind},
                {.Title = msg::kDocumentNumber},
                {.Title = msg::kDocumentDetail, .TakesSpareRoom = true},
                {.Title = msg::kLine},
                {.Title = msg::kAmount, .KDSType = kdstTutar},
                {.Title = msg::kTermAmount, .KDSType = kdstTutar},
                {.Title = msg::kStockCode},
                {.Title = msg::kProcess}},
               {Node(), Node(), Node(), Node(), Node(), Node(), Node(), Node(), Check("cbTO")})
          .Name("ncgUFRSPesineIndirgeme")
          .As(grid_)
          .OnCellEdited([this](int, int column) {
            // Only this column is stored by SaveChoices, so edits elsewhere do not count as a
            // change.
            if (column == kFlag) SetModified(true);
          })
          .Stretch(),
  });
  // Ay is filled in by SetContent, so its text can be set only afterwards.
  Ay->SetText(QString::number(month).rightJustified(2, '0'));
  // Wide enough for the list's nine columns, the choice to process a movement being the last of them.
  resize(1000, 520);
}

void TfrmUFRSStokPesineIndirgeme::FormReady() {
  TKavForm::FormReady();
  SetModified(false);
  // The year and month boxes already hold the current month, so this loads its list at once.
  ChoosePeriod();
}

bool TfrmUFRSStokPesineIndirgeme::CloseQuery() {
  // Declining to save does not keep the form open; the base class alone decides that.
  SaveChoices();
  return TKavForm::CloseQuery();
}

// On a bad year or month the focus returns to the box and the function stops before changing
// first_, last_ or the list. Grid and period therefore stay in step, which WriteRecords depends
// on.
bool TfrmUFRSStokPesineIndirgeme::ChoosePeriod() {
  const int year = YilKodu->AsInteger();
  if (year <= 1900) {
    SetFocus(YilKodu);
    return false;
  }
  bool number = false;
  const int month = Ay->Text().trimmed().toInt(&number);
  if (!number || month < 1 || month > 12) {
    SetFocus(Ay);
    return false;
  }
  const QDate first(year, month, 1);
  first_ = FromQDate(first);
  // The first day already counts, hence the minus one: for February 2024 it is 1 February plus 28
  // days, the 29th.
  last_ = FromQDate(first.addDays(first.daysInMonth() - 1));
  LoadList();
  return true;
}

// Listing, undoing and computing share this condition, so they cover the same movements. The
// caller names the branch column because some of its queries involve a second table. With the
// branch box ticked there is no branch condition.
QString TfrmUFRSStokPesineIndirgeme::Range(const QString& branch_column) const {
  QString range =
      "(STHAR_TARIH >= " + DateLiteral(first_) + ") AND (STHAR_TARIH <= " + DateLiteral(last_) + ")";
  if (!SubeDahil->Checked()) range += "\nAND " + branch_column + "=" + QString::number(GV().Kavrel_Sube());
  return range;
}

void TfrmUFRSStokPesineIndirgeme::LoadList() {
  grid_->ClearAllLines();
  // The amounts with the decimals they were computed with, which the writing reads back from the cells.
  TKDSVal decimals{};
  GetFormDecimalValues(this, decimals);
  // Used as the number of digits for QString::number below, so a negative setting is raised to 0.
  const int amount_decimals = std::max(int(decimals[kdstTutar]), 0);
  // The movement is joined because UFRSSTOKVADE rows are limited by its date and branch; a row
  // whose movement is gone does not appear.
  const TXQuery rows("SELECT UFRSSTOKVADE.*,STHAR.STHAR_TARIH FROM UFRSSTOKVADE " + NoLockHint() +
                     " INNER JOIN STHAR " + NoLockHint() +
                     " ON ( UFRSSTOKVADE.STHAR_INCKEY=INCKEYNO ) WHERE " + Range("sthar.Sube_Kodu") +
                     "\nORDER BY UFRSSTOKVADE.STOK_KODU,UFRSSTOKVADE.STHAR_INCKEY");
  for (const auto& row : const_cast<TXQuery&>(rows))
    grid_->AddLine({row["STHAR_INCKEY"].AsString(), row["BELGE_TIPI"].AsString(), row["BELGENO"].AsString(),
                    row["BELGEDETAY"].AsString(), row["BELGESIRA"].AsString(),
                    QString::number(row["TUTAR"].AsFloat(), 'f', amount_decimals),
                    QString::number(row["VADETUTAR"].AsFloat(), 'f', amount_decimals),
                    row["STOK_KODU"].AsString(), row["ISLE"].AsString() == "E" ? "E" : "H"});
  // The grid now equals the table, so there is nothing to save.
  SetModified(false);
}

// Gives the month's movements their firm-currency price back and forgets their term parts.
void TfrmUFRSStokPesineIndirgeme::UndoMonth() {
  const QString currency = QString::number(GV().Firma_Dov_Tipi);
  // This has to run before the DELETE, since it finds its movements through the rows that the
  // DELETE removes. A price already in the firm's currency is taken from STHAR_DOVFIAT, and for
  // the listed kinds it is reduced in the ratio of net to gross: 10 with a gross price of 200 and
  // a net price of 180 gives 9. In any other currency the net price is used.
  ExecuteSQL(
      "UPDATE STHAR SET FIRMA_DOVTIP = " + currency +
      ",\nFIRMA_DOVTUT = (CASE WHEN STHAR_DOVTIP=" + currency +
      " THEN (CASE WHEN (STHAR_HTUR IN ('H','I','J','K','L','M') AND STHAR_DOVFIAT>0 AND STHAR_BF>0) THEN "
      "(STHAR_DOVFIAT*(STHAR_NF/STHAR_BF)) ELSE STHAR_DOVFIAT END) ELSE STHAR_NF END)\n"
      "WHERE INCKEYNO IN (SELECT STHAR_INCKEY FROM UFRSSTOKVADE) AND " +
      Range("sthar.Sube_Kodu"));
  ExecuteSQL("DELETE FROM UFRSSTOKVADE WHERE STHAR_INCKEY IN (SELECT INCKEYNO FROM STHAR WHERE " +
             Range("Sube_Kodu") + ")");
}

void TfrmUFRSStokPesineIndirgeme::ComputeMonth() {
  const DiscountParameters parameters = ReadParameters();
  TKDSVal decimals;
  GetFormDecimalValues(this, decimals);
  const int amount_decimals = decimals[kdstTutar];
  // The month is undone and computed again as a whole, or left as it was.
  Transaction transaction;
  UndoMonth();
  // The interest rate is kept as an exchange rate of its own currency type, in percent, and is
  // read for the month's last day.
  const double rate = KurBul(parameters.rate_currency, last_, true) / 100;
  // The number of days that the rate covers: a month counts as 30 whatever its real length.
  const double period = parameters.monthly ? 30 : parameters.days_in_year;
  // The limit itself is left out: with a minimum of 30 days, a movement of exactly 30 days is not
  // discounted.
  const TXQuery movements(SQLWithNoLock("SELECT * FROM STHAR  WHERE " + Range("Sube_Kodu") +
                                        FormatSQL(" AND STHAR_ODEGUN > #0", parameters.minimum_days)));
  for (const auto& movement : const_cast<TXQuery&>(movements)) {
    const double price = movement["STHAR_NF"].AsFloat();
    // Compound interest over the payment days. At 2 percent a month and 60 days the factor is 1.02
    // squared, 1.0404, so a price of 104.04 has a cash part of 100 and a term part of 4.04.
    const double factor = std::pow(1 + rate, movement["STHAR_ODEGUN"].AsFloat() / period);
    const double term = price - price / factor;
    const double quantity = movement["STHAR_GCMIK"].AsFloat();
    // Rounding comes after the multiplication, so the error of a rounded unit price is not
    // multiplied by the quantity. A movement without a quantity counts with its price alone.
    const double total = RoundDecimal(amount_decimals, quantity != 0 ? quantity * price : price);
    const double term_total = RoundDecimal(amount_decimals, quantity != 0 ? quantity * term : term);
    // Rows start as \"H\", so computing puts no discounted price on a movement; that waits for the
    // user's choice and WriteRecords.
    ExecuteSQL(
        "INSERT INTO UFRSSTOKVADE (STHAR_INCKEY,BELGE_TIPI, BELGENO, BELGESIRA, BELGEDETAY,TUTAR, VADETUTAR, "
        "STOK_KODU, ISLE) VALUES ( #0,$1,$2,#3,$4,#5,#6,$7,$8)",
        movement["INCKEYNO"].AsInteger(), DocumentKind(movement), movement["FISNO"].AsString().left(15),
        movement["SIRA"].AsInteger(), movement["STHAR_ACIKLAMA"].AsString().left(255), FloatToSQLStr(total),
        FloatToSQLStr(term_total), movement["STOK_KODU"].AsString(), QString("H"));
  }
  transaction.Commit();
  LoadList();
}

// The grid is the source here, as UndoMonth deletes the stored rows. Amounts and choices are taken
// from the cells as shown, including choices not yet saved.
void TfrmUFRSStokPesineIndirgeme::WriteRecords() {
  const QString currency = QString::number(GV().Firma_Dov_Tipi);
  Transaction transaction;
  // Undoing first also gives the normal price back to movements that were chosen earlier and are
  // now set to \"H\".
  UndoMonth();
  for (int row = grid_->DataRowStart(); row < grid_->RowCount(); ++row) {
    // UfrsColumn counts from the first data column, so the grid's fixed columns have to be added.
    const auto cell = [&](UfrsColumn column) { return grid_->GetKavCells(column + grid_->FixedCols, row); };
    // With 10 pieces, a total of 1040.40 and a term part of 40.40 leave 1000 in cash, and the
    // statement below writes 100 for each piece.
    const double cash = cell(kTotal).toDouble() - cell(kTerm).toDouble();
    if (cell(kFlag) == "E")
      ExecuteSQL("UPDATE STHAR SET FIRMA_DOVTIP = " + currency +
                     ",FIRMA_DOVTUT = (CASE WHEN STHAR_GCMIK<>0 THEN " + FloatToSQLStr(cash) +
                     "/STHAR_GCMIK ELSE " + FloatToSQLStr(cash) + " END ) WHERE INCKEYNO=#0",
                 cell(kKey).toInt());
    // Rows that are not chosen are put back as well; otherwise they would vanish from the list.
    ExecuteSQL(
        "INSERT INTO UFRSSTOKVADE (STHAR_INCKEY,BELGE_TIPI, BELGENO, BELGESIRA, BELGEDETAY,TUTAR, VADETUTAR, "
        "STOK_KODU, ISLE) VALUES ( #0,$1,$2,#3,$4,#5,#6,$7,$8)",
        cell(kKey).toInt(), cell(kKind), cell(kNumber), cell(kLineNo).toInt(), cell(kDetail),
        FloatToSQLStr(cell(kTotal).toDouble()), FloatToSQLStr(cell(kTerm).toDouble()), cell(kStock),
        cell(kFlag) == "E" ? QString("E") : QString("H"));
  }
  transaction.Commit();
  LoadList();
}

// Changes the grid alone; the choices reach the table through SaveChoices or WriteRecords.
void TfrmUFRSStokPesineIndirgeme::SetAll(const QString& flag) {
  if (grid_->DataRowCount() == 0) return;
  for (int row = grid_->DataRowStart(); row < grid_->RowCount(); ++row)
    grid_->SetKavCells(kFlag + grid_->FixedCols, row, flag);
  SetModified(true);
}

void TfrmUFRSStokPesineIndirgeme::SaveChoices() {
  // Callers can run this freely, since it asks nothing when the list is empty or unchanged.
  if (grid_->DataRowCount() == 0 || !modified_) return;
  if (!AskYesNo(GetMessageText(msg::kSaveAsk) + kLineBreak + GetMessageText(msg::kContinue))) return;
  // This stores the choices only. The prices on STHAR stay as they are until WriteRecords runs.
  for (int row = grid_->DataRowStart(); row < grid_->RowCount(); ++row)
    ExecuteSQL("UPDATE UFRSSTOKVADE SET  ISLE=$0 WHERE STHAR_INCKEY=#1",
               grid_->GetKavCells(kFlag + grid_->FixedCols, row) == "E" ? QString("E") : QString("H"),
               grid_->GetKavCells(kKey + grid_->FixedCols, row).toInt());
  SetModified(false);
}

// The save button's caption shows the state, so modified_ should be changed through this function
// and not directly. If save_ is not a QPushButton, the flag alone changes.
void TfrmUFRSStokPesineIndirgeme::SetModified(bool modified) {
  modified_ = modified;
  if (auto* button = dynamic_cast<QPushButton*>(save_))
    button->setText(GetMessageText(modified ? -97896 : -97675));
}
