/*
 * Field delegates for rail data. Two get-text delegates show a field's stored string as a wagon
 * number or as a goods-nomenclature code. A validate delegate writes whether a wagon number's
 * check digit is wrong into another field of the same record, but only when an optional
 * expression, evaluated against the sender's dataset, does not come out false. The
 * initialize/finalize pair adds these delegates to the get-text and validate delegate lists and
 * takes them out again, in reverse order.
 */
#include "Data/PmRailDbDelegates.h"

#include "Data/PmDataTexts.h"
#include "Db/DataSet.h"
#include "Db/Field.h"

#include <QStringList>

void TPmFieldGetTextFormatTruckNumber::GetText(Field *sender, QString &text, bool)
{
    text = FormatWagonNumber(sender->AsString(), m_kind, m_userFormat, m_clearText);
}

void TPmFieldValidateTruckNumberToField::SetConditionExpr(const QString &value)
{
    // An unchanged expression keeps the prepared evaluator. A new one drops it, so the next
    // ConditionHolds prepares the evaluator from the new text.
    if (value == m_conditionExpr)
        return;
    m_conditionExpr = value;
    m_evaluator.reset();
}

bool TPmFieldValidateTruckNumberToField::ConditionHolds(DataSet *dataSet)
{
    if (m_conditionExpr.isEmpty())
        return true;
    // The held evaluator is kept only while it reads from this dataset. Otherwise it is dropped
    // before ExpressionEvaluatorEnsure runs with this dataset.
    if (m_evaluator && m_evaluator->DataSource()->GetDataSet() != dataSet)
        m_evaluator.reset();
    ExpressionEvaluatorEnsure(m_evaluator, dataSet, m_conditionExpr, {});
    // Only a definite false stops: a condition without a value lets the check run.
    const Variant result = m_evaluator->Evaluate();
    return result.IsNull() || result.ToBool();
}

void TPmFieldValidateTruckNumberToField::Notify(Field *sender)
{
    DataSet *dataSet = sender->GetDataSet();
    // When the condition is false, the result field is left as it was; it is not set to 0.
    if (!ConditionHolds(dataSet))
        return;
    // The value is 1 when WagonCheckDigitWrong returns true, and 0 otherwise.
    dataSet->FieldByName(m_fieldNameResult)->SetValue(WagonCheckDigitWrong(sender->AsString()) ? 1 : 0);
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
    // The edit text and an empty value are returned as stored, so an empty value is never split
    // into one empty piece.
    if (!displayText || text.isEmpty())
        return;
    // Each space-separated piece is formatted on its own and joined with single spaces. Two spaces
    // in a row give an empty piece, which is formatted and joined too.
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
    // Classes are removed in the reverse order of their registration in
    // PmRailDbDelegatesInitialize.
    UnregisterSelectableClass(PM_VALIDATE_FIELD_DELEGATE_ID, &TPmFieldValidateTruckNumberToField::staticMetaObject);
    UnregisterSelectableClass(PM_GET_FIELD_TEXT_DELEGATE_ID, &TPmFieldGetTextFormatNHMNumber::staticMetaObject);
    UnregisterSelectableClass(PM_GET_FIELD_TEXT_DELEGATE_ID, &TPmFieldGetTextFormatTruckNumber::staticMetaObject);
}
