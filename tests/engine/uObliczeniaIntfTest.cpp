/*
 * Checks that each engine interface type carries its fixed identifier, and that the test doubles
 * are reached through Supports queries. One double is held only by interface pointers, so leaving
 * their scope must destroy it. Another records the calls made through its hook interface.
 */
#include "FrqTestDoubles.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// The registry and the container find the services by these identifiers.
TEST(EngineInterfaces, CarryTheirIdentifiers)
{
    // GUIDToString must give each text exactly, braces and letter case included.
    const std::pair<QUuid, const char *> ids[] = {
        {InterfaceId<IFRQ_UmowyObliczenia>(), "{273EFD65-2C58-4CE9-A069-F699149018D0}"},
        {InterfaceId<IFRQ_ListaUwag_Dane>(), "{E900890F-CF75-411D-BB01-585A03BDB5E3}"},
        {InterfaceId<IFRQ_ListaUwag>(), "{F667063B-BB99-4062-A979-2BB4D5E874AB}"},
        {InterfaceId<IFRQ_TaryfaObsluga>(), "{B7433B90-FEA8-4F45-BA82-E188AB90B845}"},
        {InterfaceId<IFRQ_UwagiObsluga>(), "{5CB7DCB6-1F63-4859-B51C-E5231B0F90B9}"},
        {InterfaceId<IFRQ_KorektorZnizek>(), "{FD00E8F8-1735-425E-B7BF-C7F932D68FD2}"},
        {InterfaceId<ILiniaLHS>(), "{2786CB18-5E22-429F-84F0-0E31AB949D76}"},
        {InterfaceId<IFRQ_TaryfaRodzajPrzewozuUTI>(), "{4254626C-CB2F-4DF3-9A3C-E72EC75437D9}"},
        {InterfaceId<IObliczeniaUTI>(), "{633C0848-8422-49AB-A007-9CEDE9C8D863}"},
        {InterfaceId<IFRQ_GlobalStatus>(), "{A995D109-D09D-4AD9-9F46-AEEA853BA67A}"},
        {InterfaceId<IUwagiEnumerator>(), "{BF825E6C-DA10-4BB6-A89C-D54E4CB4264F}"},
        {InterfaceId<IUwagiEnumeratorFactory>(), "{3EDDF814-C65B-4605-A891-B32149E04283}"},
    };
    for (const auto &[id, text] : ids)
        EXPECT_EQ(GUIDToString(id), QLatin1String(text));
}

// The application's objects answer for their interfaces and live by their
// references.
TEST(EngineInterfaces, DoublesAreReachedThroughTheirInterfaces)
{
    // A QPointer turns null when its QObject is destroyed, so it can watch the double after the
    // interface pointer's scope ends.
    QPointer<TUmowyObliczeniaTestowe> zywe;
    {
        auto *umowy = new TUmowyObliczeniaTestowe;
        zywe = umowy;
        umowy->Wynik = uowWgUmowyZnizka;
        int skutki = 0;
        // ObliczOplaty is expected to reach Skutek once, with the null tariff passed through
        // unchanged.
        umowy->Skutek = [&](TCalcul *taryfa, TDate) { EXPECT_EQ(taryfa, nullptr); ++skutki; };
        IntfPtr<IFRQ_UmowyObliczenia> intf;
        ASSERT_TRUE(Supports(static_cast<QObject *>(umowy), intf));
        EXPECT_EQ(intf->ObliczOplaty(nullptr, TDate(TDateTime::Encode(2019, 3, 1))), uowWgUmowyZnizka);
        EXPECT_EQ(skutki, 1);
        IntfPtr<IFRQ_TaryfaObsluga> niema;
        EXPECT_FALSE(Supports(intf, niema));
    }
    EXPECT_TRUE(zywe.isNull());

    // One call through the hook must leave exactly its pair of arguments in the double's
    // Wywolania.
    IntfPtr<TTaryfaObslugaTestowa> obsluga(new TTaryfaObslugaTestowa);
    IntfPtr<IFRQ_TaryfaObsluga> hook;
    ASSERT_TRUE(Supports(obsluga.get(), hook));
    hook->ZmianaObliczen(true, false);
    EXPECT_EQ(obsluga->Wywolania, (QList<QPair<bool, bool>>{{true, false}}));
}

} // namespace
