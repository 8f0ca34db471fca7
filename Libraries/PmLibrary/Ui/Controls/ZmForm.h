#pragma once

#include "Rtl/Collections.h"
#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Persistent.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

PM_DECLARE_EXCEPTION(EFormExist, Exception);
PM_DECLARE_EXCEPTION(EFormInEdit, Exception);
PM_DECLARE_EXCEPTION(EFormNotFound, Exception);
PM_DECLARE_EXCEPTION(EFormNotInEdit, Exception);

namespace ZmFormTypes {
Q_NAMESPACE

// What a window is doing with its data; the last three are edit modes.
enum TRodzajEdycji { reBrak, reEdycja, reDodanie, reUsuniecie };
Q_ENUM_NS(TRodzajEdycji)

} // namespace ZmFormTypes

using ZmFormTypes::TRodzajEdycji;
using ZmFormTypes::reBrak;
using ZmFormTypes::reDodanie;
using ZmFormTypes::reEdycja;
using ZmFormTypes::reUsuniecie;

using TOnGetUserId = std::function<int()>;

class TFormManager;

// Base of windows that keep their designed size, can set their minimum size
// from their controls, carry an edit mode and a date, and register under a
// text id with a form manager, which keeps one open window per id and one
// window in edit mode at a time.
class TZmiennyForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FormIdString READ FormIdString WRITE SetFormIdString)
    Q_PROPERTY(TFormManager *FormManager READ FormManager WRITE SetFormManager)

public:
    explicit TZmiennyForm(QWidget *parent = nullptr);
    // Leaves edit mode and unregisters from the manager; the watchers of the
    // form are told first (NotifyFormDestroying).
    ~TZmiennyForm() override;

    const QString &FormIdString() const { return m_formIdString; }
    void SetFormIdString(const QString &id);
    TFormManager *FormManager() const;
    void SetFormManager(TFormManager *manager);
    // Kept for descendants; not called here.
    const TOnGetUserId &OnGetUserId() const { return m_onGetUserId; }
    void SetOnGetUserId(const TOnGetUserId &handler) { m_onGetUserId = handler; }

    TRodzajEdycji TrybEdycji() const { return m_trybEdycji; }
    // From reBrak into an edit mode or back; any other change is ignored.
    virtual void SetTrybEdycji(TRodzajEdycji mode);
    bool OknoWEdycji() const { return m_trybEdycji != reBrak; }
    TDateTime DataOkna() const { return m_dataOkna; }
    virtual void SetDataOkna(TDateTime date) { m_dataOkna = date; }
    bool ZmianaDaty() const { return m_zmianaDaty; }
    void SetZmianaDaty(bool value) { m_zmianaDaty = value; }

    // The first control shows and works when the flag is off, the second
    // when it is on.
    virtual void ZamienKontrolki(QWidget *first, QWidget *second, bool flag);
    // Descendants bring their buttons up to date.
    virtual void AktualizujKlawisze() {}
    // Once per form: the client area grows to hold every direct child
    // control, and that size becomes the form's minimum (which also limits
    // dragging the border).
    void SizeSetting();
    // Moves the focus to the next (or previous) control of the form after
    // the control, optionally only to controls reached by Tab.
    void SelectNext(QWidget *control, bool forward, bool checkTabStop);

    // The form's designed size, kept with the form's definition as
    // "HeightNeeded" and "WidthNeeded".
    int HeightNeeded() const { return m_heightNeeded; }
    int WidthNeeded() const { return m_widthNeeded; }
    void DefineProperties(TFiler *filer);
    // After the form's definition was read: the designed size is applied,
    // a single child control fills the form and a maximized state is set
    // again.
    void Loaded();

private:
    void RegisterOpen();

    QString m_formIdString;
    QPointer<TFormManager> m_formManager;
    TOnGetUserId m_onGetUserId;
    TRodzajEdycji m_trybEdycji = reBrak;
    TDateTime m_dataOkna;
    bool m_zmianaDaty = false;
    bool m_sizeSet = false;
    int m_heightNeeded = 0;
    int m_widthNeeded = 0;
};

// A kind of window the manager knows, by its id (Name).
class TFormType : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int SzablonId READ SzablonId WRITE SetSzablonId)

public:
    Q_INVOKABLE explicit TFormType(QObject *collection = nullptr);

    const QString &Name() const { return m_name; }
    // Raises Exception "W kolekcji jest już element o nazwie: %s" when
    // another item has the name; the old name stays.
    void SetName(const QString &name);
    int SzablonId() const { return m_szablonId; }
    void SetSzablonId(int id) { m_szablonId = id; }
    QString DisplayName() const override { return m_name; }
    // The open window registered under this id.
    QWidget *Form() const { return m_form; }
    void SetForm(QWidget *form) { m_form = form; }

private:
    QString m_name;
    int m_szablonId = 0;
    QPointer<QWidget> m_form;
};

class TFormTypes : public TOwnedCollection
{
    Q_OBJECT

public:
    explicit TFormTypes(QObject *owner) : TOwnedCollection(owner, &TFormType::staticMetaObject) {}

    TFormType *Items(int index) const { return static_cast<TFormType *>(TCollection::Items(index)); }
};

// Keeps one open window per id and at most one id in edit mode. Ids compare
// ignoring case; an id without a form type raises EFormNotFound.
class TFormManager : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TFormTypes *FormTypes READ FormTypes WRITE SetFormTypes)

public:
    Q_INVOKABLE explicit TFormManager(QObject *owner = nullptr);
    ~TFormManager() override;

    TFormTypes *FormTypes() const { return m_formTypes.get(); }
    void SetFormTypes(TFormTypes *types) { m_formTypes->Assign(types); }
    // The form type in edit mode, or none.
    TFormType *EditForm() const { return m_editForm; }

    void RegisterOpenForm(const QString &id, QWidget *form);
    void RegisterCloseForm(const QString &id);
    QWidget *GetForm(const QString &id) const;
    void RegisterEdit(const QString &id);
    void RegisterEndOfEdit(const QString &id);
    // Raises EFormExist when the id has no open window.
    void WindowExists(const QString &id) const;
    // Brings the id's window to the front, restoring it unless maximized.
    void ShowWindow(const QString &id) const;
    void CheckWindow(const QString &id) const;

private:
    TFormType *FormTypeOf(const QString &id) const;

    std::unique_ptr<TFormTypes> m_formTypes;
    QPointer<TFormType> m_editForm;
};
