#pragma once

#include "Browse/uFrachtomatIntf.h"

#include <QWidget>

class QDateEdit;
class QLabel;

// The input frame of a date filter: "Stan na dzień:" and a date edit whose
// day is the filter's value (0 while empty). The filters are refreshed when
// the user leaves the edit with another date than on entering, or releases
// Enter on a changed date.
class TfrFiltrDaty : public QWidget, public TNoRefCountInterface, public IFRQ_KontrolkaFiltruDateTime
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_KontrolkaFiltruDateTime)

public:
    Q_INVOKABLE explicit TfrFiltrDaty(QObject *owner = nullptr);
    ~TfrFiltrDaty() override;

    IntfPtr<IFRQ_Filtr> Filtr() const override { return m_filtr; }
    TDateTime Wartosc() const override;
    void SetFiltr(const IntfPtr<IFRQ_Filtr> &filtr) override;
    void SetWartosc(const TDateTime &wartosc) override;

    QDateEdit *deData() const { return m_deData; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Odswiez();

    QLabel *m_etykieta;
    QDateEdit *m_deData;
    IntfPtr<IFRQ_Filtr> m_filtr;
    TDateTime m_zapamietana;
};
