#pragma once

#include "Db/ExprFunctions.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// One function a report's expressions may call, with the syntax and hint a
// template author reads about it.
struct ReportFunction
{
    Expr::FunctionDef Def;
    QString Syntax;
    QString Hint;
};

// The argument at the index, or the default when the call leaves it out.
inline Variant ReportArgument(Expr::FunctionArgs args, size_t index, const Variant &defaultValue)
{
    return index < args.size() ? args[index] : defaultValue;
}

// The function of a value, whose missing value (a Null field) gives a missing
// result, printed as nothing, instead of failing to be converted.
inline std::function<Variant(Expr::FunctionArgs)> NullGivesNull(std::function<Variant(Expr::FunctionArgs)> body)
{
    return [body = std::move(body)](Expr::FunctionArgs args) {
        return args[0].IsNull() ? Variant::Null() : body(args);
    };
}

// Functions under one group name ("Kolejowe", "ctConv" ...), found by name
// without regard to case; the last added of a name wins.
class ReportFunctionGroup : public Expr::FunctionLookup
{
public:
    explicit ReportFunctionGroup(const QString &name) : m_name(name) {}

    const QString &Name() const { return m_name; }
    void Add(ReportFunction function);
    std::shared_ptr<const ReportFunction> FindFunction(const QString &name) const;
    std::shared_ptr<const Expr::FunctionDef> Find(const QString &name) const override;

private:
    QString m_name;
    QList<std::shared_ptr<const ReportFunction>> m_functions;
};

// The groups every report sees. The report layer's own group ("Formatowanie":
// FormatFloat, FormatDateTime) is there from the start; the program adds its
// groups at start-up. A name not found in any group is looked up among the
// expression language's own functions.
class ReportFunctionRegistry : public Expr::FunctionLookup
{
public:
    static ReportFunctionRegistry &Instance();

    // Replaces a group of the same name.
    void AddGroup(std::shared_ptr<const ReportFunctionGroup> group);
    void RemoveGroup(const QString &name);
    std::shared_ptr<const Expr::FunctionDef> Find(const QString &name) const override;

private:
    ReportFunctionRegistry();

    QList<std::shared_ptr<const ReportFunctionGroup>> m_groups;
};

// A report's own functions first, then the registry's.
class ReportFunctionScope : public Expr::FunctionLookup
{
public:
    explicit ReportFunctionScope(const ReportFunctionGroup &own) : m_own(own) {}
    std::shared_ptr<const Expr::FunctionDef> Find(const QString &name) const override;

private:
    const ReportFunctionGroup &m_own;
};
