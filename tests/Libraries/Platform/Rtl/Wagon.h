/*
 * Declares persistent classes for tests whose published properties cover many value types:
 * integers, an enum, a flag set, a boolean, texts, currency, dates and times, a double, a 64-bit
 * integer, a character, a Variant and an object pointer. The PM_ macros attach defaults, a maximum
 * length and a stored-condition to properties, and the member initializers agree with the declared
 * defaults. TTankWagon declares another default for Axles and sets the field to match in its
 * constructor.
 */
#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

// A persistent with a published property of every kind.
class TWagon : public TPersistent
{
    Q_OBJECT

public:
    // Q_ENUM gives the meta-object the value names, so a default can be written as text such as
    // "wkOpen".
    enum TKind { wkCovered, wkOpen, wkTank };
    Q_ENUM(TKind)
    enum TFeature { wfBrake = 1, wfHeating = 2, wfRamp = 4 };
    // The values are powers of two, so they combine: the default "wfBrake, wfRamp" is 1 | 4.
    Q_DECLARE_FLAGS(TFeatures, TFeature)
    Q_FLAG(TFeatures)

    Q_PROPERTY(int Axles MEMBER m_axles)
    PM_DEFAULT(Axles, "4")
    Q_PROPERTY(TKind Kind MEMBER m_kind)
    PM_DEFAULT(Kind, "wkOpen")
    Q_PROPERTY(TFeatures Features READ Features WRITE SetFeatures)
    PM_DEFAULT(Features, "wfBrake, wfRamp")
    Q_PROPERTY(bool Own MEMBER m_own)
    PM_DEFAULT(Own, "True")
    Q_PROPERTY(QString Number MEMBER m_number)
    PM_MAX_LENGTH(Number, 12)
    Q_PROPERTY(Currency Fee MEMBER m_fee)
    Q_PROPERTY(TDate Built MEMBER m_built)
    Q_PROPERTY(TTime Departure MEMBER m_departure)
    Q_PROPERTY(TDateTime Checked MEMBER m_checked)
    Q_PROPERTY(double Mass MEMBER m_mass)
    Q_PROPERTY(qint64 Code MEMBER m_code)
    Q_PROPERTY(QChar Mark MEMBER m_mark)
    Q_PROPERTY(Variant Extra MEMBER m_extra)
    Q_PROPERTY(QString Note MEMBER m_note)
    PM_STORED(Note, HasNote)
    PM_HIDDEN(Note)
    Q_PROPERTY(int Internal MEMBER m_internal STORED false)
    Q_PROPERTY(TWagon *Next MEMBER m_next)
    Q_PROPERTY(int Serial READ Serial)

public:
    // The owner is ignored. Q_INVOKABLE lets the meta-object construct the class by type.
    Q_INVOKABLE explicit TWagon(QObject *owner = nullptr) { Q_UNUSED(owner); }

    TFeatures Features() const { return m_features; }
    void SetFeatures(TFeatures features) { m_features = features; }
    // Q_INVOKABLE makes the method callable by name, which is how PM_STORED names it: Note is
    // stored only when it is not empty.
    Q_INVOKABLE bool HasNote() const { return !m_note.isEmpty(); }
    // Serial has no setter, so it is a read-only published property.
    int Serial() const { return 7; }

    int m_axles = 4;
    TKind m_kind = wkOpen;
    // Matches the declared default "wfBrake, wfRamp".
    TFeatures m_features = TFeatures(wfBrake | wfRamp);
    bool m_own = true;
    QString m_number;
    Currency m_fee;
    TDate m_built;
    TTime m_departure;
    TDateTime m_checked;
    double m_mass = 0;
    qint64 m_code = 0;
    QChar m_mark;
    Variant m_extra;
    QString m_note;
    int m_internal = 0;
    TWagon *m_next = nullptr;
};
// Gives the | operators for combining TFeature values outside the class.
Q_DECLARE_OPERATORS_FOR_FLAGS(TWagon::TFeatures)

// A descendant that declares another default for an inherited property.
class TTankWagon : public TWagon
{
    Q_OBJECT
    Q_PROPERTY(double Capacity MEMBER m_capacity)
    PM_DEFAULT(Axles, "6")

public:
    // Sets the field to match the redeclared default of 6.
    Q_INVOKABLE explicit TTankWagon(QObject *owner = nullptr) : TWagon(owner) { m_axles = 6; }

    double m_capacity = 0;
};
