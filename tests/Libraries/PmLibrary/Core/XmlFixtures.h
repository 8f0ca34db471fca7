#pragma once

#include "Core/PmClasses.h"
#include "Core/PmPackageManager.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Lists.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <memory>

// A class tree for the XML object format with a property of every kind, an
// owned part, a collection of items with identifiers, executors chosen by
// class name, a string list and a defined property.

// A part owned by its holder.
class TXmlPart : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Label MEMBER m_label)
    Q_PROPERTY(double Weight MEMBER m_weight)

public:
    Q_INVOKABLE explicit TXmlPart(QObject *owner = nullptr) : TPmPersistent(owner) {}

    QString m_label;
    double m_weight = 0;
};

// A branch that holds a branch of its own, created as it is read: a
// document may nest it as deep as it likes.
class TXmlBranch : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Label MEMBER m_label)
    Q_PROPERTY(TXmlBranch *Branch READ Branch WRITE SetBranch)

public:
    Q_INVOKABLE explicit TXmlBranch(QObject *owner = nullptr) : TPmPersistent(owner) {}

    TXmlBranch *Branch() const { return m_branch.get(); }
    void SetBranch(TXmlBranch *value) { m_branch.reset(value); }
    // How many branches hang below this one.
    int Depth() const { return m_branch ? m_branch->Depth() + 1 : 0; }

    QString m_label;

private:
    std::unique_ptr<TXmlBranch> m_branch;
};

// The executors a rule chooses by class name.
class TXmlExecutor : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Condition MEMBER m_condition)

public:
    Q_INVOKABLE explicit TXmlExecutor(QObject *owner = nullptr) : TPmPersistent(owner) {}

    QString m_condition;
};

class TXmlRemarkExecutor : public TXmlExecutor
{
    Q_OBJECT
    Q_PROPERTY(QString Remark MEMBER m_remark)
    Q_PROPERTY(Variant Level MEMBER m_level)

public:
    Q_INVOKABLE explicit TXmlRemarkExecutor(QObject *owner = nullptr) : TXmlExecutor(owner) {}

    QString m_remark;
    Variant m_level;
};

class TXmlFieldExecutor : public TXmlExecutor
{
    Q_OBJECT
    Q_PROPERTY(QString Field MEMBER m_field)
    Q_PROPERTY(Currency Amount MEMBER m_amount)

public:
    Q_INVOKABLE explicit TXmlFieldExecutor(QObject *owner = nullptr) : TXmlExecutor(owner) {}

    QString m_field;
    Currency m_amount;
};

class TXmlRules;

// An item with an identifier and an executor chosen by its class name: the
// class name is read first and creates the executor, whose own element is
// then read into it.
class TXmlRule : public TPmCollectionItemID
{
    Q_OBJECT
    Q_PROPERTY(QString Description MEMBER m_description)
    Q_PROPERTY(TDate ValidTo MEMBER m_validTo)
    Q_PROPERTY(QString ExecutorClassName READ ExecutorClassName WRITE SetExecutorClassName)
    PM_HIDDEN(ExecutorClassName)
    Q_PROPERTY(TXmlExecutor *Executor READ Executor WRITE SetExecutor)
    Q_PROPERTY(TCollection *Rules READ Collection)

public:
    Q_INVOKABLE explicit TXmlRule(QObject *collection = nullptr) : TPmCollectionItemID(collection) {}
    ~TXmlRule() override { delete m_executor; }

    QString ExecutorClassName() const { return m_executor ? m_executor->ClassName() : QString(); }
    void SetExecutorClassName(const QString &name)
    {
        TXmlExecutor *executor = name.isEmpty() ? nullptr : TPmPackageManager::CreateObject<TXmlExecutor>(name);
        delete m_executor;
        m_executor = executor;
    }
    TXmlExecutor *Executor() const { return m_executor; }
    // Copies the given executor into an own one of its class.
    void SetExecutor(TXmlExecutor *executor)
    {
        SetExecutorClassName(executor ? executor->ClassName() : QString());
        if (executor)
            m_executor->Assign(executor);
    }

    QString m_description;
    TDate m_validTo = TDate(OpenEndDate());

private:
    TXmlExecutor *m_executor = nullptr;
};

class TXmlRules : public TPmCollectionGeneric<TXmlRule>
{
    Q_OBJECT

public:
    explicit TXmlRules(QObject *owner) : TPmCollectionGeneric<TXmlRule>(owner) {}
};

// The root: a published property of every kind. Count, Carriage and Active
// declare defaults (Options does too, but a set is always written).
class TXmlSettings : public TPmPersistent
{
    Q_OBJECT

public:
    enum TCarriage { tcWagon, tcGroup, tcTrain };
    Q_ENUM(TCarriage)
    enum TOption { toRound = 1, toVat = 2, toDiscount = 4 };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    Q_PROPERTY(QString Name MEMBER m_name)
    Q_PROPERTY(int Count MEMBER m_count)
    PM_DEFAULT(Count, "3")
    Q_PROPERTY(qint64 Big MEMBER m_big)
    Q_PROPERTY(double Rate MEMBER m_rate)
    Q_PROPERTY(Currency Charge MEMBER m_charge)
    Q_PROPERTY(TDate ValidFrom MEMBER m_validFrom)
    Q_PROPERTY(TTime Closing MEMBER m_closing)
    Q_PROPERTY(TDateTime Changed MEMBER m_changed)
    Q_PROPERTY(TCarriage Carriage MEMBER m_carriage)
    PM_DEFAULT(Carriage, "tcGroup")
    Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)
    PM_DEFAULT(Options, "toVat")
    Q_PROPERTY(bool Active MEMBER m_active)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(QChar Mark MEMBER m_mark)
    Q_PROPERTY(Variant Extra MEMBER m_extra)
    Q_PROPERTY(TXmlPart *Part READ Part WRITE SetPart)
    Q_PROPERTY(TXmlPart *Spare READ Spare WRITE SetSpare)
    Q_PROPERTY(TXmlRules *Rules READ Rules WRITE SetRules)
    Q_PROPERTY(TStringList *Codes READ Codes WRITE SetCodes)
    PM_STORED(Codes, HasCodes)
    Q_PROPERTY(int Serial READ Serial)

public:
    Q_INVOKABLE explicit TXmlSettings(QObject *owner = nullptr)
        : TPmPersistent(owner), m_part(new TXmlPart), m_rules(new TXmlRules(this)), m_codes(new TStringList)
    {
        ++Instances;
    }
    ~TXmlSettings() override
    {
        delete m_part;
        delete m_spare;
        delete m_rules;
        delete m_codes;
        --Instances;
    }

    TOptions Options() const { return m_options; }
    void SetOptions(TOptions options) { m_options = options; }
    TXmlPart *Part() const { return m_part; }
    void SetPart(TXmlPart *part) { m_part->Assign(part); }
    // Takes over the part it is given.
    TXmlPart *Spare() const { return m_spare; }
    void SetSpare(TXmlPart *spare)
    {
        if (spare == m_spare)
            return;
        delete m_spare;
        m_spare = spare;
    }
    TXmlRules *Rules() const { return m_rules; }
    void SetRules(TXmlRules *rules) { m_rules->Assign(rules); }
    TStringList *Codes() const { return m_codes; }
    void SetCodes(TStringList *codes) { m_codes->Assign(codes); }
    Q_INVOKABLE bool HasCodes() const { return m_codes->Count() > 0; }
    int Serial() const { return 7; }

    // "Signature" travels as a defined property, when there is one.
    void DefineProperties(TFiler *filer) override
    {
        TPmPersistent::DefineProperties(filer);
        filer->DefineProperty(
            QStringLiteral("Signature"), [this](TReader &reader) { m_signature = reader.ReadString(); },
            [this](TWriter &writer) { writer.WriteString(m_signature); }, !m_signature.isEmpty());
    }

    static inline int Instances = 0;

    QString m_name;
    int m_count = 3;
    qint64 m_big = 0;
    double m_rate = 0;
    Currency m_charge;
    TDate m_validFrom;
    TTime m_closing;
    TDateTime m_changed;
    TCarriage m_carriage = tcGroup;
    TOptions m_options = toVat;
    bool m_active = true;
    QChar m_mark;
    Variant m_extra;
    QString m_signature;

private:
    TXmlPart *m_part;
    TXmlPart *m_spare = nullptr;
    TXmlRules *m_rules;
    TStringList *m_codes;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TXmlSettings::TOptions)

// Components found by name under their owner.
class TXmlPanel : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER m_caption)

public:
    Q_INVOKABLE explicit TXmlPanel(QObject *owner = nullptr) : TComponent(owner) {}

    QString m_caption;
};

class TXmlButton : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER m_caption)

public:
    Q_INVOKABLE explicit TXmlButton(QObject *owner = nullptr) : TComponent(owner) {}

    QString m_caption;
};

// A class nobody registers.
class TXmlUnregistered : public TXmlExecutor
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TXmlUnregistered(QObject *owner = nullptr) : TXmlExecutor(owner) {}
};

// Fails while its defined properties are written.
class TXmlFailing : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER m_text)

public:
    Q_INVOKABLE explicit TXmlFailing(QObject *owner = nullptr) : TPmPersistent(owner) {}

    void DefineProperties(TFiler *filer) override
    {
        filer->DefineProperty(
            QStringLiteral("Broken"), [](TReader &) {},
            [](TWriter &) { throw Exception(QStringLiteral("zapis przerwany")); }, true);
    }

    QString m_text;
};

inline void RegisterXmlFixtureClasses()
{
    RegisterClass<TXmlPart>();
    RegisterClass<TXmlBranch>();
    RegisterClass<TXmlExecutor>();
    RegisterClass<TXmlRemarkExecutor>();
    RegisterClass<TXmlFieldExecutor>();
    RegisterClass<TXmlRule>();
    RegisterClass<TXmlSettings>();
    RegisterClass<TXmlPanel>();
    RegisterClass<TXmlButton>();
    RegisterClass<TXmlFailing>();
}
