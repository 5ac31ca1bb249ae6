// The library's tokenizer: numbers in several bases and forms, identifiers, strings, symbols,
// comments, line and column tracking with numbered messages, and the value readers built on it,
// among them the expression reader behind every numeric input.
#pragma once

#include "uCharTable.h"
#include "uDParser_Node.h"
#include "uDateTime.h"
#include "uInputFormat.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TParserMessages;

// Token kinds.
enum TInput : std::uint8_t {
    itUnknown, itEmpty, itEOI, itReturn, itSpaceTab, itDollar, itPercent, itIdent, itInteger,
    itReal, itChar, itString, itPlus, itMinus, itMul, itDiv, itPower, itPower2,
    itLeftParenthesis, itRightParenthesis, itLeftSquareBracket, itRightSquareBracket,
    itLeftCurlyBracket, itRightCurlyBracket, itLess, itGreater, itEqual, itComma, itSemicolon,
    itPeriod, itColon, itExclamation, itQuote, itNotSign, itAssign
};

// The name a message uses when it says which kind was expected.
QString InputToStr(TInput Input);

// Where the reader stands: normal text, a string, or one of the three comment kinds.
enum TCommentMark : std::uint8_t { maNone, maString, maLocal, maGlobalP, maGlobalA };

// Number of entries of the message table; AddMes indexes it.
constexpr int ParserMessageCount = 51;
QString ParserMessageText(int Index);

class TDParser {
public:
    // Reads Size characters at Buffer, which must outlive the parser.
    TDParser(const QChar* Buffer, int Size);
    // Reads the characters of Line (the parser keeps its own reference to the text).
    explicit TDParser(const QString& Line);
    // Reads the whole file as text: in the character set its byte-order mark names, otherwise
    // in the locale's. A file that cannot be read is reported and gives an empty text.
    static std::unique_ptr<TDParser> CreateFromFile(const QString& FileName);
    // Adds the end-of-text checks to Messages, which must still exist.
    ~TDParser();
    TDParser(const TDParser&) = delete;
    TDParser& operator=(const TDParser&) = delete;

    // Settings, set by the user of the parser before reading.
    TInputFormat InputFormat = ifIO;
    TParserMessages* Messages = nullptr;  // not owned; without a list messages are dropped
    TCharTable CharTable;
    bool EnableMarks = false;    // comments are recognised
    bool EnableString = false;   // strings are recognised
    bool EnableReturn = false;   // line ends are delivered as itReturn tokens
    bool FloatNumber = true;     // "." is a decimal point besides DecimalSep
    int EnableSpace = 0;         // not 0: blanks are delivered as itSpaceTab tokens
    QString StringSep = QStringLiteral("'");
    QString LineMark = QStringLiteral("//");
    QString GlobalMarkS0 = QStringLiteral("{");
    QString GlobalMarkS1 = QStringLiteral("(*");
    QString GlobalMarkF0 = QStringLiteral("}");
    QString GlobalMarkF1 = QStringLiteral("*)");
    int MaxIdentSize = 2147483647;
    QString DecimalSep;
    QString ThousandSep;

    // The current token.
    TInput InputType = itUnknown;
    QString Id;
    long double InReal = 0;
    qint32 InInteger = 0;
    // Bracket nesting as the expression reader counts it.
    int BracketDepth = 0;

    int BufferIndex() const { return BufRI; }
    int BufferSize() const { return BufRC; }
    int LineIndex() const { return LinesL; }
    int StartBufferIndex() const { return StartBufRI; }
    bool LineBegin() const { return FLineBegin; }
    bool Terminated() const { return FTerminated; }
    TCommentMark Marks() const { return FMarks; }

    // Tokens.
    void ReadInput();
    QString NextToken();
    int SourcePos() const { return BufRI; }
    long double TokenFloat();
    qint32 TokenInt();
    // True when the text holds S at the current position; the position is then left on the
    // last character of S for the caller's next step to pass.
    bool Compare(const QString& S);
    void LetterCharTable();

    // Expecting a token: reads on when the current token is the expected kind, else adds a
    // message and stays.
    bool ReadInputType(TInput Expected);
    void ReadConstS();
    void ReadSemicolon();
    void ReadCommaSemicolon();
    void ReadPeriod();
    void ReadColon();

    // Values.
    qint32 GetInt();
    qint32 GetIntE();
    QString GetStr();
    // The current token as a date in InputFormat; raises EConvertError in ifDisplay on a
    // text the locale cannot read.
    TDateTime GetDate();
    // An expression, or the words MIN and MAX, within the limits.
    long double ReadFA(long double MinVal, long double DefVal, long double MaxVal);
    qint32 ReadSG(qint32 MinVal, qint32 DefVal, qint32 MaxVal);
    // Signs and decimal digits straight from the text, without tokens or line counting; DefVal
    // is not used and no digits give 0.
    qint32 ReadSGFast(qint32 MinVal, qint32 DefVal, qint32 MaxVal);
    // A duration of numbers separated by colons (days, hours, minutes, seconds) in milliseconds.
    quint32 ReadMs(quint32 MinVal, quint32 DefVal, quint32 MaxVal);

    // Moving in the text.
    void SkipBlanks();
    void Skip(int CharCount);
    void SkipLine();
    void NextLine();
    void ReadToNewLine();
    void ReadToChar(QChar C);
    void ReadToString(const QString& S);

    // Adds message Index of the table with up to two arguments at the current token.
    void AddMes(int Index, const QStringList& Args = {});
    // Appends a finished text at the current token, in the place of a message of the table.
    void AddMessageText(const QString& Text);

    // Reads an expression whose already read left part is Node; the current token afterwards
    // is the first one that does not belong to it. Null when nothing could be read.
    PNode NodeE(PNode Node);

private:
    // Tokenizer steps; each returns true when the token is complete.
    void ReadToken();
    bool ReadBlanks();
    bool ReadLineEnd();
    bool ReadStringSeparator();
    bool ReadCommentMark();
    bool ReadNormalText(QChar C, TCharType Type);
    void ReadIdentifier();
    bool ReadSymbol(QChar C);
    void ReadCharCode();
    void AddIllegalCharacter(QChar C);

    // The number reader.
    struct TNumberDigits;
    void ReadNumber();
    TNumberDigits ReadDigits(int Base, bool SignAllowed);
    long double ApplyExponent(const TNumberDigits& Number);
    bool AtDecimalPoint(bool PointSeen) const;
    bool AtThousandSeparator() const;

    // The expression reader.
    PNode Term();
    PNode Factor();
    PNode Primary();
    PNode PrimaryBody();
    PNode Bracket();
    PNode Call();
    bool ReadArguments(TNode& Node);
    PNode ReadComparison(PNode Left);

    void ExpectToken(bool Matches, int Message);
    void AddRangeMessage(long double Value, long double MinVal, long double MaxVal);
    void AddEndMessages();
    bool At(const QString& S) const;
    QChar Current() const { return BufRI < BufRC ? BufR[BufRI] : QChar(); }
    QChar Following() const { return BufRI + 1 < BufRC ? BufR[BufRI + 1] : QChar(); }
    void CountLineEnd();

    QString BufString;
    const QChar* BufR = nullptr;
    int BufRI = 0;
    int BufRC = 0;
    int StartBufRI = 0;
    int LineStart = 0;
    int LinesL = 0;
    bool FLineBegin = true;
    bool FTerminated = false;
    TCommentMark FMarks = maNone;
    int FMarkLine = 0;        // line where the open string or comment began
    int FNesting = 0;         // recursion depth of the expression reader
    bool FNestingReported = false;
};
