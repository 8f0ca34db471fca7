#pragma once

#include "Browse/uWydrukiIntf.h"
#include "Browse/uObliczeniaDaneIntf.h"

#include "Report/Report.h"
#include "Rtl/Persistent.h"
#include "Rtl/Variant.h"

#include <memory>

class MemTable;
class PreparedReport;
struct ReportPreviewHooks;

// The printing service: the calculation's positions ("Wagony") and remarks
// ("Uwagi", detail of the positions by Id) printed through a template file,
// with a parameters row (WalutaSymbol, WalutaJednolita) that keeps the last
// chosen currency. The template stays loaded until another file is named.
class TdmWydruki : public TComponent, public IFRQDrukowanieObsluga
{
    Q_OBJECT
    Q_INTERFACES(IInterface IFRQDrukowanieObsluga)

public:
    explicit TdmWydruki(QObject *AOwner = nullptr);
    ~TdmWydruki() override;

    IntfPtr<IFRQ_DrukowanieDane> DrukowanieDane() override { return m_dane; }
    QString PlikRaportu() override { return m_plikRaportu; }
    void SetDrukowanieDane(IntfPtr<IFRQ_DrukowanieDane> ADane) override { m_dane = std::move(ADane); }
    void SetPlikRaportu(const QString &APlik) override { m_plikRaportu = APlik; }
    void Drukuj() override;
    void Podglad() override;
    void Wykonaj() override { Podglad(); }

    MemTable *admParametry() const { return m_admParametry; }
    Report &frxWyniki() { return m_frxWyniki; }
    // How many times a template file was read.
    int WczytaniaSzablonu() const { return m_wczytaniaSzablonu; }

    // Fills the parameters row (asking for the currency of mixed positions),
    // loads the template when its file changed and prepares the printout.
    // Raises PmException or EReportError with the reason, EAbort when the
    // user cancels; nothing is printed then.
    std::unique_ptr<PreparedReport> Przygotuj();

    // What the preview of a printout offers: page setup, the exports and
    // the mail.
    ReportPreviewHooks PodgladObsluga();

    // The file the setting names: "\" separates folders and a relative name
    // is under the program's folder, its letter case not minding.
    static QString PlikSzablonu(const QString &APlik);

private:
    void ParametryUstaw();
    void SzablonWczytaj();
    bool WartoscZmiennej(const QString &ANazwa, Variant &AWartosc);
    bool RelacjaJednolita();

    IntfPtr<IFRQ_DrukowanieDane> m_dane;
    QString m_plikRaportu;
    Report m_frxWyniki;
    MemTable *m_admParametry;
    int m_wczytaniaSzablonu = 0;
};
