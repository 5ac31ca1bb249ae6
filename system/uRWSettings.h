// The read-or-write settings interface that windows and controls keep their state through.
// With Save false each value is read with its current content as the default; with Save
// true it is written. The settings file implements it; TMemorySettings keeps values in memory.
#pragma once

#include <QString>
#include <QStringList>

class TRWSettings {
public:
    virtual ~TRWSettings() = default;

    virtual void RWString(const QString& Section, const QString& Ident, QString& Value, bool Save) = 0;
    virtual void RWBool(const QString& Section, const QString& Ident, bool& Value, bool Save) = 0;
    virtual void RWNum(const QString& Section, const QString& Ident, int& Value, bool Save) = 0;
    virtual void RWNum(const QString& Section, const QString& Ident, qint64& Value, bool Save) = 0;
    virtual void RWNum(const QString& Section, const QString& Ident, double& Value, bool Save) = 0;
    virtual void RWNum(const QString& Section, const QString& Ident, long double& Value, bool Save) = 0;
    // An enumeration stored by the name of its value; ValueNames[i] names the value i.
    virtual void RWEnum(const QString& Section, const QString& Ident, const QStringList& ValueNames,
                        int& Value, bool Save) = 0;

    // Removes every value of Section.
    virtual void EraseSection(const QString& Section) = 0;

    // Function forms: with Save they write SaveVal and return it, otherwise they return the
    // stored value with DefVal as the default.
    QString RWStringF(const QString& Section, const QString& Ident, const QString& SaveVal,
                      const QString& DefVal, bool Save);
    int RWSGF(const QString& Section, const QString& Ident, int SaveVal, int DefVal, bool Save);
    bool RWBGF(const QString& Section, const QString& Ident, bool SaveVal, bool DefVal, bool Save);
};
