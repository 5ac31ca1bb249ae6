// Saves the settings file given as its argument over and over, the two contents in turn, until
// it is killed; a dot on standard output follows each save.
#include "IniCrashContent.h"

#include <QCoreApplication>

#include <cstdio>

int main(int Argc, char** Argv)
{
    QCoreApplication App(Argc, Argv);
    TDIniFile Ini(QString::fromLocal8Bit(Argv[1]));
    for (int Which = 0;; Which = 1 - Which) {
        FillCrashContent(Ini, Which);
        Ini.Save();
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}
