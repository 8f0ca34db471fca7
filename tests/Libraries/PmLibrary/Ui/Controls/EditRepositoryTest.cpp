/*
 * Checks the editor repository: items added by name and kind, listed in insertion order, and the
 * per-row copies Clone makes.
 */
#include "Ui/Controls/EditRepository.h"

#include <gtest/gtest.h>

// A row's copy of an editor has the item's settings but none of the hooks
// on the item; the repository finds items by their exact names.
TEST(EditRepository, ARowsCopyHasTheSettingsButNotTheHooks)
{
    TEditRepository repozytorium;
    TEditProperties *przycisk = repozytorium.Add(QStringLiteral("cxebPrzycisk"), TEditProperties::ekButtonEdit);
    przycisk->SetReadOnly(true);
    przycisk->AddButton(QStringLiteral("Dodatkowy"), false);
    przycisk->AddButton(QStringLiteral("Włącz"), true);
    przycisk->SetClickKey(QKeySequence(Qt::Key_Return));
    repozytorium.Add(QStringLiteral("cxetTekst"), TEditProperties::ekText);
    EXPECT_EQ(repozytorium.Names(), (QStringList{QStringLiteral("cxebPrzycisk"), QStringLiteral("cxetTekst")}));
    EXPECT_EQ(repozytorium.ItemByName(QStringLiteral("cxebPrzycisk")), przycisk);
    // Lookup is case sensitive: the same name in capitals finds nothing.
    EXPECT_EQ(repozytorium.ItemByName(QStringLiteral("CXEBPRZYCISK")), nullptr);

    int klikniecia = 0;
    QObject::connect(przycisk, &TEditProperties::ButtonClick, [&klikniecia] { ++klikniecia; });
    QObject wiersz;
    // The copy is parented to wiersz, which owns it and frees it at scope end.
    TEditProperties *kopia = przycisk->Clone(&wiersz);
    EXPECT_EQ(kopia->parent(), &wiersz);
    EXPECT_EQ(kopia->Kind(), TEditProperties::ekButtonEdit);
    EXPECT_TRUE(kopia->ReadOnly());
    EXPECT_EQ(kopia->Buttons(), (QStringList{QStringLiteral("Dodatkowy"), QStringLiteral("Włącz")}));
    // The button added with true becomes the default, and its index is 1.
    EXPECT_EQ(kopia->DefaultButton(), 1);
    EXPECT_EQ(kopia->ClickKey(), QKeySequence(Qt::Key_Return));
    int kliknietyWiersza = -1;
    QObject::connect(kopia, &TEditProperties::ButtonClick, [&kliknietyWiersza](int APrzycisk) { kliknietyWiersza = APrzycisk; });
    // Click emits the copy's ButtonClick with the index, so only the handler connected to the copy
    // sees it.
    kopia->Click(1);
    EXPECT_EQ(kliknietyWiersza, 1);
    EXPECT_EQ(klikniecia, 0);
}
