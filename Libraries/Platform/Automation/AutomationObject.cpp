/*
 * Serves calls to one D-Bus object and checks each one against an interface read from an
 * introspection file. TAutomationInterface::Load cuts the named interface's XML text out of the
 * file and collects its member signatures. TAutomationObject binds functions to those members, and
 * CheckBindings raises when the bindings and the interface disagree. Each call goes from
 * handleMessage to Dispatch and then to CallMethod or PropertiesCall, which check the interface,
 * the argument count and the signature, convert every value with Convert and run the bound
 * function. Failure turns any exception, or an error captured during the call, into an error reply
 * under the object's prefix.
 */
#include "Automation/AutomationObject.h"

#include "Automation/AutomationTexts.h"
#include "Rtl/ExceptionCapture.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Dispatch treats these two standard interfaces on their own: property calls go to PropertiesCall,
// and introspection calls that QtDBus leaves to the object are refused.
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString IntrospectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");

// A call the object refuses, with the kind of its error reply.
struct Refusal
{
    // Thrown as an exception and caught in Failure. Kind becomes the last part of the error name,
    // as in "<prefix>.UnknownMember", and Text becomes the message.
    const char *Kind;
    QString Text;
};

// Only these types count as integers for Convert. Bool and Double are not among them, so a Boolean
// is never taken as a number.
bool IsInteger(const QVariant &AValue)
{
    switch (AValue.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

// The refusal of a call whose arguments are not the method's (AExpected,
// their D-Bus types).
Refusal WrongArguments(const QString &AMethod, const QString &AExpected)
{
    // An empty AExpected means the method takes no arguments, which gets its own message.
    // Otherwise the expected type codes are shown, e.g. "ssv" for the properties interface's Set.
    return {"InvalidArgs", AExpected.isEmpty() ? AutomationTexts::SBezArgumentow.arg(AMethod)
                                               : AutomationTexts::SZlaLiczbaArgumentow.arg(AMethod, AExpected)};
}

// A call of the introspection interface that QtDBus does not answer.
[[noreturn]] void RefuseIntrospection(const QDBusMessage &AMessage)
{
    // Introspect only arrives here with arguments, because AnsweredByQtDBus leaves the
    // argument-less form to QtDBus. Any other member of the interface is unknown.
    if (AMessage.member() != u"Introspect")
        throw Refusal{"UnknownMember", AutomationTexts::SNieznanaMetoda.arg(QuotedText(AMessage.path()),
                                                                            QuotedText(AMessage.member()))};
    throw WrongArguments(AMessage.member(), QString());
}

// An unsigned value above the largest qint64, such as 2^63, cannot be read through toLongLong
// unchanged, so Convert does not treat it as an integer and refuses it.
bool FitsInt64(const QVariant &AValue)
{
    return AValue.metaType().id() != QMetaType::ULongLong
           || AValue.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
}

} // namespace

// ---------------------------------------------------------------- interface

TAutomationInterface TAutomationInterface::Load(const QString &AFile, const QString &AName)
{
    QFile file(AFile);
    // A file that cannot be opened raises the same message as a file without the interface.
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(AutomationTexts::SOpisInterfejsu.arg(AFile, AName));
    // The whole text is kept so that the interface's element can later be cut out of it by
    // character offset.
    const QString text = QString::fromUtf8(file.readAll());
    TAutomationInterface result;
    QXmlStreamReader xml(text);
    // Stays -1 until the named interface's start tag is seen; after that it is that tag's offset
    // in text.
    qint64 start = -1;
    // The last method start tag seen, so the following arg elements are added to that method.
    QString member;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto attribute = [&xml](const char *AName) {
            return xml.attributes().value(QLatin1String(AName)).toString();
        };
        // Only the interface whose name attribute matches. Elements before it, including other
        // interfaces, fall into the start < 0 branch and are skipped.
        if (xml.isStartElement() && xml.name() == u"interface" && attribute("name") == AName) {
            result.m_name = AName;
            // After a start element, characterOffset points just past its '>', so searching back
            // from one before it finds the "<interface" that opened this tag.
            start = text.lastIndexOf(QLatin1String("<interface"), xml.characterOffset() - 1);
        } else if (start < 0) {
            continue;
        } else if (xml.isEndElement() && xml.name() == u"interface") {
            // At the end element the offset is past "</interface>", so mid returns the element
            // whole, tags included. Interfaces do not nest, so the first interface end after start
            // is the named one's; the rest of the file is not read.
            result.m_xml = text.mid(start, xml.characterOffset() - start);
            return result;
        } else if (xml.isStartElement() && xml.name() == u"method") {
            member = attribute("name");
            // Inserted with empty signatures so that a method without arguments is still known.
            result.m_methods.insert(member, {});
        } else if (xml.isStartElement() && xml.name() == u"arg") {
            // In and Out collect the type codes in order, so args "i" and "s" give In = "is".
            // CallMethod then reads one character per argument.
            Method &method = result.m_methods[member];
            (attribute("direction") == u"out" ? method.Out : method.In) += attribute("type");
        } else if (xml.isStartElement() && xml.name() == u"property") {
            // An access value containing "write" ("write" or "readwrite") makes the property
            // writable.
            result.m_properties.insert(attribute("name"),
                                       {attribute("type"), attribute("access").contains(u"write")});
        }
    }
    // Reached when the document ends before the named interface closes, or when it never appeared.
    throw Exception(AutomationTexts::SOpisInterfejsu.arg(AFile, AName));
}

// ---------------------------------------------------------------- object

TAutomationObject::TAutomationObject(const TAutomationInterface &AInterface, const QString &AErrorPrefix,
                                     QObject *parent)
    : QDBusVirtualObject(parent)
    , m_interface(AInterface)
    , m_errorPrefix(AErrorPrefix)
{}

void TAutomationObject::BindMethod(const QString &AName, MethodHandler AHandler)
{
    // QHash::insert replaces an earlier handler bound under the same name.
    m_methods.insert(AName, std::move(AHandler));
}

void TAutomationObject::BindMethod(const QString &AName, std::function<void()> AHandler)
{
    // The wrapper returns an invalid QVariant. CallMethod only converts a result when the method
    // has an out type.
    BindMethod(AName, [handler = std::move(AHandler)](const QVariantList &, const QDBusMessage &) {
        handler();
        return QVariant();
    });
}

void TAutomationObject::BindProperty(const QString &AName, Getter AGetter, Setter ASetter)
{
    m_properties.insert(AName, {std::move(AGetter), std::move(ASetter)});
}

void TAutomationObject::CheckBindings() const
{
    // Checks both directions: every interface member must be bound, and every binding must name an
    // interface member.
    const auto check = [this](bool ABound, const QString &AMember) {
        if (!ABound)
            throw Exception(AutomationTexts::SOpisInterfejsu.arg(m_interface.Name(), AMember));
    };
    for (auto it = m_interface.Methods().cbegin(); it != m_interface.Methods().cend(); ++it)
        check(m_methods.contains(it.key()), it.key());
    for (auto it = m_interface.Properties().cbegin(); it != m_interface.Properties().cend(); ++it)
        check(m_properties.contains(it.key()) && bool(m_properties[it.key()].Set) == it->Writable, it.key());
    for (auto it = m_methods.cbegin(); it != m_methods.cend(); ++it)
        check(m_interface.Methods().contains(it.key()), it.key());
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it)
        check(m_interface.Properties().contains(it.key()), it.key());
}

QString TAutomationObject::introspect(const QString &) const
{
    // The same XML is given for any path; TAutomationRoot appends the child nodes.
    return m_interface.Xml();
}

// QtDBus would answer any other call of the bus's own interfaces in English,
// or as one to an object that does not exist: the objects answer those.
bool TAutomationObject::AnsweredByQtDBus(const QDBusMessage &AMessage)
{
    // Signals, replies and the argument-less Introspect are left to QtDBus. Every other call,
    // including bad introspection calls, is answered by the object.
    return AMessage.type() != QDBusMessage::MethodCallMessage
           || (AMessage.interface() == IntrospectableInterface && AMessage.member() == u"Introspect"
               && AMessage.signature().isEmpty());
}

bool TAutomationObject::handleMessage(const QDBusMessage &AMessage, const QDBusConnection &AConnection)
{
    // Returning false hands the message back to QtDBus.
    if (AnsweredByQtDBus(AMessage))
        return false;
    // The call runs even when the client wants no reply; only sending the reply is skipped.
    QDBusMessage reply = Dispatch(AMessage);
    if (!AMessage.isReplyRequired())
        return true;
    AConnection.send(reply);
    return true;
}

QDBusMessage TAutomationObject::Dispatch(const QDBusMessage &AMessage)
{
    // What the program would show in a dialog during the call, the client
    // gets as its error: the first such error, which may have caused the one
    // the call raised.
    TExceptionCapture capture;
    // A call may come in while another waits for a client's callback.
    const QString caller = std::exchange(m_caller, AMessage.service());
    // Restores the outer caller when Dispatch returns. If client A's call waits on a callback
    // while client B's call arrives, Caller() is B during B's call and A again afterwards.
    const auto restore = qScopeGuard([this, &caller] { m_caller = caller; });
    std::exception_ptr error;
    QDBusMessage reply;
    try {
        if (AMessage.interface() == IntrospectableInterface)
            RefuseIntrospection(AMessage);
        // An empty interface name also goes to CallMethod, where CheckInterface accepts it.
        reply = AMessage.interface() == PropertiesInterface ? PropertiesCall(AMessage) : CallMethod(AMessage);
    } catch (...) {
        error = std::current_exception();
    }
    // A captured error replaces the one raised, and it also turns a successful reply into an error
    // reply.
    if (capture.Kept())
        error = capture.Kept();
    return error ? Failure(AMessage, error) : reply;
}

QDBusMessage TAutomationObject::Failure(const QDBusMessage &AMessage, std::exception_ptr AError) const
{
    try {
        // Rethrowing lets the catch clauses pick the error kind by type; the first clause that
        // matches wins, so their order decides the kind.
        std::rethrow_exception(AError);
    } catch (const Refusal &refusal) {
        return Error(AMessage, refusal.Kind, refusal.Text);
    } catch (const EConvertError &e) {
        return Error(AMessage, "InvalidArgs", e.Message());
    } catch (const Exception &e) {
        return Error(AMessage, "Failed", e.Message());
    } catch (const std::exception &e) {
        return Error(AMessage, "Failed", AutomationTexts::SNieoczekiwanyBlad.arg(ExceptionMessage(e)));
    } catch (...) {
        // An exception of unknown type has no message, so the member's name is reported instead.
        return Error(AMessage, "Failed", AutomationTexts::SNieoczekiwanyBlad.arg(AMessage.member()));
    }
}

QDBusMessage TAutomationObject::CallMethod(const QDBusMessage &AMessage)
{
    CheckInterface(AMessage.interface(), AMessage);
    const QString name = AMessage.member();
    const auto method = m_interface.Methods().constFind(name);
    if (method == m_interface.Methods().cend())
        throw Refusal{"UnknownMember", AutomationTexts::SNieznanaMetoda.arg(QuotedText(AMessage.path()), QuotedText(name))};
    const QVariantList arguments = AMessage.arguments();
    // One type character per argument: a method with In "is" needs exactly two arguments.
    if (arguments.size() != method->In.size())
        throw WrongArguments(name, method->In);
    QVariantList converted;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        converted.append(Convert(arguments[i], method->In[i], name));
    // Relies on a handler being bound for every interface method, which CheckBindings checks.
    const QVariant result = m_methods[name](converted, AMessage);
    if (method->Out.isEmpty())
        return AMessage.createReply();
    // Only the first out type is used; the handler's result is converted to it.
    return AMessage.createReply(Convert(result, method->Out[0], name));
}

// An empty interface name leaves the choice of the interface to the object.
void TAutomationObject::CheckInterface(const QString &AName, const QDBusMessage &AMessage) const
{
    // An empty name is accepted and means the object's own interface.
    if (!AName.isEmpty() && AName != m_interface.Name())
        throw Refusal{"UnknownMember", AutomationTexts::SNieznanyInterfejs.arg(QuotedText(AMessage.path()), QuotedText(AName))};
}

const TAutomationInterface::Property &TAutomationObject::FindProperty(const QString &AName,
                                                                      const QDBusMessage &AMessage) const
{
    const auto property = m_interface.Properties().constFind(AName);
    if (property == m_interface.Properties().cend())
        throw Refusal{"UnknownMember", AutomationTexts::SNieznanaWlasnosc.arg(QuotedText(AMessage.path()), QuotedText(AName))};
    return *property;
}

QDBusMessage TAutomationObject::PropertiesCall(const QDBusMessage &AMessage)
{
    // The arguments of each method of the properties interface.
    static const QHash<QString, QString> Arguments = {
        {QStringLiteral("Get"), QStringLiteral("ss")},
        {QStringLiteral("Set"), QStringLiteral("ssv")},
        {QStringLiteral("GetAll"), QStringLiteral("s")},
    };
    const QString member = AMessage.member();
    const auto expected = Arguments.constFind(member);
    if (expected == Arguments.cend())
        throw Refusal{"UnknownMember", AutomationTexts::SNieznanaMetoda.arg(QuotedText(AMessage.path()), QuotedText(member))};
    // The signature must match exactly (Get needs "ss"), which also makes the indexing of
    // arguments below stay in range.
    if (AMessage.signature() != *expected)
        throw WrongArguments(member, *expected);
    const QVariantList arguments = AMessage.arguments();
    // For Get, Set and GetAll alike, the first argument names the interface.
    CheckInterface(arguments[0].toString(), AMessage);
    if (member == u"GetAll") {
        QVariantMap values;
        for (auto it = m_interface.Properties().cbegin(); it != m_interface.Properties().cend(); ++it)
            values.insert(it.key(), Convert(m_properties[it.key()].Get(), it->Type[0], it.key()));
        return AMessage.createReply(QVariant::fromValue(values));
    }
    const QString name = arguments[1].toString();
    const TAutomationInterface::Property &property = FindProperty(name, AMessage);
    if (member == u"Get") {
        const QVariant value = Convert(m_properties[name].Get(), property.Type[0], name);
        // Get's reply carries a D-Bus variant, so the value is wrapped.
        return AMessage.createReply(QVariant::fromValue(QDBusVariant(value)));
    }
    // The read-only check comes before conversion, so a write to a read-only property gets
    // ReadOnly even when the value has the wrong type.
    if (!property.Writable)
        throw Refusal{"ReadOnly", AutomationTexts::STylkoDoOdczytu.arg(name)};
    // The value arrives as a QDBusVariant; Convert unwraps it before checking its type.
    m_properties[name].Set(Convert(arguments[2], property.Type[0], name));
    return AMessage.createReply();
}

QDBusMessage TAutomationObject::Error(const QDBusMessage &AMessage, const char *AKind, const QString &AText) const
{
    // With prefix "P" and kind "Failed", the error name is "P.Failed".
    return AMessage.createErrorReply(m_errorPrefix + QLatin1Char('.') + QLatin1String(AKind), AText);
}

QVariant TAutomationObject::Convert(const QVariant &AValue, QChar AType, const QString &AWhat)
{
    QVariant value = AValue;
    // Values that come through the properties interface are wrapped in a variant, so the inner
    // value is the one checked.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    const bool integer = IsInteger(value) && FitsInt64(value);
    switch (AType.unicode()) {
    case 'i':
        // For example, a qint64 of 3000000000 passes the integer test but exceeds the int maximum,
        // so it falls through to the EConvertError below.
        if (integer && value.toLongLong() >= std::numeric_limits<int>::min()
            && value.toLongLong() <= std::numeric_limits<int>::max())
            return value.toInt();
        break;
    case 'x':
        if (integer)
            return value.toLongLong();
        break;
    case 'd':
        // NaN and the infinities are numbers to the bus, not to the program.
        if (integer || (value.metaType().id() == QMetaType::Double && std::isfinite(value.toDouble())))
            return value.toDouble();
        break;
    case 'b':
        if (value.metaType().id() == QMetaType::Bool)
            return value.toBool();
        if (integer)
            return value.toLongLong() != 0;
        break;
    case 'o':
        // Object paths and strings are only accepted as exactly that type; nothing is converted to
        // them.
        if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
            return value;
        break;
    case 's':
        if (value.metaType().id() == QMetaType::QString)
            return value;
        break;
    default:
        break;
    }
    // Reached on any type mismatch, and also for a type character this switch does not list.
    throw EConvertError(AutomationTexts::SZlyTyp.arg(AWhat, AutomationTexts::OpisTypu(AType)));
}
