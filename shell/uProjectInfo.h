// The program's identity: name, version, company and addresses from its version resource.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <array>

enum TProjectInfoName {
    piFileVersion,
    piFileDescription,
    piLegalCopyright,
    piCompanyName,
    piInternalName,
    piLegalTrademarks,
    piOriginalFilename,
    piProductName,
    piProductVersion,
    piAuthor,
    piEMail,
    piRelease,
    piWeb
};
constexpr int ProjectInfoNameCount = piWeb + 1;

// The key of an entry in the version resource: its name without "pi" ("FileVersion").
QString ProjectInfoKey(TProjectInfoName Name);

// Key and value pairs of a version resource.
using TVersionResource = QList<QPair<QString, QString>>;
// The resource fixed when the program was built.
TVersionResource ProgramVersionResource();

class TProjectInfo {
public:
    // Reads every entry at once; missing keys stay empty, except the company name and the
    // internal name, which get their defaults.
    TProjectInfo(const TVersionResource& Resource, const QString& ApplicationFileName);

    QString GetProjectInfo(TProjectInfoName ProjectInfoName) const;

private:
    void NormalizeVersions();

    std::array<QString, ProjectInfoNameCount> FProjectInfoNames;
    QString FApplicationFileName;
};

// One entry of the program's own project information, read on the first call.
QString GetProjectInfo(TProjectInfoName Name);
