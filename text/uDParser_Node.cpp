// Building, freeing and evaluating expression trees.
#include "uDParser_Node.h"

#include "uNamespace.h"

namespace {

// Builds expression trees and turns them into vectors. A node owns its arguments through unique
// pointers, and both destruction and evaluation keep their pending nodes in a vector, not on the
// call stack. Evaluation works bottom up: each finished value goes to the frame of the parent,
// which calls its function once it has one value per argument.
const QString NumberOperation = QStringLiteral("Number");

} // namespace

TNode::TNode(const QString& AOperation) : Operation(AOperation.left(MaxFunctionNameLength))
{
}

PNode TNode::MakeNumber(long double Value)
{
    PNode Node = std::make_unique<TNode>(NumberOperation);
    Node->Num = Value;
    return Node;
}

TNode::~TNode()
{
    // A long chain such as 1+1+...+1 is a tree as deep as the text is long.
    std::vector<PNode> Pending = std::move(Args);
    while (!Pending.empty()) {
        PNode Node = std::move(Pending.back());
        Pending.pop_back();
        if (!Node)
            continue;
        for (PNode& Arg : Node->Args)
            if (Arg)
                Pending.push_back(std::move(Arg));
        // Node dies at the end of this pass without children, so its destructor goes no deeper.
        Node->Args.clear();
    }
}

bool TNode::IsNumber() const
{
    // A function named Number that has arguments is still a call.
    return Args.empty() && Operation == NumberOperation;
}

PNode MakeCall(const QString& Operation, PNode First, PNode Second)
{
    PNode Node = std::make_unique<TNode>(Operation);
    Node->Args.push_back(std::move(First));
    Node->Args.push_back(std::move(Second));
    return Node;
}

TVector Evaluate(const TNode* Root)
{
    if (!Root)
        return {};
    // Each frame holds a node and the values of the arguments evaluated so far.
    struct TFrame {
        const TNode* Node;
        std::vector<TVector> Values;
    };
    std::vector<TFrame> Stack;
    Stack.push_back({Root, {}});
    TVector Result;
    while (!Stack.empty()) {
        TFrame& Frame = Stack.back();
        if (Frame.Node->IsNumber()) {
            Result = {Frame.Node->Num};
        } else if (Frame.Values.size() < Frame.Node->Args.size()) {
            // The number of values so far is the next index: with 7 done in 7-2, Args[1] follows.
            const TNode* Arg = Frame.Node->Args[Frame.Values.size()].get();
            if (Arg)
                Stack.push_back({Arg, {}});
            else
                Frame.Values.emplace_back();
            // The push may have moved the stack's storage, so Frame must be taken anew.
            continue;
        } else {
            Result = CallFunction(Frame.Node->Operation, Frame.Values);
        }
        Stack.pop_back();
        if (!Stack.empty())
            Stack.back().Values.push_back(std::move(Result));
    }
    return Result;
}
