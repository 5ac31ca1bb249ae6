// Project information read from the version resource that CMake fills in.
#include "uProjectInfo.h"

#include "VersionResource.h"
#include "uStrings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Turns the program's built-in key and value pairs into an array indexed by TProjectInfoName. The
// free GetProjectInfo builds one static TProjectInfo from ProgramVersionResource and the
// executable's path, and answers from it. Its constructor copies the values, then normalizes the
// versions, then fills in defaults. Keys must stay in the order of the enum, because one index
// serves both.
const char* const Keys[ProjectInfoNameCount] = {
    "FileVersion", "FileDescription", "LegalCopyright", "CompanyName", "InternalName",
    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Author",
    "EMail", "Release", "Web"};

QString ExecutableFileName()
{
    // Qt knows the path only while an application object exists; before that the process's own
    // link under /proc supplies it.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

} // namespace

QString ProjectInfoKey(TProjectInfoName Name)
{
    if (Name < 0 || Name >= ProjectInfoNameCount)
        return QString();
    return QString::fromLatin1(Keys[Name]);
}

TVersionResource ProgramVersionResource()
{
    TVersionResource Resource;
    for (const auto& Entry : VersionResourceEntries)
        Resource.append({QString::fromLatin1(Entry[0]), QString::fromUtf8(Entry[1])});
    return Resource;
}

TProjectInfo::TProjectInfo(const TVersionResource& Resource, const QString& ApplicationFileName)
    : FApplicationFileName(QFileInfo(ApplicationFileName).absoluteFilePath())
{
    // With a duplicate key the last non-empty value wins; unknown keys are dropped.
    for (const auto& [Key, Value] : Resource)
        for (int I = 0; I < ProjectInfoNameCount; ++I)
            if (Key == QLatin1String(Keys[I]) && !Value.isEmpty())
                FProjectInfoNames[I] = Value;
    NormalizeVersions();
    if (FProjectInfoNames[piCompanyName].isEmpty())
        FProjectInfoNames[piCompanyName] = QStringLiteral("Velmor");
    // Only the last extension is cut: "tool-1.2.bin" gives "tool-1.2".
    if (FProjectInfoNames[piInternalName].isEmpty())
        FProjectInfoNames[piInternalName] = QFileInfo(FApplicationFileName).completeBaseName();
}

// Resources often separate the four numbers by ", "; a bare build number in the file version
// is taken to follow the product version.
void TProjectInfo::NormalizeVersions()
{
    QString& File = FProjectInfoNames[piFileVersion];
    QString& Product = FProjectInfoNames[piProductVersion];
    File = ReplaceAll(File, QStringLiteral(", "), QStringLiteral("."));
    Product = ReplaceAll(Product, QStringLiteral(", "), QStringLiteral("."));
    if (!File.isEmpty() && !File.contains(u'.') && Product.contains(u'.'))
        File = Product + u'.' + File;
}

QString TProjectInfo::GetProjectInfo(TProjectInfoName ProjectInfoName) const
{
    if (ProjectInfoName < 0 || ProjectInfoName >= ProjectInfoNameCount)
        return QString();
    return FProjectInfoNames[ProjectInfoName];
}

QString GetProjectInfo(TProjectInfoName Name)
{
    static const TProjectInfo Info(ProgramVersionResource(), ExecutableFileName());
    return Info.GetProjectInfo(Name);
}
