#pragma once

#include "Templates/uDaneSzablony.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCommandLinkButton;
class QLabel;

// A question answered by one of several command buttons, each with its
// description. The answer is the button's index; the window closed any
// other way answers with the last button (the one that gives up).
class TfPytanieWyboru : public QDialog
{
    Q_OBJECT

public:
    struct TPrzycisk
    {
        QString Tytul;
        QString Opis;
    };

    TfPytanieWyboru(QWidget *AParent, const QString &ATytul, const QString &ATekst, const QList<TPrzycisk> &APrzyciski);

    QLabel *lblTekst() const { return m_lblTekst; }
    QCommandLinkButton *Przycisk(int AIndex) const { return m_przyciski.value(AIndex); }
    int Odpowiedz() const { return m_odpowiedz; }

    // Shown modally with the normal cursor, whatever the caller shows.
    int Zapytaj();

private:
    QLabel *m_lblTekst;
    QList<QCommandLinkButton *> m_przyciski;
    int m_odpowiedz;
};

// How to read a template whose positions the current tariff does not know.
class TfSzablonOdczytAkcja : public TfPytanieWyboru
{
    Q_OBJECT

public:
    // "Zmień taryfę i usuń pozycje" only when there are positions to remove
    // and the template would be added to them.
    TfSzablonOdczytAkcja(QWidget *AParent, int APozycjeIlosc, bool APozycjeDodaj);
};

// How to read a template's positions of a kind the current tariff excludes.
class TfSzablonRodzajPrzewozuWylaczonyAkcja : public TfPytanieWyboru
{
    Q_OBJECT

public:
    TfSzablonRodzajPrzewozuWylaczonyAkcja(QWidget *AParent, int AIlosc, const QString &AOpis);
};

// The program's answers to the two questions of reading a template: the
// dialogs above over the active window.
class TSzablonOdczytOperacja : public TInterfacedObject, public IFRQ_SzablonOdczytAkcja
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_SzablonOdczytAkcja)

public:
    bool PozycjeDodaj() const override { return m_pozycjeDodaj; }
    void SetPozycjeDodaj(bool AValue) override { m_pozycjeDodaj = AValue; }
    int PozycjeIlosc() const override { return m_pozycjeIlosc; }
    void SetPozycjeIlosc(int AValue) override { m_pozycjeIlosc = AValue; }
    int Wybor() override;

private:
    bool m_pozycjeDodaj = true;
    int m_pozycjeIlosc = 0;
};

class TSzablonRodzajPrzewozuWylaczonyAkcja : public TInterfacedObject,
                                             public IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja)

public:
    int Wykonaj(int AIdWylaczony, int AIdZastepczy, const QString &AOpis, int AIlosc) override;
};
