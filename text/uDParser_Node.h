// Expression trees: one node per constant or function call, evaluated into a vector.
#pragma once

#include "uVector.h"

#include <QString>
#include <memory>
#include <vector>

struct TNode;
using PNode = std::unique_ptr<TNode>;

// Names longer than this are cut when stored.
constexpr int MaxFunctionNameLength = 15;

struct TNode {
    // A call of the function Operation; MakeNumber gives a constant.
    explicit TNode(const QString& AOperation);
    static PNode MakeNumber(long double Value);
    // Frees the subtrees without recursion, so that no tree depth can exhaust the stack.
    ~TNode();
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    bool IsNumber() const;
    int ArgCount() const { return static_cast<int>(Args.size()); }

    QString Operation;  // function name, or "Number" for a constant
    long double Num = 0;
    std::vector<PNode> Args;  // an entry may be null: a missing operand
};

PNode MakeCall(const QString& Operation, PNode First, PNode Second);

// The value of a tree; a null tree is the empty vector. Calls are made through the function
// namespace by name and argument count; a function that is not there gives the empty vector.
// Works without recursion, whatever the depth of the tree.
TVector Evaluate(const TNode* Root);
