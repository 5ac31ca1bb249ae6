// Fuzzes the tokenizer with every combination of its switches and checks that each read moves
// forward, so that no text can make a reader loop.
#include "fuzz_input.h"
#include "uDParser.h"
#include "uParserMsg.h"

#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

void Configure(TDParser& Parser, uint8_t Options)
{
    Parser.EnableMarks = Options & 1;
    Parser.EnableString = Options & 2;
    Parser.EnableReturn = Options & 4;
    Parser.EnableSpace = Options & 8 ? 2 : 0;
    if (Options & 16)
        Parser.LetterCharTable();
    if (Options & 32) {
        Parser.DecimalSep = QStringLiteral(",");
        Parser.ThousandSep = QStringLiteral("\u00A0");
    } else {
        Parser.DecimalSep = QStringLiteral(".");
        Parser.ThousandSep = QStringLiteral(",");
    }
}

void ReadAllTokens(const QString& Text, uint8_t Options)
{
    TParserMessages Messages;
    TDParser Parser(Text);
    Parser.Messages = &Messages;
    Configure(Parser, Options);
    // Every read but the last passes at least one character, so the tokens are bounded.
    for (qsizetype Reads = 0;; ++Reads) {
        Check(Reads <= Text.size() + 1);
        Parser.ReadInput();
        Check(Parser.BufferIndex() <= Parser.BufferSize());
        if (Parser.InputType == itEOI)
            break;
    }
}

void ReadValues(const QString& Text, uint8_t Options)
{
    TParserMessages Messages;
    TDParser Parser(Text);
    Parser.Messages = &Messages;
    Configure(Parser, Options);
    const qint32 Fast = Parser.ReadSGFast(-5, 0, 5);
    Check(Fast >= -5 && Fast <= 5);
    const quint32 Ms = Parser.ReadMs(0, 0, 4294967295u);
    (void)Ms;
    const qint32 Int = Parser.TokenInt();
    (void)Int;
    while (Parser.InputType != itEOI && Parser.InputType != itEmpty) {
        const long double Value = Parser.ReadFA(-1, 0, 1);
        Check(Value >= -1 && Value <= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const TFuzzInput Input = MakeFuzzInput(Data, Size);
    ReadAllTokens(Input.Text, Input.Options);
    ReadValues(Input.Text, Input.Options);
    return 0;
}
