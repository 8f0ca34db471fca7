#pragma once

#include "Calculation/uUmowyObliczeniaIntf.h"

#include "Core/PmClasses.h"
#include "Db/MemTable.h"
#include "Db/PreparedFields.h"

#include <functional>
#include <memory>

class TdmUmowyObliczeniaWybor;
class TfUmowyObliczeniaWybor;

// The contract chooser: collects the contract positions that apply to a
// calculation row, with their charges, asks the user which one to use (or
// the carrier's tariff) when there is a choice to make, and hands the
// choice back. The candidates are kept from the lowest charge up; the
// tariff row is seen only while the dialog is shown.
class TUmowyObliczeniaWybor : public TInterfacedObject, public IFRQ_UmowyObliczeniaWybor
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaWybor)

public:
    // Whether a dialog may be shown now: false while nobody can answer it
    // (an automation start with the window hidden). The program sets it at
    // start-up; without it the dialog is always allowed.
    using TPytanieDozwolone = std::function<bool()>;
    static void SetPytanieDozwolone(const TPytanieDozwolone &APytanieDozwolone);
    // Shows the dialog modally; tests may look at it before it closes.
    using TPokazDialog = std::function<void(TfUmowyObliczeniaWybor &ADialog)>;
    static void SetPokazDialog(const TPokazDialog &APokazDialog);

    Q_INVOKABLE TUmowyObliczeniaWybor();
    ~TUmowyObliczeniaWybor() override;

    TdmUmowyObliczeniaWybor *dmWybor() const { return m_dmWybor.get(); }
    MemTable *admWyniki() const;
    // Whether the last Wybierz showed the dialog, and whether it would have
    // but chose the default because nobody could answer.
    bool DialogPokazany() const { return m_dialogPokazany; }
    bool DialogPominiety() const { return m_dialogPominiety; }

    IntfPtr<IFRQ_UmowyObliczeniaWybrana> Wybrana() override;
    int WynikiIlosc() override { return admWyniki()->RecordCount(); }
    void Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane) override;
    void PozycjaZnaleziona() override;
    bool Wybierz() override;

private:
    void DialogPokaz();

    std::unique_ptr<TdmUmowyObliczeniaWybor> m_dmWybor;
    IntfPtr<IFRQ_UmowyObliczeniaDane> m_dane;
    // Fields found once: a calculation asks for each position's candidates.
    PreparedFields m_polaWynikow;
    PreparedFields m_polaPozycji;
    PreparedFields m_polaUmowy;
    PreparedFields m_polaWiersza;
    bool m_umowaPomin = false;
    bool m_dialogPokazany = false;
    bool m_dialogPominiety = false;
};
