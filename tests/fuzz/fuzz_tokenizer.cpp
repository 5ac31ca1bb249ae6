// Fuzzes the tokenizer with every combination of its switches: the first byte chooses the
// switches and whether tokens or values are read; each read must move forward, so that no text
// can make a reader loop, and each value must respect its limits.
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

// Each value read stays within its limits, and a text of values is used up in at most one read
// per character.
void ReadValues(const QString& Text, uint8_t Options)
{
    TParserMessages Messages;
    TDParser Parser(Text);
    Parser.Messages = &Messages;
    Configure(Parser, Options);
    const qint32 Fast = Parser.ReadSGFast(-5, 0, 5);
    Check(Fast >= -5 && Fast <= 5);
    const quint32 Ms = Parser.ReadMs(10, 20, 100000);
    Check(Ms >= 10 && Ms <= 100000);
    for (qsizetype Reads = 0; Parser.InputType != itEOI && Parser.InputType != itEmpty; ++Reads) {
        Check(Reads <= Text.size() + 1);
        const long double Value = Parser.ReadFA(-1, 0, 1);
        Check(Value >= -1 && Value <= 1);
        Check(Parser.BufferIndex() <= Parser.BufferSize());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Options: bits 0-5 the tokenizer's switches, bit 6 tokens or values; bit 7 is the text's
    // encoding (fuzz_input.h).
    const TFuzzInput Input = MakeFuzzInput(Data, Size);
    if (Input.Options & 64)
        ReadValues(Input.Text, Input.Options);
    else
        ReadAllTokens(Input.Text, Input.Options);
    return 0;
}
