#pragma once

#include <QDialog>

class DataSet;
class QRadioButton;

// "Parametry wydruku": the currency of a printout, written to the field
// WalutaSymbol of the dataset (in edit state) when the user confirms.
class TfWydrukiParametry : public QDialog
{
    Q_OBJECT

public:
    TfWydrukiParametry(DataSet *ADane, QWidget *AParent = nullptr);

private:
    void Zatwierdz();

    DataSet *m_dane;
    QRadioButton *m_rbPLN;
    QRadioButton *m_rbEUR;
};
