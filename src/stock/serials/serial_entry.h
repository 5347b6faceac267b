#pragma once

#include <QStringList>
#include <vector>

#include "database/cache/parameter_row.h"
#include "stock/serials/serial_line.h"
#include "stock/serials/serial_lookup.h"
#include "stock/serials/serial_settings.h"

// One row of the serial entry grid.
struct SerialRow {
  QString series;
  QString serial;
  QString second;
  QString serial3;
  QString serial4;
  double quantity = 0;
  double quantity2 = 0;
  QString description1;
  QString description2;
  QString description3;
  QString description4;
  TDateTime expiry = kNoExpiry;
  QString barcode;

  bool Empty() const { return serial.isEmpty() && quantity == 0; }
};

// How a serial came into a row, which decides what its check says and does.
enum class SerialSource { kTyped, kRetyped, kChosen, kGenerated, kSilent };

// The serial entry of one line, without its window: the rows, their checks, and what they become.
class SerialEntry {
 public:
  SerialEntry(const SerialLine& line, SerialList& serials);

  const SerialLine& Line() const { return line_; }
  const SerialCard& Card() const { return card_; }
  std::vector<SerialRow>& Rows() { return rows_; }
  bool Shows(SerialField field) const { return (fields_ & static_cast<int>(field)) != 0; }
  int Decimals() const { return decimals_; }

  double Total() const;
  double Remaining() const { return line_.quantity - Total(); }
  bool IsFilled(const SerialRow& row) const;
  bool IsIssue() const { return line_.direction == u'C'; }
  // Receipts or issues are numbered by themselves, and the user does not type serials.
  bool NumbersItself() const { return IsIssue() ? card_.numbers_issues : card_.numbers_receipts; }
  bool FixedRows() const { return NumbersItself() && card_.one_unit_each; }
  bool EnablesFifo() const { return IsIssue() && card_.on_receipt && line_.quantity > 0; }
  bool EnablesFefo() const { return IsIssue() && Shows(SerialField::kExpiry); }
  bool EnablesExpiryUpdate() const;
  bool CanEditCell(int row, int column) const;

  // What the user enters; each runs the checks and says nothing unless the source asks for messages. True
  // when the serial or the quantity was taken.
  bool SetSerial(int row, const QString& text, SerialSource source = SerialSource::kTyped);
  bool SetSecond(int row, const QString& text);
  // True when the line's quantity is reached and the form closes by itself.
  bool SetQuantity(int row, double quantity, bool with_messages = true);
  void SetSeries(int row, const QString& series);
  void AddRow();
  void InsertRow(int row);
  void DeleteRow(int row);
  // Makes sure that the last row is empty.
  void EndWithEmptyRow();

  SerialLookupRequest LookupRequest(int row);
  void AddChosen(const std::vector<Rehber_Rec>& chosen);
  // The serials that went out last and first, or expire first, up to the line's quantity.
  void ChooseFifo() { ChooseAutomatically(false); }
  void ChooseFefo() { ChooseAutomatically(true); }

  struct Range {
    QString prefix;
    QString first;
    QString last;
    QString count;
    QString batch;
  };
  // Adds the serials of a range; answers the serials of it that are already in stock.
  QStringList EnterRange(Range& range);
  double LotSize() const;
  void Paste(const QString& text);
  // Sets the expiry date of every row and every stored movement of the row's serial.
  void UpdateExpiry(int row, TDateTime expiry);

  // Refuses with the message by which the form stays open; otherwise writes the rows into the list and
  // answers the line's quantity.
  double Finish();

  double SeriBakiye = 0;

 private:
  void Load();
  void Number();
  QString NextSerial(const QString& series, bool advance = true);
  bool CheckSerial(int row, const QString& serial, const QString& second, SerialSource source);
  bool CheckQuantity(int row, double quantity, bool with_messages, bool from_lookup = false);
  double BalanceOf(const QString& serial, int excluded_row_key = 0) const;
  double ReceivedMinusIssued(const QString& serial) const;
  void FillFromRecord(const QString& serial, int row);
  void ChooseAutomatically(bool by_expiry);
  int FirstFreeRow() const;
  void Refuse(int number) const;

  const SerialLine& line_;
  SerialList& serials_;
  SerialCard card_;
  ParameterRow params_;
  QString variant_;
  int fields_ = 0;
  int decimals_ = 0;
  bool automatic_choice_ = false;
  std::vector<SerialRow> rows_;
};
