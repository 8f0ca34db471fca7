#pragma once

#include "Rtl/Variant.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <span>

namespace Expr {

using FunctionArgs = std::span<const Variant>;

struct FunctionDef
{
    QString Name;
    int MinArgs = 0;
    int MaxArgs = 0; // arguments beyond MinArgs may be left out
    // A constant takes no arguments and is computed once, when an expression
    // using it is parsed; any other function is called for every evaluation.
    bool Constant = false;
    std::function<Variant(FunctionArgs)> Body;
};

// Whether the function is the built-in upper(text).
bool IsBuiltInUpper(const FunctionDef &function);

// Where the parser finds the functions an expression calls.
class FunctionLookup
{
public:
    virtual ~FunctionLookup() = default;
    // Null when there is no function of that name (names ignore case).
    virtual std::shared_ptr<const FunctionDef> Find(const QString &name) const = 0;
};

// The functions expressions may call, by name without regard to case. The
// language's own functions (nvl, lower, upper, length, locate, greatest)
// are there from the start; the program adds its own at start-up.
class FunctionRegistry : public FunctionLookup
{
public:
    static FunctionRegistry &Instance();

    // Replaces a function of the same name.
    void Register(FunctionDef function);
    void Unregister(const QString &name);
    // Parsed expressions keep what they found, so unregistering later does
    // not pull a function from under them.
    std::shared_ptr<const FunctionDef> Find(const QString &name) const override;

private:
    FunctionRegistry();

    QHash<QString, std::shared_ptr<const FunctionDef>> m_functions;
};

} // namespace Expr
