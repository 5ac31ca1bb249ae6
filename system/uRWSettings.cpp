// Function forms of the read-or-write settings interface.
#include "uRWSettings.h"

namespace {

// Gives the in-place read-or-write methods a returning form: a local starts as SaveVal when saving
// or DefVal when reading, goes by reference through the matching virtual method and comes back as
// the result.
template <typename T, typename RW>
T RWFunction(T SaveVal, T DefVal, bool Save, RW ReadWrite)
{
    T Value = Save ? SaveVal : DefVal;
    ReadWrite(Value);
    return Value;
}

} // namespace

QString TRWSettings::RWStringF(const QString& Section, const QString& Ident, const QString& SaveVal,
                               const QString& DefVal, bool Save)
{
    return RWFunction(SaveVal, DefVal, Save, [&](QString& V) { RWString(Section, Ident, V, Save); });
}

int TRWSettings::RWSGF(const QString& Section, const QString& Ident, int SaveVal, int DefVal, bool Save)
{
    // The int& parameter picks the int overload out of RWNum's four.
    return RWFunction(SaveVal, DefVal, Save, [&](int& V) { RWNum(Section, Ident, V, Save); });
}

bool TRWSettings::RWBGF(const QString& Section, const QString& Ident, bool SaveVal, bool DefVal, bool Save)
{
    return RWFunction(SaveVal, DefVal, Save, [&](bool& V) { RWBool(Section, Ident, V, Save); });
}
