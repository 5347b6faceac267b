#pragma once

#include <QDateTimeEdit>

#include "controls/edits/input_control.h"
#include "platform/base/date_time.h"

// A date with a drop-down calendar, or a time of day with arrows. It is never empty: no date shows as day 0.
class TDBDateTime : public QDateTimeEdit, public TInputControl {
 public:
  enum Kind { dtkDate, dtkTime };

  explicit TDBDateTime(QWidget* parent = nullptr, Kind kind = dtkDate);

  // Holds both the date and the time, whichever of them it shows.
  TDateTime DateTime() const;
  void SetDateTime(TDateTime value);
  TDateTime AsDate() const { return DateOf(DateTime()); }

  QString Text() const override;
  void SetText(const QString& text) override;
  void SetReadOnly(bool read_only) override;

  QVariant LastValue;

  bool KeyDown(const QKeyEvent& key) override;

 protected:
  void ShowField() override;
  void WriteField(TField& field) override;
  void DoExit() override;

 private:
  void ShowValue(TDateTime value);
  void Changed();

  Kind kind_;
  // Keeps the half that is not shown.
  TDateTime value_ = 0;
  bool showing_ = false;
};

using TDateTimePicker = TDBDateTime;
