// C-style escapes, as the settings file and the log write texts that hold control characters.
#pragma once

#include <QString>

// \a \b \t \n \v \f \r \e for their control codes and \\ for a backslash; codes 32 to 127 are
// copied. Any other character is copied when KeepNonAscii is set, otherwise it becomes \uXXXX
// (codes of 256 and more) or a backslash and three octal digits.
QString EscapeText(const QString& S, bool KeepNonAscii);

// The reverse of EscapeText, and more: \" \' \? stand for themselves, \ooo (up to three octal
// digits), \xHH (up to two hexadecimal digits), \uHHHH and \UHHHH (up to four); any other
// escaped character stands for itself and a backslash at the very end is dropped.
QString UnescapeText(const QString& S);
