// Binding a file-backed object to its file.
#include "uRWFile.h"

bool TRWFile::Open(const QString& FileName)
{
    SetFileName(FileName);
    return true;
}

void TRWFile::SetFileName(const QString& Value)
{
    if (Value == FFileName)
        return;
    FFileName = Value;
    RWData(false);
}
