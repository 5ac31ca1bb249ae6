// Registration and lookup of namespace functions by name and argument count.
#include "uNamespace.h"
#include "uStrings.h"

#include <gtest/gtest.h>

namespace {

// Registers small functions in tables of a known size and looks them up by name and argument
// count, then does the same with the program's own table from Namespace(). One and Two write
// different constants, Sum takes the whole argument list and Square takes one vector, which gives
// the tests both fixed and open argument counts. Each test that registers functions builds its own
// TFunctionTable, so its entries stay out of the other tests.
void One(TVector& Result) { Result = {1}; }
void Two(TVector& Result) { Result = {2}; }
void Sum(const TArgs& Args, TVector& Result) { Result = {static_cast<long double>(Args.size())}; }
void Square(const TVector& A, TVector& Result) { Result = {Scalar(A) * Scalar(A)}; }

} // namespace

TEST(Namespace, LookupIgnoresCaseAndChecksTheArgumentCount)
{
    TFunctionTable Table(64);
    RegisterFunction(Table, "Arithmetic", "Sq", Square, "(X)");
    RegisterFunction(Table, "Statistics", "Many", Sum, "(X...)");
    for (const char* Name : {"sq", "SQ", "Sq"})
        EXPECT_NE(FindFunction(Table, Name, 1), nullptr) << Name;
    // The name matches, but Square takes one argument, so a request for two finds nothing.
    // AnyArgCount as the requested count leaves the count out of the comparison.
    EXPECT_EQ(FindFunction(Table, "sq", 2), nullptr);
    EXPECT_NE(FindFunction(Table, "sq", AnyArgCount), nullptr);
    for (int Count : {0, 1, 5, AnyArgCount})
        EXPECT_NE(FindFunction(Table, "many", Count), nullptr) << Count;
    EXPECT_EQ(FindFunction(Table, "sqr", 1), nullptr);
    const TFunction* Found = FindFunction(Table, "Many", 3);
    EXPECT_EQ(Found->ArgCount, AnyArgCount);
    EXPECT_EQ(Found->Group, "Statistics");
}

TEST(Namespace, AFunctionWhoseSlotIsTakenReplacesTheEarlierOne)
{
    TFunctionTable Table(8);
    // "A" and "I" fall into the same of eight slots.
    ASSERT_EQ(FunctionKey("A") % 8, FunctionKey("I") % 8);
    RegisterFunction(Table, "Test", "A", One, "");
    RegisterFunction(Table, "Test", "I", Two, "");
    // Registering "I" put it in the slot that held "A", so "A" is gone.
    EXPECT_EQ(FindFunction(Table, "A", 0), nullptr);
    ASSERT_NE(FindFunction(Table, "I", 0), nullptr);
}

TEST(Namespace, ANameWithTheSameKeyIsNotTakenForTheRegisteredOne)
{
    // "AA" and "B\"" share the string hash 2080; only the registered name is found.
    ASSERT_EQ(StringHash("AA"), StringHash("B\""));
    TFunctionTable Table(64);
    RegisterFunction(Table, "Test", "AA", One, "");
    EXPECT_EQ(FindFunction(Table, "B\"", 0), nullptr);
}

TEST(Namespace, EveryRegisteredFunctionOfTheProgramCanBeFound)
{
    const TFunctionTable& Table = Namespace();
    for (int Slot : Table.GetUsedKeyIndexes()) {
        const TFunction* Function = Table.Get(Slot);
        SCOPED_TRACE(Function->Name.toStdString());
        // Comparing the pointers, not just testing for null, proves that no other entry answers to
        // this name and count.
        EXPECT_EQ(FindFunction(Function->Name, Function->ArgCount), Function);
        EXPECT_FALSE(Function->Description.isEmpty());
    }
    for (const char* Name : {"sqrt", "SQRT", "Sqrt", "plus", "Power", "fact", "not", "pi", "max",
                             "EloPerfo", "Gravity", "IfElse", "LessOrEqual", "xnor", "Random"})
        EXPECT_NE(FindFunction(Name, AnyArgCount), nullptr) << Name;
}

TEST(Namespace, CallFunctionGivesTheEmptyVectorForWhatIsNotThere)
{
    EXPECT_EQ(CallFunction("sqrt", {{9}}), (TVector{3}));
    // Two arguments do not fit sqrt, which gives the same empty result as an unknown name.
    EXPECT_TRUE(CallFunction("sqrt", {{9}, {4}}).empty());
    EXPECT_TRUE(CallFunction("nosuchfunction", {}).empty());
    // The empty argument counts too, hence 3 and not 2.
    EXPECT_EQ(CallFunction("count", {{1}, {}, {3}}), (TVector{3}));
}
