#pragma once

#include "Core/PmClasses.h"
#include "Core/PmDateUtils.h"

#include <QString>

#include <memory>

class TPmProperties;

// Named values that texts may refer to ("%APPDIR%" ...).
class IPmMacroDataSource : public virtual IInterface
{
public:
    virtual int GetCount() = 0;
    // Raises Exception "Circular reference for macro: %s found." when a
    // macro's value leads back to itself.
    virtual void CheckCircularRef() = 0;
    virtual QString GetName(int index) = 0;
    virtual QString GetValue(int index) = 0;
};
Q_DECLARE_INTERFACE(IPmMacroDataSource, "{B5F2D739-5465-42F7-8372-C5AC821A0BAF}")

// A macro source over any list of names and values.
class TPmMacroAdapterBase : public TPmInterfacedPersistent, public IPmMacroDataSource
{
    Q_OBJECT
    Q_INTERFACES(IPmMacroDataSource)

public:
    explicit TPmMacroAdapterBase(QObject *owner = nullptr);

    // Walks every macro's value into the macros it names. Names are found
    // ignoring case, as the resolution replaces them, so that no definition
    // that passes can make the resolution go on forever.
    void CheckCircularRef() override;

private:
    void walkValue(const QString &value, QStringList &chain);
};

// Macros from a property bag: a property's name is the macro's name, its
// text the macro's value.
class TPmPropertiesMacroAdapter : public TPmMacroAdapterBase
{
    Q_OBJECT

public:
    // Frees the bag with itself when ownMacros is set.
    TPmPropertiesMacroAdapter(TPmProperties *macros, bool ownMacros);
    ~TPmPropertiesMacroAdapter() override;

    TPmProperties *Macros() const { return m_macros; }
    bool OwnMacros() const { return m_ownMacros; }

    int GetCount() override;
    // Checks only when the bag changed since the last check, which then
    // clears the bag's changed flags.
    void CheckCircularRef() override;
    QString GetName(int index) override;
    QString GetValue(int index) override;

private:
    TPmProperties *m_macros;
    bool m_ownMacros;
};

IntfPtr<IPmMacroDataSource> PropertiesToMacroDataSource(TPmProperties *macros, bool ownMacros);

// Replaces the macros of its data source in texts.
class TPmMacrosResolver : public TObject
{
public:
    explicit TPmMacrosResolver(IntfPtr<IPmMacroDataSource> dataSource = nullptr)
        : m_dataSource(std::move(dataSource))
    {
    }

    const IntfPtr<IPmMacroDataSource> &MacrosDataSource() const { return m_dataSource; }
    void SetMacrosDataSource(const IntfPtr<IPmMacroDataSource> &dataSource) { m_dataSource = dataSource; }

    // The text with every macro name (found ignoring case) replaced by its
    // value, again and again, the first macro in the source's order first,
    // until none is left. Checks the definitions first.
    QString ResolveFromText(const QString &text) const;
    QString ResolveFromMacro(const QString &macroName) const { return ResolveFromText(macroName); }

private:
    IntfPtr<IPmMacroDataSource> m_dataSource;
};

// A value that a macro can be given, chosen by class name.
class TPmAbstractMacroValueGenerator : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmAbstractMacroValueGenerator(QObject *owner = nullptr) : TPmPersistent(owner) {}
    virtual void PrepareValue(QString &value) = 0;
};

// Today's date and time in Format, or today's date in the short date form
// when Format is empty.
class TPmMacroValueCurrentDate : public TPmAbstractMacroValueGenerator
{
    Q_OBJECT
    Q_PROPERTY(QString Format READ Format WRITE SetFormat)

public:
    Q_INVOKABLE explicit TPmMacroValueCurrentDate(QObject *owner = nullptr);

    const QString &Format() const { return m_format; }
    void SetFormat(const QString &format) { m_format = format; }
    // The clock read; the system clock unless another is set.
    void SetClock(const IntfPtr<IPmCurrentDateTime> &clock) { m_clock = clock; }

    void PrepareValue(QString &value) override;

private:
    QString m_format;
    IntfPtr<IPmCurrentDateTime> m_clock;
};
