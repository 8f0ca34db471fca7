/*
 * Tests TAutomationObject's conversion of values to D-Bus type codes and its messages for values
 * that do not fit. It also tests loading one interface from an introspection XML file, with the
 * check that each member is bound as its access requires. Two tests make real calls over the
 * session bus from a Python client process started with PM_PYTHON: in one a method throws
 * bad_alloc, in the other a property reports its caller. These two need a session bus and the
 * Python dbus module.
 */
#include "Automation/AutomationObject.h"

#include "Automation/AutomationTexts.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>

namespace {

// Returns the message of the EConvertError that Convert throws, or an empty string when the
// conversion succeeds. The field name "Pole" given here appears in every message.
QString Blad(const QVariant &AWartosc, char ATyp)
{
    try {
        TAutomationObject::Convert(AWartosc, QLatin1Char(ATyp), QStringLiteral("Pole"));
    } catch (const EConvertError &e) {
        return e.Message();
    }
    return QString();
}

TEST(AutomationConvert, IntegersServeNumbersAndBooleansTextsServeOnlyTexts)
{
    // One conversion: the value, the D-Bus type code and the value expected back.
    struct Przypadek
    {
        QVariant wartosc;
        char typ;
        QVariant wynik;
    };
    // Examples: qlonglong -5 as 'i' gives int -5, and uchar 3 as 'x' gives qlonglong 3. Int 4 as
    // 'd' gives 4.0. Any nonzero integer as 'b' gives true (-1 too) and 0 gives false. A
    // QDBusVariant is unwrapped first.
    const Przypadek przypadki[] = {
        {QVariant(7), 'i', QVariant(7)},
        {QVariant(qlonglong(-5)), 'i', QVariant(-5)},
        {QVariant(uchar(3)), 'x', QVariant(qlonglong(3))},
        {QVariant(qlonglong(43210)), 'x', QVariant(qlonglong(43210))},
        {QVariant(4), 'd', QVariant(4.0)},
        {QVariant(2.5), 'd', QVariant(2.5)},
        {QVariant(true), 'b', QVariant(true)},
        {QVariant(-1), 'b', QVariant(true)},
        {QVariant(0), 'b', QVariant(false)},
        {QVariant(QStringLiteral("ą")), 's', QVariant(QStringLiteral("ą"))},
        {QVariant::fromValue(QDBusVariant(QVariant(9))), 'i', QVariant(9)},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(TAutomationObject::Convert(p.wartosc, QLatin1Char(p.typ), QStringLiteral("Pole")), p.wynik)
            << p.wartosc.toString().toStdString() << " as " << p.typ;
}

TEST(AutomationConvert, AValueOfTheWrongKindOrSizeIsNamedInPolish)
{
    // Values the type code cannot take: text or a boolean for 'i', and 2^40, which is beyond 32
    // bits. A fraction is refused for 'i', and quint64 max for the signed 'x'. A double is refused
    // for 'b', an int for 's' and a plain string for 'o'. NaN and minus infinity are refused for
    // 'd'.
    const std::pair<QVariant, char> przypadki[] = {
        {QVariant(QStringLiteral("7")), 'i'},
        {QVariant(qlonglong(1) << 40), 'i'},
        {QVariant(2.5), 'i'},
        {QVariant(true), 'i'},
        {QVariant(quint64(-1)), 'x'},
        {QVariant(1.0), 'b'},
        {QVariant(7), 's'},
        {QVariant(QStringLiteral("/a")), 'o'},
        {QVariant(std::nan("")), 'd'},
        {QVariant(-std::numeric_limits<double>::infinity()), 'd'},
    };
    // Only the common start is compared, since the rest of the message depends on the type code.
    for (const auto &[wartosc, typ] : przypadki)
        EXPECT_TRUE(Blad(wartosc, typ).startsWith(QStringLiteral("Nieprawidłowa wartość dla Pole: oczekiwano ")))
            << wartosc.toString().toStdString() << " as " << typ;
    EXPECT_EQ(Blad(QVariant(2.5), 'x'),
              QStringLiteral(
                  "Nieprawidłowa wartość dla Pole: oczekiwano kwoty w dziesięciotysięcznych (liczby całkowitej)."));
}

TEST(AutomationInterface, MembersAreReadFromTheIntrospectionFileAndEachMustBeBound)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("opis.xml"));
    QFile xml(plik);
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    // Two interfaces, of which only "A.B" is loaded, so "X" must not appear. The in-argument codes
    // join in order: "i" then "x" gives "ix".
    QTextStream(&xml) << "<node><interface name=\"A.Inny\"><method name=\"X\"/></interface>"
                         "<interface name=\"A.B\"><method name=\"Licz\"><arg type=\"i\" direction=\"in\"/>"
                         "<arg type=\"x\" direction=\"in\"/><arg type=\"o\" direction=\"out\"/></method>"
                         "<property name=\"Nazwa\" type=\"s\" access=\"readwrite\"/>"
                         "<property name=\"Suma\" type=\"x\" access=\"read\"/></interface></node>";
    xml.close();

    const TAutomationInterface opis = TAutomationInterface::Load(plik, QStringLiteral("A.B"));
    EXPECT_EQ(opis.Methods().keys(), QStringList{QStringLiteral("Licz")});
    EXPECT_EQ(opis.Methods()[QStringLiteral("Licz")].In, QStringLiteral("ix"));
    EXPECT_EQ(opis.Methods()[QStringLiteral("Licz")].Out, QStringLiteral("o"));
    EXPECT_TRUE(opis.Properties()[QStringLiteral("Nazwa")].Writable);
    EXPECT_FALSE(opis.Properties()[QStringLiteral("Suma")].Writable);
    // Xml() holds only the chosen interface's element, not the whole node.
    EXPECT_TRUE(opis.Xml().startsWith(QStringLiteral("<interface name=\"A.B\">")));
    EXPECT_TRUE(opis.Xml().endsWith(QStringLiteral("</interface>")));
    // Asking for an interface the file does not contain throws.
    EXPECT_THROW(TAutomationInterface::Load(plik, QStringLiteral("A.Brak")), Exception);

    TAutomationObject obiekt(opis, QStringLiteral("A.Error"));
    obiekt.BindMethod(QStringLiteral("Licz"), [] {});
    obiekt.BindProperty(QStringLiteral("Nazwa"), [] { return QVariant(); }, [](const QVariant &) {});
    EXPECT_THROW(obiekt.CheckBindings(), Exception); // "Suma" has no reader
    obiekt.BindProperty(QStringLiteral("Suma"), [] { return QVariant(); }, [](const QVariant &) {});
    EXPECT_THROW(obiekt.CheckBindings(), Exception); // and may not be written
    obiekt.BindProperty(QStringLiteral("Suma"), [] { return QVariant(); });
    // Binding "Suma" again, reader only, replaces the earlier binding, and then every member is
    // bound as its access allows.
    EXPECT_NO_THROW(obiekt.CheckBindings());
}

// A call that runs out of memory is answered in Polish, as the program's
// other failures are, not with the library's "std::bad_alloc".
TEST(AutomationCall, MemoryThatRunsOutIsAnsweredInPolish)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("opis.xml"));
    QFile xml(plik);
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(R"(<node><interface name="A.B"><method name="Licz"/></interface></node>)");
    xml.close();
    TAutomationObject obiekt(TAutomationInterface::Load(plik, QStringLiteral("A.B")), QStringLiteral("A.Error"));
    // The method's failure is the bad_alloc itself, which the object must turn into its own
    // message.
    obiekt.BindMethod(QStringLiteral("Licz"), []() -> void { throw std::bad_alloc(); });
    QDBusConnection magistrala = QDBusConnection::sessionBus();
    // Registered on the session bus; the assertion stops the test when there is no bus or the path
    // is taken.
    ASSERT_TRUE(magistrala.registerVirtualObject(QStringLiteral("/Pamiec"), &obiekt));

    QProcess klient;
    QEventLoop petla;
    // The loop ends when the client finishes or after 60 s, so a hung client fails the state check
    // below instead of blocking the test.
    QObject::connect(&klient, &QProcess::finished, &petla, &QEventLoop::quit);
    QTimer::singleShot(60000, &petla, &QEventLoop::quit);
    // The client calls Licz on this process's unique bus name, passed as argv[1], and prints the
    // D-Bus error message text. That text must equal SNieoczekiwanyBlad filled with
    // SOutOfMemoryStopped.
    klient.start(QStringLiteral(PM_PYTHON), {QStringLiteral("-c"), QStringLiteral(R"(
import dbus, sys
try:
    dbus.SessionBus().get_object(sys.argv[1], "/Pamiec").Licz(dbus_interface="A.B")
except dbus.DBusException as blad:
    sys.stdout.buffer.write(blad.get_dbus_message().encode())
)"), magistrala.baseService()});
    petla.exec();
    // Unregistered before the assertions, since a failing ASSERT returns and would destroy the
    // object while it is still registered.
    magistrala.unregisterObject(QStringLiteral("/Pamiec"));
    ASSERT_EQ(klient.state(), QProcess::NotRunning) << "the client did not end";
    EXPECT_EQ(QString::fromUtf8(klient.readAllStandardOutput()),
              AutomationTexts::SNieoczekiwanyBlad.arg(RtlTexts::SOutOfMemoryStopped))
        << klient.readAllStandardError().toStdString();
}

// A member is told the client whose call it serves, a property's reader too,
// so that each client can be answered its own; outside a call, no client.
TEST(AutomationCall, AMemberKnowsTheClientItServes)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("opis.xml"));
    QFile xml(plik);
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(R"(<node><interface name="A.B"><property name="Kto" type="s" access="read"/></interface></node>)");
    xml.close();
    TAutomationObject obiekt(TAutomationInterface::Load(plik, QStringLiteral("A.B")), QStringLiteral("A.Error"));
    // The reader returns whatever Caller() holds at the moment of the read.
    obiekt.BindProperty(QStringLiteral("Kto"), [&obiekt] { return QVariant(obiekt.Caller()); });
    QDBusConnection magistrala = QDBusConnection::sessionBus();
    ASSERT_TRUE(magistrala.registerVirtualObject(QStringLiteral("/Kto"), &obiekt));

    QProcess klient;
    QEventLoop petla;
    QObject::connect(&klient, &QProcess::finished, &petla, &QEventLoop::quit);
    QTimer::singleShot(60000, &petla, &QEventLoop::quit);
    // Two private connections, each with its own unique name. For each one the client prints
    // whether the property equals that name and is non-empty, so "True True" twice.
    klient.start(QStringLiteral(PM_PYTHON), {QStringLiteral("-c"), QStringLiteral(R"(
import dbus, sys
for _ in range(2):
    magistrala = dbus.SessionBus(private=True)
    kto = magistrala.get_object(sys.argv[1], "/Kto").Get("A.B", "Kto", dbus_interface=dbus.PROPERTIES_IFACE)
    print(kto == magistrala.get_unique_name(), kto != "")
)"), magistrala.baseService()});
    petla.exec();
    magistrala.unregisterObject(QStringLiteral("/Kto"));
    ASSERT_EQ(klient.state(), QProcess::NotRunning) << "the client did not end";
    EXPECT_EQ(QString::fromUtf8(klient.readAllStandardOutput()), QStringLiteral("True True\nTrue True\n"))
        << klient.readAllStandardError().toStdString();
    // Once the calls are over, Caller() is empty again.
    EXPECT_EQ(obiekt.Caller(), QString());
}

} // namespace
