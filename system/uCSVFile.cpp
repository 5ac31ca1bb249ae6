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
// one and a single quote closes.
QStringList SplitCSVLine(QString Line, int ColumnCount)
{
    QStringList Fields(std::max(ColumnCount, 0), QString());
    bool InQuotes = false;
    qsizetype FieldStart = 0;
    int FieldIndex = 0;
    for (qsizetype I = 0; I < Line.size();) {
        const QChar C = Line[I];
        if (!InQuotes && IsSeparator(C)) {
            StoreField(Fields, ColumnCount, FieldIndex++, Line.mid(FieldStart, I - FieldStart));
            FieldStart = ++I;
        } else if (C == u'"' && !InQuotes) {
            if (I == FieldStart)
                FieldStart = ++I;
            else
                Line.remove(I, 1);
            InQuotes = true;
        } else if (C == u'"') {
            // In "a""b" the second quote is removed and the third is kept, giving a"b.
            Line.remove(I, 1);
            if (I < Line.size() && Line[I] == u'"')
                ++I;
            else
                InQuotes = false;
        } else {
            ++I;
        }
    }
    // The last field has no separator after it, so "a," gives two fields. An unclosed quote takes
    // the rest of the line.
    StoreField(Fields, ColumnCount, FieldIndex, Line.mid(FieldStart));
    return Fields;
}
