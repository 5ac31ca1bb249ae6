// The parser's life, its message table and messages, and moving through the text.
#include "uDParser.h"

#include "uParserMsg.h"
#include "uReport.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

// The position in this table is the message number that AddMes takes, so an entry inserted or
// moved in the middle changes the meaning of every number after it. The texts are read as Latin-1,
// and "%1" and "%2" mark the places of the arguments.
const char* const MessageTexts[ParserMessageCount] = {
    "%1",
    "Unit '%1' successfully compiled",
    "Program '%1' successfully compiled",
    "%1",
    "Insert 'Space' before '%1'",
    "Insert 'Space' after '%1'",
    "'Space' to 'Tab' in start of line",
    "'Tab' to 'Space' in middle of line",
    "Remove 'blanks' after %1",
    "Identifier '%1' case mishmash '%2'",
    "Empty command",
    "%1",
    "Variable '%1' is declared but never used in '%2'",
    "Text after final 'END.' - ignored by compiler",
    "Illegal number of parameters (%1)",
    "%1",
    "Unterminated string",
    "Illegal character in input file: '%1'",
    "Identifier expected but '%1' found",
    "Expression expected but '%1' found",
    "string constant expected but identifier '%1' found",
    "',' or ';' expected but identifier '%1' found",
    "',' or ':' expected but identifier '%1' found",
    "'%1' expected but '%2' found",
    "Internal error: %1",
    "Ordinal variable expected but '%1' found",
    "Undeclared identifier '%1'",
    "Missing operator or semicolon",
    "';' expected but '%1' found",
    "Identifier redeclared: '%1",
    "Program or unit '%1' recursively uses itself",
    "':' expected but '%1' found",
    "Statements not allowed in interface part",
    "'begin' expected but '%1' found",
    "Declaration expected but '%1' found",
    "Program identifier '%1' does not match file name",
    "'program' expected but identifier '%1' found",
    "Unit identifier '%1' does not match file name",
    "'unit' expected but identifier '%1' found",
    "'interface' expected but identifier '%1' found",
    "'.' expected but '%1'",
    "Unexpected end of file in comment started on line %1",
    "Statement expected but end of file found",
    "Line too long, unused chars",
    "Previous declaration of '%1' was not marked width then 'overload' directive'",
    "%1",
    "Could not compile used unit '%1'",
    "Could not compile program '%1'",
    "File not found: '%1'",
    "Compilation terminated; too many errors",
    "Compile terminated by user",
};

const char* const InputNames[] = {
    "Unknown", "", "end of input", "end of line", "space", "$", "%", "", "Integer", "Real",
    "Char", "string", "+", "-", "*", "/", "^", "**", "(", ")", "[", "]", "{", "}", "<", ">",
    "=", ",", ";", ".", ":", "!", "\"", "\u00AC", ":="};

// This and the next two constants are positions in MessageTexts and must move along with their
// entries.
constexpr int IllegalCharacterMessage = 17;
constexpr int ExpectedButFoundMessage = 23;
constexpr int TooManyMessages = 49;
constexpr int MessageLimit = 100;

// Without arguments the text is returned as it is, placeholders included.
QString FillArguments(const QString& Text, const QStringList& Args)
{
    if (Args.size() == 1)
        return ReplaceAll(Text, QStringLiteral("%1"), Args[0]);
    if (Args.size() >= 2)
        return ReplaceMulti(Text, {QStringLiteral("%1"), QStringLiteral("%2")}, Args);
    return Text;
}

// The reader's own words among the arguments go into the user's language with the message:
// the whole text of a message that is only its argument, and what "'%1' expected" expected.
// What the user typed stays as typed.
QStringList TranslatedArguments(int Index, QStringList Args)
{
    // In message 23 the first argument is what the parser wanted and the second is what it found,
    // so only the first is translated. In "Undeclared identifier '%1'" the argument is the user's
    // own word and is left alone.
    const bool OwnFirst = Index == ExpectedButFoundMessage || ParserMessageText(Index) == QLatin1String("%1");
    if (OwnFirst && !Args.isEmpty())
        Args[0] = TranslateText(Args[0]);
    return Args;
}

// " ($3F)": the code of an illegal character, in hexadecimal. Written directly rather than by
// switching the formatter's process-wide number base, so that a reader on another thread
// cannot change what the main thread formats.
QString CharacterCodeText(QChar C)
{
    return QStringLiteral(" ($") + QString::number(C.unicode(), 16).toUpper() + QLatin1Char(')');
}

} // namespace

QString InputToStr(TInput Input)
{
    // There is no range check here: Input must be a value that has an entry in the table.
    return QString::fromUtf8(InputNames[Input]);
}

QString ParserMessageText(int Index)
{
    // An unknown number gives an empty text, so AddMes can be called with one without reading
    // outside the table.
    if (Index < 0 || Index >= ParserMessageCount)
        return QString();
    return QString::fromLatin1(MessageTexts[Index]);
}

// The characters are not copied: the caller's buffer must stay alive and unchanged while the
// parser reads from it. A negative size counts as an empty text.
TDParser::TDParser(const QChar* Buffer, int Size)
    : CharTable(StdCharTable()), BufR(Buffer), BufRC(std::max(Size, 0))
{
}

TDParser::TDParser(const QString& Line) : CharTable(StdCharTable()), BufString(Line)
{
    // The pointer leads into BufString, which the parser holds for this purpose. Changing
    // BufString later could move its characters and leave BufR dangling.
    BufR = BufString.constData();
    BufRC = static_cast<int>(BufString.size());
}

namespace {

// The file's text, or an empty text after reporting why it could not be read. Characters are
// counted in an int, so the file's bytes (never fewer than its characters) must fit one.
QString ReadWholeFile(const QString& FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        // A failure is reported, not thrown, and the caller goes on with an empty text.
        ReportMessage(mlError, QStringLiteral("Cannot read the file '%1': %2").arg(FileName, File.errorString()));
        return QString();
    }
    if (File.size() > std::numeric_limits<int>::max()) {
        ReportMessage(mlError, QStringLiteral("The file '%1' is too large to read.").arg(FileName));
        return QString();
    }
    const QByteArray Bytes = File.readAll();
    // The decoder skips the byte-order mark that chose it.
    QStringDecoder Decoder(QStringConverter::encodingForData(Bytes).value_or(QStringConverter::System));
    return Decoder.decode(Bytes);
}

} // namespace

std::unique_ptr<TDParser> TDParser::CreateFromFile(const QString& FileName)
{
    // The result is not null even when the file could not be read; the parser then simply stands
    // at the end of an empty text.
    return std::make_unique<TDParser>(ReadWholeFile(FileName));
}

// Destruction may still write to the message list, so the list has to outlive the parser.
TDParser::~TDParser()
{
    if (Messages)
        AddEndMessages();
}

void TDParser::AddEndMessages()
{
    // The position lies beyond the text only when something tried to read past its end.
    if (BufRI > BufRC)
        AddMes(42);
    // A last token of itEmpty means only blanks or comments followed: nothing is left unread.
    const bool AtEnd = InputType == itEOI || InputType == itEmpty;
    // Text is left over in two cases: the last token read was a real one that nobody used, or
    // characters remain behind it.
    if (!AtEnd || BufRI < BufRC)
        AddMes(43);
    // A comment still open at the end is reported with the line it began on; that line is stored
    // from zero, hence the + 1.
    if (FMarks != maNone)
        AddMes(41, {QString::number(FMarkLine + 1)});
}

void TDParser::AddMes(int Index, const QStringList& Args)
{
    if (!Messages)
        return;
    // The text is translated while it still holds its placeholders, and the arguments go in
    // afterwards. A translator therefore gets to see the fixed phrase and not the words quoted
    // from the input.
    QString Text = FillArguments(TranslateText(ParserMessageText(Index)), TranslatedArguments(Index, Args));
    // Only the first character's code is appended, so "?" gives "... '?' ($3F)".
    if (Index == IllegalCharacterMessage && !Args.isEmpty() && !Args[0].isEmpty())
        Text += CharacterCodeText(Args[0][0]);
    AddMessageText(Text);
}

void TDParser::AddMessageText(const QString& Text)
{
    if (!Messages)
        return;
    // The reading position stands just behind the token, so the token's length is subtracted to
    // find its start: after "foo" at the start of a line, X1 is 3 and X0 is 0. An Id longer than
    // the way back to the line start, such as one read across lines, is cut at column 0.
    const int X1 = std::max(BufRI - LineStart, 0);
    const int X0 = std::max(X1 - static_cast<int>(Id.size()), 0);
    Messages->Add(0, LinesL, X0, X1, Text, mlError);
    // The hundredth message brings one fatal message after it, and the flag keeps that from being
    // added again. Messages already in the list when parsing began count too. Later calls still
    // add their own messages.
    if (!FTerminated && Messages->Count() >= MessageLimit) {
        FTerminated = true;
        Messages->Add(0, LinesL, X0, X1, TranslateText(ParserMessageText(TooManyMessages)), mlFatalError);
    }
}

bool TDParser::At(const QString& S) const
{
    // The length is compared first, so the view below stays within the buffer. An empty S counts
    // as no match.
    if (S.isEmpty() || S.size() > BufRC - BufRI)
        return false;
    return QStringView(BufR + BufRI, S.size()) == S;
}

bool TDParser::Compare(const QString& S)
{
    if (!At(S))
        return false;
    // On a match the position ends on the last character of S, not behind it: "**" found at 4
    // leaves BufRI at 5, and one more step is needed to pass it. Without a match nothing moves.
    BufRI += static_cast<int>(S.size()) - 1;
    return true;
}

void TDParser::LetterCharTable()
{
    CharTable = MakeLetterCharTable();
}

void TDParser::CountLineEnd()
{
    // A "\r\n" pair is a single line end, so the first character is passed here and the second by
    // the common step below. Counting them apart would put later messages on too high a line.
    if (Current() == QLatin1Char('\r') && Following() == QLatin1Char('\n'))
        ++BufRI;
    ++BufRI;
    ++LinesL;
    // Columns are measured from here, so this must be set after the line end has been passed.
    LineStart = BufRI;
    FLineBegin = true;
}

void TDParser::SkipBlanks()
{
    while (BufRI < BufRC) {
        const char16_t C = BufR[BufRI].unicode();
        // The set is fixed and does not follow CharTable: zero, tab, line feed, vertical tab,
        // carriage return and space. Only BufRI moves, so LinesL and LineStart stay as they are
        // even across a line end.
        if (C != 0 && C != 9 && C != 10 && C != 11 && C != 13 && C != 32)
            break;
        ++BufRI;
    }
}

void TDParser::Skip(int CharCount)
{
    // A negative count moves nothing, and one that is too large stops at the end: with 3
    // characters left, Skip(10) moves 3.
    BufRI += std::clamp(CharCount, 0, BufRC - BufRI);
}

void TDParser::SkipLine()
{
    while (BufRI < BufRC && Current() != QLatin1Char('\r') && Current() != QLatin1Char('\n'))
        ++BufRI;
    if (Current() == QLatin1Char('\r') && Following() == QLatin1Char('\n'))
        ++BufRI;
    if (BufRI < BufRC)
        ++BufRI;
    // The parser is left as if a line end had just been read as a token, so a following NextLine
    // goes on without a message.
    InputType = itReturn;
    Id.clear();
}

void TDParser::NextLine()
{
    // A wrong token is reported but does not stop the parser: the next token is read either way.
    if (InputType != itReturn)
        AddMes(23, {InputToStr(itReturn), Id});
    ReadInput();
}

void TDParser::ReadToNewLine()
{
    // The line end is recognised by its class in CharTable, so a replaced table decides what ends
    // a line here.
    while (BufRI < BufRC && CharTypeOf(CharTable, Current()) != ctReturn)
        ++BufRI;
    if (BufRI < BufRC)
        CountLineEnd();
    ReadInput();
}

void TDParser::ReadToChar(QChar C)
{
    // Id collects the text before C, line ends included. C itself is passed but not stored; if it
    // does not occur, Id takes the whole rest.
    Id.clear();
    while (BufRI < BufRC && Current() != C) {
        if (CharTypeOf(CharTable, Current()) == ctReturn) {
            // CountLineEnd passes one or two characters, so the start is kept in order to copy
            // exactly what it passed.
            const int Start = BufRI;
            CountLineEnd();
            Id += QStringView(BufR + Start, BufRI - Start);
        } else {
            Id += Current();
            ++BufRI;
        }
    }
    if (BufRI < BufRC)
        ++BufRI;
}

void TDParser::ReadToString(const QString& S)
{
    const int Start = BufRI;
    // Searching for ")" from "ab)c" leaves "ab" in Id and the position on "c". If S is empty or
    // missing, the loop runs to the end and Id is the whole rest.
    while (BufRI < BufRC && !At(S))
        ++BufRI;
    Id = QString(BufR + Start, BufRI - Start);
    if (BufRI < BufRC)
        BufRI += static_cast<int>(S.size());
}
