#include "Data/PmRailDbDelegates.h"

#include "Data/PmDataTexts.h"
#include "Db/DataSet.h"
#include "Db/Field.h"

#include <QStringList>

void TPmFieldGetTextFormatTruckNumber::GetText(Field *sender, QString &text, bool)
{
    text = FormatWagonNumber(sender->AsString(), FKind, FUserFormat, FClearText);
}

void TPmFieldValidateTruckNumberToField::SetConditionExpr(const QString &value)
{
    if (value == FConditionExpr)
        return;
    FConditionExpr = value;
    FEvaluator.reset();
}

bool TPmFieldValidateTruckNumberToField::ConditionHolds(DataSet *dataSet)
{
    if (FConditionExpr.isEmpty())
        return true;
    if (FEvaluator && FEvaluator->DataSource()->GetDataSet() != dataSet)
        FEvaluator.reset();
    ExpressionEvaluatorEnsure(FEvaluator, dataSet, FConditionExpr, {});
    // Only a definite false stops: a condition without a value lets the check run.
    const Variant result = FEvaluator->Evaluate();
    return result.IsNull() || result.ToBool();
}

void TPmFieldValidateTruckNumberToField::Notify(Field *sender)
{
    DataSet *dataSet = sender->GetDataSet();
    if (!ConditionHolds(dataSet))
        return;
    dataSet->FieldByName(FFieldNameResult)->SetValue(WagonCheckDigitWrong(sender->AsString()) ? 1 : 0);
}

void TPmFieldGetTextFormatNHMNumber::GetText(Field *sender, QString &text, bool displayText)
{
    text = sender->AsString();
    if (displayText)
        text = FormatNhmCode(text);
}

void TPmFieldGetTextFormatNHMNumberMulti::GetText(Field *sender, QString &text, bool displayText)
{
    text = sender->AsString();
    if (!displayText || text.isEmpty())
        return;
    QStringList numbers = text.split(QLatin1Char(' '));
    for (QString &number : numbers)
        number = FormatNhmCode(number);
    text = numbers.join(QLatin1Char(' '));
}

void PmRailDbDelegatesInitialize()
{
    RegisterSelectableClass<TPmFieldGetTextFormatTruckNumber>(PM_GET_FIELD_TEXT_DELEGATE_ID,
                                                              PmDataTexts::SFormatTruckNumberCaption);
    RegisterSelectableClass<TPmFieldGetTextFormatNHMNumber>(PM_GET_FIELD_TEXT_DELEGATE_ID,
                                                            PmDataTexts::SFormatNhmNumberCaption);
    RegisterSelectableClass<TPmFieldValidateTruckNumberToField>(PM_VALIDATE_FIELD_DELEGATE_ID,
                                                                PmDataTexts::STruckNumberValidateCaption);
}

void PmRailDbDelegatesFinalize()
{
    UnregisterSelectableClass(PM_VALIDATE_FIELD_DELEGATE_ID, &TPmFieldValidateTruckNumberToField::staticMetaObject);
    UnregisterSelectableClass(PM_GET_FIELD_TEXT_DELEGATE_ID, &TPmFieldGetTextFormatNHMNumber::staticMetaObject);
    UnregisterSelectableClass(PM_GET_FIELD_TEXT_DELEGATE_ID, &TPmFieldGetTextFormatTruckNumber::staticMetaObject);
}
