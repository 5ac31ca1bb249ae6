// The function namespace: every function an expression can call, operators included, found by
// name (any case) together with the number of arguments.
#pragma once

#include "uHashTable.h"
#include "uVector.h"

#include <QString>
#include <variant>
#include <vector>

using TArgs = std::vector<TVector>;

// The forms a function can have; the form fixes the registered argument count.
using TFunction0 = void (*)(TVector& Result);
using TFunction1 = void (*)(const TVector& A, TVector& Result);
using TFunction2 = void (*)(const TVector& A, const TVector& B, TVector& Result);
using TFunction3 = void (*)(const TVector& A, const TVector& B, const TVector& C, TVector& Result);
using TFunctionN = void (*)(const TArgs& Args, TVector& Result);
using TFunctionAddress =
    std::variant<std::monostate, TFunction0, TFunction1, TFunction2, TFunction3, TFunctionN>;

// Argument count of a function that takes any number of arguments.
constexpr int AnyArgCount = -1;

struct TFunction {
    QString Name;
    QString Group;
    int ArgCount = 0;  // 0 to 3, or AnyArgCount
    TFunctionAddress Address;
    QString Description;
};

using TFunctionTable = THashTable<TFunction>;

// Slots of the process-wide namespace.
constexpr int NamespaceCapacity = 10240;

// The key of a name: the string hash of its upper-case form.
quint32 FunctionKey(const QString& Name);

// Registration into a table; a name whose slot is taken replaces the earlier function.
void RegisterFunction(TFunctionTable& Table, const QString& Group, const QString& Name,
                      TFunctionAddress Address, const QString& Description);

// The function of this name (any case) that accepts ArgCount arguments; AnyArgCount accepts
// every count. Null when there is none.
const TFunction* FindFunction(const TFunctionTable& Table, const QString& Name, int ArgCount);

// The process-wide namespace, filled on first use by the six function units in their order
// (mathematics, logic, goniometric, statistics, physics, chess) and never changed afterwards.
const TFunctionTable& Namespace();
const TFunction* FindFunction(const QString& Name, int ArgCount);

// Calls the namespace function of this name for the number of arguments given; the empty
// vector when there is none.
TVector CallFunction(const QString& Name, const TArgs& Args);
