/*
 * Builds the program's main data module and reads its settings at start. The constructor first
 * creates the error reporter and the per-user settings storage, points them at the user's settings
 * folder, prepares the engine's folders and sets the default colours. Only then does it read the
 * registry and the database locations. The database locations come from the registry, else the
 * settings file in the program folder, else the default distance file. The global DMMain names the
 * live module, and the goods connection and the printing service are made on their first request.
 */
#include "ProgramSettings/uDMMain.h"

#include "engine/EngineFolders.h"

#include "ProgramSettings/SettingsTexts.h"
#include "ProgramSettings/FolderProgramu.h"
#include "Automation/ComServer.h"
#include "Core/PmContainer.h"
#include "CoreGui/PmDialogs.h"
#include "Core/PmObjectFactory.h"
#include "Core/PmObserver.h"
#include "Core/PmRegistry.h"
#include "CoreGui/PmSysUtils.h"
#include "Data/PmADMemTable.h"
#include "Databases/DatabasesTexts.h"
#include "Db/DbTexts.h"
#include "Db/Field.h"
#include "engine/EngineTexts.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/FbError.h"
#include "Firebird/Query.h"
#include "Rtl/IniFile.h"
#include "Rtl/PathUtils.h"
#include "Rtl/Registry.h"
#include "Rtl/SysUtils.h"
#include "Ui/Lists/FrSelectGrid.h"
#include "Ui/Controls/PmGraphics.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QStandardPaths>

// Set by each constructor and cleared only by the destructor of the module it names, so destroying
// an older module leaves a newer one in place.
TDMMain *DMMain = nullptr;

namespace {

// The access layer's error code that is shown in the plain message box.
constexpr int KodBleduDostepuStandardowy = 5;

// The user's per-user settings folder, ending with "/", made when missing;
// empty when the system names no usable folder (no home folder) or the
// folder cannot be made.
QString FolderUzytkownika()
{
    // An empty result returns at once, because appending the subfolder to it would give a folder
    // under the root.
    const QString folderDanych = UsableUserLocation(QStandardPaths::GenericConfigLocation);
    if (folderDanych.isEmpty())
        return QString();
    // SFolderUzytkownika ends with "/", so callers append file names directly, e.g. folder +
    // "FrachtomatTT.ini".
    const QString folder = folderDanych + QLatin1Char('/') + SettingsTexts::SFolderUzytkownika;
    // mkpath also succeeds when the folder already exists, so each later call just returns the
    // same path.
    return QDir().mkpath(folder) ? folder : QString();
}

// A value that is not the number of a precision keeps the current one, so
// that a mistyped registry value does not stop the start.
TWynikiSprzedazDokladnosc WynikiSprzedazDoklOdczytaj(const Registry &rejestr, TWynikiSprzedazDokladnosc biezaca)
{
    // A missing value keeps the current precision without reading anything.
    if (!rejestr.ValueExists(SettingsTexts::SWynikiSprzedazDokl))
        return biezaca;
    bool liczba = false;
    // The text is trimmed before conversion, so a value with surrounding spaces still parses; text
    // such as "abc" sets liczba to false.
    const int wartosc = rejestr.ReadString(SettingsTexts::SWynikiSprzedazDokl).trimmed().toInt(&liczba);
    // Only the two known precisions pass, and any other number keeps the current one instead of
    // being cast to the enum.
    if (!liczba || (wartosc != wsd2Miejsca && wartosc != wsd4Miejsca))
        return biezaca;
    return static_cast<TWynikiSprzedazDokladnosc>(wartosc);
}

} // namespace

// The password starts as the delivered default because both database readers pass the current
// value as their fallback and keep it when neither source names one.
TDMMain::TDMMain(QObject *owner) : TComponent(owner), m_dbHasloUmowy(DatabasesTexts::SHasloDomyslne)
{
    setObjectName(QStringLiteral("DMMain"));
    // DMMain is set before the steps below, so TPmAppStorageSource can already reach this module
    // through it.
    DMMain = this;
    // The reporter must exist before PlikLoguUstal, which sets its log file and screenshot path.
    ExceptionControlUtworz();
    m_appIniFileStorage = new TPmAppIniFileStorage(this);
    m_appIniFileStorage->setObjectName(QStringLiteral("AppIniFileStorage"));

    // PlikUstawienUstal and PlikLoguUstal each call FolderUzytkownika; a missing folder is
    // reported by the first, and the second only clears the reporter's paths.
    PlikUstawienUstal();
    PlikLoguUstal();
    FolderySilnikaPrzygotuj();
    KoloryDomyslneUstaw();
    // These defaults must be in place before ParametryOdczytaj, which uses them as fallbacks for
    // absent or invalid registry values.
    m_listaBledowPokazuj = true;
    m_wyborStacjiUstawOdlegMin = true;
    m_wynikiSprzedazDokl = wsd4Miejsca;
    m_wydrukiPlikRaportu = SettingsTexts::SWydrukiPlikRaportuDomyslny;
    ParametryOdczytaj();
    ParametryOdczytajDB();
    // Administrator mode is on whenever the development IDE runs, whatever the command line;
    // otherwise the switch among the arguments decides.
    m_trybAdministratora = IsDevelopmentIdeRunning() || TrybAdministratoraUstal(QCoreApplication::arguments());
}

TDMMain::~TDMMain()
{
    // The module unregisters as a notifier from the same manager that ParametryOdczytaj notifies
    // through.
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverNotifierUnRegister(this);
    // Only the module that DMMain currently names clears it and the engine user folder, so an
    // older module's destruction leaves a newer one's folder set.
    if (DMMain == this) {
        DMMain = nullptr;
        SetEngineUserFolder(QString());
    }
}

void TDMMain::ExceptionControlUtworz()
{
    m_exceptionControl = new TPmExceptionControl(this);
    m_exceptionControl->setObjectName(QStringLiteral("ExceptionControl"));
    // The callback forwards to ExceptionControlClassifyException, which may switch the action to
    // the plain message box.
    m_exceptionControl->SetClassifyException(
        [this](QObject *ASender, const std::exception &AException, TPmExceptionAction &AAction) {
            ExceptionControlClassifyException(ASender, AException, AAction);
        });
    m_exceptionControl->SetHelpContext(0);
    // These are bare names; PlikLoguUstal later replaces both with paths under the user's folder,
    // or empties them when there is none.
    m_exceptionControl->SetLogFileName(SettingsTexts::SPlikLogu);
    m_exceptionControl->ScreenShotsOptions()->SetSavePath(SettingsTexts::SFolderZrzutow);
    m_exceptionControl->SetShowDouble(false);
    m_exceptionControl->SetSMTPServerPort(QStringLiteral("smtp"));
    m_exceptionControl->SetUserName(SettingsTexts::SNazwaProgramu);
    // The reporter takes over the application's exceptions as soon as the
    // module is there.
    m_exceptionControl->SetAutoEnable(true);
}

// Without a usable folder nothing is written anywhere else: the settings
// and the error log are not kept, and the user is told so.
void TDMMain::PlikUstawienUstal()
{
    const QString folder = FolderUzytkownika();
    if (folder.isEmpty()) {
        // Returning here skips SetEngineUserFolder, so the engine user folder stays unset.
        FolderUzytkownikaBrakZglos();
        return;
    }
    m_appIniFileStorage->SetFileName(folder + SettingsTexts::SPlikUstawien);
    // A damaged settings file only produces a warning, and the start continues.
    if (m_appIniFileStorage->Damaged())
        Ostrzez(SettingsTexts::SPlikUstawienUszkodzony.arg(QDir::toNativeSeparators(m_appIniFileStorage->FileName())));
    // Edited edition settings go beside the user's settings: the program
    // folder may not be writable.
    SetEngineUserFolder(QDir::cleanPath(folder));
}

void TDMMain::PlikLoguUstal()
{
    const QString folder = FolderUzytkownika();
    // With no user folder, both the log file name and the screenshot path become empty and replace
    // the bare names set in ExceptionControlUtworz.
    const QString folderZrzutow = folder.isEmpty() ? QString() : folder + SettingsTexts::SFolderZrzutow;
    if (!folder.isEmpty()) {
        // The screenshot folder is made ahead, and mkpath's result is ignored here.
        QDir().mkpath(folderZrzutow);
        m_exceptionControl->SetLogFileName(folder + SettingsTexts::SPlikLogu);
    } else {
        m_exceptionControl->SetLogFileName(QString());
    }
    m_exceptionControl->ScreenShotsOptions()->SetSavePath(folderZrzutow);
}

void TDMMain::FolderUzytkownikaBrakZglos()
{
    // HOME names the folder in the message; when the variable is unset the text shows it empty.
    Ostrzez(SettingsTexts::SBrakFolderuUzytkownika.arg(qEnvironmentVariable("HOME")));
}

// The engine's folders are prepared at start, so that a folder of another
// user's where they belong is told once, before any window. A folder that
// cannot be prepared at all is named by the first connection, with its cause.
void TDMMain::FolderySilnikaPrzygotuj()
{
    try {
        // The error is swallowed here, and FallbackNotice is then not consulted.
        Fb::Environment::EnsurePrepared();
    } catch (const Fb::EFbEnvironmentError &) {
        return;
    }
    // A non-empty notice is shown once through Ostrzez; an empty one shows nothing.
    const QString uwaga = Fb::Environment::FallbackNotice();
    if (!uwaga.isEmpty())
        Ostrzez(uwaga);
}

// At start, before any window: an automation client's copy has nobody to
// answer a message box.
void TDMMain::Ostrzez(const QString &AKomunikat)
{
    // The text is always logged, even in automation mode, so it is kept when the message box is
    // skipped.
    qWarning("%s", qUtf8Printable(AKomunikat));
    if (ComServer().StartMode() != smAutomation)
        MessageDlg(AKomunikat, mtWarning, QMessageBox::Ok);
}

void TDMMain::KoloryDomyslneUstaw()
{
    // These are shared base colours; wybranyTlo also gives the marked grid cells and the tariff
    // discount background through ColorShiftByIntensity.
    const QColor granatowy(0, 0, 128);
    const QColor wybranyTlo(10, 36, 106);
    const QColor srebrny(192, 192, 192);
    m_ColorBledyBladFont = QColor(255, 0, 0);
    m_ColorBledyBladZaznFont = QColor(255, 0, 0);
    m_ColorBledyOstrzezenieFont = QColor(0, 0, 255);
    m_ColorBledyOstrzezenieZaznFont = QColor(0, 255, 255);
    m_ColorBledyPodpowiedzFont = QColor(0, 128, 0);
    m_ColorBledyPodpowiedzZaznFont = QColor(0, 255, 0);
    m_ColorBledyTlo = Qt::white;
    m_ColorBledyTloZaznacz = granatowy;
    m_ColorGridNormalnyFont = Qt::black;
    m_ColorGridNormalnyTlo = Qt::white;
    m_ColorGridWybranyFont = Qt::white;
    m_ColorGridWybranyTlo = wybranyTlo;
    m_ColorGridZaznaczFont = ColorShiftByIntensity(Qt::white, 80);
    m_ColorGridZaznaczTlo = ColorShiftByIntensity(wybranyTlo, 80);
    m_ColorGridSumaTlo = QColor(255, 251, 240);
    m_ColorParserErrFont = QColor(255, 0, 0);
    m_ColorPrzewozLinia = srebrny;
    m_ColorPrzewozResztaFont = Qt::black;
    m_ColorPrzewozTranzytFont = granatowy;
    m_ColorTytulyFont = granatowy;
    // The colour is taken from the application palette once, at construction, so later palette
    // changes do not reach it.
    m_ColorUmowyNieaktywnaFont = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    m_ColorUmowyNieaktywnaWybranyFont = srebrny;
    m_ColorWynikiJednostkiFont = Qt::black;
    m_ColorWynikiJednostkiTlo = QColor(242, 234, 255);
    m_ColorWynikiOpisyFont = Qt::black;
    m_ColorWynikiOpisyTlo = Qt::white;
    m_ColorWynikiPozycjeNaToneFont = Qt::black;
    m_ColorWynikiPozycjeNaToneTlo = QColor(230, 254, 255);
    m_ColorWynikiTytulNaToneFont = Qt::white;
    m_ColorWynikiTytulNaToneTlo = wybranyTlo;
    m_ColorWynikiWartosciFont = Qt::black;
    m_ColorWynikiWartosciTlo = QColor(242, 234, 255);
    m_ColorZnizkaSprzedaznaTlo = QColor(235, 255, 245);
    m_ColorZnizkaAkwizycyjnaTlo = QColor(255, 255, 215);
    m_ColorZnizkaTaryfowaTlo = ColorShiftByIntensity(wybranyTlo, 80);
}

void TDMMain::ParametryOdczytaj()
{
    // The machine-wide key is opened read-only; when it cannot be opened, the defaults set in the
    // constructor stay.
    Registry rejestr(RegistryRoot::LocalMachine);
    if (rejestr.OpenKeyReadOnly(SettingsTexts::SKluczUstawien)) {
        // Each value is read with the current one as its fallback, so an absent entry changes
        // nothing.
        m_wynikiSprzedazDokl = WynikiSprzedazDoklOdczytaj(rejestr, m_wynikiSprzedazDokl);
        m_wydrukiPlikRaportu = RegistryReadStringDef(rejestr, SettingsTexts::SWydrukPlikRaportu, m_wydrukiPlikRaportu);
    }
    // Observers are notified even when the key was missing, so they re-read whatever is current.
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverNotify(this, SettingsTexts::SParametryZmienione, IntfPtr<IInterface>());
}

void TDMMain::ParametryOdczytajDB()
{
    // Short-circuit order: the settings file is read only when the registry gave no distance-file
    // name, and the default is used only when neither did. Values the registry did set stay, and
    // the settings file may then overwrite them.
    if (!ParametryOdczytajDBRejestr() && !ParametryOdczytajDBIni())
        ParametryOdczytajDBDomyslne();
}

bool TDMMain::ParametryOdczytajDBRejestr()
{
    Registry rejestr(RegistryRoot::LocalMachine);
    if (!rejestr.OpenKeyReadOnly(SettingsTexts::SKluczUstawien))
        return false;
    m_dbSerwer = RegistryReadStringDef(rejestr, SettingsTexts::SDBSerwer, m_dbSerwer);
    m_dbNazwaPlikuWot = RegistryReadStringDef(rejestr, SettingsTexts::SDBWotNazwaPliku, m_dbNazwaPlikuWot);
    m_dbNazwaPlikuUmowy = RegistryReadStringDef(rejestr, SettingsTexts::SDBUmowyNazwaPliku, m_dbNazwaPlikuUmowy);
    m_dbHasloUmowy = RegistryReadStringDef(rejestr, SettingsTexts::SDBUmowyHaslo, m_dbHasloUmowy);
    // Success depends only on the distance-file name, and a value of only spaces counts as
    // missing; the other three values are kept either way.
    return !m_dbNazwaPlikuWot.trimmed().isEmpty();
}

bool TDMMain::ParametryOdczytajDBIni()
{
    // This reads the program folder's settings file, found regardless of letter case, not the
    // per-user one.
    const QString nazwaPliku = PlikProgramu(SettingsTexts::SPlikUstawien);
    if (!QFileInfo::exists(nazwaPliku))
        return false;
    const IniFile ini(nazwaPliku);
    // A damaged file only warns, and reading goes on with it.
    if (ini.Damaged())
        Ostrzez(SettingsTexts::SPlikProgramuUszkodzony.arg(QDir::toNativeSeparators(nazwaPliku)));
    if (ini.SectionExists(SettingsTexts::SSekcjaDB)) {
        m_dbSerwer = ini.ReadString(SettingsTexts::SSekcjaDB, SettingsTexts::SDBSerwer, m_dbSerwer);
        m_dbNazwaPlikuWot = ini.ReadString(SettingsTexts::SSekcjaDB, SettingsTexts::SDBWotNazwaPliku, m_dbNazwaPlikuWot);
        m_dbNazwaPlikuUmowy = ini.ReadString(SettingsTexts::SSekcjaDB, SettingsTexts::SDBUmowyNazwaPliku, m_dbNazwaPlikuUmowy);
        m_dbHasloUmowy = ini.ReadString(SettingsTexts::SSekcjaDB, SettingsTexts::SDBUmowyHaslo, m_dbHasloUmowy);
    }
    // Every key of DBTowary is kept as a name=value line for PrepareConnectionDbTowary to apply
    // over its defaults, e.g. key Port with value 3051 becomes "Port=3051".
    for (const QString &nazwa : ini.ReadSection(SettingsTexts::SSekcjaDBTowary))
        m_dbTowaryParametry.append(nazwa + QLatin1Char('=') + ini.ReadString(SettingsTexts::SSekcjaDBTowary, nazwa, QString()));
    // Here the name is tested without trimming.
    return !m_dbNazwaPlikuWot.isEmpty();
}

void TDMMain::ParametryOdczytajDBDomyslne()
{
    // Only the distance file gets a default; the server, the contracts file and the password keep
    // what the earlier readers left.
    m_dbNazwaPlikuWot = PlikProgramu(SettingsTexts::SPlikBazyWot);
}

Fb::Connection *TDMMain::PrepareConnectionDbTowary()
{
    // The connection is made once and reused, so later changes to m_dbTowaryParametry do not reach
    // an existing connection.
    if (m_dbTowary)
        return m_dbTowary;
    // The fixed defaults come first: a local connection to the goods file in the program folder.
    Fb::ConnectionParams parametry;
    parametry.SetValue(QStringLiteral("DriverID"), QStringLiteral("IB"));
    parametry.SetValue(Fb::ConnectionParams::Protocol, QStringLiteral("local"));
    parametry.SetValue(Fb::ConnectionParams::Server, QString());
    parametry.SetValue(Fb::ConnectionParams::Database, PlikProgramu(SettingsTexts::SPlikBazyTowary));
    parametry.SetValue(Fb::ConnectionParams::UserName, SettingsTexts::STowaryUzytkownik);
    parametry.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("UTF8"));
    parametry.SetValue(Fb::ConnectionParams::RoleName, SettingsTexts::STowaryRola);
    // The settings-file lines are applied after the defaults, so each line can override one of
    // them.
    for (const QString &linia : m_dbTowaryParametry)
        parametry.SetLine(linia);
    // The connection is created with this module as its owner and is not opened here.
    m_dbTowary = new Fb::Connection(this);
    m_dbTowary->setObjectName(QStringLiteral("FDbTowary"));
    m_dbTowary->SetParams(parametry);
    return m_dbTowary;
}

bool TDMMain::TrybAdministratoraUstal(const QStringList &AArgumenty)
{
    return FindCmdLineSwitch(SettingsTexts::SPrzelacznikAdministratora, AArgumenty);
}

void TDMMain::ExceptionControlClassifyException(QObject *, const std::exception &AException,
                                                TPmExceptionAction &AAction)
{
    // The cast gives null when the exception is not a data-access error, which makes
    // bladDoPokazania false.
    const auto *bladDostepu = dynamic_cast<const Fb::EFbError *>(&AException);
    // A text the database's character set cannot hold is the user's to change,
    // and a file the user may not reach or a full disk the user's to mend.
    const bool bladDoPokazania = bladDostepu
        && (bladDostepu->AccessCode() == KodBleduDostepuStandardowy
            || bladDostepu->AccessCode() == Fb::AccessCodes::TextNotInCharSet
            || bladDostepu->AccessCode() == Fb::AccessCodes::TheUsersToMend);
    // Any dataset error, or an access error with one of the three codes, gets the standard box;
    // every other exception keeps the action the reporter passed in.
    if (dynamic_cast<const DatabaseError *>(&AException) || bladDoPokazania)
        AAction = eaStandard;
}

QString TDMMain::JednostkaDomyslna() const
{
    return SettingsTexts::SJednostkaDomyslna;
}

int TDMMain::PrzewoznikDomyslnyId() const
{
    // The QPointer becomes null once the carriers dataset is destroyed, which then gives 0 here.
    DataSet *przewoznicy = m_przewoznicy;
    if (!przewoznicy || !przewoznicy->Active() || przewoznicy->IsEmpty())
        return 0;
    const QString klucz = QStringLiteral("pwz_pwz_id");
    // A non-null lookup means a row holds the stored id, so that id is returned.
    if (!przewoznicy->Lookup(klucz, {Variant(m_przewoznikDomyslnyId)}, klucz).IsNull())
        return m_przewoznikDomyslnyId;
    // Otherwise the id at row position 1 of the dataset is returned.
    return przewoznicy->ValueAt(1, *przewoznicy->FieldByName(klucz)).ToInt();
}

void TDMMain::SetPrzewoznicy(DataSet *APrzewoznicy)
{
    m_przewoznicy = APrzewoznicy;
}

QString TDMMain::WalutaDomyslna() const
{
    // The first symbol in the engine's currency list is the default currency.
    return EngineTexts::SWalutySymbole.first();
}

IntfPtr<IFRQDrukowanieObsluga> TDMMain::WydrukiIntf()
{
    // The printing module registers the service's factory at start-up.
    if (!m_wydruki)
        m_wydruki = FactoryCreateInterface<IFRQDrukowanieObsluga>(this);
    return m_wydruki;
}

QString TDMMain::WersjaProgramu() const
{
    // The version is cached after the first non-empty read; an empty application version is read
    // again on each call.
    if (m_wersjaProgramu.isEmpty())
        m_wersjaProgramu = QCoreApplication::applicationVersion();
    return m_wersjaProgramu;
}

TPmAppIniFileStorage *TPmAppStorageSource::GetAppStorage()
{
    // This gives null before the module exists or after it is destroyed, so callers must handle
    // having no storage.
    return DMMain ? DMMain->AppIniFileStorage() : nullptr;
}

void DMMainRejestruj()
{
    // Build runs after both registrations, so the container is finished with them in place.
    GlobalContainer().RegisterType<IPmDefaultMemoryDataSet, TPmFDDefaultMemoryDataSetCreator>();
    GlobalContainer().RegisterType<IPmAppStorageSource, TPmAppStorageSource>(TPmServiceLifetime::Singleton);
    GlobalContainer().Build();
}

void TDMMain::GridKoloryPrzypisz(TFrSelectGrid &ARamka) const
{
    // Each of the grid's colour slots is paired with the module's colour and set in one loop.
    const std::pair<TFrSelectGrid::TColorIndex, QColor> kolory[] = {
        {TFrSelectGrid::ciNormalBack, m_ColorGridNormalnyTlo},
        {TFrSelectGrid::ciNormalFont, m_ColorGridNormalnyFont},
        // The chosen row is the grid's current row; the marked cells are
        // its selection.
        {TFrSelectGrid::ciHighBack, m_ColorGridWybranyTlo},
        {TFrSelectGrid::ciHighFont, m_ColorGridWybranyFont},
        {TFrSelectGrid::ciSelectedBack, m_ColorGridZaznaczTlo},
        {TFrSelectGrid::ciSelectedFont, m_ColorGridZaznaczFont},
    };
    for (const auto &[indeks, kolor] : kolory)
        ARamka.SetColor(indeks, kolor);
}
