// The settings file on disk: read through the file object with a size cap, strictly decoded
// after a UTF-8 byte-order mark, saved through its atomic protected save.
#include "uDIniFile_IO.h"

#include "uCharset.h"
#include "uDIniFile.h"
#include "uFile.h"
#include "uFiles.h"
#include "uLog.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

bool SameFailure(const TIniReadFailure& Failure, const QString& FileName, const QFileInfo& Info)
{
    return Failure.FileName == FileName && Failure.Size == Info.size() && Failure.Modified == Info.lastModified();
}

// The data after the byte-order mark and the charset it names.
bool ReadData(const QString& FileName, QByteArray& Data, TFileCharset& Charset)
{
    TFile File;
    if (!File.Open(FileName, fmReadOnly, foSequentialScan))
        return false;
    bool Ok = File.FileSize() <= MaxIniFileSize;
    if (Ok) {
        Data.resize(File.FileSize());
        Ok = File.BlockRead(Data.data(), Data.size());
    }
    Charset = File.Charset();
    return File.Close(false) && Ok;
}

// UTF-8 after its byte-order mark, strictly: a byte sequence that does not decode there is
// damage, and the text is unreadable rather than silently changed. Without a mark the text is in
// the locale's character set, which reads every byte. A zero byte is never text.
bool DecodeIniData(const QByteArray& Data, TFileCharset Charset, QString& Text)
{
    if (Charset == fcUTF16LE) {
        Text = QString::fromUtf16(reinterpret_cast<const char16_t*>(Data.constData()), Data.size() / 2);
        return !Text.contains(QChar(0));
    }
    if ((Charset != fcUTF8 && Charset != fcAnsi) || Data.contains('\0'))
        return false;
    if (Charset == fcAnsi) {
        Text = AnsiToText(Data);
        return true;
    }
    QStringDecoder Decoder(QStringDecoder::Utf8);
    Text = Decoder.decode(Data);
    return !Decoder.hasError();
}

void ReportUnreadable(const QString& FileName)
{
    const QString Text =
        QStringLiteral("Settings file %1 cannot be read; it is left as it is and the settings are not saved.")
            .arg(FileName);
    MainLogAdd(Text, mlWarning);
    ReportLoggedMessage(mlWarning, Text);
}

} // namespace

TIniReadResult ReadIniFile(const QString& FileName, TIniReadFailure& Failure, TIniSections& Sections)
{
    const QFileInfo Info(FileName);
    if (!Info.exists() && !Info.isSymLink())
        return irMissing;
    if (SameFailure(Failure, FileName, Info))
        return irUnreadable;
    QByteArray Data;
    TFileCharset Charset = fcAnsi;
    QString Text;
    if (!Info.isFile() || Info.size() > MaxIniFileSize || !ReadData(FileName, Data, Charset) ||
        !DecodeIniData(Data, Charset, Text)) {
        Failure = {FileName, Info.size(), Info.lastModified()};
        ReportUnreadable(FileName);
        return irUnreadable;
    }
    Failure = TIniReadFailure();
    ParseIniText(Text, Sections);
    return irRead;
}

bool WriteIniFile(const QString& FileName, const QString& Text)
{
    return WriteStringToFile(FileName, Text, false, fcUTF8);
}
