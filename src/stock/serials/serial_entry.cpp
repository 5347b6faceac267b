/*
 * Manages the serials entered for one stock line and decides which serials and quantities its rows
 * may hold. The constructor reads the card and the parameters, fills the caller's list if it is
 * empty and copies it into working rows. Typing, pasting, lookups, number ranges and the automatic
 * choice then change those rows, with CheckSerial and CheckQuantity as the common gate. Finish
 * validates the rows and only then rebuilds the caller's list from the filled ones. The bulk
 * methods end by making sure that an empty row stands last, ready for more input.
 */
#include "stock/serials/serial_entry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/automatic_codes.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

namespace msg {
constexpr int kNoBalance = 1005;
constexpr int kTotalDiffers = 1007;
constexpr int kBeyondBalance = 1008;
constexpr int kRangeTooLarge = 2184;
constexpr int kTwoExpiryDates = 2937;
constexpr int kTwoBarcodes = 3266;
constexpr int kBarcodeMissing = 3268;
}  // namespace msg

// A production-end record, whose receipts and issues may be split by the batch size.
constexpr int kProductionModule = 16;

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString QuotedDate(TDateTime date) { return Quoted(DateToSQLStr(date)); }
QString Branch() { return QString::number(GV().Kavrel_Sube()); }

}  // namespace

// params_ must be initialised before variant_ and fields_, which read it. variant_ stays empty
// unless YAPKODSERI is on, and the balance queries join STHAR only when it is filled. The expiry
// and barcode searches are given line_.variant instead, whatever that parameter says.
SerialEntry::SerialEntry(const SerialLine& line, SerialList& serials)
    : line_(line),
      serials_(serials),
      card_(SerialCard::Read(line.stock)),
      params_(ParameterRow::Read(SQLWithNoLock("SELECT * FROM SERIPARAM"))),
      variant_(params_.Yes("YAPKODSERI") ? line.variant : QString()),
      fields_(params_.Integer("OPSIYONEL_SAHALAR")),
      decimals_(GetDecimals(kdstMiktar)) {
  // A list that already holds serials is taken as it is, so opening a line again uses up no new
  // numbers. Numbers are generated only for a line that is not linked to another movement; failing
  // that, a scanned serial takes the whole quantity.
  if (serials_.empty()) {
    if (NumbersItself() && line_.linked_key < 1)
      Number();
    else if (!line_.scanned_serial.isEmpty())
      serials_.push_back(SeriKaydiOlustur(line_.scanned_serial, line_.stock, line_.quantity, line_.variant));
  }
  Load();
}

void SerialEntry::Load() {
  rows_.clear();
  for (const TSeri_Rec& serial : serials_)
    rows_.push_back({.series = card_.series,
                     .serial = serial.SeriNo,
                     .second = serial.SeriAcik,
                     .serial3 = serial.SeriNo3,
                     .serial4 = serial.SeriNo4,
                     .quantity = RoundDecimal(decimals_, serial.Miktar),
                     .quantity2 = RoundDecimal(decimals_, serial.Miktar2),
                     .description1 = serial.SeriAciklama1,
                     .description2 = serial.SeriAciklama2,
                     .description3 = serial.Aciklama4,
                     .description4 = serial.Aciklama5,
                     .expiry = serial.SKT > kNoExpiry ? serial.SKT : kNoExpiry,
                     .barcode = serial.Barkod});
  EndWithEmptyRow();
}

// Fills an empty list with numbered serials up to the line's quantity, a batch each.
void SerialEntry::Number() {
  double batch = line_.quantity;
  if (card_.one_unit_each) {
    batch = 1;
  } else if (params_.Yes(IsIssue() ? "CIKISLARI_OTOMATIK_BOL" : "GIRISLERI_OTOMATIK_BOL") &&
             Session().Kavrel_Modul == kProductionModule &&
             (Session().Kavrel_Program == 2 || Session().Kavrel_Program == 15)) {
    QString sql = "SELECT " + SQLIsNullFuncName() + "(LOT_SIZE,0) FROM CARISTOK CS " + NoLockHint() +
                  " WHERE CS.STOK_KODU=" + Quoted(line_.stock);
    if (!variant_.isEmpty()) sql += " AND CS.YAPKOD=" + Quoted(variant_);
    const double lot = QueryFloat(sql + " AND CS.CARI_KOD IS NULL ");
    // A missing lot size, or one larger than the line, puts the whole quantity under a single
    // serial.
    batch = lot <= 0 || lot > line_.quantity ? line_.quantity : lot;
  }
  // With a batch of zero the remainder below would never shrink and the loop would not end.
  if (batch <= 0) return;
  // The last serial takes what is left: a quantity of 10 with a batch of 4 gives 4, 4 and 2.
  // Rounding the remainder at each step keeps a tiny floating-point residue from producing one
  // more serial.
  for (double left = RoundDecimal(decimals_, line_.quantity); left > 0;
       left = RoundDecimal(decimals_, left - batch)) {
    TSeri_Rec serial;
    serial.SeriNo = NextSerial(card_.series);
    serial.Miktar = serial.YedMiktar = std::min(batch, left);
    serial.GcKodu = line_.direction;
    serial.SeriBak = card_.checks_balance;
    if (Shows(SerialField::kExpiry)) {
      serial.SKT = SeriSKTBul(serial.SeriNo, line_.stock, line_.variant);
      // A date already recorded for the serial wins. The card's risk date is used only on a
      // receipt, and only when no date was found.
      if (serial.SKT <= kNoExpiry && !IsIssue() && params_.Yes("SKT_RISKE_GORE_HESAPLANSIN"))
        serial.SKT = card_.RiskDate(line_.date);
    }
    if (Shows(SerialField::kBarcode))
      serial.Barkod = SeriBarkodBul(serial.SeriNo, line_.stock, line_.variant);
    serials_.push_back(serial);
  }
}

// The counter is advanced for every number handed out, so that no two rows or users get the same one.
QString SerialEntry::NextSerial(const QString& series, bool /*advance*/) {
  // A code from the general numbering is returned as it is; the series, the date parts and the
  // counter below matter only when it gives none.
  if (const QString code = GenerateYapNumKodu(NumberedThing::kSerial, line_.stock, true); !code.isEmpty())
    return code;

  // The counter is kept under the series alone, with "0" standing for no series. The stock code
  // and the date parts are not in its key, so a new year or month does not start the count again.
  const QString prefix = series.isEmpty() ? "0" : series;
  QString built = series;
  const QDate date = ToQDate(IsNoDate(line_.date) ? Today() : line_.date);
  if (params_.Yes("STOKKOD_BASLANGIC")) built += line_.stock;
  if (params_.Yes("SERIYIL")) built += date.toString("yyyy");
  if (params_.Yes("SERIAY")) built += date.toString("MM");
  if (params_.Yes("SERIGUN")) built += date.toString("dd");
  if (params_.Yes("C_YEDEK1")) built += QTime::currentTime().toString("HHmm");

  Transaction transaction;
  qint64 counter = 1;
  // Writing first holds the counter until the transaction ends.
  ExecuteSQL("UPDATE SERINUM SET ARTAN = ARTAN WHERE BASLANGIC = $0", prefix);
  const TXQuery stored(SQLWithNoLock("SELECT * FROM SERINUM WHERE BASLANGIC = $0"), prefix);
  if (!stored.Found()) {
    ExecuteSQL("INSERT INTO SERINUM VALUES (#0, $1, $2)", GV().Kavrel_Sube(), prefix, QString("1"));
  } else {
    // ARTAN holds the last number given out, as text, so the next one is one higher. A series used
    // for the first time gets its row with 1, which is also the counter's initial value.
    counter = stored["ARTAN"].AsString().trimmed().toLongLong() + 1;
    ExecuteSQL("UPDATE SERINUM SET ARTAN = $0 WHERE BASLANGIC = $1", QString::number(counter), prefix);
  }
  transaction.Commit();

  QString number = QString::number(counter);
  // SERIUZ is the length of the whole serial, not of the counter. With "A2031" built, a length of
  // 10 and the counter at 42, five places remain and the result is A203100042. A counter too long
  // for its places is not cut off.
  if (const int length = params_.Integer("SERIUZ"); length > 0)
    number = number.rightJustified(length - int(built.length()), u'0');
  return built + number;
}

double SerialEntry::Total() const {
  double total = 0;
  for (const SerialRow& row : rows_)
    if (IsFilled(row)) total += row.quantity;
  // Callers compare this sum with the line's quantity rounded to the same decimals, so it must be
  // rounded too; otherwise 0.1 and 0.2 would not match 0.3.
  return RoundDecimal(decimals_, total);
}

// A row without a quantity normally does not count and is not saved. With MIKTARSIZSERI on, the
// serial alone is enough.
bool SerialEntry::IsFilled(const SerialRow& row) const {
  return !row.serial.isEmpty() && (row.quantity != 0 || GetPrgParamBool("FATURA", "MIKTARSIZSERI"));
}

bool SerialEntry::EnablesExpiryUpdate() const {
  if (!Shows(SerialField::kExpiry)) return false;
  // The update is closed only when four things meet: the line is a receipt, dates are derived from
  // the risk date, changing them is forbidden and the card has a shelf life.
  return IsIssue() || !params_.Yes("SKT_RISKE_GORE_HESAPLANSIN") || !params_.Yes("SKT_DEGISTIRILEMESIN") ||
         card_.shelf_life <= 0;
}

// Columns as the grid counts them: 1 series, 2 serial, 6 quantity, 12 expiry, 13 barcode.
bool SerialEntry::CanEditCell(int row, int column) const {
  if (line_.view_only || row < 0 || row >= int(rows_.size())) return false;
  const SerialRow& at = rows_[row];
  switch (column) {
    case 1:
      return card_.series_editable;
    case 2:
      return !FixedRows();
    case 6:
      return !card_.one_unit_each;
    case 12:
      if (at.serial.isEmpty()) return true;
      // An expiry date already recorded for the serial cannot be changed in the cell; UpdateExpiry
      // is the method that changes it in the records as well.
      if (SeriSKTBul(at.serial, line_.stock, line_.variant) > kNoExpiry) return false;
      return IsIssue() || !params_.Yes("SKT_RISKE_GORE_HESAPLANSIN") || card_.shelf_life <= 0;
    case 13:
      // A barcode can be entered only on a receipt, and only while the serial has none on record.
      return !IsIssue() &&
             (at.serial.isEmpty() || SeriBarkodBul(at.serial, line_.stock, line_.variant).isEmpty());
    default:
      return true;
  }
}

void SerialEntry::EndWithEmptyRow() {
  if (rows_.empty() || !rows_.back().Empty()) rows_.push_back({.series = card_.series});
}

void SerialEntry::AddRow() { rows_.push_back({.series = card_.series}); }

// An index past the end is clamped, so the row is then appended. When the card lets the series be
// edited, the new row draws a number at once through SetSeries.
void SerialEntry::InsertRow(int row) {
  if (FixedRows()) return;
  row = std::clamp(row, 0, int(rows_.size()));
  rows_.insert(rows_.begin() + row, {.series = card_.series});
  if (card_.series_editable) SetSeries(row, card_.series);
}

void SerialEntry::DeleteRow(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  // The last remaining row is reset, not removed, so deleting never leaves the list without a row.
  if (rows_.size() == 1)
    rows_[0] = {.series = card_.series};
  else
    rows_.erase(rows_.begin() + row);
}

// Gives the row a fresh number from the series. The index must be valid. NextSerial has already
// advanced the counter when the check runs, so a refused number is used up and the row is left
// without a serial.
void SerialEntry::SetSeries(int row, const QString& series) {
  rows_[row].series = series;
  const QString serial = NextSerial(series);
  if (CheckSerial(row, serial, rows_[row].second, SerialSource::kGenerated)) {
    rows_[row].serial = serial;
    // This runs the check once more and then fills in the quantity, the expiry date and the
    // barcode that belong to the serial.
    SetSerial(row, serial, SerialSource::kGenerated);
  } else {
    rows_[row].serial.clear();
    rows_[row].quantity = 0;
  }
}

// Balance of a serial in the line's warehouse and branch, from two sums: direction G adds and
// direction C subtracts. With TARIHSEL on, movements after the line's date are left out.
double SerialEntry::ReceivedMinusIssued(const QString& serial) const {
  const auto sum = [&](const char* direction) {
    QString sql = "SELECT SUM(SERITRA.MIKTAR) FROM SERITRA " + NoLockHint();
    if (!variant_.isEmpty()) sql += " LEFT OUTER JOIN STHAR ON STHAR.INCKEYNO=SERITRA.STRA_INC ";
    sql += " WHERE SERITRA.SERI_NO = " + Quoted(serial) + " AND SERITRA.STOK_KODU = " + Quoted(line_.stock) +
           " AND SERITRA.GCKOD = " + Quoted(direction) +
           " AND SERITRA.DEPOKOD =" + QString::number(line_.warehouse);
    if (params_.Yes("TARIHSEL")) sql += " AND SERITRA.TARIH<=" + QuotedDate(line_.date);
    if (!variant_.isEmpty()) sql += " AND STHAR.YAPKOD=" + Quoted(variant_);
    return QueryFloat(sql + " AND SERITRA.SUBE_KODU=" + Branch());
  };
  return sum("G") - sum("C");
}

// Says whether a serial may stand in the given row. The cheap test against the other rows comes
// first, then the linked movement, and the stock balance last and only for issues. A row of -1
// compares with every row, for a serial that has no row yet. As a side effect it can set
// SeriBakiye, which ChooseAutomatically reads right after the call.
bool SerialEntry::CheckSerial(int row, const QString& serial, const QString& second, SerialSource source) {
  // Serial and second number together must be unique, so one serial may fill several rows if their
  // second numbers differ.
  for (int other = 0; other < int(rows_.size()); ++other)
    if (other != row && rows_[other].serial == serial && rows_[other].second == second) return false;

  // A line linked to another movement may use only the serials recorded for that movement.
  if (line_.linked_key >= 0 &&
      !QueryExists("SELECT * FROM SERITRA WHERE KAYIT_TIPI = 'A' AND SERI_NO = $0 AND STRA_INC = #1", serial,
                   line_.linked_key))
    return false;
  if (!IsIssue()) return true;

  // The automatic choice needs this balance even for a card that does not check balances, because
  // it takes its quantities from SeriBakiye. Receipts of 10 and issues of 4 leave 6; with nothing
  // left the serial is refused.
  if (card_.on_receipt && (card_.checks_balance || automatic_choice_)) {
    QString sql =
        "SELECT SUM((CASE WHEN GCKOD = 'G' THEN MIKTAR ELSE 0 END) - (CASE WHEN GCKOD = 'C' THEN MIKTAR ELSE "
        "0 "
        "END)) FROM SERITRA WHERE KAYIT_TIPI IN ('A','D') AND SERI_NO = " +
        Quoted(serial) + " And Stok_Kodu =" + Quoted(line_.stock);
    if (!line_.cell.isEmpty()) sql += " AND YEDEK1 = " + Quoted(line_.cell);
    sql += " AND DEPOKOD =" + QString::number(line_.warehouse);
    if (params_.Yes("TARIHSEL")) sql += " AND TARIH<=" + QuotedDate(line_.date);
    SeriBakiye =
        RoundDecimal(decimals_, QueryFloat(sql + " AND " + Session().WhereXValue() + " GROUP BY SERI_NO"));
    if (SeriBakiye <= 0) return false;
  }
  // A serial that stands for one unit must still be in stock by the count that also respects
  // branch and variant. Only a serial picked from the lookup gets a message; the other sources
  // just receive false.
  if (card_.checks_balance && card_.one_unit_each &&
      RoundDecimal(decimals_, ReceivedMinusIssued(serial)) <= 0) {
    if (source == SerialSource::kChosen) ShowError(GetModulMessageText(msg::kNoBalance, kStockModule));
    return false;
  }
  return true;
}

// Says whether the row may hold this quantity, which is the row's full new value and not an
// addition. The row's serial must be set before the call, since the balance queries read it from
// there.
bool SerialEntry::CheckQuantity(int row, double quantity, bool with_messages, bool from_lookup) {
  const SerialRow& at = rows_[row];
  // With a line of 10 and 7 in the other rows, 3 passes and 4 is refused. A line quantity of zero
  // sets no limit. Quantities from the lookup skip this test, so their sum may exceed the line
  // until Finish compares the two.
  if (!from_lookup && line_.quantity > 0) {
    double others = 0;
    for (int other = 0; other < int(rows_.size()); ++other)
      if (other != row && IsFilled(rows_[other])) others += rows_[other].quantity;
    if (RoundDecimal(decimals_, others + quantity) > RoundDecimal(decimals_, line_.quantity)) return false;
  }
  const auto refuse = [&] {
    if (with_messages) ShowError(GetModulMessageText(msg::kBeyondBalance, kStockModule));
    return false;
  };
  if (IsIssue() && card_.checks_balance && !card_.one_unit_each) {
    const auto sum = [&](const char* direction) {
      QString sql = "SELECT SUM(SERITRA.MIKTAR) FROM SERITRA " + NoLockHint();
      if (!variant_.isEmpty()) sql += " LEFT OUTER JOIN STHAR ON STHAR.INCKEYNO=SERITRA.STRA_INC ";
      sql +=
          " WHERE SERITRA.SERI_NO = " + Quoted(at.serial) + " AND SERITRA.STOK_KODU = " + Quoted(line_.stock);
      // What this line has already stored must not count against it. If 10 were received and the
      // line itself has 4 stored as issued, leaving those 4 out keeps a balance of 10, so the line
      // can be raised to 10.
      if (line_.key > 0 && line_.linked_key < 0)
        sql += " AND " + SQLIsNullFuncName() + "(SERITRA.STRA_INC,0) <> " + QString::number(line_.key);
      if (line_.excluded_key > 0)
        sql +=
            " AND " + SQLIsNullFuncName() + "(SERITRA.STRA_INC,0) <> " + QString::number(line_.excluded_key);
      sql += " AND SERITRA.GCKOD = " + Quoted(direction) +
             " AND SERITRA.DEPOKOD =" + QString::number(line_.warehouse);
      if (params_.Yes("TARIHSEL")) sql += " AND SERITRA.TARIH<=" + QuotedDate(line_.date);
      if (!variant_.isEmpty()) sql += " AND STHAR.YAPKOD=" + Quoted(variant_);
      return QueryFloat(sql + " AND SERITRA.SUBE_KODU=" + Branch());
    };
    if (RoundDecimal(decimals_, -quantity + sum("G") - sum("C")) < 0) return refuse();
  } else if (line_.linked_key >= 0) {
    // Both movements are summed, with records in the line's own direction counted as negative. A
    // linked receipt of 5 and an issue of 2 stored under this line's key leave 3, so 3 passes and
    // 4 is refused.
    QString sql = "SELECT SUM(CASE WHEN GCKOD = " + Quoted(line_.direction) +
                  " THEN -SERITRA.MIKTAR ELSE SERITRA.MIKTAR END) FROM SERITRA " + NoLockHint() +
                  " WHERE SERITRA.KAYIT_TIPI = 'A' AND (STRA_INC = " + QString::number(line_.linked_key) +
                  " OR STRA_INC = " + QString::number(line_.key) + ") AND SERITRA.SUBE_KODU=" + Branch() +
                  " AND SERITRA.SERI_NO = " + Quoted(at.serial) +
                  " AND SERITRA.STOK_KODU = " + Quoted(line_.stock);
    if (RoundDecimal(decimals_, QueryFloat(sql) - quantity) < 0) return refuse();
  }
  return true;
}

// Replaces the row's expiry date and barcode with those on record for the serial, each only if its
// field is shown. On a receipt without a recorded date the card's risk date can step in.
void SerialEntry::FillFromRecord(const QString& serial, int row) {
  SerialRow& at = rows_[row];
  if (Shows(SerialField::kExpiry)) {
    at.expiry = SeriSKTBul(serial, line_.stock, line_.variant);
    if (at.expiry <= kNoExpiry && !IsIssue() && params_.Yes("SKT_RISKE_GORE_HESAPLANSIN"))
      at.expiry = card_.RiskDate(line_.date);
  }
  if (Shows(SerialField::kBarcode)) at.barcode = SeriBarkodBul(serial, line_.stock, line_.variant);
}

// Puts a serial into a row and fills in what depends on it. A refused serial stays in the row with
// a quantity of zero, and the result is false.
bool SerialEntry::SetSerial(int row, const QString& typed, SerialSource source) {
  QString serial = typed.trimmed();
  // Typed text may be a barcode, in which case the serial it belongs to takes its place. Generated
  // numbers are never looked up this way.
  if (Shows(SerialField::kBarcode) && source == SerialSource::kTyped && !serial.isEmpty())
    if (const QString found = SeriNoBulBarkod(line_.stock, serial); !found.isEmpty()) serial = found;
  SerialRow& at = rows_[row];
  // Fixed rows refuse typing only; serials that come from the program still get through.
  if (FixedRows() && source == SerialSource::kTyped) return false;
  at.serial = serial;
  if (serial.isEmpty()) {
    at.quantity = 0;
    return false;
  }
  if (!CheckSerial(row, serial, at.second, source)) {
    at.quantity = 0;
    return false;
  }
  if (card_.one_unit_each) at.quantity = 1;
  if (source == SerialSource::kTyped && IsIssue()) {
    if (!card_.one_unit_each) {
      // Suggests what the serial has left, but no more than the line asks for: a balance of 8 on a
      // line of 5 gives 5. A negative balance gives 0.
      double balance = RoundDecimal(decimals_, ReceivedMinusIssued(serial));
      if (line_.quantity > 0) balance = std::min(balance, line_.quantity);
      at.quantity = std::max(balance, 0.0);
    }
    QString sql = "SELECT ACIK1 FROM SERITRA " + NoLockHint();
    if (!variant_.isEmpty()) sql += " LEFT OUTER JOIN STHAR ON STHAR.INCKEYNO=SERITRA.STRA_INC ";
    sql += " WHERE SERITRA.SERI_NO = " + Quoted(serial) + " AND SERITRA.STOK_KODU = " + Quoted(line_.stock);
    if (!variant_.isEmpty()) sql += " AND STHAR.YAPKOD=" + Quoted(variant_);
    if (!at.second.isEmpty()) sql += " AND SERITRA.ACIK1 = " + Quoted(at.second);
    // The row's second number is replaced only if a recorded one is found, so text entered earlier
    // is not wiped out.
    if (const QString second = QueryString(sql); !second.isEmpty()) at.second = second;
  }
  FillFromRecord(serial, row);
  return true;
}

// The second number is part of what makes a row unique, so changing it means checking the serial
// again. On a refusal only the second number is cleared and the serial stays.
bool SerialEntry::SetSecond(int row, const QString& text) {
  SerialRow& at = rows_[row];
  at.second = text;
  if (at.serial.isEmpty()) return true;
  if (!CheckSerial(row, at.serial, text, SerialSource::kRetyped)) {
    at.second.clear();
    return false;
  }
  return true;
}

// The sign is dropped, so -5 is taken as 5, and a refused quantity becomes 0 and does not fall
// back to the old value. The result is true when the rows now cover the line's quantity; either of
// the two parameters, or a line without a quantity, keeps it false.
bool SerialEntry::SetQuantity(int row, double quantity, bool with_messages) {
  quantity = RoundDecimal(decimals_, std::abs(quantity));
  SerialRow& at = rows_[row];
  at.quantity = CheckQuantity(row, quantity, with_messages) ? quantity : 0;
  return at.quantity > 0 && line_.quantity > 0 && Total() >= RoundDecimal(decimals_, line_.quantity) &&
         !params_.Yes("OTOKAPAMA") && !GetPrgParamBool("FATURA", "SERIOTOKAPATMA");
}

SerialLookupRequest SerialEntry::LookupRequest(int row) {
  SerialLookupRequest request{
      .stock = line_.stock,
      .prefix = row >= 0 && row < int(rows_.size()) && card_.series_editable ? rows_[row].series : QString(),
      .variant = line_.variant,
      .key = line_.key,
      .linked_key = line_.linked_key,
      .correcting = line_.correcting,
      .summing = line_.summing,
      .search = row >= 0 && row < int(rows_.size()) ? rows_[row].serial : QString(),
      .date = line_.date,
      .up_to_date = params_.Yes("TARIHSEL"),
  };
  // For a linked line the warehouse is not passed on, and the cell only for an issue.
  if (line_.linked_key > 0) {
    request.cell = IsIssue() ? line_.cell : QString();
  } else {
    request.warehouse = line_.warehouse;
    request.cell = line_.cell;
  }
  // What this line has stored comes back to it while it is being changed.
  if (line_.key > 0 && !GetPrgParamBool("STOK", "SERIREHBER9041")) {
    const bool ignore_second = GetPrgParamBool("STOK", "SERINO_2BAKMA");
    SerialList stored;
    SeriListesiYukle(stored, line_.key);
    // Only serials that still stand in a filled row get their stored quantity back. With
    // SERINO_2BAKMA on, the second number is not compared.
    for (const TSeri_Rec& serial : stored)
      for (const SerialRow& at : rows_)
        if (IsFilled(at) && at.serial == serial.SeriNo && (ignore_second || at.second == serial.SeriAcik))
          request.starting.insert(SerialLookupKey(serial.SeriNo, serial.SeriAcik), serial.Miktar);
  }
  return request;
}

// Takes over the serials picked in the lookup. One that is already in a filled row increases that
// row; any other goes into the first free row.
void SerialEntry::AddChosen(const std::vector<Rehber_Rec>& chosen) {
  const bool one_each = params_.Yes("MIKTARBIR");
  for (const Rehber_Rec& serial : chosen) {
    const double quantity = one_each ? 1 : serial.Miktar;
    const auto present = std::ranges::find_if(rows_, [&](const SerialRow& at) {
      return IsFilled(at) && at.serial == serial.SKod && at.second == serial.SAcik;
    });
    if (present != rows_.end()) {
      const int row = int(present - rows_.begin());
      // The check gets the sum of old and new, because CheckQuantity leaves the row's own present
      // quantity out of its count.
      if (CheckQuantity(row, present->quantity + quantity, true, true)) present->quantity += quantity;
      continue;
    }
    const int row = FirstFreeRow();
    if (row == int(rows_.size())) AddRow();
    // A refused serial leaves the row untouched, so the next one picked can use it.
    if (!CheckSerial(row, serial.SKod, serial.SAcik, SerialSource::kChosen)) continue;
    // The reference is taken only after AddRow, since growing the vector can move its elements.
    SerialRow& at = rows_[row];
    at = {.series = card_.series,
          .serial = serial.SKod,
          .second = serial.SAcik,
          .serial3 = serial.SeriNo3,
          .serial4 = serial.SeriNo4,
          .quantity2 = serial.Miktar2,
          .description1 = serial.SAciklama1,
          .description2 = serial.SAciklama2,
          .description3 = serial.Aciklama3,
          .description4 = serial.Aciklama4,
          .expiry = serial.SKT,
          .barcode = serial.Barkod};
    // This must follow the assignment above, because CheckQuantity reads the serial from the row.
    // A refused quantity leaves the serial in place with 0.
    at.quantity = CheckQuantity(row, quantity, true, true) ? quantity : 0;
  }
  EndWithEmptyRow();
}

// Gaps between filled rows are not reused. If no free row follows the last filled one, the result
// equals the row count and the caller has to add a row.
int SerialEntry::FirstFreeRow() const {
  int last_filled = -1;
  for (int row = 0; row < int(rows_.size()); ++row)
    if (!rows_[row].Empty()) last_filled = row;
  return last_filled + 1;
}

// Fills the line from stock without asking. It lists the received serials in the wanted order,
// works out how much is still open, drops the serials that CheckSerial refuses and hands out the
// needed quantity from the front of the list.
void SerialEntry::ChooseAutomatically(bool by_expiry) {
  struct Candidate {
    QString serial;
    double quantity = 0;
    QString second;
    TDateTime expiry = kNoExpiry;
    QString barcode;
  };
  // Makes CheckSerial work out the balance for every card received with serials. The flag stays
  // set after this method; EnterRange turns it off.
  automatic_choice_ = true;
  const bool by_variant = !variant_.isEmpty();
  // The lambda is called on the spot with G, so this is finished text. The issue query below
  // reuses it by replacing the GCKOD comparison, which works only while both places spell that
  // comparison alike, spaces included.
  const QString where = [&](const char* direction) {
    return QString(" WHERE SERITRA.GCKOD = ") + Quoted(direction) +
           " AND SERITRA.STOK_KODU = " + Quoted(line_.stock) +
           " AND SERITRA.DEPOKOD = " + QString::number(line_.warehouse) + " " + OfferedSerialsCondition();
  }("G");
  QString column = GetPrgParamBool("FATURA", "SERISIRALA") ? ReadPrgParam("FATURA", "SERISIRALA").trimmed()
                                                           : params_.Text("FIFOSIRA").trimmed();
  // A stored column name is used only as a name.
  if (!IsIdentifier(column)) column.clear();
  if (!column.isEmpty()) column = "SERITRA." + column;

  QString sql = "SELECT SUM(SERITRA.MIKTAR) MIKTAR, SERITRA.SERI_NO, SERITRA.ACIK1, SERITRA.BARKOD";
  const QString expiry = "SERITRA.SON_KULLANMA_TARIHI";
  // SQL Server sorts nulls first, which would use up undated serials before those about to expire.
  // A date far in the future puts them last.
  if (by_expiry)
    sql += IsOracle() ? ", CASE WHEN " + expiry + " IS NULL THEN TO_DATE('31.12.9999', 'dd.mm.yyyy') ELSE " +
                            expiry + " END SON_KULLANMA_TARIHI "
                      : ", CASE WHEN " + expiry +
                            " IS NULL THEN CONVERT(DATETIME, '9999-12-31T23:59:59.997', 126) ELSE " + expiry +
                            " END SON_KULLANMA_TARIHI ";
  else
    sql += ", " + expiry;
  sql += " FROM SERITRA";
  if (by_variant) sql += " LEFT OUTER JOIN STHAR ON STHAR.INCKEYNO=SERITRA.Stra_Inc";
  sql += where + " AND SERITRA.TARIH <= " + QuotedDate(line_.date);
  if (by_variant) sql += " AND STHAR.YAPKOD= " + Quoted(variant_);
  // A configured column decides the order even when the choice by expiry was asked for. Without
  // either, the receipt date does, so the oldest receipts go first. Whatever is sorted by must
  // also be grouped by.
  if (!column.isEmpty())
    sql += " GROUP BY SERITRA.SERI_NO,SERITRA.ACIK1," + column + "," + expiry + ",SERITRA.BARKOD ORDER BY " +
           column;
  else if (by_expiry)
    sql += " GROUP BY " + expiry +
           ", SERITRA.SERI_NO, SERITRA.ACIK1, SERITRA.BARKOD ORDER BY SON_KULLANMA_TARIHI, SERITRA.SERI_NO, "
           "SERITRA.ACIK1";
  else
    sql += " GROUP BY SERITRA.TARIH, SERITRA.SERI_NO, SERITRA.ACIK1, " + expiry +
           ", SERITRA.BARKOD ORDER BY SERITRA.TARIH, SERITRA.SERI_NO, SERITRA.ACIK1";

  std::vector<Candidate> candidates;
  QHash<QString, double> received;
  double total_received = 0;
  for (auto& row : TXQuery(sql)) {
    const TDateTime date = row["SON_KULLANMA_TARIHI"].AsDateTime();
    const bool dated = date > kNoExpiry && date < EncodeDate(2079, 1, 1);
    candidates.push_back({row["SERI_NO"].AsString(), row["MIKTAR"].AsFloat(), row["ACIK1"].AsString(),
                          dated ? date : kNoExpiry, row["BARKOD"].AsString()});
    // One serial can come back in several groups, for example from two receipt dates, so its
    // quantities are added up. The upper-case key lets receipts and issues meet even if they are
    // written in different case.
    received[DBUpperCase(candidates.back().serial)] += candidates.back().quantity;
    total_received += candidates.back().quantity;
  }

  QString issues = "SELECT SERITRA.SERI_NO, SUM(SERITRA.MIKTAR) MIKTAR FROM SERITRA" +
                   QString(where).replace("GCKOD = " + Quoted("G"), "GCKOD = " + Quoted("C"));
  if (params_.Yes("TARIHSEL")) issues += " AND SERITRA.TARIH <= " + QuotedDate(line_.date);
  double total_issued = 0;
  for (auto& row : TXQuery(issues + " GROUP BY SERITRA.SERI_NO"))
    if (const auto found = received.constFind(DBUpperCase(row["SERI_NO"].AsString()));
        found != received.constEnd())
      total_issued += std::min(row["MIKTAR"].AsFloat(), *found);
  if (total_issued >= total_received) return;

  while (!rows_.empty() && rows_.back().Empty()) rows_.pop_back();
  QSet<QString> taken;
  std::vector<Candidate> available;
  for (Candidate& candidate : candidates) {
    // SeriBakiye covers the whole serial, whatever its date or second number, so a second
    // candidate with the same serial would offer the same stock twice. The first one accepted
    // keeps its place in the order.
    if (taken.contains(candidate.serial)) continue;
    // CheckSerial does not set the balance on every path, so a value from the previous candidate
    // must not remain.
    SeriBakiye = 0;
    if (!CheckSerial(-1, candidate.serial, candidate.second, SerialSource::kSilent)) continue;
    taken.insert(candidate.serial);
    candidate.quantity = SeriBakiye;
    available.push_back(candidate);
  }

  const double open = total_received - total_issued;
  // If the open stock covers the line, only what the rows still lack is needed; otherwise all of
  // the open stock is. With 20 received, 5 issued, a line of 10 and 4 already entered, 15 are open
  // and 6 are needed.
  double needed = open >= line_.quantity ? line_.quantity - Total() : open;
  for (const Candidate& candidate : available) {
    if (RoundDecimal(decimals_, needed) <= 0) break;
    const double share = RoundDecimal(decimals_, std::min(candidate.quantity, needed));
    // The row is added before the checks because CheckQuantity reads the serial from it, and is
    // removed again if they fail. If 6 are needed and the first two candidates hold 4 and 9, they
    // give 4 and 2.
    rows_.push_back({.series = card_.series,
                     .serial = candidate.serial,
                     .second = candidate.second,
                     .expiry = candidate.expiry,
                     .barcode = candidate.barcode});
    const int row = int(rows_.size()) - 1;
    if (share > 0 && CheckSerial(row, candidate.serial, candidate.second, SerialSource::kSilent) &&
        CheckQuantity(row, share, false)) {
      rows_[row].quantity = share;
      needed -= share;
    } else {
      rows_.pop_back();
    }
  }
  EndWithEmptyRow();
}

double SerialEntry::LotSize() const {
  return QueryFloat("SELECT " + SQLIsNullFuncName() + "(LOT_SIZE,0) FROM CARISTOK CS " + NoLockHint() +
                    " WHERE CS.STOK_KODU=" + Quoted(line_.stock) + " AND CS.CARI_KOD IS NULL ");
}

// Adds a run of consecutive serials, set by a last number, by a count or else by a batch size. The
// caller's range is completed in place, and a number that cannot be read ends the call with no
// rows added. The result lists serials of the range that are already in stock.
QStringList SerialEntry::EnterRange(Range& range) {
  automatic_choice_ = false;
  bool valid = false;
  const qint64 first = range.first.trimmed().toLongLong(&valid);
  if (!valid) return {};
  qint64 count = 0;
  if (!range.last.trimmed().isEmpty()) {
    const qint64 last = range.last.trimmed().toLongLong(&valid);
    if (!valid) return {};
    count = last - first + 1;
  } else if (!range.count.trimmed().isEmpty()) {
    count = range.count.trimmed().toLongLong(&valid);
    if (!valid) return {};
    range.last = QString::number(first + count - 1);
  }
  // The width can be set only once the last number is known. From 98 with a count of 5 the last
  // number is 102, so the width is 3 and the serials run from 098 to 102.
  const int width = std::max(range.first.trimmed().length(), range.last.trimmed().length());
  range.first = range.first.trimmed().rightJustified(width, u'0');

  std::vector<double> quantities;
  if (count > 0) {
    // A range set by its last number or by a count gives each serial one unit.
    quantities.assign(count, 1);
  } else {
    const double batch = StrToFloatDef(range.batch, 0);
    double left = RoundDecimal(decimals_, line_.quantity - Total());
    if (batch <= 0 || left <= 0) return {};
    // Splits what the line still lacks: 7.5 with a batch of 3 gives 3, 3 and 1.5.
    for (; left >= batch; left = RoundDecimal(decimals_, left - batch)) quantities.push_back(batch);
    if (left > 0) quantities.push_back(left);
  }
  // The whole range is refused before a single row is added, so a range that is too large does not
  // end up half entered.
  if (!GetPrgParamBool("FATURA", "MIKTARSIZSERI") && line_.quantity > 0 && count > 0 &&
      RoundDecimal(decimals_, Total() + count) > RoundDecimal(decimals_, line_.quantity))
    RaiseWarning(GetModulMessageText(msg::kRangeTooLarge, kStockModule));

  const auto serial_of = [&](qint64 number) {
    return range.prefix + QString::number(number).rightJustified(width, u'0');
  };
  QStringList used;
  if (!IsIssue() && params_.Yes("URUN_BAZINDA") && !GetPrgParamBool("STOK", "URUN_BAZINDA_SERI_DEGISKEN")) {
    const QString low = serial_of(first);
    const QString high = serial_of(first + qint64(quantities.size()) - 1);
    QString sql =
        "SELECT DISTINCT SERI_NO FROM SERITRA WHERE SERI_NO BETWEEN " + Quoted(low) + " AND " + Quoted(high);
    // BETWEEN compares text, so A105 also falls between A10 and A12. Comparing the length leaves
    // such numbers out.
    if (low != high) sql += " AND LEN(SERI_NO) = " + QString::number(low.length());
    sql += " AND STOK_KODU = " + Quoted(line_.stock) +
           " AND GCKOD = 'G' AND DEPOKOD = " + QString::number(line_.warehouse) + " AND " +
           Session().WhereXValue();
    // A serial received earlier but fully issued since is not reported. The reported ones are for
    // the caller to know about; the loop below does not skip them.
    for (const QString& serial : QueryStrings(sql))
      if (QueryFloat(
              "SELECT SUM(CASE WHEN GCKOD = 'G' THEN MIKTAR ELSE -MIKTAR END) FROM SERITRA WHERE SERI_NO = "
              "$0 AND STOK_KODU = $1 AND DEPOKOD = #2 AND " +
                  Session().WhereXValue(),
              serial, line_.stock, line_.warehouse) > 0)
        used.append(serial);
  }

  while (!rows_.empty() && rows_.back().Empty()) rows_.pop_back();
  for (qint64 index = 0; index < qint64(quantities.size()); ++index) {
    const QString serial = serial_of(first + index);
    rows_.push_back({.series = card_.series, .serial = serial});
    const int row = int(rows_.size()) - 1;
    // A number that fails either check is dropped without a message and the run goes on with the
    // next one.
    if (CheckSerial(row, serial, {}, SerialSource::kSilent) && CheckQuantity(row, quantities[index], false))
      rows_[row].quantity = quantities[index];
    else
      rows_.pop_back();
  }
  EndWithEmptyRow();
  return used;
}

// Reads one row per line with tab-separated cells and adds the rows that pass both checks,
// silently dropping the others.
void SerialEntry::Paste(const QString& text) {
  while (!rows_.empty() && rows_.back().Empty()) rows_.pop_back();
  for (const QString& line : text.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts)) {
    QStringList cells = line.split(u'\t');
    SerialRow pasted{.series = card_.series, .serial = cells.takeFirst().trimmed()};
    // Each call takes the next cell, so the order of the calls below is the order of the columns.
    // A field that is not shown takes no cell. With the optional fields hidden, S1, an empty cell
    // and 5 mean serial S1 without a second number and a quantity of 5. Cells missing at the end
    // read as empty.
    const auto next = [&] { return cells.isEmpty() ? QString() : cells.takeFirst().trimmed(); };
    pasted.second = next();
    if (Shows(SerialField::kSerial3)) pasted.serial3 = next();
    if (Shows(SerialField::kSerial4)) pasted.serial4 = next();
    const double quantity = StrToFloatDef(next(), 0);
    if (Shows(SerialField::kQuantity2)) pasted.quantity2 = StrToFloatDef(next(), 0);
    pasted.description1 = next();
    pasted.description2 = next();
    if (Shows(SerialField::kDescription3)) pasted.description3 = next();
    if (Shows(SerialField::kDescription4)) pasted.description4 = next();
    if (Shows(SerialField::kExpiry)) pasted.expiry = TryStrToDate(next()).value_or(kNoExpiry);
    if (pasted.serial.isEmpty()) continue;
    rows_.push_back(pasted);
    const int row = int(rows_.size()) - 1;
    if (CheckSerial(row, pasted.serial, pasted.second, SerialSource::kSilent) &&
        CheckQuantity(row, RoundDecimal(decimals_, quantity), false))
      rows_[row].quantity = RoundDecimal(decimals_, quantity);
    else
      rows_.pop_back();
  }
  EndWithEmptyRow();
}

// Changes the expiry date in all rows of the serial and at once in its stored records. It does not
// wait for Finish, so dropping the entry afterwards does not undo it.
void SerialEntry::UpdateExpiry(int row, TDateTime expiry) {
  const QString serial = rows_[row].serial;
  for (SerialRow& at : rows_)
    if (at.serial == serial) at.expiry = expiry;
  QString sql = "UPDATE SERITRA SET SON_KULLANMA_TARIHI = " + QuotedDate(expiry) +
                " WHERE SERI_NO = " + Quoted(serial) + " AND STOK_KODU = " + Quoted(line_.stock);
  if (!variant_.isEmpty())
    sql += " AND (SELECT YAPKOD FROM STHAR WHERE INCKEYNO=SERITRA.STRA_INC)=" + Quoted(variant_);
  ExecuteSQL(sql);
}

void SerialEntry::Refuse(int number) const { RaiseWarning(GetModulMessageText(number, kStockModule)); }

// Checks the rows as a whole and hands them over to the caller's list. Without any quantity the
// line passes only if no parameter makes serials compulsory.
double SerialEntry::Finish() {
  const double total = Total();
  if (total != 0) {
    // The exact comparison works because both sides are rounded to the same decimals. A line
    // without a quantity accepts any total.
    if (line_.quantity > 0 && total >= 0 && total != RoundDecimal(decimals_, line_.quantity))
      Refuse(msg::kTotalDiffers);
  } else if (params_.Yes("SERIZORUNLU") || GetPrgParamBool("STOK", "SERISIZKAYITYAPMA")) {
    Refuse(msg::kTotalDiffers);
  }

  QHash<QString, TDateTime> expiries;
  QHash<QString, QString> barcodes;
  for (const SerialRow& row : rows_) {
    if (!IsFilled(row)) continue;
    const auto refuse = [&](int number) {
      RaiseWarning(row.serial + " " + GetModulMessageText(number, kStockModule));
    };
    if (!IsIssue() && Shows(SerialField::kBarcode) && card_.needs_barcode && row.barcode.trimmed().isEmpty())
      refuse(msg::kBarcodeMissing);
    if (Shows(SerialField::kExpiry)) {
      // A serial can stand in several rows with different second numbers, but its expiry date must
      // be the same in all of them.
      if (expiries.contains(row.serial) && expiries[row.serial] != row.expiry) refuse(msg::kTwoExpiryDates);
      expiries.insert(row.serial, row.expiry);
    } else if (Shows(SerialField::kBarcode)) {
      if (barcodes.contains(row.serial) && barcodes[row.serial] != row.barcode) refuse(msg::kTwoBarcodes);
      barcodes.insert(row.serial, row.barcode);
    }
  }

  // The list is cleared only after all checks have passed, so a refused entry leaves the caller's
  // serials as they were.
  SeriListesiTemizle(serials_);
  for (const SerialRow& row : rows_) {
    if (!IsFilled(row)) continue;
    TSeri_Rec& serial = serials_.emplace_back();
    serial.SeriNo = DBUpperCase(row.serial);
    serial.SeriAcik = row.second;
    serial.Miktar = serial.YedMiktar = row.quantity;
    serial.GcKodu = line_.direction;
    serial.SeriAciklama1 = row.description1;
    serial.SeriAciklama2 = row.description2;
    serial.SeriBak = card_.checks_balance;
    serial.Miktar2 = row.quantity2;
    serial.SeriNo3 = row.serial3;
    serial.SeriNo4 = row.serial4;
    // The third and fourth descriptions belong to Aciklama4 and Aciklama5, the same pairing that
    // Load uses to read them back.
    serial.Aciklama4 = row.description3;
    serial.Aciklama5 = row.description4;
    serial.SKT = row.expiry > kNoExpiry ? row.expiry : kNoExpiry;
    serial.Barkod = row.barcode;
  }
  // A line entered without a quantity takes the sum of its serials as its quantity; otherwise its
  // own quantity stands.
  return line_.quantity == 0 ? total : line_.quantity;
}
