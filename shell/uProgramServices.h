// The program's services in one place: the process-wide values and every seam through which the
// lower layers reach the windows, the settings and the sounds, installed in one order when the
// program starts and removed in the reverse order when it ends.
#pragma once

#include "uRWSettings.h"

// The settings of whatever MainIni holds at the moment of each call: nothing is read or written
// while there is no settings file (before Startup, after Shutdown), so no seam ever holds a
// settings object that has gone.
class TMainIniSettings : public TRWSettings {
public:
    void RWString(const QString& Section, const QString& Ident, QString& Value, bool Save) override;
    void RWBool(const QString& Section, const QString& Ident, bool& Value, bool Save) override;
    void RWNum(const QString& Section, const QString& Ident, int& Value, bool Save) override;
    void RWNum(const QString& Section, const QString& Ident, qint64& Value, bool Save) override;
    void RWNum(const QString& Section, const QString& Ident, double& Value, bool Save) override;
    void RWNum(const QString& Section, const QString& Ident, long double& Value, bool Save) override;
    void RWEnum(const QString& Section, const QString& Ident, const QStringList& ValueNames, int& Value,
                bool Save) override;
    void EraseSection(const QString& Section) override;
};

// Built in main after the application object and before Startup; freed after Shutdown. Seams
// whose default is already the program's own keep it: the messages' logger (the run log), the
// clock (the monotonic clock) and the exception display (the standard error box).
class TProgramServices {
public:
    TProgramServices();
    ~TProgramServices();
    TProgramServices(const TProgramServices&) = delete;
    TProgramServices& operator=(const TProgramServices&) = delete;

private:
    TMainIniSettings FSettings;
};
