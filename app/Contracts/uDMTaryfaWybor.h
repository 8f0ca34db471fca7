#pragma once

#include "engine/uManagerTaryf.h"

#include "Db/DataSource.h"
#include "Db/MemTable.h"
#include "Rtl/DateTime.h"

#include <QObject>

// The data of the tariff choice: the editions the tariff manager knows,
// newest first, narrowed to one kind of tariff or showing all, and the
// kinds to choose from.
class TdmTaryfaWybor : public QObject
{
    Q_OBJECT

public:
    explicit TdmTaryfaWybor(QObject *owner = nullptr);

    MemTable *mtTaryfy() const { return m_mtTaryfy; }
    MemTable *mtRodzaje() const { return m_mtRodzaje; }
    DataSource *dsTaryfy() const { return m_dsTaryfy; }
    DataSource *dsRodzaje() const { return m_dsRodzaje; }

    // Refills the editions from the manager's list; the table stays
    // read-only also when listing fails.
    void TaryfyOdczytaj(TManagerTaryf *AManager);
    // Makes the manager's current edition the current row; the first row
    // without a manager, a current edition or its row.
    void TaryfaWybranaUstaw(TManagerTaryf *AManager);

    // The current row's start of validity (whole days) and kind.
    TDate TaryfaWybranaData() const;
    TRodzajTaryfy TaryfaWybranaRodzaj() const;
    // Whether the current row's validity covers the day.
    bool TaryfaObowiazuje(TDate ADzien) const;

    // The kind shown; 0 shows all.
    quint8 FiltrTaryfyRodzaje() const { return m_filtrTaryfyRodzaje; }
    void SetFiltrTaryfyRodzaje(quint8 AValue);

private:
    void TaryfyPrzygotuj();
    void RodzajePrzygotuj();
    void TaryfaDodaj(TCalculClass AKlasa, TRodzajTaryfy ARodzaj);
    void TaryfyTylkoDoOdczytu(bool AValue);

    MemTable *m_mtTaryfy;
    MemTable *m_mtRodzaje;
    DataSource *m_dsTaryfy;
    DataSource *m_dsRodzaje;
    quint8 m_filtrTaryfyRodzaje = 0;
};
