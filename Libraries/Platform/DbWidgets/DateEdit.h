#pragma once

#include "DbWidgets/TypedDate.h"

#include <QDate>
#include <QDateEdit>

#include <optional>

// A date edit ("yyyy-mm-dd") that reads what is typed into it as a whole,
// wherever the typing starts: a click anywhere in the text, a section
// chosen by Tab, Shift+Tab or a double click, the whole text selected. The
// keys fill the sections from the one at the caret or selection (the first
// for the whole text), as TypedDate reads them, and a whole date typed is
// that date. Meanwhile the edit shows the keys and holds the date they make
// so far, or the date from before the typing while they make none. The
// typing ends at Return, on leaving the edit, and at any other key, click,
// step or section chosen; keys that make no date then, or a date beyond the
// edit's range, are refused with a message naming them as shown, and the
// date from before the typing stays. Backspace takes the last key back,
// Escape gives the typing up (and only that), and a date the program sets
// replaces it. A text pasted (by the keys, the context menu or the middle
// button) is read as its characters typed at once.
class DateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // Ends a typing under way as leaving the edit does (for a command that
    // takes what was typed); false when its keys were refused.
    bool EndTyping();

protected:
    // Back to the date from before the typing, if one is under way.
    void GiveTypingUp();

    QValidator::State validate(QString &text, int &pos) const override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void stepBy(int steps) override;

private:
    struct Typing
    {
        QDate Before;
        // The date the edit holds for the keys so far.
        QDate Held;
        TypedDate Keys;
    };

    bool IsTypingKey(const QKeyEvent &event) const;
    bool ShowsNoDate() const;
    bool InRange(const QDate &date) const;
    bool TypingUnderWay();
    void Type(QChar key);
    void Paste(const QString &text);
    void Erase();
    void ShowTyping();

    // None between two typings.
    std::optional<Typing> m_typing;
    bool m_showingTyping = false;
};
