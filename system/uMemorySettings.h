// Settings kept in memory only: what a window uses before a settings file exists, and what
// tests use to check a read-or-write round trip.
#pragma once

#include "uRWSettings.h"

#include <QMap>
#include <QVariant>

class TMemorySettings : public TRWSettings {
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

    bool ValueExists(const QString& Section, const QString& Ident) const;
    // The stored value as text, for checks; empty when absent.
    QString ReadRaw(const QString& Section, const QString& Ident) const;

private:
    template <typename T>
    void RW(const QString& Section, const QString& Ident, T& Value, bool Save);

    QMap<QString, QVariant> FValues;
};
