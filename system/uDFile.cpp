// Autosave with a timer and the watch list.
#include "uDFile.h"

#include "uAPI.h"
#include "uWatch.h"

#include <QTimer>

TDFile::TDFile() : FTimer(std::make_unique<QTimer>())
{
    FTimer->setInterval(int(FSaveInterval));
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { AutoSave(); });
    FTimer->start();
}

TDFile::~TDFile()
{
    FTimer.reset();
    UnwatchFile(FFileName);
}

void TDFile::AutoSave()
{
    if (WatchedFileChanged(FFileName))
        return;
    UnwatchFile(FFileName);
    // The entry is registered after the save, with the time the file has now, so the program's
    // own save never counts as an outside change.
    try {
        RWData(true);
    } catch (const std::exception& E) {
        LogException(E, QStringLiteral("TDFile"));
    } catch (...) {
        LogException(QStringLiteral("Unknown error while saving"), QStringLiteral("TDFile"));
    }
    WatchFile(FFileName, [this](const QString&) { Reload(); });
}

void TDFile::Reload()
{
    RWData(false);
}
