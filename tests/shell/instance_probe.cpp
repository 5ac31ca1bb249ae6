// A small program for the single-instance tests: the first start prints "first" and every
// command line handed over to it; "--life=ms" ends it, "--late=ms" sets its handler late, and
// a handed-over "-Exit" ends it at once.
#include "uCommon.h"
#include "uParams.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

int Option(const QStringList& Args, const QString& Name, int Default)
{
    for (const QString& A : Args)
        if (A.startsWith(Name))
            return A.mid(Name.size()).toInt();
    return Default;
}

void Print(const QString& Line)
{
    std::printf("%s\n", qPrintable(Line));
    std::fflush(stdout);
}

} // namespace

int main(int Argc, char** Argv)
{
    QCoreApplication App(Argc, Argv);
    if (!InitInstance(CommandLineFromArguments(App.arguments())))
        return 1;
    Print(QStringLiteral("first"));
    QTimer::singleShot(Option(App.arguments(), QStringLiteral("--late="), 0), [] {
        Print(QStringLiteral("handler"));
        SetInstanceHandler([](const QString& Line) {
            Print(QStringLiteral("line:") + Line);
            if (Line.contains(QStringLiteral("-Exit")))
                QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                          Qt::QueuedConnection);
        });
    });
    QTimer::singleShot(Option(App.arguments(), QStringLiteral("--life="), 20000),
                       &QCoreApplication::quit);
    const int Result = App.exec();
    DoneInstance();
    return Result;
}
