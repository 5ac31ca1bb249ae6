// Conversions between the date-time value and Qt's calendar types.
#include "uDateTime.h"

#include <cmath>

namespace {

const QDate BaseDate(1899, 12, 30);
// Days from the base date to 1 January 1 and to 31 December 9999.
constexpr int64_t FirstDay = -693593;
constexpr int64_t LastDay = 2958465;

bool InRange(TDateTime Value)
{
    // The limits leave a whole day free at each end because a negative value's fraction points
    // away from zero: -693593.75 is still day -693593, at 18:00.
    return std::isfinite(Value) && Value > double(FirstDay - 1) && Value < double(LastDay + 1);
}

} // namespace

TDayAndTime SplitDateTime(TDateTime Value)
{
    const double Whole = std::trunc(Value);
    // The fraction is taken by magnitude, so -1.25 splits into day -1 and 0.25 of a day, 21600000
    // ms or 06:00.
    TDayAndTime Result{int64_t(Whole), int32_t(std::llround(std::fabs(Value - Whole) * double(MsPerDay)))};
    if (Result.TimeMs >= MsPerDay) {
        Result.TimeMs = 0;
        Result.Day += Value < 0 ? -1 : 1;
    }
    return Result;
}

QDate DateTimeToQDate(TDateTime Value)
{
    if (!InRange(Value))
        return QDate();
    const int64_t Day = SplitDateTime(Value).Day;
    // Rounding the time can carry the day past the limits InRange has tested: 2958465.999999999
    // becomes day 2958466, so the day is tested again.
    return Day >= FirstDay && Day <= LastDay ? BaseDate.addDays(Day) : QDate();
}

TDateTime QDateToDateTime(const QDate& Date)
{
    return Date.isValid() ? TDateTime(BaseDate.daysTo(Date)) : 0;
}

QTime DateTimeToQTime(TDateTime Value)
{
    if (!InRange(Value))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(SplitDateTime(Value).TimeMs);
}

TDateTime QTimeToDateTime(const QTime& Time)
{
    return Time.isValid() ? TDateTime(Time.msecsSinceStartOfDay()) / double(MsPerDay) : 0;
}
