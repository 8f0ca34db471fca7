#include "Start/SlowaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <utility>

namespace {

// The paper names' English words, longest first where one begins another.
constexpr std::pair<const char *, const char *> SlowaPapieru[] = {
    {"Envelope Invite", "Koperta zaproszeniowa"},
    {"Envelope Italian", "Koperta włoska"},
    {"Envelope", "Koperta"},
    {"Double Postcard", "Pocztówka podwójna"},
    {"Postcard", "Pocztówka"},
    {"Fan-fold German Legal", "Składanka niemiecka Legal"},
    {"Fan-fold German", "Składanka niemiecka"},
    {"Fan-fold US", "Składanka amerykańska"},
    {"Architect", "Architektoniczny"},
};

// A size in inches, "7.5 x 10 in", as Polish writes it: "7,5 × 10 cali",
// the word agreeing with the last number ("10,5 cala").
QString CalePoPolsku(const QRegularExpressionMatch &ARozmiar)
{
    const QString szerokosc = ARozmiar.captured(1).replace(u'.', u',');
    const QString wysokosc = ARozmiar.captured(2).replace(u'.', u',');
    return QStringLiteral("%1 × %2 %3")
        .arg(szerokosc, wysokosc, wysokosc.contains(u',') ? QStringLiteral("cala") : QStringLiteral("cali"));
}

// The Polish name of a paper Qt names in English; empty when Qt's name
// holds no English word.
QString NazwaPapieru(const QString &AAngielska)
{
    QString nazwa = AAngielska;
    for (const auto &[angielskie, polskie] : SlowaPapieru) {
        if (nazwa.startsWith(QLatin1String(angielskie))) {
            nazwa.replace(0, qsizetype(qstrlen(angielskie)), QString::fromUtf8(polskie));
            break;
        }
    }
    static const QRegularExpression rozmiar(QStringLiteral(R"((\d+(?:\.\d+)?) x (\d+(?:\.\d+)?) in\b)"));
    const QRegularExpressionMatch cale = rozmiar.match(nazwa);
    if (cale.hasMatch())
        nazwa.replace(cale.capturedStart(), cale.capturedLength(), CalePoPolsku(cale));
    return nazwa == AAngielska ? QString() : nazwa;
}

// Asked before Qt's translations, which it leaves every other word to.
class TNazwyPapieru : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *AKontekst, const char *ATekst, const char *, int) const override
    {
        return qstrcmp(AKontekst, "QPageSize") == 0 ? NazwaPapieru(QString::fromUtf8(ATekst)) : QString();
    }
};

std::unique_ptr<QTranslator> TlumaczenieQt;
std::unique_ptr<QTranslator> NazwyPapieru;

} // namespace

void SlowaQtInstaluj()
{
    TlumaczenieQt = std::make_unique<QTranslator>();
    if (TlumaczenieQt->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(TlumaczenieQt.get());
    NazwyPapieru = std::make_unique<TNazwyPapieru>();
    QCoreApplication::installTranslator(NazwyPapieru.get());
}

void SlowaQtOdinstaluj()
{
    NazwyPapieru.reset();
    TlumaczenieQt.reset();
}
