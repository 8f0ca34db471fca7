#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Variant.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class DataSet;

// A rule that derives fields of the current record of a dataset from the
// fields the user changed.
class TObliczenia : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TObliczenia(DataSet *ADane, QObject *owner = nullptr) : TPmPersistent(owner), m_dane(ADane) {}

    DataSet *Dane() const { return m_dane; }
    // Applies the rule; APolaZmienione names the fields changed so far and
    // gets the names of the fields the rule changes.
    virtual void Obliczaj(QStringList &APolaZmienione) = 0;

protected:
    // Writes the value only when it differs, and then names the field.
    void PoleUstaw(const QString &APole, const Variant &AWartosc, QStringList &APolaZmienione);

private:
    QPointer<DataSet> m_dane;
};

// The mass rule of a position: the mass the user typed last (one wagon's
// "Masa" or the total "RazemMasa") stays, the other follows the number of
// wagons.
class TObliczeniaZmianaMas : public TObliczenia
{
    Q_OBJECT

public:
    explicit TObliczeniaZmianaMas(DataSet *ADane, QObject *owner = nullptr) : TObliczenia(ADane, owner) {}

    void Obliczaj(QStringList &APolaZmienione) override;
};
