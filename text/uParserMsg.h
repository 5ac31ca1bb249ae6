// The list of positioned problems that the readers of typed text collect, and its texts.
#pragma once

#include "uData.h"
#include "uReport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct TParserMessage {
    uint32_t FileNameIndex; // source file; 0 for everything the readers of typed text add
    uint32_t Line;          // counted from 0
    uint32_t X0;            // first column of the offending token, from 0
    uint32_t X1;            // column just after it
    QString Text;
    TMessageLevel MsgType;
};

// Messages keep the order in which they were added. A list that stays empty means the text was
// read without complaint.
class TParserMessages {
public:
    TParserMessages();
    ~TParserMessages();
    TParserMessages(const TParserMessages&) = delete;
    TParserMessages& operator=(const TParserMessages&) = delete;

    // Appends one message with exactly these values.
    void Add(uint32_t FileNameIndex, uint32_t Line, uint32_t X0, uint32_t X1, const QString& Text,
             TMessageLevel MsgType);
    void Clear();
    int32_t Count() const { return FMessages.Count(); }
    // The message at Index, nullptr outside the list.
    const TParserMessage* Message(int32_t Index) const;
    const TData& Messages() const { return FMessages; }

    // Every message as "[Error] (1, 5..8): text", joined by CR LF; empty for an empty list.
    QString ToString() const;
    // Replaces Lines by one line per message.
    void ToStrings(QStringList& Lines) const;
    // Reports every message at once as one error, then empties the list; nothing when empty.
    void ShowAndClear(const QString& FileName);

private:
    QStringList Lines() const;

    TData FMessages;
};

// "[" level "] (" Line + 1 ", " X0 + 1 ".." X1 + 1 "): " text, the numbers in display format.
QString ParserMessageToText(const TParserMessage& Message);
