// Registration, lookup and calls of the namespace functions.
#include "uNamespace.h"

#include "uEloFunctions.h"
#include "uGoniometricFunctions.h"
#include "uLogicFunctions.h"
#include "uMathFunctions.h"
#include "uPhysicsFunctions.h"
#include "uStatisticsFunctions.h"
#include "uStrings.h"

#include <memory>

namespace {

// Builds the process-wide table of callable functions and runs calls against it. Six units
// register their functions, and the pointer type of each one decides its argument count. A lookup
// hashes the upper-case name, confirms the name and the count, and returns the entry or null.
// CallFunction then visits the stored pointer, unpacking the argument list into the form it
// expects.
int ArgCountOf(const TFunctionAddress& Address)
{
    switch (Address.index()) {
    // The cases are positions in TFunctionAddress, so reordering its alternatives means changing
    // them here.
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return AnyArgCount;
    }
}

std::unique_ptr<TFunctionTable> BuildNamespace()
{
    auto Table = std::make_unique<TFunctionTable>(NamespaceCapacity);
    // The order matters when two units claim the same slot, because the later registration wins.
    RegisterMathFunctions(*Table);
    RegisterLogicFunctions(*Table);
    RegisterGoniometricFunctions(*Table);
    RegisterStatisticsFunctions(*Table);
    RegisterPhysicsFunctions(*Table);
    RegisterEloFunctions(*Table);
    return Table;
}

// The operators index Args without a check; they rely on FindFunction having matched the argument
// count. An entry without an address leaves Result as it was.
struct TCall {
    const TArgs& Args;
    TVector& Result;
    void operator()(std::monostate) const {}
    void operator()(TFunction0 F) const { F(Result); }
    void operator()(TFunction1 F) const { F(Args[0], Result); }
    void operator()(TFunction2 F) const { F(Args[0], Args[1], Result); }
    void operator()(TFunction3 F) const { F(Args[0], Args[1], Args[2], Result); }
    void operator()(TFunctionN F) const { F(Args, Result); }
};

} // namespace

quint32 FunctionKey(const QString& Name)
{
    return StringHash(Name.toUpper());
}

void RegisterFunction(TFunctionTable& Table, const QString& Group, const QString& Name,
                      TFunctionAddress Address, const QString& Description)
{
    const int ArgCount = ArgCountOf(Address);
    Table.Add(FunctionKey(Name), TFunction{Name, Group, ArgCount, Address, Description});
}

const TFunction* FindFunction(const TFunctionTable& Table, const QString& Name, int ArgCount)
{
    const TFunction* Function = Table.Find(FunctionKey(Name));
    // Different names can share a key; only the name itself identifies the function.
    if (!Function || Function->Name.compare(Name, Qt::CaseInsensitive) != 0)
        return nullptr;
    if (ArgCount != AnyArgCount && Function->ArgCount != AnyArgCount
        && ArgCount != Function->ArgCount)
        return nullptr;
    return Function;
}

const TFunctionTable& Namespace()
{
    // A local static is built once, even when several threads make the first call together.
    static const std::unique_ptr<TFunctionTable> Table = BuildNamespace();
    return *Table;
}

const TFunction* FindFunction(const QString& Name, int ArgCount)
{
    return FindFunction(Namespace(), Name, ArgCount);
}

TVector CallFunction(const QString& Name, const TArgs& Args)
{
    TVector Result;
    if (const TFunction* Function = FindFunction(Name, static_cast<int>(Args.size())))
        std::visit(TCall{Args, Result}, Function->Address);
    return Result;
}
