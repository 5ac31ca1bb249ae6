// The base of an object whose whole content is read from and written to one file.
#pragma once

#include <QString>

class TRWFile {
public:
    TRWFile() = default;
    virtual ~TRWFile() = default;
    TRWFile(const TRWFile&) = delete;
    TRWFile& operator=(const TRWFile&) = delete;

    // Binds the object to FileName (reading it when the name changes); always true.
    bool Open(const QString& FileName);
    QString FileName() const { return FFileName; }
    // A different name is stored and the content re-read from it.
    void SetFileName(const QString& Value);

    // With Save false the content is discarded and re-read from the file; with Save true all of
    // it is written.
    virtual void RWData(bool Save) = 0;

protected:
    QString FFileName;
};
