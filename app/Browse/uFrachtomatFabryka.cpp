/*
 * Maps window ids to class names with a fixed table and creates the windows through the package
 * manager's class registry. An unknown id or an unregistered class gives nullptr. A class that is
 * not a widget raises after its object is freed.
 */
#include "Browse/uFrachtomatFabryka.h"

#include "Core/PmExcept.h"
#include "Core/PmPackageManager.h"

#include <QWidget>

namespace {

QWidget *UtworzZKlasy(const QString &AKlasa, QObject *AOwner)
{
    const QMetaObject *klasa = AKlasa.isEmpty() ? nullptr : TPmPackageManager::FindClass(AKlasa, false);
    if (!klasa)
        return nullptr;
    QObject *obiekt = TPmPackageManager::CreateObject(klasa, AOwner);
    auto *okno = qobject_cast<QWidget *>(obiekt);
    if (!okno) {
        // The object is freed before the throw, so it does not remain with AOwner.
        delete obiekt;
        throw PmException(QStringLiteral("Klasa %1 nie jest oknem.").arg(AKlasa));
    }
    return okno;
}

} // namespace

QString OknoKlasa(const QString &AOknoId)
{
    // The pairs refer to the OknaId strings; ids compare exactly and the first match wins.
    static const std::pair<const QString &, const char *> okna[] = {
        {OknaId::Obliczenia, "TfObliczenia"},     {OknaId::Umowy, "TfUmowy"},
        {OknaId::Przewoznicy, "TfPrzewoznicy"},   {OknaId::Taryfy, "TfTaryfy"},
        {OknaId::TowaryNHM, "TfTowaryNHM"},       {OknaId::TowaryRID, "TfTowaryRID"},
        {OknaId::TowaryTWR, "TfTowaryTWR"},       {OknaId::Szablony, "TfSzablony"},
        {OknaId::SzablonyWybor, "TfDaneSzablonyWybor"}, {OknaId::ObliczeniaListaUwag, "TfListaUwag"},
    };
    for (const auto &[id, klasa] : okna)
        if (id == AOknoId)
            return QLatin1String(klasa);
    return QString();
}

QWidget *OknoUtworz(const QString &AOknoId, QObject *AOwner)
{
    return UtworzZKlasy(OknoKlasa(AOknoId), AOwner);
}

QWidget *DetaleUtworz(const QString &ADetaleId, QObject *AOwner)
{
    // Any id other than exactly "memo" passes an empty name and gives nullptr.
    return UtworzZKlasy(ADetaleId == u"memo" ? QStringLiteral("TfrDaneDetaleMemo") : QString(), AOwner);
}
