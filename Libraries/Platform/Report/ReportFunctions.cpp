/*
 * Report functions are found by name regardless of case, in a fixed order. A report's own group
 * (ReportFunctionScope) is searched first, then the registry's groups in the order they were
 * added, then the expression language's own registry. The registry is a single static instance
 * that starts with the formatting group, and the program may add or replace groups later. Within
 * one group, the function added last under a name wins.
 */
#include "Report/ReportFunctions.h"

#include "Rtl/FormatUtils.h"
#include "Rtl/Variant.h"

namespace {

Variant formatFloat(Expr::FunctionArgs args)
{
    // An empty or Null value gives empty text instead of failing to convert.
    if (args[1].IsEmptyOrNull())
        return QString();
    // Amounts are formatted exactly, without a detour through double.
    if (args[1].type() == Variant::Type::Currency)
        return FormatCurr(args[0].ToString(), args[1].ToCurrency());
    return FormatFloat(args[0].ToString(), args[1].ToDouble());
}

Variant formatDateTime(Expr::FunctionArgs args)
{
    if (args[1].IsEmptyOrNull())
        return QString();
    return FormatDateTime(args[0].ToString(), args[1].ToDateTime());
}

std::shared_ptr<const ReportFunctionGroup> formattingGroup()
{
    auto group = std::make_shared<ReportFunctionGroup>(QStringLiteral("Formatowanie"));
    // Both functions take exactly two arguments, since the minimum and maximum counts are both 2.
    group->Add({{QStringLiteral("FormatFloat"), 2, 2, false, formatFloat},
                QStringLiteral("function FormatFloat(const AFormat: String; const AValue: Extended): String"),
                QStringLiteral("Funkcja formatuje liczbę według wzorca (pusty tekst dla wartości Null)")});
    group->Add({{QStringLiteral("FormatDateTime"), 2, 2, false, formatDateTime},
                QStringLiteral("function FormatDateTime(const AFormat: String; const AValue: TDateTime): String"),
                QStringLiteral("Funkcja formatuje datę i czas według wzorca (pusty tekst dla wartości Null)")});
    return group;
}

} // namespace

void ReportFunctionGroup::Add(ReportFunction function)
{
    m_functions.append(std::make_shared<const ReportFunction>(std::move(function)));
}

std::shared_ptr<const ReportFunction> ReportFunctionGroup::FindFunction(const QString &name) const
{
    // Searching from the end makes the function added last under a name win, so adding a name
    // again overrides the earlier one without removing it.
    for (auto it = m_functions.crbegin(); it != m_functions.crend(); ++it) {
        if ((*it)->Def.Name.compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

std::shared_ptr<const Expr::FunctionDef> ReportFunctionGroup::Find(const QString &name) const
{
    const std::shared_ptr<const ReportFunction> function = FindFunction(name);
    // The aliasing constructor points at Def but shares ownership of the whole ReportFunction, so
    // the pointer keeps its entry alive even if the group drops it.
    return function ? std::shared_ptr<const Expr::FunctionDef>(function, &function->Def) : nullptr;
}

ReportFunctionRegistry &ReportFunctionRegistry::Instance()
{
    static ReportFunctionRegistry registry;
    return registry;
}

ReportFunctionRegistry::ReportFunctionRegistry()
{
    AddGroup(formattingGroup());
}

void ReportFunctionRegistry::AddGroup(std::shared_ptr<const ReportFunctionGroup> group)
{
    // Removing first leaves at most one group per name. The replacement goes to the end, so groups
    // added earlier are searched before it.
    RemoveGroup(group->Name());
    m_groups.append(std::move(group));
}

void ReportFunctionRegistry::RemoveGroup(const QString &name)
{
    m_groups.removeIf([&](const auto &group) { return group->Name().compare(name, Qt::CaseInsensitive) == 0; });
}

std::shared_ptr<const Expr::FunctionDef> ReportFunctionRegistry::Find(const QString &name) const
{
    // The first group in order of addition that knows the name wins.
    for (const auto &group : m_groups) {
        if (auto function = group->Find(name))
            return function;
    }
    return Expr::FunctionRegistry::Instance().Find(name);
}

std::shared_ptr<const Expr::FunctionDef> ReportFunctionScope::Find(const QString &name) const
{
    if (auto function = m_own.Find(name))
        return function;
    return ReportFunctionRegistry::Instance().Find(name);
}
