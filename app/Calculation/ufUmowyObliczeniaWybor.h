#pragma once

#include <QDialog>
#include <QPushButton>

class DataSet;
class DataSource;
class TPmDBGridEh;
class TPmFormStorage;

// The dialog in which the user chooses the contract position a calculation
// row uses, or the carrier's tariff. It has no way out but "Wybierz".
class TfUmowyObliczeniaWybor : public QDialog
{
    Q_OBJECT

public:
    explicit TfUmowyObliczeniaWybor(QWidget *parent = nullptr);
    ~TfUmowyObliczeniaWybor() override;

    TPmDBGridEh *dbgUmowy() const { return m_dbgUmowy; }
    QPushButton *bWybierz() const { return m_bWybierz; }
    QPushButton *bPomoc() const { return m_bPomoc; }
    // The placement under "UmowyObliczeniaWybor\"; the grid's layout
    // under "fUmowyObliczeniaWybor_DBG".
    TPmFormStorage *FormStorage() const { return m_formStorage; }
    void SetDataSet(DataSet *ADataSet);

public Q_SLOTS:
    // Closing without a choice is not possible.
    void reject() override {}

private:
    TPmDBGridEh *m_dbgUmowy;
    DataSource *m_dsUmowy;
    QPushButton *m_bWybierz;
    QPushButton *m_bPomoc;
    TPmFormStorage *m_formStorage;
    TPmFormStorage *m_gridStorage;
};
