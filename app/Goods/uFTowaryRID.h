#pragma once

#include "Goods/uFTowarySzablon.h"
#include "Goods/uTowaryIntf.h"

#include "Browse/uWybor.h"

#include <QPointer>

class MemTable;
class QSplitter;
class QTabWidget;

// One RID list above, the entries of the other list with the same UN
// number under it; a date edit drives both lists.
class TfTowaryRIDSpis : public TfTowarySzablon
{
    Q_OBJECT

public:
    // How the window shows the two lists.
    struct TUklad
    {
        bool AlfabetycznyGora;
        QString PoleUNGora;
        QString PoleUNDol;
        QString WyrazenieDatyGora;
        QString WyrazenieDatyDol;
        QStringList PolaFiltru;
        QString WarunekDolu;
    };

    TfTowaryRIDSpis(QWidget *parent, const QString &nazwa, const QString &tytul, const TUklad &uklad);
    ~TfTowaryRIDSpis() override;

    // The service whose lists the window shows; its frames take its criteria
    // when the data is read.
    void SetDane(const IntfPtr<IFRQ_DaneTowaryRID> &dane);
    // The name the grids' layouts are kept under, followed by "_GridRIDNum"
    // and "_GridRIDAlfa"; the window's own name until set.
    void SetUkladNazwa(const QString &nazwa) { m_ukladNazwa = nazwa; }
    void DaneOdczytaj() override;
    void PrzygotujWidok() override {}

    MemTable *FDaneAlfa() const { return m_daneAlfa; }
    MemTable *FDaneNum() const { return m_daneNum; }
    TfrGridTowary *frGora() const { return m_frGora; }
    TfrGridTowary *frDol() const { return m_frDol; }
    TFiltrDaty *FiltrDaty() const { return m_filtrDaty; }
    TFiltrDanych *FiltrTekstu() const { return m_filtrTekstu; }

private:
    TUklad m_uklad;
    QString m_ukladNazwa;
    IntfPtr<IFRQ_DaneTowaryRID> m_dmTowaryRID;
    TFiltrDaty *m_filtrDaty;
    TFiltrDanych *m_filtrTekstu;
    QSplitter *m_splitter;
    TfrGridTowary *m_frGora;
    TfrGridTowary *m_frDol;
    MemTable *m_daneAlfa = nullptr;
    MemTable *m_daneNum = nullptr;
};

// "Towary RID - spis alfabetyczny": names with their numerical entries.
class TfTowaryRIDAlfabetyczne : public TfTowaryRIDSpis
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfTowaryRIDAlfabetyczne(QObject *owner = nullptr);
};

// "Towary RID - spis numeryczny": UN numbers with their names.
class TfTowaryRIDNumeryczne : public TfTowaryRIDSpis
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfTowaryRIDNumeryczne(QObject *owner = nullptr);
};

// "Towary - dane RID": the numerical and the alphabetical list in tabs; the
// alphabetical one is made when its tab first shows.
class TfTowaryRID : public QWidget, public TNoRefCountInterface, public IFRQ_OknoDanych
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoDanych)

public:
    Q_INVOKABLE explicit TfTowaryRID(QObject *owner = nullptr);
    ~TfTowaryRID() override;

    void DaneOdczytaj() override;
    void PrzygotujWidok() override;

    QTabWidget *pcSpisy() const { return m_pcSpisy; }
    TfTowaryRIDNumeryczne *FRIDNumeryczny() const { return m_ridNumeryczny; }
    TfTowaryRIDAlfabetyczne *FRIDAlfabetyczny() const { return m_ridAlfabetyczny; }

private:
    void SpisOsadz(TfTowaryRIDSpis *spis, int zakladka);

    QTabWidget *m_pcSpisy;
    QPointer<QWidget> m_pnlInitInfo;
    IntfPtr<IFRQ_DaneTowaryRID> m_dmDane;
    TfTowaryRIDNumeryczne *m_ridNumeryczny = nullptr;
    TfTowaryRIDAlfabetyczne *m_ridAlfabetyczny = nullptr;
};

// The chooser of the RID selection: the alphabetical list.
class TOknoWyboruRID : public TOknoWyboru, public IFRQ_OknoWyboruRID
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoWyboruRID IFRQ_OknoWyboru)

public:
    TOknoWyboruRID() = default;

    bool Pokaz() override;

protected:
    QWidget *UtworzOkno() override;
};
