// Fuzzes the scene file reader: any bytes either open a scene or give a problem and leave the
// scene as it was; a scene that opens saves as a text that opens as the same values and saves
// again as the same text.
#include "uOutputFormat.h"
#include "uScene_File.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
    static QCoreApplication App(*Argc, *Argv);
    SetDefaultDisplayFormats();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const TSceneFile Start{DefaultScene(), {}};
    TSceneFile File = Start;
    QString Problem;
    if (!ReadSceneBytes(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)), File, Problem)) {
        Check(!Problem.isEmpty() && File.Scene == Start.Scene && File.Unknown.isEmpty());
        return 0;
    }
    const QString Saved = SceneText(File);
    TSceneFile Again;
    Check(ReadSceneText(Saved, Again, Problem));
    Check(Again.Scene.Values == File.Scene.Values);
    Check(SceneText(Again) == Saved);
    return 0;
}
