#pragma once

#include "Browse/uFSzablonEdycja.h"

class DbEdit;
class QStatusBar;

// The edit window of a carrier: symbol and name and, read-only, its
// validity; the status bar shows the hints.
class TfPrzewoznicyEdycja : public TfSzablonEdycja
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfPrzewoznicyEdycja(QObject *owner = nullptr);

    DbEdit *eSymbol() const { return m_eSymbol; }
    DbEdit *eNazwa() const { return m_eNazwa; }
    QStatusBar *sbStatus() const { return m_sbStatus; }

protected:
    bool event(QEvent *event) override;

private:
    DbEdit *m_eSymbol;
    DbEdit *m_eNazwa;
    QStatusBar *m_sbStatus;
};
