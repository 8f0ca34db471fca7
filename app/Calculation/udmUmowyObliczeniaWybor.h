#pragma once

#include <QObject>

class TPmADMemTable;
class TPmDaneKryteriow;

// The data of the contract choice: the candidates of one calculation row
// (its contract positions and the carrier's tariff) with their charges,
// from the lowest charge up, the tariff row only while the dialog shows
// them. The criteria give the fields their captions and formats and the
// chooser's grid its columns.
class TdmUmowyObliczeniaWybor : public QObject
{
    Q_OBJECT

public:
    explicit TdmUmowyObliczeniaWybor(QObject *owner = nullptr);
    ~TdmUmowyObliczeniaWybor() override;

    TPmADMemTable *admWyniki() const { return m_admWyniki; }
    TPmDaneKryteriow *dkUmowy() const { return m_dkUmowy; }

    // The filter that hides the tariff row.
    static const QString FiltrUmow;

private:
    void KryteriaUtworz();
    void WynikiUtworz();

    TPmDaneKryteriow *m_dkUmowy;
    TPmADMemTable *m_admWyniki;
};
