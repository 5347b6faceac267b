#include "core/session/local_calendar.h"

#include <gmock/gmock.h>

#include <QCalendar>

#include "core/baselib/sibling_exports.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"

namespace {

using Local = LocalizationConvert;

TEST(LocalCalendar, GregorianBounds) {
  const TBasisClass session;
  EXPECT_EQ(Local::GetLastDayOfMonth("2024", "2"), 29);
  EXPECT_EQ(Local::GetLastDayOfMonth("2023", "12"), 31);
  EXPECT_EQ(Local::GetLastDayOfTerm(2, EncodeDate(2024, 1, 9)), EncodeDate(2024, 6, 30));
  EXPECT_EQ(Local::EnCodeToLocalDate("2024", "1", "x"), 0);
  EXPECT_TRUE(DataCheck::IsDate("01.02.2024"));
  EXPECT_FALSE(DataCheck::IsDate("01.02"));
  EXPECT_TRUE(DataCheck::IsFloat("1.234,56"));
}

TEST(LocalCalendar, AnIranianSessionCountsInThePersianCalendar) {
  const QCalendar persian(QCalendar::System::Jalali);
  RegisterLibrary(kHostLibrary)
      .Add(kStrDateToStrFarsi,
           [&](const IDataGlobal&, const QString& text) {
             return ToQDate(StrToDate(text)).toString("dd.MM.yyyy", persian);
           })
      .Add(kStrFarsiToDate, [&](const IDataGlobal&, const QString& text) {
        const QDate date = QDate::fromString(text, "dd.MM.yyyy", persian);
        if (!date.isValid()) throw EConvertError(text);
        return FromQDate(date);
      });
  TBasisClass session;
  session.KavrelCulture = ncIran;

  const TDateTime day = EncodeDate(2023, 10, 1);
  EXPECT_EQ(Local::DateToLocalStr(day), "09.07.1402");
  EXPECT_EQ(Local::GetFirstDayDateofYear(day), EncodeDate(2023, 3, 21));
  EXPECT_EQ(Local::GetLastDayDateOfYear(day), EncodeDate(2024, 3, 19));
  EXPECT_EQ(Local::DateToDBMonth(day), 10);
  EXPECT_EQ(Local::DBMonthToFarsiMonth(4), 1);
  EXPECT_THROW(Local::DBMonthToFarsiMonth(13), EKavrelWarning);
}

}  // namespace
