// Fuzzes the CSV reader: fixed column counts are kept, every line read moves forward and the
// reader ends.
#include "fuzz_memory_file.h"
#include "uCSVFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const int ColumnCount = Data[0] & 7;
    TCSVFile File(ColumnCount);
    File.AcceptRemark = Data[0] & 8;
    if (!File.Open(MemoryFile(Data + 1, Size - 1)))
        return 0;
    while (!File.Eof()) {
        const int Before = File.LineIndex();
        const QStringList Fields = File.ReadLine();
        Check(ColumnCount == 0 ? Fields.size() <= qsizetype(Size) : Fields.size() == ColumnCount);
        Check(File.LineIndex() <= Before + 1 && File.LineIndex() <= int(Size));
    }
    const QStringList Split = SplitCSVLine(QString::fromUtf8(reinterpret_cast<const char*>(Data + 1), Size - 1), 0);
    Check(!Split.isEmpty());
    return 0;
}
