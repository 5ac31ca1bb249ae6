// The two contents that the crash test's child saves in turn.
#pragma once

#include "uDIniFile.h"

// Large enough that a save takes a while, so that kills land inside saves.
inline void FillCrashContent(TDIniFile& Ini, int Which)
{
    for (int I = 0; I < 4000; ++I)
        Ini.WriteString(QStringLiteral("Section%1").arg(I / 100), QStringLiteral("Key%1").arg(I),
                        QString(20 + Which * 7, QChar(u'a' + Which)));
}
