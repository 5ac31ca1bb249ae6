// Input texts to checked numbers, durations, dates and times: expressions with limits and a
// default, problems collected in a message list or raised as a conversion error.
#pragma once

#include "uDateTime.h"
#include "uReport.h"

#include <QByteArray>
#include <QString>
#include <exception>

class TParserMessages;

// The fixed file format (decimal ".", thousands ",") or the user's locale format.
enum TInputFormat { ifIO, ifDisplay };

// A text that could not be converted; the message lists every problem, one per line.
class EConvertError : public std::exception {
public:
    explicit EConvertError(const QString& Message);
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Numbers. With a Messages list the problems go there and a value is always returned (the
// default for an empty text, the nearer limit for a value out of range); without one, any
// problem raises EConvertError.
long double TextToReal(const QString& Line, TInputFormat Fmt, TParserMessages* Messages,
                       long double MinVal, long double DefVal, long double MaxVal);
// Multiplier is how many result units one unit of the text is worth (1 for plain integers).
// The 32-bit forms keep the low 32 bits of the rounded value.
qint32 TextToScaledInt(const QString& Line, TInputFormat Fmt, qint32 MinVal, qint32 DefVal,
                       qint32 MaxVal, qint32 Multiplier, TParserMessages* Messages);
quint32 TextToScaledCardinal(const QString& Line, TInputFormat Fmt, quint32 MinVal,
                             quint32 DefVal, quint32 MaxVal, quint32 Multiplier,
                             TParserMessages* Messages);
qint64 TextToScaledInt64(const QString& Line, TInputFormat Fmt, TParserMessages* Messages,
                         qint64 MinVal, qint64 DefVal, qint64 MaxVal, qint64 Multiplier);
quint8 TextToByte(const QString& Line, TInputFormat Fmt, quint8 DefVal,
                  TParserMessages* Messages);

// A duration of numbers separated by colons, the last one seconds, in milliseconds; an empty
// text gives DefVal. Never raises; without a list its problems are dropped.
quint32 TextToMs(const QString& Line, quint32 MinVal, quint32 DefVal, quint32 MaxVal,
                 TInputFormat Fmt, TParserMessages* Messages);

// Dates and times. In ifIO they never raise; in ifDisplay they use the display locale and
// raise EConvertError on text it cannot read. An invalid date in ifIO goes to Logger as a
// warning when one is given, otherwise it is reported as an error; the result is then 0.
TDateTime TextToDate(const QString& Line, TInputFormat Fmt, const TReportHandler& Logger = {});
qint32 TextToTimeMs(const QString& Line, TInputFormat Fmt);
TDateTime TextToTime(const QString& Line, TInputFormat Fmt);
TDateTime TextToDateTime(const QString& Line, TInputFormat Fmt);
