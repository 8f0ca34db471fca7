/*
 * Turns an error message from Qt's XML readers into a Polish description. Description tries two
 * messages that list tokens first, then each entry of XmlFaultTexts in table order. For each
 * candidate it builds a regular expression from Qt's text, as the running Qt translates it, and
 * captures the arguments. The captures then fill the placeholders of the Polish text. Tokens are
 * rendered by token and expectedTokens, and a message that matches nothing gets the generic
 * SXmlNotWellFormed text.
 */
#include "Rtl/XmlFault.h"

#include "Rtl/RtlTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <utility>

namespace XmlFault {

namespace {

// One known reader message. Context and Qt go to QCoreApplication::translate as Qt looks them up.
// Polish carries the same placeholders, which the captures fill in order.
struct TXmlFaultText
{
    const char *Context;
    const char *Qt; // Qt's own text, its arguments %1, %2
    const char *Polish;
};

// The messages of Qt 6's stream reader and of its document builder, which
// reads through it.
const TXmlFaultText XmlFaultTexts[] = {
    {"QXmlStream", "Premature end of document.", "dokument kończy się przedwcześnie"},
    {"QXmlStream", "Extra content at end of document.", "za końcem dokumentu jest jeszcze treść"},
    {"QXmlStream", "Invalid document.", "tekst nie jest dokumentem XML"},
    {"QXmlStream", "Start tag expected.", "brak znacznika początkowego"},
    {"QXmlStream", "Opening and ending tag mismatch.", "znacznik końcowy nie pasuje do początkowego"},
    {"QXmlStream", "Attribute '%1' redefined.", "atrybut '%1' powtórzony"},
    {"QXmlStream", "Invalid XML character.", "niedozwolony znak"},
    {"QXmlStream", "Invalid XML name.", "nieprawidłowa nazwa"},
    {"QXmlStream", "Invalid character reference.", "nieprawidłowe odwołanie do znaku"},
    {"QXmlStream", "Entity '%1' not declared.", "encja '%1' nie jest zadeklarowana"},
    {"QXmlStream", "Invalid entity value.", "nieprawidłowa wartość encji"},
    {"QXmlStream", "Recursive entity detected.", "encja odwołuje się do samej siebie"},
    {"QXmlStream", "Self-referencing entity detected.", "encja odwołuje się do samej siebie"},
    {"QXmlStream", "Entity expands to more characters than the entity expansion limit.",
     "encja rozwija się w zbyt długi tekst"},
    {"QXmlStream", "Reference to unparsed entity '%1'.", "odwołanie do nieprzetwarzanej encji '%1'"},
    {"QXmlStream", "Reference to external entity '%1' in attribute value.",
     "odwołanie do zewnętrznej encji '%1' w wartości atrybutu"},
    {"QXmlStream", "NDATA in parameter entity declaration.", "NDATA w deklaracji encji parametrycznej"},
    {"QXmlStream", "Expected character data.", "brak tekstu"},
    {"QXmlStream", "Sequence ']]>' not allowed in content.", "ciąg ']]>' jest niedozwolony w treści"},
    {"QXmlStream", "Encountered incorrectly encoded content.", "treść niezgodna z kodowaniem dokumentu"},
    {"QXmlStream", "Encoding %1 is unsupported", "nieobsługiwane kodowanie %1"},
    {"QXmlStream", "%1 is an invalid encoding name.", "'%1' nie jest nazwą kodowania"},
    {"QXmlStream", "Invalid XML version string.", "nieprawidłowy zapis wersji XML"},
    {"QXmlStream", "Unsupported XML version.", "nieobsługiwana wersja XML"},
    {"QXmlStream", "XML declaration not at start of document.", "deklaracja XML nie stoi na początku dokumentu"},
    {"QXmlStream", "Invalid attribute in XML declaration.", "nieprawidłowy atrybut deklaracji XML"},
    {"QXmlStream", "Standalone accepts only yes or no.", "atrybut standalone przyjmuje tylko yes albo no"},
    {"QXmlStream", "The standalone pseudo attribute must appear after the encoding.",
     "atrybut standalone musi stać za atrybutem encoding"},
    {"QXmlStream", "%1 is an invalid processing instruction name.", "'%1' nie jest nazwą instrukcji przetwarzania"},
    {"QXmlStream", "Invalid processing instruction name.", "nieprawidłowa nazwa instrukcji przetwarzania"},
    {"QXmlStream", "%1 is an invalid PUBLIC identifier.", "'%1' nie jest identyfikatorem PUBLIC"},
    {"QXmlStream", "Unexpected character '%1' in public id literal.", "niedozwolony znak '%1' w identyfikatorze PUBLIC"},
    {"QXmlStream", "Namespace prefix '%1' not declared", "przedrostek przestrzeni nazw '%1' nie jest zadeklarowany"},
    {"QXmlStream", "Illegal namespace declaration.", "nieprawidłowa deklaracja przestrzeni nazw"},
    {"QDomParser", "Unexpected end element '%1'", "nieoczekiwany znacznik końcowy '%1'"},
    {"QDomParser", "Tag mismatch", "znacznik końcowy nie pasuje do początkowego"},
    {"QDomParser", "Unexpected token", "w tym miejscu nie może wystąpić taka część dokumentu"},
    {"QDomParser", "Multiple DTD sections are not allowed", "dokument może mieć tylko jedną deklarację typu (DTD)"},
};

// The reader's names of the tokens it spells in words, or not at all (a
// control character).
const std::pair<const char *, const char *> XmlFaultTokens[] = {
    {"", "niedozwolony znak"},
    {"end of file", "koniec pliku"},
    {"[a-zA-Z]", "litera"},
    {"[0-9]", "cyfra"},
};

// Gives the Polish word for a token the reader names in words, or the token itself in single
// quotes. For example, "end of file" gives "koniec pliku", while ";" gives "';'". Only exact,
// case-sensitive matches against XmlFaultTokens count.
QString token(const QString &spelled)
{
    for (const auto &[qt, polish] : XmlFaultTokens) {
        if (spelled == QLatin1String(qt))
            return QString::fromUtf8(polish);
    }
    return u'\'' + spelled + u'\'';
}

// The tokens the reader expected, "'a', 'b', or 'c'", as Polish lists them.
QString expectedTokens(const QString &list)
{
    // Matches the text between two quoted tokens: "', '", "' or '" and "', or '". Stripping the
    // outer quotes first means splitting "'a', 'b', or 'c'" yields a, b and c.
    static const QRegularExpression separator(QStringLiteral("'(?:,? or |, )'"));
    QStringList tokens;
    for (const QString &spelled : list.mid(1, list.size() - 2).split(separator))
        tokens << token(spelled);
    // split always returns at least one piece, so takeLast has an item even for an empty list. A
    // single token stands alone; otherwise the others are joined with ", " and SXmlOr comes before
    // the last.
    const QString last = tokens.takeLast();
    return tokens.isEmpty() ? last : tokens.join(QStringLiteral(", ")) + RtlTexts::SXmlOr + last;
}

// The pattern of Qt's text as the program's Qt gives it (translated, when a
// catalogue of Qt's has it), its arguments captured.
QRegularExpression pattern(const char *context, const char *text)
{
    // Splits the translated text at %1 to %9. Each literal piece is escaped, and a (.*) capture
    // goes where each placeholder stood. The anchored pattern must then match the whole message:
    // "Attribute '%1' redefined." matches "Attribute 'id' redefined." and captures "id". Captures
    // follow the order in which the placeholders appear in the text.
    static const QRegularExpression argument(QStringLiteral(R"(%\d)"));
    QStringList pieces = QCoreApplication::translate(context, text).split(argument);
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    return QRegularExpression(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral("(.*)"))));
}

} // namespace

QString Description(const QString &readerMessage)
{
    // These two messages carry tokens, which need token and expectedTokens rather than plain
    // substitution, so they are tried before the table.
    const QRegularExpressionMatch expected = pattern("QXmlStream", "Expected %1, but got '%2'.").match(readerMessage);
    if (expected.hasMatch())
        return RtlTexts::SXmlExpected.arg(expectedTokens(expected.captured(1)), token(expected.captured(2)));
    const QRegularExpressionMatch unexpected = pattern("QXmlStream", "Unexpected '%1'.").match(readerMessage);
    if (unexpected.hasMatch())
        return RtlTexts::SXmlUnexpected.arg(token(unexpected.captured(1)));
    // Table order decides which entry wins when two patterns could match the same message. The
    // first match is used.
    for (const TXmlFaultText &known : XmlFaultTexts) {
        const QRegularExpressionMatch match = pattern(known.Context, known.Qt).match(readerMessage);
        if (!match.hasMatch())
            continue;
        QString polish = QString::fromUtf8(known.Polish);
        // Each arg call fills the lowest-numbered placeholder left, so capture 1 goes to %1,
        // capture 2 to %2, and so on.
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            polish = polish.arg(match.captured(i));
        return polish;
    }
    // Any message not recognised here becomes this generic Polish text, so English text never
    // reaches the user.
    return RtlTexts::SXmlNotWellFormed;
}

} // namespace XmlFault
