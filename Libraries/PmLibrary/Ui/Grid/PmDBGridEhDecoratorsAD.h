#pragma once

#include "Data/PmADUtils.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"

#include <functional>

// Hears one message of the data sources it is linked to.
class TPmExpressionSourceListener : public TInterfacedObject, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)

public:
    explicit TPmExpressionSourceListener(std::function<void()> onUnprepare) : m_onUnprepare(std::move(onUnprepare)) {}

    void ObserverNotification(QObject *, const QString &message, const IntfPtr<IInterface> &) override
    {
        if (message == DataSourceUnprepareMessage)
            m_onUnprepare();
    }

private:
    std::function<void()> m_onUnprepare;
};

// An expression over a dataset's current record, prepared on demand. It
// drops its evaluator when its data source says the dataset or a field is
// gone.
class TPmGridDecoratorExpression
{
public:
    TPmGridDecoratorExpression();
    ~TPmGridDecoratorExpression();
    Q_DISABLE_COPY_MOVE(TPmGridDecoratorExpression)

    QString Text() const { return m_text; }
    // Another text unprepares and lets its error be raised again.
    void SetText(const QString &text);

    // No dataset or an inactive one unprepares only. A failure leaves it
    // unprepared and propagates.
    void Prepare(::DataSet *dataSet);
    void Unprepare();
    bool Prepared() const { return m_evaluator && !m_invalid; }
    // Prepared over this very dataset.
    bool PreparedFor(const ::DataSet *dataSet) const;
    // The value on the dataset's current record; Unassigned without an
    // evaluator or records.
    Variant Value(const ::DataSet &dataSet) const;

    // Runs the evaluation: the first expression error is raised, later ones
    // give false until an evaluation succeeds or the text changes.
    bool Truth(const std::function<bool()> &evaluation);

private:
    void SourceUnprepared();
    void ListenerUnlink();

    QString m_text;
    TPmExpressionEvaluatorPtr m_evaluator;
    bool m_invalid = false;
    bool m_errorShown = false;
    IntfPtr<TPmExpressionSourceListener> m_listener;
};

// True where the expression holds on the record of the cell.
class TPmDBGridEhDecoratorExpressionDataSet : public TPmCustomDBGridEhDecoratorCondition
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)

public:
    Q_INVOKABLE explicit TPmDBGridEhDecoratorExpressionDataSet(QObject *owner = nullptr)
        : TPmCustomDBGridEhDecoratorCondition(owner)
    {
    }

    QString Expression() const { return m_expression.Text(); }
    void SetExpression(const QString &text) { m_expression.SetText(text); }

    bool ValidCondition(TColumnEh &column, TGridDrawState state) override;
    void Unprepare() override { m_expression.Unprepare(); }

private:
    TPmGridDecoratorExpression m_expression;
};

// The expression's value on the grid's current record.
class TPmDBGridEhCaseDecoratorExpressionDataSetEvaluator : public TPmCustomDBGridEhCaseDecoratorEvaluator
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)

public:
    Q_INVOKABLE explicit TPmDBGridEhCaseDecoratorExpressionDataSetEvaluator(QObject *owner = nullptr)
        : TPmCustomDBGridEhCaseDecoratorEvaluator(owner)
    {
    }

    QString Expression() const { return m_expression.Text(); }
    void SetExpression(const QString &text) { m_expression.SetText(text); }

    Variant GetValue() override;
    void Unprepare() override { m_expression.Unprepare(); }

private:
    TPmGridDecoratorExpression m_expression;
};

void PmDBGridEhDecoratorsADInitialize();
void PmDBGridEhDecoratorsADFinalize();
