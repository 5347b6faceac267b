#pragma once

#include "controls/edits/input_control.h"
#include "core/baselib/number_kinds.h"
#include "platform/base/date_time.h"
#include "platform/ui/line_edit.h"

class QAbstractButton;

// The base of the one-line edits, and the type in which a screen keeps any of them.
class TCustomEdit : public LineEdit, public TInputControl {
 public:
  explicit TCustomEdit(QWidget* parent = nullptr);
  ~TCustomEdit() override;

  // A masked edit in which nothing is typed gives "". A date is Gregorian, whatever calendar shows it.
  QString Text() const override;
  void SetText(const QString& text) override;
  void Clear() { SetText({}); }
  bool IsEmpty() const { return Text().trimmed().isEmpty(); }

  // 0 for an empty or bad text. The integer is cut toward zero.
  double AsFloat() const;
  int AsInteger() const;
  void SetAsFloat(double value);
  void SetAsInteger(int value) { SetText(QString::number(value)); }

  // 0 when empty. Blanks are filled from today; what is still no date is refused with a warning.
  TDateTime AsDate() const;
  // 0 and the suite's zero date empty the edit.
  void SetAsDate(TDateTime date);

  void SetReadOnly(bool read_only) override;
  void SetUpperCase(bool upper);

  // 0 is no limit. A bound edit takes its field's.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);

  // In the suite's notation ("!90:00;1;_"). Any mask with "/" makes a date edit in the user's date format.
  const QString& EditMask() const { return edit_mask_; }
  virtual void SetEditMask(const QString& mask);
  bool IsDateEdit() const { return is_date_; }
  virtual bool IsNumeric() const { return false; }

  // The kind brings the decimals and the decimal mode that the user has set for the form's program.
  TKDSType KDSType() const { return kds_type_; }
  void SetKDSType(TKDSType kind);
  TKDSOndalikTipi KDSOndalikTipi() const { return decimal_mode_; }
  int Decimal() const { return decimal_; }
  void SetDecimal(int decimals);

  // Room for so many characters, in place of the width that follows from the field or MaxLength.
  void SetWidthInChars(int chars);

  // Puts a small button, such as a lookup's, inside the trailing end. Clicking it focuses the edit first.
  void AddButton(QAbstractButton* button);
  const QList<QAbstractButton*>& TrailingButtons() const { return buttons_; }

  // What the user last left in the edit; null until then.
  QVariant LastValue;
  // Puts the last value back and moves on, as Ctrl+Right does.
  void SonDegerYaz();

  bool WantsKey(const QKeyEvent& key) const override;
  bool KeyDown(const QKeyEvent& key) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // The first and the last step of leaving.
  virtual void ValidateText() {}
  virtual void TextChanged() {}

  // Sees each character before it is inserted; true when it has used or refused it.
  virtual bool KeyPress(QChar typed);
  // The user changed the text, by a key or by pasting.
  virtual void Edited(bool pasted);
  // Brings the text into its display form.
  virtual void Reformat() {}
  virtual int NaturalChars() const;

  // Changes what is shown without counting as a change of the field.
  void ShowText(const QString& text);
  // The field's text, from ShowField. A read-only display keeps what it shows while its dataset is closed
  // and opened again in one go, as a query that is read anew is, so that it is not painted blank in
  // between; a dataset that stays closed empties it once the events are handled.
  void ShowFieldText(const QString& text);
  // Inserts at the caret, or appends, as if typed.
  void Type(const QString& text, bool at_end = false);
  // Fills the blanks of a date from today, refuses what is no date, and asks about a year such as 24.
  void CompleteDate();
  void ApplyMask(const QString& mask);
  void ApplyMaxLength();

  void ShowField() override;
  void WriteField(TField& field) override;
  void DoExit() override;
  void FocusLeft() override { Reformat(); }

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int Limit() const;
  bool IsBlankMask() const;
  bool TypeDateSeparator(QChar typed);
  int ButtonsWidth() const;
  void PlaceButtons();
  void LabelFollowsEnabled();
  QSize SizeFor(int chars) const;
  // The length of a code or number that the edit always has room for, or 0.
  int KeyChars() const;
  QSize KeySize() const;

  QList<QAbstractButton*> buttons_;
  QString edit_mask_;
  QString reported_;
  TKDSType kds_type_ = kdstNone;
  TKDSOndalikTipi decimal_mode_ = notTamGoster;
  int decimal_ = 0;
  int max_length_ = 0;
  int width_in_chars_ = 0;
  int natural_chars_ = 0;
  bool is_date_ = false;
  bool typing_ = false;
  bool clear_pending_ = false;
  bool own_enabled_ = true;
};
