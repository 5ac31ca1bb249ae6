// Numbers, sizes, durations, dates and times as text, in the fixed file format or the user's
// display format held in process-wide settings.
#pragma once

#include "uDateTime.h"

#include <QLocale>
#include <QString>
#include <cstdint>

enum TOutputFormat {
    ofIO,     // "." and no thousands separator: files
    ofFixed,  // "." and "," grouping integer and fraction digits by 3
    ofDisplay // the display settings below
};

// Process-wide settings, for the main thread. NumericBase (2 … 36) and UseThousandSeparator are
// changed by a caller only around one call and set back (10, true) afterwards; a base outside
// 2 … 36 is taken as 10.
extern uint8_t NumericBase;
extern bool UseThousandSeparator;
extern QString DisplayDecimalSeparator;
extern QString DisplayThousandSeparator;
extern int32_t DisplayGroupSize;         // integer digits per group (0: none)
extern int32_t DisplayFractionGroupSize; // fraction digits per group (0: none)
extern QString DisplayNegativeSign;
// 0: "(1.5)", 1: "-1.5", 2: "- 1.5", 3: "1.5-", 4: "1.5 -"; other values as 1.
extern uint8_t DisplayNegativeFormat;
// 1: a lone fraction gets a leading "0" in display format; other values: it does not.
extern uint8_t DisplayLeadingZero;
extern QString DisplayListSeparator;
extern QString DisplayTimeSeparator;
// The locale whose date and time formats the display format uses.
extern QLocale DisplayLocale;

// Fills the display settings from the user's locale; called once at start-up.
void ReadDisplayFormats();
void ReadDisplayFormats(const QLocale& Locale);
// Every setting back to the value used when the locale offers none: "." "," 3 0 "-" 1 2 ";" ":",
// the C locale, base 10 and thousands separators on.
void SetDefaultDisplayFormats();

// Value divided by NumericBase to the power |FractionDigits|. A negative FractionDigits drops
// trailing zero fraction digits (and the separator when none is left). The extreme values
// -2^63 and 2^63 - 1 give "Out of 64-bit range".
QString Int64ToText(int64_t Value, int32_t FractionDigits, TOutputFormat Format);
QString Int64ToText(int64_t Value, TOutputFormat Format);
QString IntToText(int32_t Value, int32_t FractionDigits, TOutputFormat Format);
QString IntToText(int32_t Value, TOutputFormat Format);
// The shortest fixed-point text (0.1 gives 0.1, 1/3 seventeen 3s after the point). A value that
// does not fit 64 bits once scaled, and NaN and infinities, give "Out of 64-bit range".
QString RealToText(long double Value, TOutputFormat Format);
// The general conversion of the windows' figures: at most 15 significant digits, trailing zeros
// dropped; fixed notation when the value, rounded to 15 digits, is at least 0.0001 in magnitude
// and has at most 15 integer digits, otherwise scientific with the letter E, a minus only for a
// negative exponent and no leading zeros ("1.5E-10", "1E20", "1E400"). The decimal separator is
// the format's (DisplayDecimalChar for ofDisplay), never a thousands separator; a negative value
// starts with "-". NaN and the infinities give "NAN", "INF" and "-INF".
QString FloatToStr(long double Value, TOutputFormat Format);
// The display decimal separator as the one character that segment cells and the figures use;
// "." when the locale's separator is not a single character.
QChar DisplayDecimalChar();
// The digits of |Value| laid out from the right by Mask: "0" a digit or 0, "#" a digit or blank,
// "." and "," separators, "+" and "-" the sign, a blank itself; other characters are left out.
QString MaskedIntToText(const QString& Mask, int64_t Value);
// Size with a binary unit: "1 byte", "1023 bytes", "1.5 KiB", "10 MiB".
QString ByteSizeToText(int64_t Value, TOutputFormat Format);

struct TDuration {
    int64_t Hours; // not reduced to days
    int32_t Minutes;
    int32_t Seconds;
    int32_t Milliseconds;
};

// The parts of |Value| milliseconds; 4294967295000 ms or more give 999:59:59.999.
TDuration SplitDuration(int64_t Value);
// Clock-style duration of Value milliseconds. Style 0: seconds alone below one minute (else as 1);
// 1: hours only when not zero; 2: hours always; 3: hours with two digits; 4: years, weeks and days
// first, then as 2. Precision 1 … 3: tenths, hundredths or milliseconds; negative: the same, left
// out when the milliseconds are 0 and, unless Padded, without trailing zeros. Padded puts blanks
// where a shorter value leaves digits out.
QString DurationToText(int Style, int Precision, bool Padded, int64_t Value, TOutputFormat Format);
// "2011-12-31" from masks "0000", "00" and "00".
QString YMDToText(int Year, int Month, int Day);
// Empty for 0; "unknown" when Value is no date of the years 1 … 9999.
QString DateToText(TOutputFormat Format, TDateTime Value);
// The time of day; display format: the locale's long time format.
QString TimeToText(int Precision, TOutputFormat Format, TDateTime Value);
// Empty for 0; date and time separated by a blank (the time alone on day 0).
QString DateTimeToText(int Precision, TOutputFormat Format, TDateTime Value);
// Text with the minus sign placed as the format asks.
QString AddNegativeSign(const QString& Text, TOutputFormat Format);
