/*
 * Covers the alphabetical and numerical RID lists. Each has its own query, criteria and AfterOpen
 * handler that applies the criteria's display properties. TFRQDaneTowaryRID creates one module in
 * its constructor, deletes it in its destructor, and passes the interface calls through to it.
 * Each PrzygotujDane call makes a new clone, which is parented to the module and lasts until the
 * service is destroyed.
 */
#include "Goods/uDMTowaryRID.h"

#include "Data/PmRailDbDelegates.h"
#include "Db/MemTable.h"
#include "Firebird/Query.h"

namespace {

// Numerical columns. Both dates are hidden and use the "dd-mm-yyyy" format; "valid to" shows
// through the open-end delegate.
const TKolumnaTowarow KolumnyNumeryczne[] = {
    {"rsn_id", "Id", tpInteger, 0, taRightJustify, false},
    {"rsn_numer_un", "Numer UN", tpString, 45},
    {"rsn_nazwa", "Nazwa", tpString, 350},
    {"rsn_klasa", "Klasa", tpString, 35},
    {"rsn_kod_klasyfikacyjny", "Kod klasyfikacyjny", tpString, 85},
    {"rsn_grupa_opakowania", "Grupa opakowania", tpString, 80},
    {"rsn_nalepki", "Nalepki ostrzegawcze", tpString, 80},
    {"rsn_kategoria_transportowa", "Kategoria transportowa", tpString, 80},
    {"rsn_numer_zagrozenia", "Numer zagrożenia", tpString, 60},
    {"rsn_adnotacje", "Adnotacje", tpString, 60},
    {"rsn_data_od", "Obowiązuje od", tpDate, 90, taLeftJustify, false, "dd-mm-yyyy"},
    {"rsn_data_do", "Obowiązuje do", tpDate, 90, taLeftJustify, false, "dd-mm-yyyy", &TFieldGetTextObowiazujeDo::staticMetaObject},
};

// In the alphabetical list, the NHM numbers column can hold several numbers, and the multi-number
// NHM delegate formats it.
const TKolumnaTowarow KolumnyAlfabetyczne[] = {
    {"rsa_id", "Id", tpInteger, 0, taRightJustify, false},
    {"rsa_nazwa", "Nazwa", tpString, 300},
    {"rsa_numer_un", "Numer UN", tpString, 60},
    {"rsa_numery_nhm", "Numer NHM", tpString, 100, taLeftJustify, true, "", &TPmFieldGetTextFormatNHMNumberMulti::staticMetaObject},
    {"rsa_adnotacje", "Adnotacje", tpString, 90},
    {"rsa_data_od", "Obowiązuje od", tpDate, 90, taLeftJustify, false},
    {"rsa_data_do", "Obowiązuje do", tpDate, 90, taLeftJustify, false, "", &TFieldGetTextObowiazujeDo::staticMetaObject},
};

} // namespace

TdmTowaryRID::TdmTowaryRID(QObject *owner)
    : TdmTowary(owner)
    , m_adqRIDAlfabetyczne(ZapytanieUtworz(QStringLiteral("adqRIDAlfabetyczne"),
                                           QStringLiteral("select * from t_rid_spis_alfabetyczny")))
    , m_adqRIDNumeryczne(ZapytanieUtworz(
          QStringLiteral("adqRIDNumeryczne"),
          QStringLiteral("select rsn_id, rsn_nazwa, rsn_numer_un, rsn_kod_klasyfikacyjny, rsn_grupa_opakowania, "
                         "rsn_nalepki, rsn_numer_zagrozenia, rsn_kategoria_transportowa, rsn_klasa, rsn_adnotacje, "
                         "rsn_data_od, rsn_data_do from t_rid_spis_numeryczny")))
    , m_dkRIDAlfabetyczne(KryteriaUtworz(QStringLiteral("dkRIDAlfabetyczne"), KolumnyAlfabetyczne))
    , m_dkRIDNumeryczne(KryteriaUtworz(QStringLiteral("dkRIDNumeryczne"), KolumnyNumeryczne))
{
    m_dkRIDAlfabetyczne->FindByFieldName(QStringLiteral("rsa_id"))->SetCanSelect(false);
    m_dkRIDNumeryczne->FindByFieldName(QStringLiteral("rsn_id"))->SetCanSelect(false);
    // The UN number and the name together form the alphabetical query's key; the numerical query
    // sets no key fields.
    m_adqRIDAlfabetyczne->SetKeyFields(QStringLiteral("rsa_numer_un;rsa_nazwa"));
    m_adqRIDAlfabetyczne->AfterOpen = [this](DataSet &dane) {
        m_dkRIDAlfabetyczne->SetDataSetFieldsProperties(&dane, false, false);
    };
    m_adqRIDNumeryczne->AfterOpen = [this](DataSet &dane) {
        m_dkRIDNumeryczne->SetDataSetFieldsProperties(&dane, false, false);
    };
}

void TdmTowaryRID::DaneOdczytaj()
{
    // Both lists are bound and opened together; without a connection this raises
    // SBrakPolaczeniaTowary.
    ZapytaniaOtworz({m_adqRIDAlfabetyczne, m_adqRIDNumeryczne});
}

TFRQDaneTowaryRID::TFRQDaneTowaryRID()
    : m_dm(new TdmTowaryRID())
{
}

// Deleting the module also deletes its queries, criteria and every clone handed out.
TFRQDaneTowaryRID::~TFRQDaneTowaryRID()
{
    delete m_dm;
}

::DataSet *TFRQDaneTowaryRID::RIDAlfabetyczne() const
{
    return m_dm->adqRIDAlfabetyczne();
}

::DataSet *TFRQDaneTowaryRID::RIDNumeryczne() const
{
    return m_dm->adqRIDNumeryczne();
}

MemTable *TFRQDaneTowaryRID::PrzygotujDaneAlfa()
{
    // Each call adds another clone that stays until the service is destroyed.
    return m_dm->Klon(*m_dm->adqRIDAlfabetyczne(), *m_dm->dkRIDAlfabetyczne());
}

MemTable *TFRQDaneTowaryRID::PrzygotujDaneNum()
{
    return m_dm->Klon(*m_dm->adqRIDNumeryczne(), *m_dm->dkRIDNumeryczne());
}
