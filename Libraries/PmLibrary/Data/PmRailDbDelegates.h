#pragma once

#include "Core/PmTrainUtils.h"
#include "Data/PmADUtils.h"
#include "Data/PmDBDelegates.h"
#include "Rtl/PublishedProperties.h"

#include <QString>

// Shows a wagon number through the mask of its kind, for display and for
// editing alike.
class TPmFieldGetTextFormatTruckNumber : public TPmFieldGetTextDelegate
{
    Q_OBJECT
    Q_PROPERTY(bool ClearText READ ClearText WRITE SetClearText)
    PM_DEFAULT(ClearText, "False")
    Q_PROPERTY(PmTrainUtils::TTruckNumKind Kind READ Kind WRITE SetKind)
    PM_DEFAULT(Kind, "nkPKP")
    Q_PROPERTY(QString UserFormat READ UserFormat WRITE SetUserFormat)

public:
    Q_INVOKABLE explicit TPmFieldGetTextFormatTruckNumber(QObject *owner = nullptr) : TPmFieldGetTextDelegate(owner) {}

    bool ClearText() const { return m_clearText; }
    void SetClearText(bool value) { m_clearText = value; }
    TTruckNumKind Kind() const { return m_kind; }
    void SetKind(TTruckNumKind value) { m_kind = value; }
    // The mask of the kind nkUser.
    QString UserFormat() const { return m_userFormat; }
    void SetUserFormat(const QString &value) { m_userFormat = value; }

    void GetText(Field *sender, QString &text, bool displayText) override;

private:
    bool m_clearText = false;
    TTruckNumKind m_kind = nkPKP;
    QString m_userFormat;
};

// Writes into another field of the record whether the check digit of the
// wagon number being validated is wrong (1) or not (0), on the records for
// which the condition holds (all of them without a condition).
class TPmFieldValidateTruckNumberToField : public TPmFieldValidateDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString ConditionExpr READ ConditionExpr WRITE SetConditionExpr)
    Q_PROPERTY(QString FieldNameResult READ FieldNameResult WRITE SetFieldNameResult)

public:
    Q_INVOKABLE explicit TPmFieldValidateTruckNumberToField(QObject *owner = nullptr)
        : TPmFieldValidateDelegate(owner)
    {
    }

    QString ConditionExpr() const { return m_conditionExpr; }
    void SetConditionExpr(const QString &value);
    QString FieldNameResult() const { return m_fieldNameResult; }
    void SetFieldNameResult(const QString &value) { m_fieldNameResult = value; }

    void Notify(Field *sender) override;

private:
    bool ConditionHolds(DataSet *dataSet);

    QString m_conditionExpr;
    QString m_fieldNameResult;
    // Prepared on first use for the dataset it was used with.
    TPmExpressionEvaluatorPtr m_evaluator;
};

// Shows a goods-nomenclature number in its grouped form; the edit text
// stays as stored.
class TPmFieldGetTextFormatNHMNumber : public TPmFieldGetTextDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmFieldGetTextFormatNHMNumber(QObject *owner = nullptr) : TPmFieldGetTextDelegate(owner) {}

    void GetText(Field *sender, QString &text, bool displayText) override;
};

// As TPmFieldGetTextFormatNHMNumber for a field holding several numbers
// separated by spaces.
class TPmFieldGetTextFormatNHMNumberMulti : public TPmFieldGetTextDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmFieldGetTextFormatNHMNumberMulti(QObject *owner = nullptr)
        : TPmFieldGetTextDelegate(owner)
    {
    }

    void GetText(Field *sender, QString &text, bool displayText) override;
};

// Start-up: the three selectable delegates into the class registry and the
// field delegate lists; shut-down takes them out again.
void PmRailDbDelegatesInitialize();
void PmRailDbDelegatesFinalize();
