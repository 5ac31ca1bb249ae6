// Fuzzes the reader of the update check's HTTP answers: whatever the bytes, the body stays
// within its bound, and the answer read in pieces of any size is the answer read at once.
#include "fuzz_memory_file.h"
#include "uWebUpdate_Answer.h"

namespace {

constexpr int64_t MaxBody = 64;

void Finish(THttpAnswer& Answer, bool Close)
{
    if (Close)
        Answer.Closed();
    Check(Answer.Body().size() <= MaxBody);
    Check((Answer.State() == asFailed) != Answer.Error().isEmpty());
}

} // namespace

// The first byte: the size of the pieces (1 to 128) and, in its top bit, whether the
// connection closes after the rest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const qsizetype Piece = (Data[0] & 0x7F) + 1;
    const bool Close = Data[0] & 0x80;
    const QByteArrayView Bytes(Data + 1, qsizetype(Size - 1));
    THttpAnswer Whole(MaxBody), Pieces(MaxBody);
    Whole.Feed(Bytes);
    for (qsizetype At = 0; At < Bytes.size(); At += Piece)
        Pieces.Feed(Bytes.sliced(At, std::min(Piece, Bytes.size() - At)));
    Finish(Whole, Close);
    Finish(Pieces, Close);
    Check(Whole.State() == Pieces.State() && Whole.Error() == Pieces.Error() && Whole.Body() == Pieces.Body());
    if (Whole.State() != asFailed)
        Check(Whole.Status() == Pieces.Status() && Whole.Reason() == Pieces.Reason());
    return 0;
}
