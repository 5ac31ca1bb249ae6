/*
 * Parses one HTTP/1 answer from pieces of any size. Feed appends each piece to a pending buffer,
 * and the state decides whether it is read as head or as body, going from asHead through asBody to
 * asDone, or to asFailed. The head settles how the body ends: by chunks, by a length or by the
 * close of the connection. Closed has to be called when the connection ends, since a body without
 * a length is complete only then. The first failure is final and discards what was collected.
 */
#include "uWebUpdate_Answer.h"

#include <algorithm>

namespace {

bool IsDigits(QByteArrayView Text)
{
    if (Text.isEmpty())
        return false;
    for (char C : Text)
        if (C < '0' || C > '9')
            return false;
    return true;
}

// A decimal length; -1 when it is not one or too long for any answer this reader takes.
int64_t ParseLength(QByteArrayView Text)
{
    // Requiring digits refuses signs and blanks, which the conversion might accept; fifteen digits
    // fit an int64_t with room to spare.
    if (!IsDigits(Text) || Text.size() > 15)
        return -1;
    return Text.toLongLong();
}

} // namespace

QByteArray THttpAnswer::Header(QByteArrayView Name) const
{
    for (const auto& [Field, Value] : FHeaders)
        if (Field.compare(Name, Qt::CaseInsensitive) == 0)
            return Value;
    return {};
}

void THttpAnswer::Feed(QByteArrayView Bytes)
{
    if (FState == asFailed)
        return;
    if (FState == asDone) {
        if (!Bytes.isEmpty())
            Fail(QStringLiteral("More bytes than the answer arrived"));
        return;
    }
    FPending += Bytes;
    // Two separate tests and not an else, because one piece can hold the end of the head and the
    // start of the body, and ReadHead changes the state in between.
    if (FState == asHead)
        ReadHead();
    if (FState == asBody)
        ReadBody();
    if (FState == asDone && !FPending.isEmpty())
        Fail(QStringLiteral("More bytes than the answer arrived"));
}

void THttpAnswer::Closed()
{
    // Only a body framed by the close is complete here; one with a length or chunks was cut short.
    // An answer already done or failed stays as it is.
    if (FState == asBody && FFraming == afClose)
        FState = asDone;
    else if (FState == asHead || FState == asBody)
        Fail(FStatus == 0 && FPending.isEmpty() ? QStringLiteral("The server closed the connection without an answer")
                                                : QStringLiteral("The connection closed before the answer was complete"));
}

// The head ends at the first empty line; an interim answer (1xx) is skipped.
void THttpAnswer::ReadHead()
{
    while (FState == asHead) {
        // Searched only where the end can be since the last search: a head that arrives byte by
        // byte is still read in linear time.
        const qsizetype From = std::max<qsizetype>(FScanned - 2, 0);
        qsizetype End = FPending.indexOf("\n\r\n", From);
        qsizetype Skip = 3;
        const qsizetype Bare = FPending.indexOf("\n\n", From);
        // The earlier mark wins; otherwise a head ended by "\n\n" would swallow body bytes up to a
        // later "\n\r\n".
        if (Bare >= 0 && (End < 0 || Bare < End)) {
            End = Bare;
            Skip = 2;
        }
        if (End < 0) {
            FScanned = FPending.size();
            return;
        }
        const QByteArray Head = FPending.left(End);
        Consume(End + Skip);
        FHeaders.clear();
        QList<QByteArray> Lines = Head.split('\n');
        for (QByteArray& Line : Lines)
            if (Line.endsWith('\r'))
                Line.chop(1);
        if (!ParseHead(Lines))
            return;
        // After another interim status such as 100 the loop looks for the next head in the same
        // buffer, and the fields of the interim one are cleared then.
        if (FStatus >= 200 || FStatus == 101 || FHeadOnly)
            StartBody();
    }
}

bool THttpAnswer::ParseHead(const QList<QByteArray>& Lines)
{
    if (!ParseStatus(Lines.front()))
        return false;
    for (qsizetype I = 1; I < Lines.size(); ++I) {
        const QByteArray& Line = Lines[I];
        // A line that begins with a blank continues the previous value. With no field before it,
        // it falls through and fails the name test below.
        if ((Line.startsWith(' ') || Line.startsWith('\t')) && !FHeaders.isEmpty()) {
            FHeaders.back().second = (FHeaders.back().second + ' ' + Line.trimmed()).trimmed();
            continue;
        }
        const qsizetype Colon = Line.indexOf(':');
        if (Colon <= 0 || Line.left(Colon).trimmed() != Line.left(Colon)) {
            Fail(QStringLiteral("The answer has a malformed header line"));
            return false;
        }
        FHeaders.append({Line.left(Colon), Line.mid(Colon + 1).trimmed()});
    }
    return true;
}

// "HTTP/1.x", a three-digit status and a reason that may be empty.
bool THttpAnswer::ParseStatus(const QByteArray& Line)
{
    // The size is tested first, so the indexes are in range. In "HTTP/1.1 200 OK" the blank is at
    // 8, the status at 9 to 11 and the reason starts at 13.
    const bool Valid = Line.size() >= 12 && Line.startsWith("HTTP/1.") && Line[8] == ' ' &&
                       IsDigits(QByteArrayView(Line).sliced(9, 3)) && (Line.size() == 12 || Line[12] == ' ');
    if (!Valid) {
        Fail(QStringLiteral("The answer is no HTTP/1 answer"));
        return false;
    }
    FStatus = Line.mid(9, 3).toInt();
    FReason = Line.mid(13).trimmed();
    return true;
}

void THttpAnswer::StartBody()
{
    FState = asBody;
    if (FHeadOnly || FStatus == 204 || FStatus == 304 || FStatus < 200) {
        FState = asDone;
        return;
    }
    const QByteArray Coding = Header("Transfer-Encoding").toLower();
    // Takes precedence over Content-Length. "gzip, chunked" is read as chunks; a coding that does
    // not end in "chunked" lasts until the close.
    if (!Coding.isEmpty()) {
        FFraming = Coding.endsWith("chunked") ? afChunks : afClose;
        FChunkStep = csSize;
        return;
    }
    const QByteArray Length = Header("Content-Length");
    if (Length.isEmpty()) {
        FFraming = afClose;
        return;
    }
    FLeft = ParseLength(Length);
    if (FLeft < 0)
        Fail(QStringLiteral("The answer has an invalid length"));
    else if (FLeft > FMaxBody)
        FailTooLong();
    else {
        FFraming = afLength;
        if (FLeft == 0)
            FState = asDone;
    }
}

void THttpAnswer::ReadBody()
{
    if (FFraming == afChunks) {
        ReadChunks();
        return;
    }
    if (FFraming == afClose) {
        AddBody(FPending);
        Consume(FPending.size());
        return;
    }
    const qsizetype Take = qsizetype(std::min<int64_t>(FLeft, FPending.size()));
    AddBody(QByteArrayView(FPending).first(Take));
    Consume(Take);
    FLeft -= Take;
    // The state is tested too, so that a failure in AddBody is not overwritten by asDone.
    if (FLeft == 0 && FState == asBody)
        FState = asDone;
}

// Cycles through size line, data and the line end after the data until a size of 0 leads to the
// trailer, whose empty line ends the answer. For "5\r\nhello\r\n0\r\n\r\n" it takes 5 bytes, an
// empty line, the size 0 and the final empty line. A return keeps the step for the next Feed.
void THttpAnswer::ReadChunks()
{
    QByteArray Line;
    while (FState == asBody) {
        if (FChunkStep == csData) {
            const qsizetype Take = qsizetype(std::min<int64_t>(FLeft, FPending.size()));
            AddBody(QByteArrayView(FPending).first(Take));
            Consume(Take);
            FLeft -= Take;
            if (FLeft > 0)
                return;
            FChunkStep = csDataEnd;
        } else if (!TakeLine(Line))
            return;
        else if (FChunkStep == csDataEnd) {
            if (!Line.isEmpty())
                Fail(QStringLiteral("The answer has a malformed chunk"));
            FChunkStep = csSize;
        } else if (FChunkStep == csTrailer) {
            if (Line.isEmpty())
                FState = asDone;
        } else {
            const qsizetype Extension = Line.indexOf(';');
            const QByteArray Size = (Extension < 0 ? Line : Line.left(Extension)).trimmed();
            // Twelve hexadecimal digits stay below 2^48, so the sum with the body size cannot
            // overflow. "1a" means 26 bytes; a minus sign passes the conversion and is caught by
            // the test for a negative size.
            bool Ok = !Size.isEmpty() && Size.size() <= 12;
            FLeft = Ok ? Size.toLongLong(&Ok, 16) : 0;
            if (!Ok || FLeft < 0)
                Fail(QStringLiteral("The answer has a malformed chunk"));
            else if (FBody.size() + FLeft > FMaxBody)
                FailTooLong();
            else
                FChunkStep = FLeft == 0 ? csTrailer : csData;
        }
    }
}

bool THttpAnswer::TakeLine(QByteArray& Line)
{
    const qsizetype End = FPending.indexOf('\n', FScanned);
    if (End < 0) {
        FScanned = FPending.size();
        return false;
    }
    Line = FPending.left(End);
    if (Line.endsWith('\r'))
        Line.chop(1);
    Consume(End + 1);
    return true;
}

void THttpAnswer::Consume(qsizetype Count)
{
    FPending.remove(0, Count);
    // The offset was counted from the old front of the buffer; keeping it could skip a line end.
    FScanned = 0;
}

void THttpAnswer::AddBody(QByteArrayView Bytes)
{
    // Tested before appending, so the body never exceeds the bound. For a body ended by the close
    // this is the only limit.
    if (FBody.size() + Bytes.size() > FMaxBody)
        FailTooLong();
    else
        FBody += Bytes;
}

void THttpAnswer::FailTooLong()
{
    Fail(QStringLiteral("The answer is longer than %1 bytes").arg(FMaxBody));
}

void THttpAnswer::Fail(const QString& Why)
{
    // Keeps the first reason. Callers may still call Consume afterwards, which does nothing on the
    // emptied buffer.
    if (FState == asFailed)
        return;
    FState = asFailed;
    FError = Why;
    FBody.clear();
    FPending.clear();
}
