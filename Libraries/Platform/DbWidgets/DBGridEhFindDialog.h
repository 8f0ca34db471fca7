#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGridEh;

// The grid's find dialog: the text, the column to search in (or all
// shown ones), the direction and whether the text is the whole cell.
// "Znajdź następny" finds the next matching cell and makes it current; it
// stays open beside the grid until closed, and says so when nothing is
// found.
class TDBGridEhFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TDBGridEhFindDialog(TDBGridEh *grid);

    // The columns of the grid afresh, keeping the choice where the column
    // is still there; the text of the last search.
    void Prepare();

    QLineEdit *TextEdit() const { return m_text; }
    QComboBox *ColumnBox() const { return m_column; }
    QRadioButton *UpButton() const { return m_up; }
    QRadioButton *DownButton() const { return m_down; }
    QCheckBox *WholeCellBox() const { return m_wholeCell; }
    QPushButton *FindButton() const { return m_find; }

    // Looks for the next cell as the dialog is filled in; whether one was
    // found (a message says when not).
    bool FindNext();

private:
    TDBGridEh *m_grid;
    QLineEdit *m_text;
    QComboBox *m_column;
    QRadioButton *m_down;
    QRadioButton *m_up;
    QCheckBox *m_wholeCell;
    QPushButton *m_find;
};
