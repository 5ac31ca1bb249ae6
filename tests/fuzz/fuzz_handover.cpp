// Fuzzes the reader of the command lines that later starts hand over: the input is fed in
// chunks whose sizes come from the first byte; the reader must finish with exactly the framed
// text or reject the message, and never accept more than the cap.
#include "fuzz_input.h"
#include "uCommon.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const size_t Chunk = Data[0] % 17 + 1;
    const QByteArrayView Bytes(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    THandOverReader Reader;
    for (qsizetype At = 0; At < Bytes.size(); At += qsizetype(Chunk))
        Reader.Feed(Bytes.sliced(At, std::min<qsizetype>(qsizetype(Chunk), Bytes.size() - At)));
    if (Bytes.size() < 4) {
        FuzzCheck(Reader.State() == THandOverReader::hsMore);
        return 0;
    }
    const quint32 Length = qFromBigEndian<quint32>(Bytes.data());
    if (Length > quint32(MaxHandOverBytes))
        FuzzCheck(Reader.State() == THandOverReader::hsRejected);
    else if (Bytes.size() >= 4 + qsizetype(Length))
        FuzzCheck(Reader.State() == THandOverReader::hsDone &&
              Reader.Text() == QString::fromUtf8(Bytes.sliced(4, Length)));
    else
        FuzzCheck(Reader.State() == THandOverReader::hsMore);
    // A message that was read encodes back to its own bytes.
    if (Reader.State() == THandOverReader::hsDone && !Reader.Text().contains(QChar(0xFFFD)))
        FuzzCheck(EncodeHandOver(Reader.Text()) == Bytes.first(4 + Length).toByteArray());
    return 0;
}
