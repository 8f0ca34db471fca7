/*
 * Test types whose published properties cover the kinds the storage handles, plus a resizable
 * panel and a filterable station list. TTestSettings holds one property of each kind: plain
 * scalars, an enum and a flag set registered with the meta-object system, Currency, TDate,
 * Variant, an object pointer, and three sub-objects it owns (a string list, a column collection
 * and a font). Its setters for those sub-objects copy contents through Assign and never replace
 * the owned object. TTestColumn is the item class its collection is built with. TTestStation
 * derives its select type from its Functions flag, and TTestStationList sets each station's
 * filtered flag from a name prefix.
 */
#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Collections.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Lists.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"
#include "Ui/Lists/PmSelectData.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// Published properties of every kind the storage handles.

class TTestFont : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QString Name READ Name WRITE SetName)

public:
    // Q_INVOKABLE lets the meta-object system construct a font from its class alone; the owner
    // goes to TPmPersistent.
    Q_INVOKABLE explicit TTestFont(QObject *owner = nullptr) : TPmPersistent(owner) {}

    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

private:
    // A font that nothing has been read into reports size 8 and the name below.
    int m_size = 8;
    QString m_name = QStringLiteral("Arial");
};

class TTestColumn : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)

public:
    // Invokable, taking the collection as its owner; TTestSettings gives this class's meta-object
    // to its column collection.
    Q_INVOKABLE explicit TTestColumn(QObject *collection = nullptr) : TCollectionItem(collection) {}

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }

private:
    QString m_fieldName;
    // A column whose width was never set reports 64.
    int m_width = 64;
};

class TTestSettings : public TComponent
{
    Q_OBJECT

public:
    // Q_ENUM registers the values with the meta-object system, so an Align value can be read and
    // written by its name.
    enum TAlign { alNone, alTop, alClient };
    Q_ENUM(TAlign)
    enum TBorder { bLeft = 1, bTop = 2, bRight = 4, bBottom = 8 };
    // TBorders combines the bit values of TBorder, so bLeft | bBottom is 9 and an empty set is 0.
    Q_DECLARE_FLAGS(TBorders, TBorder)
    Q_FLAG(TBorders)

private:
    // These declarations sit in a private section, but moc registers a Q_PROPERTY whatever its
    // access, so all of them are published.
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_PROPERTY(QChar Letter READ Letter WRITE SetLetter)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TBorders Borders READ Borders WRITE SetBorders)
    Q_PROPERTY(float Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(double Factor READ Factor WRITE SetFactor)
    Q_PROPERTY(Currency Rate READ Rate WRITE SetRate)
    Q_PROPERTY(TDate Day READ Day WRITE SetDay)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Variant Extra READ Extra WRITE SetExtra)
    Q_PROPERTY(TStringList *Lines READ Lines WRITE SetLines)
    Q_PROPERTY(TCollection *Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(TTestFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(QObject *Partner READ Partner WRITE SetPartner)

public:
    // The column collection is built with TTestColumn's meta-object, so the items it holds are
    // columns.
    Q_INVOKABLE explicit TTestSettings(QObject *owner = nullptr)
        : TComponent(owner), m_columns(&TTestColumn::staticMetaObject)
    {
    }

    int Height() const { return m_height; }
    void SetHeight(int value) { m_height = value; }
    qint64 Big() const { return m_big; }
    void SetBig(qint64 value) { m_big = value; }
    QChar Letter() const { return m_letter; }
    void SetLetter(QChar value) { m_letter = value; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool value) { m_checked = value; }
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value) { m_align = value; }
    TBorders Borders() const { return m_borders; }
    void SetBorders(TBorders value) { m_borders = value; }
    float Ratio() const { return m_ratio; }
    void SetRatio(float value) { m_ratio = value; }
    double Factor() const { return m_factor; }
    void SetFactor(double value) { m_factor = value; }
    Currency Rate() const { return m_rate; }
    void SetRate(Currency value) { m_rate = value; }
    TDate Day() const { return m_day; }
    void SetDay(TDate value) { m_day = value; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value) { m_caption = value; }
    Variant Extra() const { return m_extra; }
    void SetExtra(const Variant &value) { m_extra = value; }
    // The owned list is mutable so this const getter can hand out a writable pointer. SetLines
    // copies the given list's contents into it, so the settings and the caller each keep their own
    // list.
    TStringList *Lines() const { return &m_lines; }
    void SetLines(TStringList *value) { m_lines.Assign(value); }
    TCollection *Columns() const { return &m_columns; }
    // Columns and Font follow the same rule: the getter exposes the owned object, and the setter
    // copies into it with Assign.
    void SetColumns(TCollection *value) { m_columns.Assign(value); }
    TTestFont *Font() const { return &m_font; }
    void SetFont(TTestFont *value) { m_font.Assign(value); }
    // The partner is held through a QPointer, so once the partner object is destroyed this returns
    // nullptr and never a dangling pointer.
    QObject *Partner() const { return m_partner; }
    void SetPartner(QObject *value) { m_partner = value; }

private:
    int m_height = 0;
    qint64 m_big = 0;
    QChar m_letter;
    bool m_checked = false;
    TAlign m_align = alNone;
    TBorders m_borders;
    float m_ratio = 0;
    double m_factor = 0;
    Currency m_rate;
    TDate m_day;
    QString m_caption;
    Variant m_extra;
    mutable TStringList m_lines;
    mutable TCollection m_columns;
    mutable TTestFont m_font;
    QPointer<QObject> m_partner;
};
// Placed outside the class so that | on two TBorder values yields a TBorders.
Q_DECLARE_OPERATORS_FOR_FLAGS(TTestSettings::TBorders)

// A widget whose size is a pair of writable published properties, as the
// panels of the program's windows have.
class TTestPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)

public:
    explicit TTestPanel(QWidget *parent = nullptr) : QWidget(parent) {}

    // Height and Width forward to QWidget's geometry. Each setter resizes while keeping the other
    // dimension, so setting Height to 30 on a 100x50 panel gives 100x30.
    int Height() const { return height(); }
    void SetHeight(int value) { resize(width(), value); }
    int Width() const { return width(); }
    void SetWidth(int value) { resize(value, height()); }
};

// Stations as the program's station list keeps them: a number, a name, and
// a select type of 1 for stations without functions.
class TTestStation : public TFilterData
{
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE SetNumber)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool Functions READ Functions WRITE SetFunctions)

public:
    // Invokable, so the list can create stations from the class alone.
    Q_INVOKABLE explicit TTestStation(QObject *owner = nullptr) : TFilterData(owner) {}
    // Builds test data directly; the base is default-constructed and gets no owner.
    TTestStation(int number, const QString &name, bool functions = true)
        : m_number(number), m_name(name), m_functions(functions)
    {
    }

    int Number() const { return m_number; }
    void SetNumber(int value) { m_number = value; }
    QString Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }
    bool Functions() const { return m_functions; }
    void SetFunctions(bool value) { m_functions = value; }
    // Both arguments are ignored: a station with functions gives 0, one without gives 1.
    int SelectType(int, int) override { return m_functions ? 0 : 1; }

private:
    int m_number = 0;
    QString m_name;
    bool m_functions = true;
};

// Filters by the beginning of the name, ignoring case.
class TTestStationList : public TFilterList
{
public:
    // Names the class of the list's items; Station relies on it for its static_cast.
    const QMetaObject *ItemClass() const override { return &TTestStation::staticMetaObject; }
    TTestStation *Station(int index) const { return static_cast<TTestStation *>(Items(index)); }
    // Every station gets a flag, whether or not it matches. A prefix of "ab" sets true for "Abc"
    // and "ABD" but false for "Cab". An empty text sets true for every station, since any name
    // starts with it.
    void Filter(const QString &text)
    {
        for (int i = 0; i < Count(); ++i)
            Station(i)->SetFiltered(Station(i)->Name().startsWith(text, Qt::CaseInsensitive));
    }
};
