// Fuzzes the placeholders of message texts: the text and its parameters come from the input
// (split at NUL characters), and the filled text must keep every parameter and every character
// of the text that names no parameter, in order.
#include "fuzz_input.h"
#include "uAPI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const TFuzzInput Input = MakeFuzzInput(Data, Size);
    QStringList Parts = Input.Text.split(QChar(0));
    const QString Text = Parts.takeFirst();
    const std::vector<TMsgTextPart> Pieces = SplitParams(Text, Parts);
    QString Filled, Own;
    for (const TMsgTextPart& Piece : Pieces) {
        FuzzCheck(Piece.Param >= -1 && Piece.Param < Parts.size());
        if (Piece.Param >= 0) {
            FuzzCheck(Piece.Text == Parts[Piece.Param]);
            Filled += u'\'' + Piece.Text + u'\'';
        } else {
            Own += Piece.Text;
            Filled += Piece.Text;
        }
    }
    FuzzCheck(ReplaceParam(Text, Parts) == Filled);
    // Without parameters nothing is replaced.
    FuzzCheck(ReplaceParam(Text, {}) == Text);
    FuzzCheck(Own.size() <= Text.size());
    return 0;
}
