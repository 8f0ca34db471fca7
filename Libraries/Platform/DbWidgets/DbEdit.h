#pragma once

#include "DbWidgets/DbControlSupport.h"

#include <QLineEdit>

// A single-line edit for one field of a data source's dataset: the field's
// display text while the edit has no focus, its edit text while it has.
// Typing puts the dataset into edit, up to MaxLength characters (0: the
// size of a text field, no limit for others); a character the edit refuses
// (past the limit, or one a descendant does not take) is refused with a
// beep and a tip at the caret that tells why. The text goes
// into the field when the edit loses the focus and before the dataset
// posts; Esc brings the field's value back. A text the field refuses is
// reported and the edit keeps the focus and the text. The edit is
// read-only while the field may not be changed, and disabled while there
// is no field to show.
class DbEdit : public QLineEdit, public DbFieldControl
{
    Q_OBJECT

public:
    explicit DbEdit(QWidget *parent = nullptr);

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }

protected:
    // The character a typed one stands for; itself in the base.
    virtual QChar TypedChar(QChar key) const { return key; }
    // Why a typed character may not go in at the caret, in the user's
    // words; empty when it may. The base keeps to the length limit.
    virtual QString Refusal(QChar key) const;
    // The text with the selection taken out, and where typing goes in it.
    QString KeptText() const;
    int InsertPosition() const;
    // Shows the field's value afresh (after a data change or a commit).
    virtual void ShowField();
    // What the edit shows of the field: its edit text while focused.
    virtual QString ShownText(const ::Field &field) const;

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Enabled with a field, read-only while the field may not be changed.
    void UpdateState() override;

private:
    int EffectiveMaxLength() const;
    void RefuseKey(const QString &refusal);
    bool ChangesText(QKeyEvent *event) const;

    int m_maxLength = 0;
};
