// The settings file on disk: size-capped, checked decoding and an all-or-nothing save.
#include "uDIniFile_IO.h"

#include "uDIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

bool SameFailure(const TIniReadFailure& Failure, const QString& FileName, const QFileInfo& Info)
{
    return Failure.FileName == FileName && Failure.Size == Info.size() && Failure.Modified == Info.lastModified();
}

// Text after a UTF-8 byte-order mark is UTF-8, any other text is in the locale's character set.
bool DecodeIniBytes(const QByteArray& Raw, QString& Text)
{
    if (Raw.contains('\0'))
        return false;
    const bool Utf8 = Raw.startsWith(Utf8Bom);
    QStringDecoder Decoder(Utf8 ? QStringDecoder::Utf8 : QStringDecoder::System);
    Text = Decoder.decode(Utf8 ? QByteArrayView(Raw).sliced(3) : QByteArrayView(Raw));
    return !Decoder.hasError();
}

bool ReadBytes(const QString& FileName, const QFileInfo& Info, QByteArray& Raw)
{
    if (!Info.isFile() || Info.size() > MaxIniFileSize)
        return false;
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    Raw = File.read(MaxIniFileSize + 1);
    return Raw.size() <= MaxIniFileSize && File.error() == QFileDevice::NoError;
}

QByteArray FileBytes(const QString& Text)
{
    return Utf8Bom + Text.toUtf8();
}

bool SameContent(const QString& FileName, const QByteArray& Bytes)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly) || File.size() != Bytes.size())
        return false;
    return File.readAll() == Bytes;
}

} // namespace

TIniReadResult ReadIniFile(const QString& FileName, TIniReadFailure& Failure, TIniSections& Sections)
{
    const QFileInfo Info(FileName);
    if (!Info.exists())
        return irMissing;
    if (SameFailure(Failure, FileName, Info))
        return irUnreadable;
    QByteArray Raw;
    QString Text;
    if (!ReadBytes(FileName, Info, Raw) || !DecodeIniBytes(Raw, Text)) {
        Failure = {FileName, Info.size(), Info.lastModified()};
        IniLog(mlWarning, QStringLiteral("Settings file %1 cannot be read; it is left as it is.").arg(FileName));
        return irUnreadable;
    }
    Failure = TIniReadFailure();
    ParseIniText(Text, Sections);
    return irRead;
}

bool WriteIniFile(const QString& FileName, const QString& Text)
{
    const QByteArray Bytes = FileBytes(Text);
    if (SameContent(FileName, Bytes))
        return true;
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit()) {
        IniLog(mlError, QStringLiteral("Settings file %1 cannot be saved: %2").arg(FileName, File.errorString()));
        return false;
    }
    return true;
}

void IniLog(TMessageLevel Level, const QString& Text)
{
    // FIXME: goes to the run log once it exists; until then only warnings and errors are shown.
    if (Level >= mlWarning)
        ReportMessage(Level, Text);
}
