// The texts of a parser message list, for comparing in tests.
#pragma once

#include "uParserMsg.h"

#include <QStringList>

inline QStringList MessageTexts(const TParserMessages& Messages)
{
    QStringList Result;
    for (int I = 0; I < Messages.Count(); ++I)
        Result += Messages.Message(I)->Text;
    return Result;
}
