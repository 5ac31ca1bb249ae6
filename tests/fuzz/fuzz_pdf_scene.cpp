// Fuzzes the search for a PDF picture's scene: any bytes either give a scene text (possibly
// empty) or a problem, and a text written as a picture's metadata reads back as itself.
#include "fuzz_memory_file.h"
#include "uMain_PdfScene.h"

#include <QCoreApplication>

namespace {

// The characters a scene's lines hold: printable ASCII and line ends, which XML keeps as they are.
bool PlainText(const QString& Text)
{
    for (const QChar C : Text)
        if ((C < u' ' || C > u'~') && C != u'\n')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
    static QCoreApplication App(*Argc, *Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    QString Text, Problem;
    if (!ReadPdfSceneText(MemoryFile(Data, Size), Text, Problem))
        Check(!Problem.isEmpty());
    const QString Scene = QString::fromLatin1(reinterpret_cast<const char*>(Data), qsizetype(Size));
    if (!PlainText(Scene))
        return 0;
    Text.clear();
    Check(ReadPdfSceneText(MemoryFile("%PDF-1.4\n" + PdfSceneMetadata(Scene) + "\n%%EOF\n"), Text, Problem));
    Check(Text == Scene);
    return 0;
}
