// The temporaries of the protected save: made beside their target under a hidden name, and
// removed at start when a killed process left them there.
#include "uFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The largest suffix: 2^64 - 1 in base 36.
constexpr qsizetype MaxSuffixLength = 13;

QString TemporaryPrefix(const QString& Target)
{
    return QStringLiteral(".~") + QFileInfo(Target).fileName() + u'.';
}

bool IsRandomSuffix(QStringView Suffix)
{
    return !Suffix.isEmpty() && Suffix.size() <= MaxSuffixLength &&
           std::all_of(Suffix.begin(), Suffix.end(), [](QChar C) {
               return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'z');
           });
}

// A link is never followed: only the user's own regular files are taken.
bool IsStaleFile(const QString& Path, const QDateTime& Before)
{
    struct stat Info;
    if (::lstat(QFile::encodeName(Path).constData(), &Info) != 0 || !S_ISREG(Info.st_mode) ||
        Info.st_uid != ::geteuid())
        return false;
    const qint64 Modified = qint64(Info.st_mtim.tv_sec) * 1000 + Info.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(Modified, Qt::UTC) < Before;
}

} // namespace

// The final rename stays on one file system and the result looks like the old file.
int CreateFileBeside(const QString& Target, QString& TempName)
{
    const QString Prefix = QFileInfo(Target).absolutePath() + u'/' + TemporaryPrefix(Target);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        TempName = Prefix + QString::number(QRandomGenerator::global()->generate64(), 36);
        const int Handle = ::open(QFile::encodeName(TempName).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Handle < 0 && errno == EEXIST)
            continue;
        struct stat Info;
        if (Handle >= 0 && ::stat(QFile::encodeName(Target).constData(), &Info) == 0)
            ::fchmod(Handle, Info.st_mode & 07777);
        return Handle;
    }
    return -1;
}

QStringList RemoveStaleTemporaries(const QString& Target, const QDateTime& Before)
{
    const QString Folder = QFileInfo(Target).absolutePath(), Prefix = TemporaryPrefix(Target);
    QStringList Removed;
    const QStringList Names = QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& Name : Names) {
        const QString Path = Folder + u'/' + Name;
        if (Name.startsWith(Prefix) && IsRandomSuffix(QStringView(Name).sliced(Prefix.size())) &&
            IsStaleFile(Path, Before) && ::unlink(QFile::encodeName(Path).constData()) == 0)
            Removed << Path;
    }
    return Removed;
}
