// The test processes' private folders and window-less seams.
#include "TestServices.h"

#include "uFiles.h"

#ifdef CORVANE_TEST_SHELL
#include "uApplication.h"
#endif

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString RootFolder;

[[noreturn]] void Fail(const char* What)
{
    std::fprintf(stderr, "test services: %s\n", What);
    std::exit(2);
}

QString MakeRoot()
{
    QByteArray Shared = qgetenv("TMPDIR");
    if (!Shared.startsWith('/'))
        Shared = "/tmp";
    QByteArray Template = Shared + "/corvane-test-XXXXXX";
    if (!::mkdtemp(Template.data()))
        Fail("cannot make the private folder");
    return QFile::decodeName(Template) + u'/';
}

// Each variable names a folder below the root; the runtime folder must be closed to others.
void MakeFolders(const QString& Root)
{
    const struct {
        const char* Variable;
        const char* Folder;
    } Folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& F : Folders) {
        const QString Path = Root + QLatin1String(F.Folder);
        if (!QDir().mkpath(Path))
            Fail("cannot make a private folder");
        qputenv(F.Variable, QFile::encodeName(Path));
    }
    ::chmod(QFile::encodeName(Root + QStringLiteral("runtime")).constData(), 0700);
    if (!QDir().mkpath(Root + QStringLiteral("program")))
        Fail("cannot make the program folder");
}

QString ExecutableName()
{
    const QString Exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return Exe.isEmpty() ? QStringLiteral("test") : QFileInfo(Exe).fileName();
}

#ifdef CORVANE_TEST_SHELL
// An error box would wait for a click that never comes.
void InstallWindowlessShell()
{
    SetExceptionDisplay([](const QString& Message) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(Message));
    });
}
#endif

} // namespace

TTestServices::TTestServices()
{
    RootFolder = MakeRoot();
    MakeFolders(RootFolder);
    if (!UseProgramFile(ProgramFile()))
        Fail("the program folders were computed before the test services");
#ifdef CORVANE_TEST_SHELL
    InstallWindowlessShell();
#endif
}

TTestServices::~TTestServices()
{
#ifdef CORVANE_TEST_SHELL
    SetExceptionDisplay({});
#endif
    QDir(RootFolder).removeRecursively();
    RootFolder.clear();
}

QString TTestServices::Root()
{
    return RootFolder;
}

QString TTestServices::ProgramFile()
{
    return RootFolder.isEmpty() ? QString() : RootFolder + QStringLiteral("program/") + ExecutableName();
}
