#pragma once

#include "Browse/uFSzablonEdycja.h"
#include "Browse/uFrSzablonGridEdycja.h"
#include "Browse/uFrachtomatIntf.h"

#include <QDialog>

#include <memory>

class DbEdit;
class QCheckBox;

// The edit window of a template: its name and whether it is active. The
// flag is an integer field that the browse grid shows as text, so the box
// reads and writes the number itself.
class TfSzablonyEdycja : public TfSzablonEdycja
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfSzablonyEdycja(QObject *owner = nullptr);

    DbEdit *edNazwa() const { return m_edNazwa; }
    QCheckBox *cbAktywny() const { return m_cbAktywny; }

protected:
    void PrzedZapisem() override;
    void showEvent(QShowEvent *event) override;

private:
    DbEdit *m_edNazwa;
    QCheckBox *m_cbAktywny;
};

// The templates' browse frame: templates are renamed, deactivated and
// deleted here; they are added only by saving a calculation.
class TfrGridSzablony : public TfrSzablonGridEdycja
{
    Q_OBJECT

public:
    explicit TfrGridSzablony(QWidget *parent = nullptr);

    void AkcjeUaktualnij() override;
};

// The window of the stored calculation templates over the contracts
// module's templates.
class TfSzablony : public QDialog, public TNoRefCountInterface, public IFRQ_OknoDanych
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoDanych)

public:
    static constexpr int HelpContext = 19;

    Q_INVOKABLE explicit TfSzablony(QObject *owner = nullptr);
    ~TfSzablony() override;

    TfrGridSzablony *frGridSzablony() const { return m_frGridSzablony; }

    void DaneOdczytaj() override {}
    void PrzygotujWidok() override;

private:
    class TEdycjaSzablonow;

    std::unique_ptr<TEdycjaSzablonow> m_edycja;
    TfrGridSzablony *m_frGridSzablony = nullptr;
};
