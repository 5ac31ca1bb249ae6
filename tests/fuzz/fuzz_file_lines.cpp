// Fuzzes line reading with charset detection: every read moves forward, no line is longer than
// the cap, and the lines never hold more bytes than the file.
#include "fuzz_memory_file.h"
#include "uCharset.h"
#include "uFile.h"

namespace {

const TFileCharset Defaults[] = {fcAnsi, fcUTF8, fcUTF16LE, fcUTF16BE};

// The low two bits of Options pick the default charset and bit 2 picks raw or text reads, so 6
// means UTF-16LE, raw.
void ReadAllLines(const QString& Name, uint8_t Options, size_t Size)
{
    TFile File;
    File.SetDefaultCharset(Defaults[Options & 3]);
    if (!File.Open(Name, fmReadOnly, foSequentialScan))
        return;
    size_t Bytes = 0;
    for (size_t Lines = 0;; ++Lines) {
        // Each successful read must consume at least a byte, so this bound stops a reader that
        // keeps succeeding without advancing.
        Check(Lines <= Size + 1);
        const int64_t Before = File.FilePos();
        QByteArray Raw;
        QString Text;
        const bool Got = (Options & 4) ? File.Readln(Raw) : File.Readln(Text);
        if (!Got)
            break;
        Check(File.FilePos() > Before);
        Check(Raw.size() <= TFile::MaxLineLength && Text.size() <= TFile::MaxLineLength);
        Bytes += size_t(File.FilePos() - Before);
    }
    // A failed read is accepted only at the end of the file, with the advances adding up to its
    // whole size.
    Check(File.Eof() && Bytes == size_t(File.FileSize()));
    Check(File.Close(false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // The first byte holds the options; a single-byte input still tests an empty file.
    if (Size == 0)
        return 0;
    const uint8_t Options = Data[0];
    ReadAllLines(MemoryFile(Data + 1, Size - 1), Options, Size - 1);
    const QByteArray Text(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    const auto From = TCodePage((Options >> 3) % 5), To = TCodePage((Options >> 5) % 5);
    const QByteArray Converted = ConvertCodePage(Text, From, To);
    // UTF-8 characters vary in length, so the byte count must match only when neither side is
    // UTF-8.
    Check(From == cpUTF8 || To == cpUTF8 || Converted.size() == Text.size());
    return 0;
}
