// The expression reader: a recursive descent over the tokens into a tree whose nodes name
// namespace functions, operators included.
#include "uDParser.h"

#include "uNamespace.h"
#include "uOutputFormat.h"

namespace {

// Deeper nesting of brackets, calls or not signs is refused, so that no text can exhaust the
// stack of the reader.
constexpr int MaxNesting = 256;

bool IsOpening(TInput Input)
{
    return Input == itLeftParenthesis || Input == itLeftSquareBracket
        || Input == itLeftCurlyBracket;
}

bool IsClosing(TInput Input)
{
    return Input == itRightParenthesis || Input == itRightSquareBracket
        || Input == itRightCurlyBracket;
}

bool StartsTerm(TInput Input)
{
    return Input == itIdent || Input == itInteger || Input == itReal || IsOpening(Input)
        || Input == itNotSign;
}

PNode MakeUnary(const QString& Operation, PNode Arg)
{
    PNode Node = std::make_unique<TNode>(Operation);
    Node->Args.push_back(std::move(Arg));
    return Node;
}

} // namespace

// expression = term { ("+" | "-" | "=" | "<" ["="] | ">" ["="]) term }
// A leading sign has no left part; two operands side by side end the expression.
PNode TDParser::NodeE(PNode Node)
{
    for (;;) {
        if (StartsTerm(InputType)) {
            if (Node)
                return Node;
            Node = Term();
            continue;
        }
        switch (InputType) {
        case itPlus:
            ReadInput();
            Node = MakeCall(QStringLiteral("Plus"), std::move(Node), Term());
            break;
        case itMinus:
            ReadInput();
            Node = MakeCall(QStringLiteral("Minus"), std::move(Node), Term());
            break;
        case itEqual:
            ReadInput();
            Node = MakeCall(QStringLiteral("Equal"), std::move(Node), Term());
            break;
        case itLess:
        case itGreater:
            Node = ReadComparison(std::move(Node));
            break;
        default:
            if (IsClosing(InputType))
                --BracketDepth;
            return Node;
        }
    }
}

// "<" or ">", optionally followed by "=" as a token of its own.
PNode TDParser::ReadComparison(PNode Left)
{
    QString Name = InputType == itLess ? QStringLiteral("Less") : QStringLiteral("Greater");
    ReadInput();
    if (InputType == itEqual) {
        Name += QStringLiteral("OrEqual");
        ReadInput();
    }
    return MakeCall(Name, std::move(Left), Term());
}

// term = factor { ("*" | "/" | two-argument function name) factor }
PNode TDParser::Term()
{
    PNode Node = Factor();
    for (;;) {
        QString Name;
        if (InputType == itMul)
            Name = QStringLiteral("Mul");
        else if (InputType == itDiv)
            Name = QStringLiteral("Div");
        else if (InputType == itIdent && FindFunction(Id, 2))
            Name = Id;
        else
            return Node;
        ReadInput();
        Node = MakeCall(Name, std::move(Node), Factor());
    }
}

// factor = primary [("^" | "**") primary]; a second power operator ends the expression.
PNode TDParser::Factor()
{
    PNode Node = Primary();
    if (InputType == itPower || InputType == itPower2) {
        ReadInput();
        Node = MakeCall(QStringLiteral("Power"), std::move(Node), Primary());
    }
    return Node;
}

// primary = (call | number | bracket | "¬" primary) ["!"]
PNode TDParser::Primary()
{
    if (FNesting >= MaxNesting) {
        if (!FNestingReported)
            AddMes(11, {QStringLiteral("Expression nested too deeply.")});
        FNestingReported = true;
        // Passing the token keeps every loop of the reader moving forward.
        ReadInput();
        return nullptr;
    }
    ++FNesting;
    PNode Node = PrimaryBody();
    --FNesting;
    if (InputType == itExclamation) {
        ReadInput();
        Node = MakeUnary(QStringLiteral("fact"), std::move(Node));
    }
    return Node;
}

PNode TDParser::PrimaryBody()
{
    if (InputType == itIdent) {
        if (FindFunction(Id, AnyArgCount))
            return Call();
        AddMes(26, {Id});
        ReadInput();
        return nullptr;
    }
    if (InputType == itInteger || InputType == itReal) {
        PNode Node = TNode::MakeNumber(InReal);
        ReadInput();
        return Node;
    }
    if (IsOpening(InputType))
        return Bracket();
    if (InputType == itNotSign) {
        ReadInput();
        return MakeUnary(QStringLiteral("not"), Primary());
    }
    AddMes(19, {Id});
    return nullptr;
}

// Brackets of any kind may close each other.
PNode TDParser::Bracket()
{
    ++BracketDepth;
    ReadInput();
    PNode Node = NodeE(nullptr);
    if (!Node)
        AddMes(19, {QString()});
    if (IsClosing(InputType))
        ReadInput();
    else
        AddMes(23, {QStringLiteral(")"), Id});
    return Node;
}

// A function name, with its arguments in brackets or without any.
PNode TDParser::Call()
{
    const QString Name = Id;
    PNode Node = std::make_unique<TNode>(Name);
    ReadInput();
    if (IsOpening(InputType)) {
        ReadInput();
        if (!ReadArguments(*Node))
            return Node;
    }
    if (!FindFunction(Name, Node->ArgCount()))
        AddMes(14, {IntToText(Node->ArgCount(), 0, ofDisplay)});
    return Node;
}

// Arguments up to a closing bracket, separated by commas or semicolons; false when the text
// ends first.
bool TDParser::ReadArguments(TNode& Node)
{
    for (;;) {
        if (InputType == itEmpty || InputType == itComma || InputType == itSemicolon) {
            ReadInput();
            continue;
        }
        if (InputType == itEOI) {
            AddMes(23, {QStringLiteral("')', ',' or expression"), Id});
            return false;
        }
        if (IsClosing(InputType)) {
            ReadInput();
            return true;
        }
        PNode Arg = NodeE(nullptr);
        if (!Arg) {
            AddMes(19, {Id});
            ReadInput();
        }
        Node.Args.push_back(std::move(Arg));
    }
}
