// The library's date-time value: days since 30 December 1899, with the time of day as the fraction.
#pragma once

#include <QDate>
#include <QTime>
#include <cstdint>

// Days before the base date are negative; their fraction still counts the time of day forwards
// (-1.25 is 29 December 1899, 06:00).
using TDateTime = double;

constexpr int64_t MsPerDay = 86400000;

struct TDayAndTime {
    int64_t Day;    // whole days since the base date
    int32_t TimeMs; // time of day in milliseconds, 0 … MsPerDay - 1
};

// Splits Value with the time rounded to milliseconds; a time that rounds up to midnight moves to
// the next day. Value must be finite and below 2^53 days in magnitude.
TDayAndTime SplitDateTime(TDateTime Value);
// The calendar date of Value; invalid when Value is not finite or lies outside the years 1 … 9999.
QDate DateTimeToQDate(TDateTime Value);
// 0 for an invalid date.
TDateTime QDateToDateTime(const QDate& Date);
// The time of day of Value, rounded to milliseconds; invalid when Value is not finite.
QTime DateTimeToQTime(TDateTime Value);
TDateTime QTimeToDateTime(const QTime& Time);
