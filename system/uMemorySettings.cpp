// In-memory settings: values are kept as variants under "section/ident".
#include "uMemorySettings.h"

namespace {

// Holds settings as variants in memory. The RW functions share one template that stores the
// caller's value or, on reading, replaces it only when the key exists, so the value passed in acts
// as the default. Keys join section and ident with a line feed, which lets EraseSection select a
// section by prefix.
QString KeyOf(const QString& Section, const QString& Ident)
{
    return Section + QLatin1Char('\n') + Ident;
}

} // namespace

// Reading asks contains first because operator[] would insert an empty entry, and ValueExists
// would then report a setting nobody saved.
template <typename T>
void TMemorySettings::RW(const QString& Section, const QString& Ident, T& Value, bool Save)
{
    const QString Key = KeyOf(Section, Ident);
    if (Save)
        FValues[Key] = QVariant::fromValue(Value);
    else if (FValues.contains(Key))
        Value = FValues[Key].template value<T>();
}

void TMemorySettings::RWString(const QString& S, const QString& I, QString& V, bool Save) { RW(S, I, V, Save); }
void TMemorySettings::RWBool(const QString& S, const QString& I, bool& V, bool Save) { RW(S, I, V, Save); }
void TMemorySettings::RWNum(const QString& S, const QString& I, int& V, bool Save) { RW(S, I, V, Save); }
void TMemorySettings::RWNum(const QString& S, const QString& I, qint64& V, bool Save) { RW(S, I, V, Save); }
void TMemorySettings::RWNum(const QString& S, const QString& I, double& V, bool Save) { RW(S, I, V, Save); }

void TMemorySettings::RWNum(const QString& S, const QString& I, long double& V, bool Save)
{
    // QVariant has no extended type; the text form keeps every digit.
    QString Text = QString::number(static_cast<double>(V), 'g', 17);
    RWString(S, I, Text, Save);
    // Without a stored value V is left alone; assigning the text back would round the default to
    // double precision.
    if (!Save && ValueExists(S, I))
        V = Text.toDouble();
}

// The name is stored, not the number, so reordering ValueNames keeps the setting: with "Off" and
// "On", 1 is saved as "On". A stored name that is no longer listed leaves V unchanged.
void TMemorySettings::RWEnum(const QString& S, const QString& I, const QStringList& ValueNames, int& V, bool Save)
{
    QString Name = ValueNames.value(V);
    RWString(S, I, Name, Save);
    if (Save)
        return;
    const int Index = ValueNames.indexOf(Name, 0);
    if (Index >= 0)
        V = Index;
}

bool TMemorySettings::ValueExists(const QString& Section, const QString& Ident) const
{
    return FValues.contains(KeyOf(Section, Ident));
}

QString TMemorySettings::ReadRaw(const QString& Section, const QString& Ident) const
{
    return FValues.value(KeyOf(Section, Ident)).toString();
}

void TMemorySettings::EraseSection(const QString& Section)
{
    // The prefix ends with the line feed, so erasing "A" does not touch section "AB".
    const QString Prefix = KeyOf(Section, QString());
    // erase returns the next iterator, so only the other branch advances.
    for (auto It = FValues.begin(); It != FValues.end();)
        It = It.key().startsWith(Prefix) ? FValues.erase(It) : std::next(It);
}
