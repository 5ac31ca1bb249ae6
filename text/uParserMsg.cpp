// Positioned parser messages in an item list, formatted one per line.
#include "uParserMsg.h"

#include "uOutputFormat.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <new>

TParserMessages::TParserMessages()
{
    FMessages.SetItemSize(sizeof(TParserMessage));
}

TParserMessages::~TParserMessages()
{
    Clear();
}

void TParserMessages::Add(uint32_t FileNameIndex, uint32_t Line, uint32_t X0, uint32_t X1, const QString& Text,
                          TMessageLevel MsgType)
{
    // The item list holds raw bytes; the record, with its string, is constructed in place and
    // destroyed by Clear. QString may be moved by memmove, which is all the list does to items.
    new (FMessages.Add()) TParserMessage{FileNameIndex, Line, X0, X1, Text, MsgType};
}

void TParserMessages::Clear()
{
    for (int32_t I = 0; I < FMessages.Count(); ++I)
        static_cast<TParserMessage*>(FMessages.Get(I))->~TParserMessage();
    FMessages.Clear();
}

const TParserMessage* TParserMessages::Message(int32_t Index) const
{
    return static_cast<const TParserMessage*>(FMessages.Get(Index));
}

QString TParserMessages::ToString() const
{
    return Lines().join(QStringLiteral("\r\n"));
}

void TParserMessages::ToStrings(QStringList& Lines) const
{
    Lines = this->Lines();
}

void TParserMessages::ShowAndClear(const QString& FileName)
{
    if (Count() == 0)
        return;
    // The argument goes into the pattern enclosed in single quotes, as every message parameter.
    const QString Pattern = FileName.isEmpty() ? QStringLiteral("Parsing\n%1") : QStringLiteral("Parsing file %1");
    const QString Argument = FileName.isEmpty() ? ToString() : FileName + u'\n' + ToString();
    ReportMessage(mlError, ReplaceAll(Pattern, QStringLiteral("%1"), u'\'' + Argument + u'\''));
    Clear();
}

QStringList TParserMessages::Lines() const
{
    QStringList Result;
    Result.reserve(Count());
    for (int32_t I = 0; I < Count(); ++I)
        Result += ParserMessageToText(*Message(I));
    return Result;
}

QString ParserMessageToText(const TParserMessage& Message)
{
    auto Number = [](uint32_t Value) { return Int64ToText(int64_t(Value) + 1, 0, ofDisplay); };
    return u'[' + TranslateText(MessageLevelToStr(Message.MsgType)) + QStringLiteral("] (") + Number(Message.Line) +
           QStringLiteral(", ") + Number(Message.X0) + QStringLiteral("..") + Number(Message.X1) +
           QStringLiteral("): ") + Message.Text;
}
