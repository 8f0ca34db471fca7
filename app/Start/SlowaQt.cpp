#include "Start/SlowaQt.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPageSize>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The English words that begin the papers' names, longest first where one
// begins another.
constexpr std::pair<const char *, const char *> PoczatkiNazwPapieru[] = {
    {"Envelope Invite", "Koperta zaproszeniowa"},
    {"Envelope Italian", "Koperta włoska"},
    {"Envelope Monarch", "Koperta królewska"},
    {"Envelope Personal", "Koperta osobista"},
    {"Envelope Chou", "Koperta japońska Chō"},
    {"Envelope Kaku", "Koperta japońska Kaku"},
    {"Envelope You", "Koperta japońska Yō"},
    {"Envelope PRC", "Koperta chińska"},
    {"Envelope", "Koperta"},
    {"Double Postcard", "Pocztówka podwójna"},
    {"Postcard", "Pocztówka"},
    {"Fan-fold German Legal", "Składanka niemiecka urzędowa"},
    {"Fan-fold German", "Składanka niemiecka"},
    {"Fan-fold US", "Składanka amerykańska"},
    {"Architect", "Architektoniczny"},
    {"Letter", "List amerykański"},
    {"Legal", "Urzędowy amerykański"},
    {"Executive", "Kierowniczy"},
    {"Folio", "Kancelaryjny"},
    {"Ledger", "Księgowy"},
    {"Tabloid", "Gazetowy"},
    {"Statement", "Połówka listu amerykańskiego"},
    {"Quarto", "Kwarto"},
    {"Note", "Notatnikowy"},
    {"Super", "Nadwymiarowy"},
    {"PRC", "Chiński"},
};

// The English words that follow a paper's name: a larger or smaller kind of it.
constexpr std::pair<const char *, const char *> OdmianyPapieru[] = {
    {"Extra", "powiększony"},
    {"Plus", "wydłużony"},
    {"Small", "z mniejszym polem druku"},
    {"Big", "duży"},
};

// The words of the print and page-setup dialogs (and the windows they open)
// that Debian's Polish catalogue of Qt lacks or leaves in English.
constexpr std::pair<const char *, const char *> SlowaDrukowania[] = {
    {"Pages", "Strony"},
    {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Podaj strony lub zakresy stron oddzielone przecinkami. Zakres zapisuje się jako dwie liczby połączone "
     "łącznikiem, np. 3,5-7,9 drukuje strony 3, 5, 6, 7 i 9."},
    {"Double Sided Printing", "Drukowanie dwustronne"},
    {"Off", "Wyłączone"},
    {"Long side binding", "Zszycie wzdłuż dłuższej krawędzi"},
    {"Short side binding", "Zszycie wzdłuż krótszej krawędzi"},
    {"Custom", "Własny"},
    {"Pica (P\u0338)", "Pika (P\u0338)"},
    {"Didot (DD)", "Punkty Didota (DD)"},
    {"Automatic", "Automatycznie"},
    {"Advanced", "Zaawansowane"},
    {"Invalid Pages Definition", "Nieprawidłowy zakres stron"},
    {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and "
     "make sure ranges do not intersect with each other.",
     "%1 nie jest prawidłowym zapisem stron. Oddziel strony i zakresy przecinkami (','), zakres zapisz z łącznikiem "
     "('-') i zadbaj, by zakresy na siebie nie zachodziły."},
    {"Duplex Settings Conflicts", "Sprzeczne ustawienia druku dwustronnego"},
    {"There are conflicts in duplex settings. Do you want to fix them?",
     "Ustawienia druku dwustronnego są sprzeczne. Czy chcesz je poprawić?"},
    {"There are conflicts in some options. Please fix them.", "Niektóre opcje są sprzeczne. Popraw je."},
    {"Page Setup Conflicts", "Sprzeczne ustawienia strony"},
    {"Advanced Option Conflicts", "Sprzeczne opcje zaawansowane"},
    {"There are conflicts in page setup options. Do you want to fix them?",
     "Ustawienia strony są sprzeczne. Czy chcesz je poprawić?"},
    {"There are conflicts in some advanced options. Do you want to fix them?",
     "Niektóre opcje zaawansowane są sprzeczne. Czy chcesz je poprawić?"},
    {"Banner page at start", "Strona tytułowa na początku"},
    {"Banner page at end", "Strona tytułowa na końcu"},
    {"Day (06:00 to 17:59)", "Dzień (od 06:00 do 17:59)"},
    {"Night (18:00 to 05:59)", "Noc (od 18:00 do 05:59)"},
    {"Second Shift (16:00 to 23:59)", "Druga zmiana (od 16:00 do 23:59)"},
    {"Third Shift (00:00 to 07:59)", "Trzecia zmiana (od 00:00 do 07:59)"},
    {"Weekend (Saturday to Sunday)", "Sobota i niedziela"},
};

// Qt's contexts of the print and page-setup dialogs' words.
constexpr const char *KontekstyDrukowania[] = {
    "QPrintDialog",           "QUnixPrintWidget",        "QPrintWidget",     "QPrintSettingsOutput",
    "QPrintPropertiesDialog", "QPrintPropertiesWidget",  "QPageSetupWidget", "QCupsJobWidget",
    "Print Device Input Slot", "Print Device Output Bin",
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

// An English word of the papers' names and its Polish counterpart.
struct TSlowoPapieru
{
    QRegularExpression Angielskie;
    QString Polskie;
};

// The table's English words where the pattern places them.
std::vector<TSlowoPapieru> SlowaPapieru(const auto &ATabela, const char *AWzorzec)
{
    std::vector<TSlowoPapieru> slowa;
    for (const auto &[angielskie, polskie] : ATabela)
        slowa.push_back({QRegularExpression(QString::fromLatin1(AWzorzec).arg(QLatin1String(angielskie))),
                         QString::fromUtf8(polskie)});
    return slowa;
}

// The Polish name of a paper Qt names in English; empty when Qt's name
// holds no English word. Qt builds the names of sizes in inches from
// "%1 x %2 in", which is named as they are.
QString NazwaPapieru(const QString &AAngielska)
{
    static const std::vector<TSlowoPapieru> poczatki = SlowaPapieru(PoczatkiNazwPapieru, "^%1\\b");
    static const std::vector<TSlowoPapieru> odmiany = SlowaPapieru(OdmianyPapieru, "\\b%1\\b");
    static const QRegularExpression rozmiar(QStringLiteral(R"((\d+(?:\.\d+)?|%\d) x (\d+(?:\.\d+)?|%\d) in\b)"));
    QString nazwa = AAngielska;
    const auto poczatek = std::find_if(poczatki.begin(), poczatki.end(),
                                       [&nazwa](const TSlowoPapieru &ASlowo) { return nazwa.contains(ASlowo.Angielskie); });
    if (poczatek != poczatki.end())
        nazwa.replace(poczatek->Angielskie, poczatek->Polskie);
    for (const TSlowoPapieru &odmiana : odmiany)
        nazwa.replace(odmiana.Angielskie, odmiana.Polskie);
    const QRegularExpressionMatch cale = rozmiar.match(nazwa);
    if (cale.hasMatch())
        nazwa.replace(cale.capturedStart(), cale.capturedLength(), CalePoPolsku(cale));
    return nazwa == AAngielska ? QString() : nazwa;
}

QString SlowoDrukowania(const char *AKontekst, const char *ATekst)
{
    const bool drukowanie = std::any_of(std::begin(KontekstyDrukowania), std::end(KontekstyDrukowania),
                                        [AKontekst](const char *AZnany) { return qstrcmp(AKontekst, AZnany) == 0; });
    if (!drukowanie)
        return QString();
    for (const auto &[angielskie, polskie] : SlowaDrukowania) {
        if (qstrcmp(ATekst, angielskie) == 0)
            return QString::fromUtf8(polskie);
    }
    return QString();
}

// Asked before Qt's translations, which it leaves every other word to.
class TSlowaDrukowania : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *AKontekst, const char *ATekst, const char *, int) const override
    {
        return qstrcmp(AKontekst, "QPageSize") == 0 ? NazwaPapieru(QString::fromUtf8(ATekst))
                                                     : SlowoDrukowania(AKontekst, ATekst);
    }
};

// Names the papers of the rows from the first to the last by Qt's names
// where they are of a standard size.
void PapieryNazwij(QComboBox &ALista, int APierwszy, int AOstatni)
{
    for (int wiersz = APierwszy; wiersz <= AOstatni; ++wiersz) {
        const QVariant dane = ALista.itemData(wiersz);
        if (!dane.canConvert<QPageSize>())
            continue;
        const QPageSize::PageSizeId rodzaj = dane.value<QPageSize>().id();
        if (rodzaj != QPageSize::Custom && ALista.itemText(wiersz) != QPageSize::name(rodzaj))
            ALista.setItemText(wiersz, QPageSize::name(rodzaj));
    }
}

// A printer names the papers it takes in its driver's words ("US Letter",
// "Env C5"): the page setup's list of them names those of a standard size as
// Qt does, in Polish. The list is filled anew for each printer chosen.
class TPapieryDrukarki : public QObject
{
public:
    bool eventFilter(QObject *AObiekt, QEvent *AZdarzenie) override
    {
        auto *lista = AZdarzenie->type() == QEvent::Polish ? qobject_cast<QComboBox *>(AObiekt) : nullptr;
        if (lista && lista->objectName() == QLatin1String("pageSizeCombo")) {
            PapieryNazwij(*lista, 0, lista->count() - 1);
            connect(lista->model(), &QAbstractItemModel::rowsInserted, lista,
                    [lista](const QModelIndex &, int APierwszy, int AOstatni) {
                        PapieryNazwij(*lista, APierwszy, AOstatni);
                    });
        }
        return false;
    }
};

std::unique_ptr<QTranslator> TlumaczenieQt;
std::unique_ptr<QTranslator> TlumaczenieDrukowania;
std::unique_ptr<TPapieryDrukarki> PapieryDrukarki;

} // namespace

void SlowaQtInstaluj()
{
    TlumaczenieQt = std::make_unique<QTranslator>();
    if (TlumaczenieQt->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(TlumaczenieQt.get());
    TlumaczenieDrukowania = std::make_unique<TSlowaDrukowania>();
    QCoreApplication::installTranslator(TlumaczenieDrukowania.get());
    PapieryDrukarki = std::make_unique<TPapieryDrukarki>();
    QCoreApplication::instance()->installEventFilter(PapieryDrukarki.get());
}

void SlowaQtOdinstaluj()
{
    PapieryDrukarki.reset();
    TlumaczenieDrukowania.reset();
    TlumaczenieQt.reset();
}
