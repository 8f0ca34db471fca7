#pragma once

#include "Data/PmDBDelegates.h"
#include "Data/PmDataSetCreators.h"
#include "Data/PmFieldInfo.h"
#include "Db/MemTable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// What the test delegates and handlers did, in order.
QStringList &TestLog();

// The log so far, emptied.
inline QStringList TakeLog()
{
    return std::exchange(TestLog(), {});
}

// Delegates created by class name in the tests; each writes to TestLog.

class TTestLogNotify : public TPmDataSetNotifyDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString Mark READ Mark WRITE SetMark)

public:
    Q_INVOKABLE explicit TTestLogNotify(QObject *owner = nullptr) : TPmDataSetNotifyDelegate(owner) {}

    QString Mark() const { return m_mark; }
    void SetMark(const QString &mark) { m_mark = mark; }
    void Execute(DataSet *) override { TestLog() << m_mark; }

private:
    QString m_mark;
};

// Puts its text into the field.
class TTestDefaultValue : public TPmFieldDefaultValueDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    Q_INVOKABLE explicit TTestDefaultValue(QObject *owner = nullptr) : TPmFieldDefaultValueDelegate(owner) {}

    QString Text() const { return m_text; }
    void SetText(const QString &text) { m_text = text; }
    void Execute(Field *field) override
    {
        TestLog() << QStringLiteral("default");
        field->SetAsString(m_text);
    }

private:
    QString m_text;
};

// Appends its suffix to the text it is given.
class TTestSuffixText : public TPmFieldGetTextDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString Suffix READ Suffix WRITE SetSuffix)

public:
    Q_INVOKABLE explicit TTestSuffixText(QObject *owner = nullptr) : TPmFieldGetTextDelegate(owner) {}

    QString Suffix() const { return m_suffix; }
    void SetSuffix(const QString &suffix) { m_suffix = suffix; }
    void GetText(Field *, QString &text, bool) override { text += m_suffix; }

private:
    QString m_suffix;
};

// Takes a typed text in upper case.
class TTestUpperText : public TPmFieldSetTextDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTestUpperText(QObject *owner = nullptr) : TPmFieldSetTextDelegate(owner) {}

    void SetText(Field *sender, const QString &text) override { sender->SetAsString(text.toUpper()); }
};

// Logs "<mark>:<the value the field reads>"; refuses the value "zły"; with
// the mark "abort" stops its group.
class TTestFieldNotify : public TPmFieldValidateDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString Mark READ Mark WRITE SetMark)

public:
    Q_INVOKABLE explicit TTestFieldNotify(QObject *owner = nullptr) : TPmFieldValidateDelegate(owner) {}

    QString Mark() const { return m_mark; }
    void SetMark(const QString &mark) { m_mark = mark; }
    void Notify(Field *sender) override
    {
        TestLog() << m_mark + QLatin1Char(':') + sender->AsString();
        if (m_mark == QStringLiteral("abort"))
            throw EPmDelegateGroupAbort(m_mark);
        if (sender->AsString() == QStringLiteral("zły"))
            throw Exception(QStringLiteral("Wartość odrzucona"));
    }

private:
    QString m_mark;
};

// Rejects the record whose Id it names; logs what it was given.
class TTestRejectRecord : public TPmDataSetFilterRecordDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTestRejectRecord(QObject *owner = nullptr) : TPmDataSetFilterRecordDelegate(owner) {}

    int RejectId = 0;
    void Execute(DataSet *dataSet, bool &accept) override
    {
        const int id = dataSet->FieldByName(QStringLiteral("Id"))->AsInteger();
        TestLog() << QStringLiteral("delegate:%1:%2").arg(id).arg(accept);
        if (id == RejectId)
            accept = false;
    }
};

// A creator of the test table, configured like the program's creators.
class TTestTableCreator : public TPmCustomStandardDataSetCreator
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTestTableCreator(QObject *owner = nullptr) : TPmCustomStandardDataSetCreator(owner) {}

    DataSet *CreateDataSet(QObject *owner) override;
};

// An owner that offers its datasets to lookup field definitions.
class TTestDataSetContainer : public TComponent, public IPmDataSetContainer
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetContainer)

public:
    DataSet *DataSetByName(const QString &name) override { return findChild<DataSet *>(name); }
};

void RegisterControlerTestClasses();

// Id (Integer), Name (String 20) and Amount (Float) as persistent fields,
// with records (1, "Ala", 12.5), (2, "Ola", 3), (3, "Ela", 0.25); closed.
std::unique_ptr<MemTable> MakeTable(QObject *owner = nullptr);
// Makes the table's records (opening it) and puts the cursor on the first.
void FillTable(MemTable &table);
