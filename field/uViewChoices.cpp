/*
 * Reads and writes the members of a TViewChoices as text by key. One table, built on first use,
 * pairs each key with a reader and a writer lambda; the pointer-to-member helpers make these for
 * the switches and the typed limits, while the colour range has its own pair. Both public
 * accessors look the key up in that table without regard to case and run the matching lambda, and
 * the key list is derived from the same table, so a new choice needs one entry there.
 */
#include "uViewChoices.h"

#include "uInputFormat.h"
#include "uTranslateHook.h"

#include <functional>
#include <vector>

// ReadRange casts an index here to TColorRange and the table's writer casts back, so reordering
// one without the other would change what stored names mean.
const std::array<const char*, 4> ColorRangeNames = {"Fixed", "Automatic", "User", "Logarithmic"};

namespace {

bool ReadSwitch(const QString& Text)
{
    const QString T = Text.trimmed();
    if (T == u"1")
        return true;
    if (T == u"0")
        return false;
    throw EConvertError(TranslateText(QStringLiteral("0 or 1 is expected")));
}

TColorRange ReadRange(const QString& Text)
{
    for (std::size_t I = 0; I < ColorRangeNames.size(); ++I)
        if (Text.trimmed().compare(QLatin1String(ColorRangeNames[I]), Qt::CaseInsensitive) == 0)
            return TColorRange(I);
    QStringList Names;
    for (const char* Name : ColorRangeNames)
        Names << QLatin1String(Name);
    throw EConvertError(TranslateText(QStringLiteral("one of %1 is expected")).arg(Names.join(QStringLiteral(", "))));
}

// One choice: its key, how its text is read into the choices and how it is written.
struct TChoiceKey {
    const char* Key;
    std::function<void(TViewChoices&, const QString&)> Read;
    std::function<QString(const TViewChoices&)> Write;
};

TChoiceKey Switch(const char* Key, bool TViewChoices::*Field)
{
    return {Key, [Field](TViewChoices& C, const QString& T) { C.*Field = ReadSwitch(T); },
            [Field](const TViewChoices& C) { return QString::number(int(C.*Field)); }};
}

TChoiceKey Typed(const char* Key, QString TViewChoices::*Field)
{
    // The text is stored untrimmed and unchecked, so this reader accepts anything.
    return {Key, [Field](TViewChoices& C, const QString& T) { C.*Field = T; },
            [Field](const TViewChoices& C) { return C.*Field; }};
}

const std::vector<TChoiceKey>& ChoiceKeys()
{
    // Entry order is the order ViewChoiceKeys reports. The vector is const and static, so the
    // pointers FindKey returns stay valid.
    static const std::vector<TChoiceKey> Keys = {
        Switch("Legend", &TViewChoices::Legend),
        Switch("Rulers", &TViewChoices::Rulers),
        {"ColorRange", [](TViewChoices& C, const QString& T) { C.ColorRange = ReadRange(T); },
         [](const TViewChoices& C) { return QString::fromLatin1(ColorRangeNames[std::size_t(C.ColorRange)]); }},
        Typed("RangeMin", &TViewChoices::RangeMin),
        Typed("RangeMax", &TViewChoices::RangeMax),
        Switch("ShowConductor", &TViewChoices::ShowConductor),
        Switch("ShowImageCharges", &TViewChoices::ShowImageCharges),
        Switch("FieldArrows", &TViewChoices::FieldArrows),
    };
    return Keys;
}

const TChoiceKey* FindKey(const QString& Key)
{
    for (const TChoiceKey& K : ChoiceKeys())
        if (Key.compare(QLatin1String(K.Key), Qt::CaseInsensitive) == 0)
            return &K;
    return nullptr;
}

} // namespace

const QStringList& ViewChoiceKeys()
{
    static const QStringList Keys = [] {
        QStringList L;
        for (const TChoiceKey& K : ChoiceKeys())
            L << QLatin1String(K.Key);
        return L;
    }();
    return Keys;
}

QString ViewChoiceText(const TViewChoices& Choices, const QString& Key)
{
    const TChoiceKey* K = FindKey(Key);
    return K ? K->Write(Choices) : QString();
}

bool SetViewChoice(TViewChoices& Choices, const QString& Key, const QString& Text)
{
    const TChoiceKey* K = FindKey(Key);
    if (!K)
        return false;
    // A reader that throws does so before its assignment, so Choices keeps its old value.
    K->Read(Choices, Text);
    return true;
}
