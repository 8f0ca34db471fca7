// A filter or condition expression, parsed, bound to a record of a few
// variables of each kind and evaluated.

#include "FuzzSupport.h"

#include "Db/Expression.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"

#include <array>

namespace {

// One variable the record offers: the name an expression refers to it by, its declared type and
// its fixed value.
struct FuzzVariable
{
    const char *Name;
    Expr::DataType Type;
    Variant Value;
};

// Serves expressions a single record of six fixed variables, one of each kind plus an Int32 that
// is null, so names, types and values of every kind get resolved.
class FuzzRecord : public Expr::VariableSource
{
public:
    // A linear, case-insensitive search over the six names. Example: "masa" gives 0 and an unknown
    // name gives -1.
    int VariableIndex(const QString &name) override
    {
        for (size_t i = 0; i < Variables().size(); ++i) {
            if (name.compare(QLatin1String(Variables()[i].Name), Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }
    Expr::DataType VariableType(int index) const override { return Variables()[size_t(index)].Type; }
    Variant VariableValue(int index) const override { return Variables()[size_t(index)].Value; }
    int RowNumber() const override { return 1; }
    // Visits the same record twice, so code that runs over all records sees more than one row.
    bool ForEachRecord(const std::function<void()> &visit) override
    {
        visit();
        visit();
        return true;
    }

private:
    // Built on the first call as a function-local static and shared by every record and every
    // input.
    static const std::array<FuzzVariable, 6> &Variables()
    {
        static const std::array<FuzzVariable, 6> variables = {{
            {"MASA", Expr::DataType::Int32, Variant(42)},
            {"NAZWA", Expr::DataType::WideString, Variant(QStringLiteral("Węgiel"))},
            {"STAWKA", Expr::DataType::Double, Variant(1.5)},
            {"OPLATA", Expr::DataType::Currency, Variant(Currency::FromRaw(123450))},
            {"DATA", Expr::DataType::Date, Variant(TDateTime::Encode(2020, 2, 29))},
            {"PUSTE", Expr::DataType::Int32, Variant::Null()},
        }};
        return variables;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Any step may throw the program's own exception, which FuzzRun absorbs and which ends the
    // input there. The text is evaluated first as a value and then, with case-insensitive
    // comparison, as a condition.
    FuzzRun([&] {
        Expr::Expression expression(FuzzText(data, size));
        FuzzRecord record;
        expression.Prepare(record);
        expression.Evaluate();
        expression.SetCaseInsensitive(true);
        expression.EvaluateCondition();
    });
    return 0;
}
