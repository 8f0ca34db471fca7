/*
 * Built-in expression functions and the process-wide registry that maps case-folded names to
 * shared function definitions. The parser checks the argument count against MinArgs/MaxArgs before
 * a body runs, so each body indexes only arguments the count guarantees. Most bodies return Null
 * for a missing argument instead of raising.
 */
#include "Db/ExprFunctions.h"

#include "Db/ExprValues.h"

namespace Expr {

namespace {

Variant nvl(FunctionArgs args)
{
    // No type check: either argument is returned as it is.
    return IsMissing(args[0]) ? args[1] : args[0];
}

Variant lower(FunctionArgs args)
{
    // The operation name is passed to AsText for use when the argument is not text.
    return IsMissing(args[0]) ? Variant::Null() : Variant(AsText(args[0], QStringLiteral("lower")).toLower());
}

Variant upper(FunctionArgs args)
{
    return IsMissing(args[0]) ? Variant::Null() : Variant(AsText(args[0], QStringLiteral("upper")).toUpper());
}

using TFunctionBody = Variant (*)(FunctionArgs);

Variant length(FunctionArgs args)
{
    return IsMissing(args[0]) ? Variant::Null() : Variant(int(AsText(args[0], QStringLiteral("length")).size()));
}

// Where the first text starts in the second, counted from 1; 0 when it is
// not there. Neither text is a pattern, so a filter can look for any text.
Variant locate(FunctionArgs args)
{
    if (IsMissing(args[0]) || IsMissing(args[1]))
        return Variant::Null();
    const QString operation = QStringLiteral("locate");
    // indexOf gives -1 when the text is absent, so adding 1 yields 0. For example, locate('b',
    // 'abc') gives indexOf 1 and so returns 2.
    return int(AsText(args[1], operation).indexOf(AsText(args[0], operation))) + 1;
}

// The largest argument; Null when any is Null.
Variant greatest(FunctionArgs args)
{
    // The first argument is also compared with itself on the first pass, so a lone Null still
    // yields Null. A tie keeps the earlier argument.
    Variant result = args[0];
    for (const Variant &arg : args) {
        // The comparison is always case-sensitive, whatever the filter options say.
        const std::optional<int> order = Compare(arg, result, Qt::CaseSensitive);
        if (!order)
            return Variant::Null();
        if (*order > 0)
            result = arg;
    }
    return result;
}

QString key(const QString &name)
{
    // Both registration and lookup go through this key, which is what makes names ignore case.
    return name.toLower();
}

} // namespace

bool IsBuiltInUpper(const FunctionDef &function)
{
    // target only matches when Body holds a plain function pointer, so a lambda that wraps upper
    // is not recognised.
    const TFunctionBody *body = function.Body.target<TFunctionBody>();
    return body && *body == &upper;
}

FunctionRegistry &FunctionRegistry::Instance()
{
    // Built on first use by a function-local static; the built-ins are registered in the
    // constructor.
    static FunctionRegistry registry;
    return registry;
}

FunctionRegistry::FunctionRegistry()
{
    Register({QStringLiteral("nvl"), 2, 2, false, nvl});
    Register({QStringLiteral("lower"), 1, 1, false, lower});
    Register({QStringLiteral("upper"), 1, 1, false, upper});
    Register({QStringLiteral("length"), 1, 1, false, length});
    Register({QStringLiteral("locate"), 2, 2, false, locate});
    // greatest accepts from 1 to 255 arguments.
    Register({QStringLiteral("greatest"), 1, 255, false, greatest});
}

void FunctionRegistry::Register(FunctionDef function)
{
    const QString name = key(function.Name);
    // insert overwrites an entry of the same key. The old definition lives on in any shared_ptr an
    // expression already holds.
    m_functions.insert(name, std::make_shared<const FunctionDef>(std::move(function)));
}

void FunctionRegistry::Unregister(const QString &name)
{
    m_functions.remove(key(name));
}

std::shared_ptr<const FunctionDef> FunctionRegistry::Find(const QString &name) const
{
    return m_functions.value(key(name));
}

} // namespace Expr
