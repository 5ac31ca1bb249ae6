// Delimited lines read through the file object's charset conversion.
#include "uCSVFile.h"

// Reads delimited text one line at a time and splits it into fields. After Open, each ReadLine
// takes the next usable line from NextLine and hands it to SplitCSVLine. A positive column count
// fixes the number of fields, while 0 lets each line decide.
TCSVFile::TCSVFile(int ColumnCount) : FColumnCount(ColumnCount) {}

TCSVFile::~TCSVFile()
{
    Close();
}

bool TCSVFile::Open(const QString& FileName)
{
    return FFile.Open(FileName, fmReadOnly, foSequentialScan);
}

bool TCSVFile::Close()
{
    // A file that is not open counts as closed, so the destructor can follow an explicit Close.
    return !FFile.Opened() || FFile.Close(true, false);
}

bool TCSVFile::Eof() const
{
    return !FFile.Opened() || FFile.Eof();
}

bool TCSVFile::NextLine(QString& Line)
{
    while (FFile.Readln(Line))
        if (!Line.isEmpty() && (AcceptRemark || !Line.startsWith(u'#')))
            return true;
    return false;
}

QStringList TCSVFile::ReadLine()
{
    QString Line;
    // With no line left, an open file yields a row of empty fields, so access by column stays
    // valid.
    if (!FFile.Opened() || !NextLine(Line))
        return FFile.Opened() ? QStringList(FColumnCount, QString()) : QStringList();
    ++FLineIndex;
    return SplitCSVLine(Line, FColumnCount);
}

namespace {

bool IsSeparator(QChar C)
{
    return C == u'\t' || C == u',' || C == u';';
}

void StoreField(QStringList& Fields, int ColumnCount, int Index, const QString& Field)
{
    // With a fixed count, surplus fields fail the test below and are dropped.
    if (ColumnCount == 0 && Fields.size() <= Index)
        Fields.resize(Index + 1);
    if (Index < Fields.size())
        Fields[Index] = Field;
}

} // namespace

// A quote opens quoting anywhere in a field and is dropped; inside quotes two quotes stand for
// one and a single quote closes. Each field is built from the runs between its quotes as it is
// scanned, so a line costs time in proportion to its length whatever its quotes.
QStringList SplitCSVLine(const QString& Line, int ColumnCount)
{
    QStringList Fields(std::max(ColumnCount, 0), QString());
    bool InQuotes = false;
    QString Field;
    qsizetype RunStart = 0;
    int FieldIndex = 0;
    auto EndRun = [&](qsizetype End, qsizetype NextStart) {
        Field += QStringView(Line).sliced(RunStart, End - RunStart);
        RunStart = NextStart;
    };
    for (qsizetype I = 0; I < Line.size(); ++I) {
        const QChar C = Line[I];
        if (C == u'"' && InQuotes && I + 1 < Line.size() && Line[I + 1] == u'"') {
            EndRun(I + 1, I + 2);
            ++I;
        } else if (C == u'"') {
            EndRun(I, I + 1);
            InQuotes = !InQuotes;
        } else if (!InQuotes && IsSeparator(C)) {
            EndRun(I, I + 1);
            StoreField(Fields, ColumnCount, FieldIndex++, Field);
            Field.clear();
        }
    }
    EndRun(Line.size(), Line.size());
    StoreField(Fields, ColumnCount, FieldIndex, Field);
    return Fields;
}
