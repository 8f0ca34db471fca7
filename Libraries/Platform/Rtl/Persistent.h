#pragma once

#include "Rtl/Interfaces.h"
#include "Rtl/Object.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

class TFiler;

// Base of objects that can be assigned to each other and streamed with
// their published properties (Q_PROPERTY). A persistent has no QObject
// parent: where it has an owner, GetOwner names it without owning it.
class TPersistent : public QObject, public TObject
{
    Q_OBJECT

public:
    TPersistent() = default;

    QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }

    // Copies the source into this object: the source's AssignTo decides.
    // Raises EConvertError "Cannot assign a %s to a %s" when neither side
    // knows how (and for a nil source).
    virtual void Assign(const TPersistent *source);
    virtual QObject *GetOwner() const { return nullptr; }
    // Values beyond the published properties that the object streams: it
    // defines each one with the filer. Called by the streaming layer.
    virtual void DefineProperties(TFiler *filer);

protected:
    virtual void AssignTo(TPersistent *dest) const;
    [[noreturn]] void AssignError(const TPersistent *source) const;
};

// Reads the values of one defined property from a stream.
class TReader
{
public:
    virtual ~TReader() = default;
    virtual QString ReadString() = 0;
};

// Writes the values of one defined property into a stream.
class TWriter
{
public:
    virtual ~TWriter() = default;
    virtual void WriteString(const QString &value) = 0;
};

// What a stream offers DefineProperties: the property is read with the
// reader procedure and, when hasData is set, written with the writer one.
class TFiler
{
public:
    using TReaderProc = std::function<void(TReader &)>;
    using TWriterProc = std::function<void(TWriter &)>;

    virtual ~TFiler() = default;
    virtual void DefineProperty(const QString &name, const TReaderProc &readData, const TWriterProc &writeData,
                                bool hasData) = 0;
};

enum class TOperation { opInsert, opRemove };

// A component: owned by its QObject parent (which frees it), named by its
// objectName. It implements interfaces without reference counting.
class TComponent : public TPersistent, public TNoRefCountInterface
{
    Q_OBJECT
    Q_INTERFACES(IInterface)

public:
    enum TComponentStateFlag { csLoading = 1, csDesigning = 2 };
    Q_DECLARE_FLAGS(TComponentState, TComponentStateFlag)

    Q_INVOKABLE explicit TComponent(QObject *owner = nullptr);

    QObject *Owner() const { return parent(); }
    QObject *GetOwner() const override { return parent(); }
    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    TComponentState ComponentState() const { return m_state; }
    void SetComponentState(TComponentState state) { m_state = state; }

    // Called with opRemove when a component this one watches (see
    // FreeNotification) is being destroyed.
    virtual void Notification(QObject *component, TOperation operation);

private:
    friend void FreeNotification(QObject *, TComponent *);
    friend void RemoveFreeNotification(QObject *, TComponent *);

    TComponentState m_state;
    QHash<QObject *, QMetaObject::Connection> m_watched;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TComponent::TComponentState)

// The notified component gets Notification (component, opRemove) when the
// component is destroyed. Asking twice watches once; the watch ends with
// either side.
void FreeNotification(QObject *component, TComponent *notified);
void RemoveFreeNotification(QObject *component, TComponent *notified);

// Whether an object counts as a component: anything but a plain persistent
// (windows and other QObjects owned through their parent included).
bool IsComponent(const QObject *object);
