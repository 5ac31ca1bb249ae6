// Small text routines shared by the whole library. Positions count from 1, and nothing here
// raises: a position outside the text gives an empty result or 0.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <climits>
#include <cstdint>

// Positions and fields.

// The characters from Pos up to the next Sep (or the end); Pos moves past that separator. The end
// of the text counts as a separator at Length + 1, so a text ending in Sep still yields its empty
// last field and Pos then stands at Length + 2.
QString ReadField(const QString& S, int& Pos, QChar Sep);
// The characters from Pos up to the next carriage return or line feed; Pos moves past the line
// end (CR, LF or the pair CR LF).
QString ReadLine(const QString& S, int& Pos);
// Moves Pos over tabs and blanks.
void SkipScanBlanks(const QString& S, int& Pos);
// Skips tabs and blanks and a run of signs (each "-" flips the sign), then reads decimal digits
// without an overflow check: the value wraps. Pos ends on the first character after the digits.
int32_t ReadInt(const QString& S, int& Pos);
int64_t ReadInt64(const QString& S, int& Pos);
int32_t TextToIntLoose(const QString& S);
int64_t TextToInt64Loose(const QString& S);
// The first position of Sub in S searching from From towards To (backwards when To < From), both
// limited to where Sub fits; 0 when not found or when Sub is empty.
int PosFrom(const QString& Sub, const QString& S, int From, int To = INT_MAX);
// The character, or code 0 outside the text.
QChar FirstChar(const QString& S);
QChar LastChar(const QString& S);
QChar CharAt(const QString& S, int I);
// Case-sensitive.
bool StartsWith(const QString& Prefix, const QString& S);

// Changing text. Blanks for trimming are the codes 0, 9, 10, 11, 13 and 32.

QString TrimLeftBlanks(const QString& S);
QString TrimRightBlanks(const QString& S);
QString TrimBlanks(const QString& S);
QString DelTrailing(const QString& S, QChar C);
// Removes trailing characters that occur in Set.
QString DelTrailingSet(const QString& S, QStringView Set);
// Drop the first / last N characters (all when N >= length, nothing when N < 1).
QString DelFirst(const QString& S, int N);
QString DelLast(const QString& S, int N);
QString RemoveChar(const QString& S, QChar C);
// Removes the trailing decimal digits and an "_" directly before them.
QString DelTrailingDigits(const QString& S);
QString AddQuotes(const QString& S);
// Removes one double quote at the start and one at the end, each when present.
QString RemoveQuotes(const QString& S);
// Replaces every Find, left to right; inserted text is not searched again. An empty Find
// changes nothing.
QString ReplaceAll(const QString& S, const QString& Find, const QString& Repl);
// One left-to-right pass: at each position the first of Finds (in list order) that ends there is
// replaced by the Repls entry of the same index (empty when missing).
QString ReplaceMulti(const QString& S, const QStringList& Finds, const QStringList& Repls);
// Texts of two or more characters: first character upper-case (only "a" … "z"), the rest
// lower-case; shorter texts unchanged.
QString Capitalize(const QString& S);
// Appends the path separator "/" to a non-empty text that does not end with one.
QString IncludeTrailingBackslash(const QString& S);
// "s" unless |N| is 1.
QString PluralS(int64_t N);

// Accelerators and names.

// "&&" becomes "&", a single "&" disappears.
QString RemoveAccelerators(const QString& S);
// Inserts a blank before every "A" … "Z" that directly follows an "a" … "z".
QString SplitCamelCase(const QString& S);
// Display names of enumeration values given by their value names: the two-letter prefix dropped
// and, for EnumToText, split at the camel-case humps ("mlFatalError" gives "Fatal Error").
QStringList EnumToText(const QStringList& Names);
QStringList EnumToTextRaw(const QStringList& Names);
// A settings key from a control name: the first matching kind prefix among "DBUTTON", "BUTTON",
// "COMBOBOX", "EDIT" and "MEMO" (compared in upper case) is removed, otherwise the trailing digits
// as DelTrailingDigits does.
QString ControlNameToKey(const QString& S);
// h = h * 31 + c over the 16-bit characters, wrapping in 32 bits.
uint32_t StringHash(const QString& S);
