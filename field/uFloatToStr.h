// The general conversion of a real to text that the Results window and the zoom box use:
// 15 significant digits at most, fixed notation for ordinary magnitudes, scientific otherwise.
#pragma once

#include <QChar>
#include <QString>

// Fixed notation when the value, rounded to 15 significant digits, is at least 0.0001 in
// magnitude and has at most 15 integer digits; otherwise scientific with the letter E, a
// minus only for a negative exponent and no leading zeros ("1.5E-10", "1E20").
QString FloatToStr(long double Value, QChar DecimalSeparator);
