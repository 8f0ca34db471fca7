/*
 * Persistent fixtures that publish one property of each kind a settings class uses: an integer, an
 * enum with a declared default, a flag set through accessors, a currency, a date, a date-time, a
 * string and a flag. TCargoSettings adds a time, a double and a reference to another settings
 * object, and counts its live instances. TRefusingSettings adds a property whose setter raises on
 * negative values, so any copy or read that writes such a value fails.
 */
#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/PublishedProperties.h"

// Persistent fixtures with published properties of every kind that a
// settings class uses.
class TTariffSettings : public TPmPersistent
{
    Q_OBJECT

public:
    enum TCarriage { tcWagon, tcGroup, tcTrain };
    // PM_DEFAULT names tcWagon, matching the field's initial value.
    Q_ENUM(TCarriage)
    enum TOption { toRound = 1, toVat = 2, toDiscount = 4 };
    // The options are powers of two so they combine; toRound | toVat is 3.
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    Q_PROPERTY(int Edition MEMBER m_edition)
    Q_PROPERTY(TCarriage Carriage MEMBER m_carriage)
    PM_DEFAULT(Carriage, "tcWagon")
    Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(Currency MinimalCharge MEMBER m_minimalCharge)
    Q_PROPERTY(TDate ValidFrom MEMBER m_validFrom)
    Q_PROPERTY(TDateTime Changed MEMBER m_changed)
    Q_PROPERTY(QString Symbol MEMBER m_symbol)
    Q_PROPERTY(bool Active MEMBER m_active)

public:
    Q_INVOKABLE explicit TTariffSettings(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // Options goes through accessors rather than MEMBER, so its setter is what any write of the
    // property calls.
    TOptions Options() const { return m_options; }
    void SetOptions(TOptions options) { m_options = options; }

    int m_edition = 0;
    TCarriage m_carriage = tcWagon;
    TOptions m_options;
    Currency m_minimalCharge;
    TDate m_validFrom;
    TDateTime m_changed;
    QString m_symbol;
    bool m_active = false;
};
// Declares the bitwise operators for TOptions outside the class, so values such as toRound | toVat
// can be written.
Q_DECLARE_OPERATORS_FOR_FLAGS(TTariffSettings::TOptions)

class TCargoSettings : public TTariffSettings
{
    Q_OBJECT
    Q_PROPERTY(TTime Closing MEMBER m_closing)
    Q_PROPERTY(double VatRate MEMBER m_vatRate)
    Q_PROPERTY(TTariffSettings *Previous MEMBER m_previous)

public:
    Q_INVOKABLE explicit TCargoSettings(QObject *owner = nullptr) : TTariffSettings(owner) { ++Instances; }
    ~TCargoSettings() override { --Instances; }

    TTime m_closing;
    double m_vatRate = 0;
    // A plain pointer that this class does not delete.
    TTariffSettings *m_previous = nullptr;

    // Raised in the constructor and lowered in the destructor, so it equals the number of live
    // cargo settings.
    static inline int Instances = 0;
};

// A setter refuses a value, so assigning an object holding it raises.
class TRefusingSettings : public TCargoSettings
{
    Q_OBJECT
    Q_PROPERTY(int Refused READ Refused WRITE SetRefused)

public:
    Q_INVOKABLE explicit TRefusingSettings(QObject *owner = nullptr) : TCargoSettings(owner) {}

    int Refused() const { return m_refused; }
    void SetRefused(int value)
    {
        // A negative value raises before it is stored, so m_refused keeps its old value; zero is
        // accepted.
        if (value < 0)
            throw EConvertError(QStringLiteral("ujemna wartość"));
        m_refused = value;
    }

    int m_refused = 0;
};
