#pragma once

#include "Contracts/uDMTaryfaWybor.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TPmDBGridEh;
class TPmFormStorage;

// The modal window "Wybór taryfy": the kinds of tariff to narrow the list
// to and the editions, those valid today in bold. The caller reads the
// editions from the manager, sets the edition in use, shows the window
// modally and, when it is accepted, switches the manager to
// TaryfaWybranaRodzaj and TaryfaWybranaData.
class TfTaryfaWybor : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContextWyboru = 3;

    explicit TfTaryfaWybor(QWidget *parent = nullptr);
    ~TfTaryfaWybor() override;

    TdmTaryfaWybor *dmTaryfaWybor() const { return m_dm; }
    QComboBox *lcbRodzaje() const { return m_lcbRodzaje; }
    TPmDBGridEh *dbgTaryfy() const { return m_dbgTaryfy; }
    TPmFormStorage *FormStorage() const { return m_formStorage; }
    QPushButton *btnOK() const { return m_btnOK; }

    void TaryfyOdczytaj(TManagerTaryf *AManager);
    void TaryfaWybranaUstaw(TManagerTaryf *AManager);
    TDate TaryfaWybranaData() const { return m_dm->TaryfaWybranaData(); }
    TRodzajTaryfy TaryfaWybranaRodzaj() const { return m_dm->TaryfaWybranaRodzaj(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RodzajeWypelnij();
    void GridPrzygotuj();
    // The placement and the grid's layout in the per-user settings.
    void UkladPrzechowuj();
    QWidget *PrzyciskiUtworz();
    void RodzajZmieniony();
    void OKUstaw();
    void Zatwierdz();

    TdmTaryfaWybor *m_dm;
    QComboBox *m_lcbRodzaje;
    TPmDBGridEh *m_dbgTaryfy;
    QPushButton *m_btnOK = nullptr;
    TPmFormStorage *m_formStorage = nullptr;
};
