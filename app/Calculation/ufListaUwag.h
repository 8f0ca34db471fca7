#pragma once

#include "engine/uObliczeniaIntf.h"
#include "engine/uUwagi.h"

#include "Rtl/Interfaces.h"

#include "Core/PmClasses.h"
#include "Core/PmObserver.h"

#include "Rtl/Collections.h"
#include "Rtl/Persistent.h"
#include "Ui/Controls/EditRepository.h"
#include "Ui/Controls/PmControls.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <memory>
#include <vector>

// The window's view of a remarks store.
class IFRQ_ListaUwag_View : public virtual IInterface
{
public:
    virtual IntfPtr<IFRQ_ListaUwag> Uwagi() = 0;
    virtual void SetUwagi(const IntfPtr<IFRQ_ListaUwag> &AValue) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_ListaUwag_View, "{BA4A31DD-D1F3-4A69-8DD0-ABA079C3C253}")

// One styles item: the remark code and the name of the editor its row gets.
class TUwagaObslugaItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    Q_PROPERTY(QString EditItem READ EditItem WRITE SetEditItem)

public:
    Q_INVOKABLE explicit TUwagaObslugaItem(QObject *collection = nullptr) : TCollectionItem(collection) {}

    const QString &Id() const { return m_id; }
    void SetId(const QString &AValue) { m_id = AValue; }
    const QString &EditItem() const { return m_editItem; }
    void SetEditItem(const QString &AValue) { m_editItem = AValue; }
    QString DisplayName() const override;
    void Assign(const TPersistent *source) override;

private:
    QString m_id;
    QString m_editItem;
};

class TUwagaObslugaColl : public TPmCollectionGeneric<TUwagaObslugaItem>
{
    Q_OBJECT

public:
    explicit TUwagaObslugaColl(QObject *owner) : TPmCollectionGeneric(owner) {}
};

// The remark styles: which editor of the window's edit repository a
// remark's row gets, by the remark's code. Kept in the styles file beside
// the program's data; the repository is the window's, not the file's.
class TUwagiUstawienia : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(TUwagaObslugaColl *Obsluga READ Obsluga WRITE SetObsluga)

public:
    // The editors of the window's repository (the names the styles file uses).
    static inline const QString EdytorText = QStringLiteral("cxetEdytorText");
    static inline const QString EdytorPrzyciskWlacz = QStringLiteral("cxebEdytorPrzyciskWlacz");
    static inline const QString EdytorPrzyciskWylacz = QStringLiteral("cxebEdytorPrzyciskWylacz");

    Q_INVOKABLE explicit TUwagiUstawienia(QObject *owner = nullptr);

    TUwagaObslugaColl *Obsluga() const { return m_obsluga.get(); }
    void SetObsluga(TUwagaObslugaColl *AValue);
    TEditRepository *EditRepository() const { return m_editRepository; }
    void SetEditRepository(TEditRepository *AValue) { m_editRepository = AValue; }
    void Dodaj(const QString &AId, const QString &AEditItem);
    // The repository's editor named by the first item whose Id is the code
    // (any letter case); none when no item matches or the repository has
    // no editor of that name.
    TEditProperties *EdytorUwagi(const QString &AKod) const;

private:
    std::unique_ptr<TUwagaObslugaColl> m_obsluga;
    QPointer<TEditRepository> m_editRepository;
};

// Performs a remark's action when the row's editor asks for it; the kind of
// editor decides what asks. Holds the row's editor properties (not owned)
// and a counted reference to the action.
class TCustomUwagaKontrolerAkcji : public TPersistent
{
    Q_OBJECT

public:
    ~TCustomUwagaKontrolerAkcji() override;

    TEditProperties *EditProperties() const { return m_editProperties; }
    // Unhooks the previous properties and hooks these.
    void SetEditProperties(TEditProperties *AValue);
    const IntfPtr<IInterface> &ObslugaAkcji() const { return m_obslugaAkcji; }
    void SetObslugaAkcji(const IntfPtr<IInterface> &AValue) { m_obslugaAkcji = AValue; }

protected:
    TCustomUwagaKontrolerAkcji() = default;
    virtual QMetaObject::Connection Podlacz(TEditProperties &AProperties) = 0;
    // The action, when it is a remark's action.
    void AkcjaWykonaj();

private:
    QPointer<TEditProperties> m_editProperties;
    QMetaObject::Connection m_podlaczenie;
    IntfPtr<IInterface> m_obslugaAkcji;
};

// A button edit's row: a click of any of its buttons performs the action.
class TUwagaKontrolerAkcjiButtonEdit : public TCustomUwagaKontrolerAkcji
{
    Q_OBJECT

public:
    TUwagaKontrolerAkcjiButtonEdit() = default;

protected:
    QMetaObject::Connection Podlacz(TEditProperties &AProperties) override;
};

class TfListaUwag;

// The grid's key-up: the click key of a focused button edit's row presses
// its default button.
class TUwagiObslugaKlawiszy : public TPmDelegateKeyUpDown
{
    Q_OBJECT

public:
    explicit TUwagiObslugaKlawiszy(TfListaUwag &AOkno) : m_okno(AOkno) {}

    void Execute(QObject *sender, int &key, Qt::KeyboardModifiers shift) override;

private:
    TfListaUwag &m_okno;
};

// The remarks of the current position of a calculation, one row each,
// coloured by the remark's type, with a button where the styles give the
// remark's code one.
// Start-up: the window for creation by name and the inspector's list of
// editors for a styles item; program end: both undone.
void ListaUwagRejestruj();
void ListaUwagWyrejestruj();

class TfListaUwag : public QWidget, public TNoRefCountInterface, public IPmObserverListener, public IFRQ_ListaUwag_View
{
    Q_OBJECT
    Q_INTERFACES(IInterface IPmObserverListener IFRQ_ListaUwag_View)

public:
    // Created by its class name through the window factory.
    Q_INVOKABLE explicit TfListaUwag(QObject *owner = nullptr);
    ~TfListaUwag() override;

    QLabel *ghUwagi() const { return m_ghUwagi; }
    QTableWidget *cxvgUwagi() const { return m_cxvgUwagi; }
    TEditRepository *cxerEdytory() const { return m_cxerEdytory; }
    TUwagiUstawienia *Ustawienia() const { return m_ustawienia; }
    // The editor properties of a row: its own copy; none for a text row.
    TEditProperties *WierszEdytor(int AWiersz) const;
    // The button of a row's editor; none for a text row.
    QPushButton *WierszPrzycisk(int AWiersz, int APrzycisk) const;
    const std::vector<std::unique_ptr<TCustomUwagaKontrolerAkcji>> &KontroleryAkcji() const { return m_kontroleryAkcji; }
    // The styles file: <program folder>/Dane/uwagi.xml.
    const QString &UstawieniaPlik() const { return m_ustawieniaPlik; }
    QAction *aEdytujStyle() const { return m_aEdytujStyle; }

    // IFRQ_ListaUwag_View
    IntfPtr<IFRQ_ListaUwag> Uwagi() override { return m_uwagi; }
    void SetUwagi(const IntfPtr<IFRQ_ListaUwag> &AValue) override;
    // IPmObserverListener
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

    void Odswiez();
    // The styles in the property inspector (administrator mode only),
    // written to the styles file when the inspector closes with OK.
    void StyleEdytuj();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EdytoryUtworz();
    void UstawieniaOdczytaj();
    void WierszDodaj(TUwaga &AUwaga);

    IntfPtr<IFRQ_ListaUwag> m_uwagi;
    TEditRepository *m_cxerEdytory;
    TUwagiUstawienia *m_ustawienia;
    std::vector<std::unique_ptr<TCustomUwagaKontrolerAkcji>> m_kontroleryAkcji;
    std::unique_ptr<TUwagiObslugaKlawiszy> m_klawiszeObsluga;
    QString m_ustawieniaPlik;
    QLabel *m_ghUwagi;
    QTableWidget *m_cxvgUwagi;
    QAction *m_aEdytujStyle;
    int m_uwagaAktywnaIndex = -1;
};
