#pragma once

#include "Rtl/DateTime.h"
#include "Rtl/Object.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Ui/Storage/PmProps.h"

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace PmFormStoreTypes {
Q_NAMESPACE

enum TPmPlaceOption {
    fpState = 1,         // window state
    fpPosition = 2,      // position and size
    fpActiveControl = 4, // the focused control
    fpSkipDefaultPos = 8 // no fall-back to the keys without the screen size
};
Q_DECLARE_FLAGS(TPmPlaceOptions, TPmPlaceOption)
Q_FLAG_NS(TPmPlaceOptions)

} // namespace PmFormStoreTypes
Q_DECLARE_OPERATORS_FOR_FLAGS(PmFormStoreTypes::TPmPlaceOptions)

using PmFormStoreTypes::TPmPlaceOption;
using PmFormStoreTypes::TPmPlaceOptions;
using PmFormStoreTypes::fpActiveControl;
using PmFormStoreTypes::fpPosition;
using PmFormStoreTypes::fpSkipDefaultPos;
using PmFormStoreTypes::fpState;

// A form tells the components watching it that it is about to go while its
// children still exist (its OnDestroy): a form class calls this
// first thing in its destructor. The watchers get an event of this type.
QEvent::Type FormDestroyingEvent();
void NotifyFormDestroying(QWidget *form);

// The placement of a window as the settings keep it: the flags, the show
// command (1 normal, 2 minimized, 3 maximized), the minimized and maximized
// positions and the normal rectangle (right and bottom exclusive).
struct TPmWindowPlacement
{
    int Flags = 0;
    int ShowCmd = 1;
    QPoint MinPosition{-1, -1};
    QPoint MaxPosition{-1, -1};
    QRect NormalPosition;
};

// The screen the placement belongs to.
struct TPmScreenInfo
{
    int Width = 0;
    int Height = 0;
    int PixelsPerInch = 96;
};

class TPmCustomStoreHost;
class TPmFormStore;

// Told after every restore and every save of the store it is linked to.
class TPmFormStoreLink
{
public:
    TPmFormStoreLink() = default;
    TPmFormStoreLink(const TPmFormStoreLink &) = delete;
    TPmFormStoreLink &operator=(const TPmFormStoreLink &) = delete;
    virtual ~TPmFormStoreLink();

    TPmFormStore *Store() const { return m_store; }
    // Links to another store (or none).
    void SetStore(TPmFormStore *store);

    virtual void LoadPlacement() = 0;
    virtual void SavePlacement() = 0;

private:
    friend class TPmFormStore;
    TPmFormStore *m_store = nullptr;
};

// Placed on a form: restores the form's placement and chosen properties of
// its components when the form is shown and saves them when it closes or
// goes, under one section of a section-and-key store (the store host here;
// descendants choose another store).
class TPmFormStore : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(PmFormStoreTypes::TPmPlaceOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QString Section READ Section WRITE SetSection)
    PM_STORED(Section, IsSectionStored)
    Q_PROPERTY(TPmCompList *StoredProps READ StoredProps WRITE SetStoredProps)
    Q_PROPERTY(TPmCustomStoreHost *StoreHost READ StoreHost WRITE SetStoreHost)

public:
    Q_INVOKABLE explicit TPmFormStore(QObject *owner = nullptr);
    ~TPmFormStore() override;

    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    TPmPlaceOptions Options() const { return m_options; }
    void SetOptions(TPmPlaceOptions options) { m_options = options; }
    const QString &Section() const { return m_section; }
    void SetSection(const QString &section);
    Q_INVOKABLE bool IsSectionStored() const;
    TPmCompList *StoredProps() const { return m_storedProps.get(); }
    void SetStoredProps(TPmCompList *props) { m_storedProps->Assign(props); }
    // Freeing the host clears the reference.
    TPmCustomStoreHost *StoreHost() const;
    void SetStoreHost(TPmCustomStoreHost *host);
    const TNotifyEvent &OnRestorePlacement() const { return m_onRestorePlacement; }
    void SetOnRestorePlacement(const TNotifyEvent &handler) { m_onRestorePlacement = handler; }
    const TNotifyEvent &OnSavePlacement() const { return m_onSavePlacement; }
    void SetOnSavePlacement(const TNotifyEvent &handler) { m_onSavePlacement = handler; }

    // The section after "%FORM_NAME%" and "%OWNER_NAME%" are resolved.
    QString ResolvedSection();
    // Finds the components of the stored-property entries in the owner,
    // dropping the entries that name none.
    void Loaded();

    void RestoreFormPlacement();
    void SaveFormPlacement();
    void RestoreProperties();
    void SaveProperties();
    void ClearSection() { DoEraseSection(ResolvedSection()); }

    // The store's values in the resolved section.
    QString DoReadString(const QString &ident, const QString &defaultValue) { return DoReadString(ResolvedSection(), ident, defaultValue); }
    void DoWriteString(const QString &ident, const QString &value) { DoWriteString(ResolvedSection(), ident, value); }
    // Raise EConvertError for a stored value that is no integer.
    int DoReadInteger(const QString &ident, int defaultValue);
    void DoWriteInteger(const QString &ident, int value) { DoWriteString(ident, QString::number(value)); }
    bool DoReadBoolean(const QString &ident, bool defaultValue) { return DoReadInteger(ident, defaultValue ? 1 : 0) != 0; }
    void DoWriteBoolean(const QString &ident, bool value) { DoWriteInteger(ident, value ? 1 : 0); }
    TDateTime DoReadDate(const QString &ident, TDateTime defaultValue);
    void DoWriteDate(const QString &ident, TDateTime value);
    QStringList DoReadSection() { return DoReadSection(ResolvedSection()); }
    void DoEraseSection() { DoEraseSection(ResolvedSection()); }

    // The same on a section given; the store host's by default: without a
    // host reads give the default and writes do nothing.
    virtual QString DoReadString(const QString &section, const QString &ident, const QString &defaultValue);
    virtual void DoWriteString(const QString &section, const QString &ident, const QString &value);
    // Lines of ident, "=" and value.
    virtual QStringList DoReadSection(const QString &section);
    virtual void DoEraseSection(const QString &section);

    // Whether the form's placement was restored and not saved since.
    bool Restored() const { return m_restored; }
    bool Saved() const { return m_saved; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual QString ResolveSection(const QString &section) const;
    // Runs the writes of one save; a store that writes its medium on every
    // change gathers them into one write here.
    virtual void WithinSave(const std::function<void()> &work) { work(); }
    // The screen whose size and density the placement keys carry.
    virtual TPmScreenInfo ScreenInfo() const;
    // Whether a window without a stored state takes the default state.
    virtual bool DefaultStateApplied() const { return true; }

private:
    friend class TPmFormStoreLink;

    QWidget *Form() const;
    void FormShown();
    void FormCloseQuery(QEvent *event);
    void FormDestroying();
    void NotifyLinks(bool restored);
    void ReadPosition(QWidget *form, const TPmScreenInfo &screen);
    void ReadState(QWidget *form);
    void WritePlacement(QWidget *form, const TPmScreenInfo &screen);
    QString ReadSuffixed(const QString &key, const TPmScreenInfo &screen);
    void WriteSuffixed(const QString &key, const QString &value, const TPmScreenInfo &screen);
    void RestoreActiveControl(QWidget *form);
    TPropsStorage PropsStorage();

    bool m_active = true;
    TPmPlaceOptions m_options;
    QString m_section = QStringLiteral("%FORM_NAME%");
    QString m_sectionValue;
    bool m_sectionPrepared = false;
    std::unique_ptr<TPmCompList> m_storedProps;
    QPointer<TPmCustomStoreHost> m_storeHost;
    bool m_restored = false;
    bool m_saved = false;
    bool m_destroying = false;
    bool m_inCloseQuery = false;
    // A restore that changes the window's state shows it again.
    bool m_inRestore = false;
    QList<TPmFormStoreLink *> m_links;
    TNotifyEvent m_onRestorePlacement;
    TNotifyEvent m_onSavePlacement;
};

// One value of a host's section.
class TPmValuePos
{
public:
    TPmValuePos(const QString &ident, const QString &value) : m_ident(ident), m_value(value) {}

    const QString &Ident() const { return m_ident; }
    const QString &Value() const { return m_value; }
    void SetValue(const QString &value) { m_value = value; }
    // Raises EConvertError when the value is no decimal integer.
    int AsInteger() const;
    void SetAsInteger(int value) { m_value = QString::number(value); }

private:
    QString m_ident;
    QString m_value;
};

// A named section of a host: its values in insertion order; idents compare
// exactly and are looked up from the last value to the first.
class TPmSectionValues
{
public:
    explicit TPmSectionValues(const QString &name) : m_name(name) {}

    const QString &Name() const { return m_name; }
    int Count() const { return int(m_values.size()); }
    const TPmValuePos &Items(int index) const { return m_values.at(index); }
    TPmValuePos *Find(const QString &ident);
    void Set(const QString &ident, const QString &value);

private:
    QString m_name;
    std::vector<TPmValuePos> m_values;
};

using TOnReadInit = std::function<void(TObject *sender, bool &eof)>;
using TOnReadRec = std::function<void(TObject *sender, QString &section, QString &ident, QString &value, bool &eof)>;
using TOnSaveRec = std::function<void(TObject *sender, const QString &section, const QString &ident, const QString &value)>;
using TOnSaveEnd = std::function<void(TObject *sender, bool withError)>;

// An in-memory set of sections (names compared ignoring case) of ident and
// value pairs, loaded and saved through events its user supplies.
class TPmCustomStoreHost : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmCustomStoreHost(QObject *owner = nullptr);
    ~TPmCustomStoreHost() override;

    void StoreString(const QString &section, const QString &ident, const QString &value);
    void StoreInteger(const QString &section, const QString &ident, int value);
    QString RestoreString(const QString &section, const QString &ident, const QString &defaultValue) const;
    // Raises EConvertError when the stored value is no integer.
    int RestoreInteger(const QString &section, const QString &ident, int defaultValue) const;
    // Lines of ident, "=" and value in insertion order.
    QStringList ReadSection(const QString &section) const;
    void EraseSection(const QString &section);
    // -1 for a missing section.
    int CountInSection(const QString &section) const;
    bool Changed() const { return m_changed; }

    // Stores every record the read events deliver.
    void ReadData();
    // Hands every value to the save events when something changed.
    void WriteData();

    void SetOnReadInit(const TOnReadInit &handler) { m_onReadInit = handler; }
    void SetOnReadRec(const TOnReadRec &handler) { m_onReadRec = handler; }
    void SetOnReadEnd(const TNotifyEvent &handler) { m_onReadEnd = handler; }
    void SetOnSaveInit(const TNotifyEvent &handler) { m_onSaveInit = handler; }
    void SetOnSaveRec(const TOnSaveRec &handler) { m_onSaveRec = handler; }
    void SetOnSaveEnd(const TOnSaveEnd &handler) { m_onSaveEnd = handler; }

private:
    TPmSectionValues *FindSection(const QString &section) const;
    const TPmValuePos *FindValue(const QString &section, const QString &ident) const;

    std::vector<std::unique_ptr<TPmSectionValues>> m_sections;
    bool m_changed = false;
    TOnReadInit m_onReadInit;
    TOnReadRec m_onReadRec;
    TNotifyEvent m_onReadEnd;
    TNotifyEvent m_onSaveInit;
    TOnSaveRec m_onSaveRec;
    TOnSaveEnd m_onSaveEnd;
};
