#pragma once

#include "Db/DbTypes.h"
#include "Db/FieldDefs.h"
#include "Db/FilterHook.h"
#include "Db/RecordStore.h"
#include "Db/RecordView.h"
#include "Rtl/Variant.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class DataSource;
class Field;

// One record change handed to the update hooks of a dataset: the values
// before it (none for an insert) and after it (none for a delete). A hook
// may change the new values, which are then stored (keys a database gave).
class RecordUpdate
{
public:
    RecordUpdate(TUpdateKind kind, const RecordStore &store, const std::vector<Variant> *oldValues,
                 std::vector<Variant> *newValues);

    TUpdateKind Kind() const { return m_kind; }
    const RecordStore &Store() const { return m_store; }
    // By column name, case-insensitive; Null where the side does not exist.
    Variant OldValue(const QString &name) const;
    Variant NewValue(const QString &name) const;
    void SetNewValue(const QString &name, const Variant &value);
    std::vector<Variant> *NewValues() const { return m_newValues; }

private:
    TUpdateKind m_kind;
    const RecordStore &m_store;
    const std::vector<Variant> *m_oldValues;
    std::vector<Variant> *m_newValues;
};

// A cursor over records: the states browse, edit and insert, navigation
// (BOF/EOF tell that a move stopped at an end), bookmarks, search, filter,
// order, cached updates, and the events and data-source notifications the
// program hooks into. The records live in a RecordStore that clones share; a
// derived dataset fills the store (InternalOpen) and carries changes to
// its source (ApplyRecordUpdate, LockRecord, FetchRecord).
//
// Event slots are plain members so that controllers can read, save, replace
// and restore them, also by name (EventByName).
class DataSet : public QObject, private RecordStoreListener
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool AutoCalcFields READ AutoCalcFields WRITE SetAutoCalcFields)
    Q_PROPERTY(bool CachedUpdates READ CachedUpdates WRITE SetCachedUpdates)
    Q_PROPERTY(bool CheckRequired READ CheckRequired WRITE SetCheckRequired)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)
    Q_PROPERTY(DbEnum::TFilterOptions FilterOptions READ FilterOptions WRITE SetFilterOptions)
    Q_PROPERTY(DbEnum::TUpdateRecordTypes FilterChanges READ FilterChanges WRITE SetFilterChanges)
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)
    Q_PROPERTY(QString MasterFields READ MasterFields WRITE SetMasterFields)

public:
    using NotifyEvent = std::function<void(DataSet &)>;
    using FilterRecordEvent = std::function<void(DataSet &, bool &accept)>;

    explicit DataSet(QObject *owner = nullptr);
    ~DataSet() override;

    // Event slots, in the order of the event index used by controllers.
    NotifyEvent AfterCancel;
    NotifyEvent AfterClose;
    NotifyEvent AfterDelete;
    NotifyEvent AfterEdit;
    NotifyEvent AfterInsert;
    NotifyEvent AfterOpen;
    NotifyEvent AfterPost;
    NotifyEvent AfterRefresh;
    NotifyEvent AfterScroll;
    NotifyEvent BeforeCancel;
    NotifyEvent BeforeClose;
    NotifyEvent BeforeDelete;
    NotifyEvent BeforeEdit;
    NotifyEvent BeforeInsert;
    NotifyEvent BeforeOpen;
    NotifyEvent BeforePost;
    NotifyEvent BeforeRefresh;
    NotifyEvent BeforeScroll;
    NotifyEvent OnCalcFields;
    NotifyEvent OnNewRecord;
    FilterRecordEvent OnFilterRecord;
    // Runs on post after the required-field check; raises to refuse the
    // record (the record constraints of the expression engine live here).
    NotifyEvent CheckRecordConstraints;

    static constexpr int EventCount = 20;
    // "AfterCancel" ... "OnNewRecord", in slot order.
    static const QStringList &EventNames();
    NotifyEvent &EventAt(int index);
    // Case-insensitive; nullptr for a name that is no event slot.
    NotifyEvent *EventByName(const QString &name);

    // Life cycle.
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool active);
    void Open();
    void Close();
    TDataSetState State() const { return m_state; }
    void CheckActive() const;
    void CheckInactive() const;

    // Fields.
    ::FieldDefs &GetFieldDefs() { return m_fieldDefs; }
    const ::FieldDefs &GetFieldDefs() const { return m_fieldDefs; }
    const QList<Field *> &Fields() const { return m_fields; }
    int FieldCount() const { return int(m_fields.size()); }
    Field *FindField(const QString &name) const;
    // Raises DatabaseError "Nie znaleziono pola" for a missing name.
    Field *FieldByName(const QString &name) const;
    // Changes whenever a field is made or freed; no two datasets share one.
    quint64 FieldsGeneration() const { return m_fieldsGeneration; }
    // A persistent field; the dataset must be closed.
    Field *CreateField(const QString &name, TFieldType dataType, int size = 0, TFieldKind kind = fkData);
    Variant FieldValues(const QString &name) const;
    void SetFieldValues(const QString &name, const Variant &value);
    // Values of several fields named as "A;B".
    QList<Variant> FieldValueList(const QString &names) const;

    // Navigation.
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Returns the number of records actually moved (negative backwards).
    int MoveBy(int distance);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const;
    // 1-based number of the current record in the cursor's order; 0 when
    // empty; while inserting, the place the new record takes.
    int RecNo() const;
    void SetRecNo(int recNo);
    int RecordCount() const;

    // Bookmarks.
    TBookmark GetBookmark() const;
    // The bookmark of record recNo (1-based) without moving the cursor.
    TBookmark BookmarkAt(int recNo) const;
    void GotoBookmark(const TBookmark &bookmark);
    // The record exists and this cursor shows it.
    bool BookmarkValid(const TBookmark &bookmark) const;
    // -1, 0 or 1 by the records' places in this cursor; records it does not
    // show come last, an empty bookmark first.
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;

    // Search. Key fields are named as "A;B"; values match by same value
    // (Null matches Null); the options affect text only.
    bool Locate(const QString &keyFields, const Variant &keyValue, TLocateOptions options = {});
    bool Locate(const QString &keyFields, const QList<Variant> &keyValues, TLocateOptions options = {});
    // The value of resultField in the first matching record, Null when
    // none; the cursor does not move.
    Variant Lookup(const QString &keyFields, const QList<Variant> &keyValues, const QString &resultField);

    // Filter navigation: the records that pass the Filter text and
    // OnFilterRecord, also while Filtered is off.
    bool FindFirst() { return findRecord(true, true); }
    bool FindLast() { return findRecord(true, false); }
    bool FindNext() { return findRecord(false, true); }
    bool FindPrior() { return findRecord(false, false); }
    bool Found() const { return m_found; }

    // Filter.
    QString Filter() const { return m_filter.text; }
    void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions options);
    // A further filter text that a view of the records sets (a grid's filter
    // row), without options: it narrows them together with Filter whether
    // Filtered is on or not, so that the owner's filter and the view's keep
    // each other. A text that does not compile, or fails on a record,
    // raises and changes nothing.
    QString ViewFilter() const { return m_viewFilter.text; }
    void SetViewFilter(const QString &text);

    // Order: "A;B:D" (":D" descending, ":N" text without regard to case).
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &names);
    // The dataset's own order, in the same form, which holds while
    // IndexFieldNames is empty (as a table's selected index does): a view
    // that orders the records through IndexFieldNames and stops gives the
    // dataset its own order back.
    QString DefaultIndexFieldNames() const { return m_defaultIndexFieldNames; }
    void SetDefaultIndexFieldNames(const QString &names);

    // Master-detail: the records whose first IndexFieldNames equal the
    // master's MasterFields in its current record.
    DataSource *MasterSource() const;
    void SetMasterSource(DataSource *source);
    QString MasterFields() const { return m_masterFields; }
    void SetMasterFields(const QString &names);

    // Editing.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    // Reads the current record again from the dataset's source.
    void RefreshRecord();
    // Posts a modified record, cancels an unmodified one.
    void CheckBrowseMode();
    // Asks attached editors to write their pending text.
    void UpdateRecord();
    bool Modified() const { return m_modified; }
    virtual bool CanModify() const { return true; }
    bool AutoCalcFields() const { return m_autoCalcFields; }
    void SetAutoCalcFields(bool value) { m_autoCalcFields = value; }
    bool CheckRequired() const { return m_checkRequired; }
    void SetCheckRequired(bool value) { m_checkRequired = value; }

    // Cached updates: changes are logged and carried to the source only by
    // ApplyUpdates. Clones share the log.
    bool CachedUpdates() const;
    void SetCachedUpdates(bool value);
    // Applies the logged changes in order; the first failure raises, the
    // changes applied before it stay applied, the rest stay logged.
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;
    int ChangeCount() const;
    TUpdateStatus UpdateStatus() const;
    TUpdateRecordTypes FilterChanges() const { return m_filterChanges; }
    void SetFilterChanges(TUpdateRecordTypes types);

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    QList<DataSource *> DataSources() const { return m_dataSources; }

    // Random access without moving the cursor: while a RecordScope lives,
    // the fields read record recNo (calculated fields included) and cannot
    // be written.
    class RecordScope
    {
    public:
        RecordScope(DataSet &dataSet, int recNo);
        ~RecordScope();
        RecordScope(const RecordScope &) = delete;
        RecordScope &operator=(const RecordScope &) = delete;

    private:
        DataSet &m_dataSet;
        struct Saved;
        std::unique_ptr<Saved> m_saved;
    };
    Variant ValueAt(int recNo, const Field &field);
    QString DisplayTextAt(int recNo, const Field &field);
    // Changes whenever the cursor's order or membership may have changed.
    quint64 ViewGeneration() const { return m_viewGeneration; }
    // How many records at the start of the cursor's order are the same, in
    // the same places, as at the view generation given; 0 when that is not
    // known any more.
    int UnchangedPrefix(quint64 generation) const;
    // Changes whenever records shown before and after may stand in another
    // order to each other, or a record shown went; records that come leave
    // it alone.
    quint64 OrderGeneration() const { return m_orderGeneration; }

    // The records this cursor reads; shared by its clones. Null while closed.
    std::shared_ptr<RecordStore> Store() const { return m_store; }

protected:
    // Fills the store: the default makes an empty one from the field
    // definitions (or the persistent fields) when there is none.
    virtual void InternalOpen();
    virtual void InternalClose() {}
    // Makes the fields when the program made none: one per stored column.
    virtual void CreateFields();
    // Fire AfterOpen and OnNewRecord; a derived dataset may run its own
    // step before the handlers.
    virtual void DoAfterOpen();
    virtual void DoOnNewRecord();
    // Reads the records again; the default keeps the store.
    virtual void InternalRefresh() {}
    // Carries one change to the source; raising refuses it.
    virtual void ApplyRecordUpdate(RecordUpdate &update);
    // Runs when a record is about to be edited (a row lock).
    virtual void LockRecord(RecordUpdate &update);
    // Reads one record again into update's new values; false when it is gone.
    virtual bool FetchRecord(RecordUpdate &update);
    // The characters of a text for the field that the source cannot store,
    // each once; none in the base.
    virtual QStringList CharactersNotStored(const Field &field, const QString &text) const;
    // Dispatch of data events, collapsed while controls are disabled.
    virtual void DataEvent(TDataEvent event, qintptr info = 0);
    // Sends an event to the attached data sources regardless of the disable count.
    void NotifyDataSources(TDataEvent event, qintptr info = 0);
    // What EnableControls will send (deDataSetChange or deLayoutChange).
    TDataEvent PendingEnableEvent() const { return m_enableEvent; }
    void SetPendingEnableEvent(TDataEvent event);

    void SetStore(std::shared_ptr<RecordStore> store);
    // Gives this closed dataset copies of source's stored and lookup fields
    // with their display settings; they go again when it closes.
    void CopyFieldsFrom(const DataSet &source);
    // The fields were made from the store's columns, not by the program.
    bool HasDefaultFields() const { return m_defaultFields; }
    // A store whose columns are the field definitions (or, without any,
    // the persistent stored fields) plus the internal calculated fields.
    std::shared_ptr<RecordStore> CreateStore() const;
    // The dataset whose hooks carry changes of this cursor's records.
    DataSet *UpdateTarget();

private:
    friend class Field;
    friend class DataSource;
    struct CalcValues
    {
        std::vector<Variant> values;
        bool valid = false;
    };
    struct ReadScope
    {
        const std::vector<Variant> *values = nullptr;
        CalcValues *calc = nullptr;
    };
    class ScopeGuard;
    // A filter text and its test, compiled on first use.
    struct FilterText
    {
        QString text;
        mutable RecordFilter test;
        mutable bool compiled = false;
        bool empty() const { return text.trimmed().isEmpty(); }
        void invalidate() const;
    };

    void StoreChanged(Change change, const StoredRecord *record) override;

    // Fields.
    void bindFields();
    void unbindFields();
    void removeField(Field *field);
    static quint64 nextFieldsGeneration();
    void fieldsChanged() { m_fieldsGeneration = nextFieldsGeneration(); }
    Variant readFieldValue(const Field &field) const;
    Variant storedFieldValue(const Field &field) const;
    void checkFieldWritable(const Field &field) const;
    void writeFieldValue(const Field &field, const Variant &value);
    void fieldChanged(Field &field);
    void fieldPropertyChanged(bool layout);
    const std::vector<Variant> *activeValues() const;
    CalcValues &activeCalc() const;
    void computeCalc(CalcValues &calc, const std::vector<Variant> *values) const;
    Variant lookupValue(const Field &field) const;
    QList<Field *> fieldsByNames(const QString &names) const;

    // Cursor.
    StoredRecord *currentRecord() const;
    void setCurrent(int index);
    void scrollTo(int index);
    bool acceptsInView(const StoredRecord &record) const;
    bool passesFilter(const StoredRecord &record, bool useText) const;
    bool passesViewFilter(const StoredRecord &record) const;
    bool testRecord(const StoredRecord &record, const std::function<bool(DataSet &)> &test) const;
    bool statusVisible(const StoredRecord &record) const;
    bool inMasterRange(const StoredRecord &record) const;
    void rebuildView();
    // The view changed from the index on; orderChanged: records shown
    // before stand in another order or went.
    void viewChanged(int firstIndex, bool orderChanged);
    // Shows a record another cursor added, without building the view
    // again; false when its place cannot be told so.
    bool placeInserted(StoredRecord &record);
    bool keepsPlace(const StoredRecord &record) const;
    void refreshView();
    void applySortKeys();
    // One of the two orders takes the names; the records follow when the
    // dataset is open (a name that cannot order leaves the order as it was).
    void changeOrder(QString &order, const QString &names);
    void compileFilter(const FilterText &filter, TFilterOptions options) const;
    bool hasFilter() const;
    int findMatch(const QList<Field *> &fields, const QList<Variant> &values, TLocateOptions options) const;
    bool findRecord(bool restart, bool forward);
    int insertPosition() const;
    void afterOwnChange(StoredRecord *record, int placeHint);

    // Editing.
    void setState(TDataSetState state);
    void fire(const NotifyEvent &event);
    void checkCanModify() const;
    void checkRequiredFields() const;
    void beginInsert(bool append);
    void postRecord();
    void closeCursor();

    // Data sources and master link.
    void addDataSource(DataSource *source);
    void removeDataSource(DataSource *source);
    void masterChanged();
    void readMasterValues();

    std::shared_ptr<RecordStore> m_store;
    RecordView m_view;
    int m_current = -1;
    qint64 m_currentId = 0;
    bool m_bof = true;
    bool m_eof = true;
    TDataSetState m_state = dsInactive;

    std::vector<Variant> m_buffer;
    mutable CalcValues m_bufferCalc;
    mutable CalcValues m_currentCalc;
    qint64 m_editId = 0;
    int m_insertAt = -1;
    bool m_modified = false;
    ReadScope *m_scope = nullptr;

    ::FieldDefs m_fieldDefs;
    QList<Field *> m_fields;
    bool m_defaultFields = false;
    int m_calcCount = 0;

    FilterText m_filter;
    FilterText m_viewFilter;
    bool m_filtered = false;
    TFilterOptions m_filterOptions;
    bool m_found = false;

    QString m_indexFieldNames;
    QString m_defaultIndexFieldNames;
    TUpdateRecordTypes m_filterChanges = TUpdateRecordTypes(rtModified) | rtInserted | rtUnmodified;
    bool m_cachedUpdates = false;
    bool m_autoCalcFields = true;
    bool m_checkRequired = true;

    int m_disableCount = 0;
    bool m_eventPending = false;
    TDataEvent m_enableEvent = deDataSetChange;
    TDataSetState m_disableState = dsInactive;
    QList<DataSource *> m_dataSources;
    quint64 m_viewGeneration = 0;
    quint64 m_orderGeneration = 0;
    // The first index each of the latest view changes touched, by generation.
    struct ViewChange
    {
        quint64 Generation = 0;
        int FirstIndex = 0;
    };
    static constexpr int ViewChangesKept = 16;
    std::array<ViewChange, ViewChangesKept> m_viewChanges{};
    quint64 m_fieldsGeneration = nextFieldsGeneration();
    // The fields by name, made again when the fields change.
    struct FieldIndex;
    mutable std::unique_ptr<FieldIndex> m_fieldIndex;

    QPointer<DataSource> m_masterSource;
    QMetaObject::Connection m_masterConnection;
    QString m_masterFields;
    QList<Variant> m_masterValues;
    std::vector<int> m_detailColumns;
};

// Keeps a dataset's controls disabled while it lives, enabling them again
// on every way out.
class ControlsDisabledScope
{
public:
    explicit ControlsDisabledScope(DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.DisableControls(); }
    ~ControlsDisabledScope() { m_dataSet.EnableControls(); }
    ControlsDisabledScope(const ControlsDisabledScope &) = delete;
    ControlsDisabledScope &operator=(const ControlsDisabledScope &) = delete;

private:
    DataSet &m_dataSet;
};
