// The expression reader and evaluator: precedence, operators as namespace functions, calls,
// postfix and prefix forms, messages and the limits that keep any text harmless.
#include "uDParser.h"
#include "MessageTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();

struct TResult {
    long double Value;
    QStringList Messages;
    QString Rest;  // the current token after the read
};

TResult Read(const QString& Text)
{
    TParserMessages Messages;
    TDParser Parser(Text);
    Parser.DecimalSep = QStringLiteral(".");
    Parser.ThousandSep = QStringLiteral(",");
    Parser.Messages = &Messages;
    TResult Result;
    // The infinite limits keep clamping out of these tests. -12345 is the default, so a result of
    // -12345 means that the expression gave no value.
    Result.Value = Parser.ReadFA(-Inf, -12345, Inf);
    Result.Rest = Parser.Id;
    // Taken while the parser still exists, so the message about unread text that its destructor
    // may add is not in the list.
    Result.Messages = MessageTexts(Messages);
    return Result;
}

struct TCase {
    const char* Text;
    long double Expected;
};

void ExpectValues(std::initializer_list<TCase> Cases)
{
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const TResult Result = Read(QString::fromUtf8(Case.Text));
        EXPECT_TRUE(Result.Messages.isEmpty()) << Result.Messages.join('|').toStdString();
        // Infinity less infinity is NaN, which no tolerance accepts, so infinities are compared
        // for equality. Other values may differ by 1e-15, scaled up for values above 1.
        if (std::isinf(Case.Expected))
            EXPECT_EQ(Result.Value, Case.Expected);
        else
            EXPECT_NEAR(double(Result.Value), double(Case.Expected),
                        1e-15 * std::max(1.0, std::fabs(double(Case.Expected))));
    }
}

} // namespace

TEST(Expression, PrecedenceAndAssociativity)
{
    // The sign binds weaker than the power, so -2^2 is -4, and comparisons bind weakest. Any
    // closing bracket closes any opening one. "div" keeps the fraction. Names such as mod and max
    // work between operands or as calls. max is given a sign here because as the first token it
    // would mean the upper limit. A blank after the comma makes it a separator; "1,2" would be the
    // number 12.
    ExpectValues({
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"10-4-3", 3},
        {"2*3/4", 1.5L},
        {"-2^2", -4},
        {"+5", 5},
        {"2**3", 8},
        {"[2+1]*{1+1}", 6},
        {"(2+3]", 5},
        {"3*0+4", 4},
        {"2*0-1", -1},
        {"10 div 4", 2.5L},
        {"7 mod 2", 1},
        {"mod(7;2)", 1},
        {"2 max 3", 3},
        {"5!", 120},
        {"0!", 1},
        {"3!*2", 12},
        {"\u00AC0", -1},
        {"\u00AC\u00AC5", 5},
        {"3<4", 1},
        {"3<=3", 1},
        {"4>=5", 0},
        {"3>2", 1},
        {"3=4", 0},
        {"1+2=3", 1},
        {"1/0", Inf},
        {"-1/0", -Inf},
        {"0/0", 0},
        {"2*pi", 6.283185307179586476925286766559L},
        {"sqrt(2)/2*pi", 2.2214414690791831235L},
        {"-max(1;2)", -2},
        {"+max(1, 2)", 2},
        {"+max(1;5;3)", 5},
        {"2^10", 1024},
        {"pi", 3.1415926535897932385L},
        {"  7  ", 7},
        {"IfElse(1<2; 10; 20)", 10},
    });
    const TResult Gamma = Read(QStringLiteral("2.5!"));
    // For fractions the factorial is the gamma function: 2.5! is gamma(3.5). It stands apart
    // because it needs a wider tolerance.
    EXPECT_NEAR(double(Gamma.Value), 3.3233509704478426, 1e-14);
}

TEST(Expression, ASecondPowerOperatorEndsTheExpression)
{
    const TResult Result = Read(QStringLiteral("2^3^2"));
    // One power per operand: the result is 2^3, neither 64 nor 512, and the second "^" is left for
    // the caller.
    EXPECT_EQ(Result.Value, 8);
    EXPECT_EQ(Result.Rest, "^");
}

TEST(Expression, TwoOperandsSideBySideEndTheExpression)
{
    const TResult Result = Read(QStringLiteral("2 3"));
    EXPECT_EQ(Result.Value, 2);
    EXPECT_EQ(Result.Rest, "3");
    // Unread text is no fault for the expression reader; whoever called it decides what may
    // follow.
    EXPECT_TRUE(Result.Messages.isEmpty());
}

TEST(Expression, FaultyPartsBecomeMissingOperandsWithAMessage)
{
    struct TFaultCase {
        const char* Text;
        long double Value;
        QStringList Messages;
    };
    // A missing operand drops out of its sum: "foo+1" is 1. If nothing else is left, the default
    // comes back. "2*-3" gives -3 rather than -6, as a sign cannot follow "*" and the product
    // stays without its second operand. Empty parameters, as in "+max(;;2)", are passed over
    // without a message.
    const TFaultCase Cases[] = {
        {"2*-3", -3, {"Expression expected but '-' found"}},
        {"--3", -3, {"Expression expected but '-' found"}},
        {"foo", -12345, {"Undeclared identifier 'foo'"}},
        {"foo+1", 1, {"Undeclared identifier 'foo'"}},
        {"sqrt(1;2)", -12345, {"Illegal number of parameters (2)"}},
        {"sqrt", -12345, {"Illegal number of parameters (0)"}},
        {"(", -12345, {"Expression expected but '' found", "')' expected but '' found"}},
        {"(1", 1, {"')' expected but '' found"}},
        {"+max(1;2", 2, {"'')', ',' or expression' expected but '' found"}},
        {"+max(1;*;3)", 3, {"Expression expected but '*' found"}},
        {"+max(;;2)", 2, {}},
        {"()", -12345, {"Expression expected but '' found"}},
        {"1+", 1, {"Expression expected but '' found"}},
    };
    for (const TFaultCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const TResult Result = Read(QString::fromLatin1(Case.Text));
        EXPECT_EQ(Result.Value, Case.Value);
        EXPECT_EQ(Result.Messages, Case.Messages);
    }
}

TEST(Expression, MinAndMaxAsFirstTokenGiveTheLimits)
{
    struct TLimitCase {
        const char* Text;
        long double Expected;
    };
    // As the first token, in upper or lower case, the names stand for the limits given to ReadFA,
    // even with a parameter list behind them. Any sign in front makes max the function again, so
    // "-max(3;4)" is -4.
    for (const TLimitCase& Case : {TLimitCase{"min", -10}, TLimitCase{"MIN", -10}, TLimitCase{"Max", 9},
                                   TLimitCase{"max(3;4)", 9}, TLimitCase{"-max(3;4)", -4}}) {
        SCOPED_TRACE(Case.Text);
        TParserMessages Messages;
        TDParser Parser(QString::fromLatin1(Case.Text));
        Parser.Messages = &Messages;
        EXPECT_EQ(Parser.ReadFA(-10, 5, 9), Case.Expected);
        EXPECT_EQ(Messages.Count(), 0);
    }
}

TEST(Expression, ValuesOutsideTheLimitsAreClampedAndReported)
{
    struct TRangeCase {
        const char* Text;
        long double Expected;
        const char* Message;
    };
    // sqrt(-1) is not a number and ends at the upper limit. An empty text gives the default
    // without a message, and a value equal to a limit is accepted.
    const TRangeCase Cases[] = {
        {"5000", 1000, "Value 5000 out of range 1..1000"},
        {"0.5", 1, "Value 0.5 out of range 1..1000"},
        {"0/0*0+sqrt(-1)", 1000, "Value NAN out of range 1..1000"},
        // Extended values beyond double's range, and small ones, keep their magnitude.
        {"1e400", 1000, "Value 1E400 out of range 1..1000"},
        {"1e-400", 1, "Value 1E-400 out of range 1..1000"},
        {"1e-6", 1, "Value 1E-6 out of range 1..1000"},
        {"", 52.5L, nullptr},
        {"1000", 1000, nullptr},
    };
    for (const TRangeCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TParserMessages Messages;
        TDParser Parser(QString::fromLatin1(Case.Text));
        Parser.Messages = &Messages;
        EXPECT_EQ(Parser.ReadFA(1, 52.5L, 1000), Case.Expected);
        EXPECT_EQ(Messages.Count(), Case.Message ? 1 : 0);
        if (Case.Message) {
            EXPECT_EQ(Messages.Message(0)->Text, Case.Message);
        }
    }
}

TEST(Expression, ReadSGRoundsHalvesToEven)
{
    // -0.5 goes to the even neighbour 0, not to -1.
    for (const auto& [Text, Expected] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}, std::pair{"-0.5", 0}}) {
        TDParser Parser(QString::fromLatin1(Text));
        EXPECT_EQ(Parser.ReadSG(-100, 0, 100), Expected) << Text;
    }
}

TEST(Expression, DeepNestingIsRefusedWithAMessageNotACrash)
{
    // Brackets, prefix operators and calls each lead the reader one level deeper, so each needs
    // the depth limit before the stack runs out.
    for (const QString& Text :
         {QString(100000, QLatin1Char('(')), QString(5000, QLatin1Char('(')) + "1" + QString(5000, QLatin1Char(')')),
          QString(100000, QChar(0xAC)) + "1", QStringLiteral("sqrt(").repeated(20000),
          QStringLiteral("-(").repeated(20000)}) {
        const TResult Result = Read(Text);
        EXPECT_TRUE(Result.Messages.contains("Expression nested too deeply.")) << Text.left(10).toStdString();
    }
    // The limit must leave ordinary nesting alone.
    ExpectValues({{"((((((((((((((((((((1))))))))))))))))))))", 1}});
}

TEST(Expression, LongChainsAreEvaluatedAndFreedWithoutRecursion)
{
    // A sum read from left to right makes a tree 200000 levels deep on its left side. That is
    // length, not nesting, so the depth limit must not trip, and neither evaluating nor freeing
    // the tree may use a stack level per operator.
    const TResult Sum = Read(QStringLiteral("1") + QStringLiteral("+1").repeated(200000));
    EXPECT_EQ(Sum.Value, 200001);
    EXPECT_TRUE(Sum.Messages.isEmpty());
    const TResult Product = Read(QStringLiteral("2") + QStringLiteral("*1").repeated(200000));
    EXPECT_EQ(Product.Value, 2);
}

TEST(Expression, HugeFactorialsAndExponentsStayHarmless)
{
    // 1754! is the largest factorial a long double holds, so its quotient is 1; one step further
    // would be infinity over infinity. 170.5! has to be finite as well, or the product with 0
    // would not be 0.
    ExpectValues({{"5000!", Inf}, {"1754!/1754!", 1}, {"170.5!*0", 0}});
    const TResult Power = Read(QStringLiteral("10^99999"));
    EXPECT_EQ(Power.Value, Inf);
}
