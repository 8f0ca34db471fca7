#pragma once

#include "DbWidgets/DbControlSupport.h"

#include <QCheckBox>

// A check box for one field: a Boolean field is checked while True; any
// other field while its text equals ValueChecked (unchecked for
// ValueUnchecked, partly checked for anything else, Null included).
// Clicking puts the dataset into edit; the state goes into the field when
// the box loses the focus and before the dataset posts. A value the field
// refuses is reported and the box keeps the focus and its state.
class DbCheckBox : public QCheckBox, public DbFieldControl
{
    Q_OBJECT

public:
    explicit DbCheckBox(QWidget *parent = nullptr);

    // The texts of a non-Boolean field for the two states ("1" and "0" for
    // the program's integer flags).
    QString ValueChecked() const { return m_valueChecked; }
    void SetValueChecked(const QString &value);
    QString ValueUnchecked() const { return m_valueUnchecked; }
    void SetValueUnchecked(const QString &value);

protected:
    void nextCheckState() override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void UpdateState() override;
    void ShowField();
    void WriteState(::Field &field);

    QString m_valueChecked = QStringLiteral("1");
    QString m_valueUnchecked = QStringLiteral("0");
};
