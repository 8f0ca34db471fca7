#pragma once

#include <QDialog>
#include <QFormLayout>
#include <QLabel>

#include <functional>

#include "Db/DataSet.h"
class DataSource;
class QPushButton;
class TPmAction;

// The base of the modal edit windows that the editing browse frames open:
// "OK" saves (PrzedZapisem, then OnDaneZapisz with the data source's
// dataset) and closes with OK, "Anuluj" closes with Cancel, "Pomoc" shows
// the window's help topic (hidden unless a window enables its action).
class TfSzablonEdycja : public QDialog
{
    Q_OBJECT

public:
    using TDaneZapiszEvent = std::function<void(TfSzablonEdycja &sender, ::DataSet *dataSet)>;

    Q_INVOKABLE explicit TfSzablonEdycja(QObject *owner = nullptr);
    ~TfSzablonEdycja() override;

    ::DataSource *dsDane() const { return m_dsDane; }
    TPmAction *aPomoc() const { return m_aPomoc; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnAnuluj() const { return m_btnAnuluj; }
    QPushButton *btnPomoc() const { return m_btnPomoc; }
    // The window's own controls go here, above the buttons.
    QWidget *Zawartosc() const { return m_zawartosc; }

    TDaneZapiszEvent OnDaneZapisz;

    // Creates a window of the class (a TfSzablonEdycja), sets the caption,
    // lets the caller prepare it, shows it modally and frees it; whether it
    // ended with OK.
    static bool Execute(const QMetaObject *klasa, QObject *owner, const QString &caption,
                        const std::function<void(TfSzablonEdycja &okno)> &przygotuj = {});

    // A row of the window's form: the label and a data-aware control of the
    // class bound to the field of the window's data source.
    template <class T>
    T *PoleDodaj(const QString &etykieta, const QString &pole)
    {
        auto *kontrolka = new T(m_zawartosc);
        kontrolka->setObjectName(pole);
        kontrolka->SetDataSource(m_dsDane);
        kontrolka->SetFieldName(pole);
        WierszDodaj(etykieta, kontrolka);
        return kontrolka;
    }
    // A row of the form with the label for the control (or a layout).
    void WierszDodaj(const QString &etykieta, QWidget *kontrolka);
    void WierszDodaj(const QString &etykieta, QLayout *kontrolki);

    // Swallows the Delete key of the lookup boxes it is installed on.
    static bool OnKeyDownAltDeleteClear(QObject *watched, QEvent *event);
    // Installs the handler above on a lookup box.
    void DeleteWylacz(QWidget *lookup);

protected:
    // Before saving: edit windows validate or complete the record here.
    virtual void PrzedZapisem() {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Zapisz();
    QFormLayout *Formularz();

    ::DataSource *m_dsDane;
    QWidget *m_zawartosc;
    QPushButton *m_btnOK;
    QPushButton *m_btnAnuluj;
    QPushButton *m_btnPomoc;
    TPmAction *m_aPomoc;
    QFormLayout *m_formularz = nullptr;
};
