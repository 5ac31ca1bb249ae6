// One HTTP/1.1 answer read as its bytes arrive: the status line, the header fields and the body,
// framed by its length, by chunks or by the end of the connection.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

enum TAnswerState { asHead, asBody, asDone, asFailed };

class THttpAnswer {
public:
    // MaxBody bounds the body; HeadOnly answers end with their header fields (a proxy's answer
    // to a tunnel request).
    explicit THttpAnswer(int64_t MaxBody, bool HeadOnly = false) : FMaxBody(MaxBody), FHeadOnly(HeadOnly) {}

    // Takes the next bytes received. Bytes after the end of the answer make it fail.
    void Feed(QByteArrayView Bytes);
    // The peer closed the connection: the end of a body without a length, else a broken answer.
    void Closed();

    TAnswerState State() const { return FState; }
    int Status() const { return FStatus; }
    const QByteArray& Reason() const { return FReason; }
    // The value of the first header field of that name (compared without case), trimmed.
    QByteArray Header(QByteArrayView Name) const;
    const QByteArray& Body() const { return FBody; }
    const QString& Error() const { return FError; }

private:
    enum TFraming { afLength, afChunks, afClose };
    enum TChunkStep { csSize, csData, csDataEnd, csTrailer };

    void ReadHead();
    bool ParseHead(const QList<QByteArray>& Lines);
    bool ParseStatus(const QByteArray& Line);
    void StartBody();
    void ReadBody();
    void ReadChunks();
    // The next line of FPending without its line end, when a whole line has arrived.
    bool TakeLine(QByteArray& Line);
    // Drops the first Count bytes of FPending.
    void Consume(qsizetype Count);
    void AddBody(QByteArrayView Bytes);
    void FailTooLong();
    void Fail(const QString& Why);

    int64_t FMaxBody;
    bool FHeadOnly;
    TAnswerState FState = asHead;
    QByteArray FPending;  // received, not yet consumed
    qsizetype FScanned = 0;  // bytes of FPending known to hold no end of the line or head sought
    int FStatus = 0;
    QByteArray FReason;
    QList<std::pair<QByteArray, QByteArray>> FHeaders;
    TFraming FFraming = afClose;
    int64_t FLeft = 0;  // bytes of the body or of the current chunk still to come
    TChunkStep FChunkStep = csSize;
    QByteArray FBody;
    QString FError;
};
