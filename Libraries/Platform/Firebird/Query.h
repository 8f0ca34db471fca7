#pragma once

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Firebird/FbError.h"
#include "Firebird/SqlParams.h"
#include "Firebird/UpdateSql.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

namespace Fb {

class Connection;
class Statement;
class Transaction;

// What an update-error handler makes of a failed request: let it fail, or
// go on as if it had been done.
enum class UpdateAction { Fail, Skip };

// A dataset over a select: opening runs it with its parameters and keeps
// every row in the dataset's records. The update object's statements carry
// posted and deleted records to the database, take a row lock when a record
// is put into edit and read one record again. The work runs in the query's
// transaction (the connection's default when none is set); a row lock taken
// outside an active transaction starts one that ends with the edit: committed
// when the record is posted, rolled back when it is cancelled.
class Query : public DataSet
{
    Q_OBJECT
    Q_PROPERTY(QString SQL READ SQL WRITE SetSQL)
    Q_PROPERTY(QString KeyFields READ KeyFields WRITE SetKeyFields)
    Q_PROPERTY(QString GeneratorName READ GeneratorName WRITE SetGeneratorName)
    Q_PROPERTY(QString AutoIncField READ AutoIncField WRITE SetAutoIncField)

public:
    using UpdateErrorEvent = std::function<void(Query &, const EFbError &, UpdateRequest, UpdateAction &)>;

    explicit Query(QObject *owner = nullptr);
    ~Query() override;

    Fb::Connection *Connection() const { return m_connection; }
    void SetConnection(Fb::Connection *connection);
    Fb::Transaction *Transaction() const;
    void SetTransaction(Fb::Transaction *transaction);

    QString SQL() const { return m_sql; }
    // Closes the query; parameters the new text keeps keep their values.
    void SetSQL(const QString &sql);
    SqlParams &Params() { return m_params; }

    UpdateSql *UpdateObject() const { return m_updateObject; }
    void SetUpdateObject(UpdateSql *updateObject);

    // Detail of a master: the parameters named as fields of the source's
    // dataset take their values from its current record, and the query runs
    // again whenever they change.
    DataSource *ParamSource() const { return m_paramSource; }
    void SetParamSource(DataSource *source);

    // The fields that identify a record ("A;B"), for reading one record again.
    QString KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString &names) { m_keyFields = names; }
    // A new record's AutoIncField takes the generator's next value at once.
    QString GeneratorName() const { return m_generatorName; }
    void SetGeneratorName(const QString &name) { m_generatorName = name; }
    QString AutoIncField() const { return m_autoIncField; }
    void SetAutoIncField(const QString &name) { m_autoIncField = name; }

    void Prepare();
    // Runs a statement that gives no rows; the rows it changed.
    qint64 ExecSQL();
    // Records are changed only through an update object.
    bool CanModify() const override;

    // Reads the record with the given key values (in KeyFields order) from
    // the database into the dataset: again when the dataset holds it, as a
    // further record when it does not. False when the database lacks it; an
    // unchanged record the dataset holds under that key then leaves it.
    bool FetchRecordByKey(const QList<Variant> &keyValues);

    // Called when a request fails; the action starts as Fail.
    UpdateErrorEvent OnUpdateError;

    // Rows read from the database at a time when the query opens or is
    // refreshed; 0 reads them all at once.
    qsizetype RowsetSize() const { return m_rowsetSize; }
    void SetRowsetSize(qsizetype size) { m_rowsetSize = size; }
    // Told the rows read so far after each whole rowset; raising abandons
    // the reading, and the query stays as it was.
    std::function<void(Query &, qsizetype)> OnFetchProgress;

protected:
    void InternalOpen() override;
    void InternalRefresh() override;
    void ApplyRecordUpdate(RecordUpdate &update) override;
    void LockRecord(RecordUpdate &update) override;
    bool FetchRecord(RecordUpdate &update) override;
    // What the connection's character set lacks of a text for a field of
    // the select's.
    QStringList CharactersNotStored(const Field &field, const QString &text) const override;
    // A new record's AutoIncField takes the generator's value before OnNewRecord runs.
    void DoOnNewRecord() override;
    void DataEvent(TDataEvent event, qintptr info = 0) override;

private:
    struct RowLock;

    Fb::Connection &connection() const;
    Fb::Transaction &transaction() const;
    Statement &selectStatement();
    Statement &requestStatement(UpdateRequest request);
    QList<QList<Variant>> fetchRows();
    std::shared_ptr<RecordStore> storeFor(const QList<QList<Variant>> &rows);
    void fillStore(RecordStore &store, const QList<QList<Variant>> &rows) const;
    bool hasRequest(UpdateRequest request) const;
    // The rows the request touched; -1 when it has no text or was skipped.
    qint64 runRequest(UpdateRequest request, RecordUpdate &update);
    void bindRecord(SqlParams &params, UpdateRequest request, const RecordUpdate &update) const;
    bool fetchByKey(RecordUpdate &update);
    void forgetRecord(const QStringList &keys, const QList<Variant> &keyValues);
    void releaseLock(bool commit);
    bool readParamSource();
    void paramSourceChanged();
    void dropStatements();

    QPointer<Fb::Connection> m_connection;
    qsizetype m_rowsetSize = 0;
    QPointer<Fb::Transaction> m_transaction;
    QString m_sql;
    SqlParams m_params;
    QPointer<UpdateSql> m_updateObject;
    QPointer<DataSource> m_paramSource;
    QMetaObject::Connection m_paramSourceChanged;
    QMetaObject::Connection m_paramSourceLayout;
    QStringList m_masterParamNames;
    QString m_keyFields;
    QString m_generatorName;
    QString m_autoIncField;
    std::unique_ptr<Statement> m_select;
    std::map<UpdateRequest, std::unique_ptr<Statement>> m_requests;
    std::unique_ptr<RowLock> m_lock;
};

} // namespace Fb
