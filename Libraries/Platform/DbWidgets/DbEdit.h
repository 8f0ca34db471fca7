#pragma once

#include "DbWidgets/DbControlSupport.h"

#include <QLineEdit>

// A single-line edit for one field of a data source's dataset: the field's
// display text while the edit has no focus, its edit text while it has.
// Typing puts the dataset into edit, up to MaxLength characters (0: the
// size of a text field, no limit for others); a character past the limit
// is refused with a beep and a tip that tells the limit. The text goes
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
    // Whether a typed character may go in at the caret; the base keeps to
    // the length limit.
    virtual bool Accepts(QChar key) const;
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
    void RefuseKey();
    bool ChangesText(QKeyEvent *event) const;

    int m_maxLength = 0;
};
