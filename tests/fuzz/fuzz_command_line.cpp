// Fuzzes the command line: any text splits into tokens that reach a handler or a message,
// without a crash, and every value a handler gets is a piece of the text.
#include "fuzz_input.h"
#include "uParams.h"
#include "uReport.h"

#include <QDir>
#include <cstdlib>

namespace {

QString Line;

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

void Record(const QString& Value)
{
    Check(Line.contains(Value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TParams Table = [] {
        SetReportHandler([](TMessageLevel, const QString&) {});
        TParams T;
        for (const char* Name : {"Log", "Help", "Minimized", "Exit", "L o g x"})
            T.RegisterParam(QString::fromLatin1(Name), QStringLiteral("fuzzed"), Record);
        T.RegisterParam(QStringLiteral("--number"), QStringLiteral("numbers"), Record);
        return T;
    }();
    Line = MakeFuzzInput(Data, Size).Text;
    Table.ReadCommandLine(Line);
    Check(!Table.ParametersText().isEmpty());
    return 0;
}
