#pragma once

#include <QDialog>

#include <functional>

class DataSet;
class DataSource;
class QPushButton;

// The base of the modal windows that edit one record of a data module's
// dataset: "OK" saves through the module's save hook and closes, "Anuluj"
// closes without saving, "Pomoc" stays hidden unless a window enables it.
class TfSzablonEdycja : public QDialog
{
    Q_OBJECT

public:
    using TDaneZapiszEvent = std::function<void(TfSzablonEdycja &ASender, DataSet &ADane)>;

    Q_INVOKABLE explicit TfSzablonEdycja(QWidget *parent = nullptr);
    ~TfSzablonEdycja() override;

    DataSource *dsDane() const { return m_dsDane; }
    QPushButton *PomocPrzycisk() const { return m_pomoc; }

    // Saves the record (before saving, then the save hook) and closes with
    // OK; an error is shown and the window stays open.
    void Zatwierdz();

    TDaneZapiszEvent OnDaneZapisz;

protected:
    // Edit windows validate or complete the record here.
    virtual void PrzedZapisem() {}

private:
    DataSource *m_dsDane;
    QPushButton *m_pomoc;
};

// The save was refused and the user has been told why already.
class EZapisPrzerwany : public std::exception
{
public:
    const char *what() const noexcept override { return "save refused"; }
};
