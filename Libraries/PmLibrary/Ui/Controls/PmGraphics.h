#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Interfaces.h"
#include "Rtl/PublishedProperties.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;
class QWidget;
class TFont;

// Told of a change by the object it watches.
class IChangeNotifier : public virtual IInterface
{
public:
    virtual void Changed() = 0;
};
Q_DECLARE_INTERFACE(IChangeNotifier, "{5B2F8E31-0C64-4B1B-9E2A-6F3C1D7A9B40}")

// Gathers the changes of an object and passes them on to one client; while
// disabled it counts them and passes one on when enabled again.
class IPmChangeObject : public virtual IInterface
{
public:
    virtual void Changed() = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;
    virtual IntfPtr<IChangeNotifier> GetClient() const = 0;
    virtual void SetClient(const IntfPtr<IChangeNotifier> &client) = 0;
};
Q_DECLARE_INTERFACE(IPmChangeObject, "{43CE2354-72EF-4FF8-A6BA-78FFD670AAE2}")

class TPmChangeSupport : public TInterfacedObject, public IPmChangeObject, public IChangeNotifier
{
    Q_OBJECT
    Q_INTERFACES(IPmChangeObject IChangeNotifier)

public:
    TPmChangeSupport();

    // Tells the client when enabled, counts when disabled.
    void Changed() override;
    // Nestable; the first level starts the count afresh.
    void Disable() override;
    // The last level tells the client once when changes were counted.
    void Enable() override;
    IntfPtr<IChangeNotifier> GetClient() const override { return m_client; }
    void SetClient(const IntfPtr<IChangeNotifier> &client) override { m_client = client; }

private:
    IntfPtr<IPmLockCounter> m_lock;
    int m_changesWhileLocked = 0;
    IntfPtr<IChangeNotifier> m_client;
};

// The change support with its client disabled for the lifetime of the guard.
class TPmChangeGuard
{
public:
    explicit TPmChangeGuard(IPmChangeObject *changes) : m_changes(changes) { m_changes->Disable(); }
    ~TPmChangeGuard() { m_changes->Enable(); }
    Q_DISABLE_COPY_MOVE(TPmChangeGuard)

private:
    IPmChangeObject *m_changes;
};

namespace PmGraphics {
Q_NAMESPACE
enum TPmDecoratorValue { dvNone, dvAdd, dvRemove };
Q_ENUM_NS(TPmDecoratorValue)
enum TPmSizeKind { skChange, skSet };
Q_ENUM_NS(TPmSizeKind)
} // namespace PmGraphics
using PmGraphics::dvAdd;
using PmGraphics::dvNone;
using PmGraphics::dvRemove;
using PmGraphics::skChange;
using PmGraphics::skSet;
using PmGraphics::TPmDecoratorValue;
using PmGraphics::TPmSizeKind;

// A stored change to a font: a colour (an invalid colour changes nothing),
// points added to or set as the size (0 changes nothing) and styles
// switched on or off.
class TPmCustomFontDecorator : public TPmPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmCustomFontDecorator(QObject *owner = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    int Size() const { return m_size; }
    void SetSize(int size);
    TPmSizeKind SizeKind() const { return m_sizeKind; }
    void SetSizeKind(TPmSizeKind kind);
    TPmDecoratorValue StyleBold() const { return m_bold; }
    void SetStyleBold(TPmDecoratorValue value);
    TPmDecoratorValue StyleItalic() const { return m_italic; }
    void SetStyleItalic(TPmDecoratorValue value);
    TPmDecoratorValue StyleStrikeOut() const { return m_strikeOut; }
    void SetStyleStrikeOut(TPmDecoratorValue value);
    TPmDecoratorValue StyleUnderline() const { return m_underline; }
    void SetStyleUnderline(TPmDecoratorValue value);

    void SetChangeClient(const IntfPtr<IChangeNotifier> &client) { m_changes->SetClient(client); }

    // Applies the change to a font and its colour.
    void Apply(QFont &font, QColor &fontColor) const;
    void Apply(TFont *font) const;

protected:
    // Another font decorator gets all seven values with one change told.
    void AssignTo(TPersistent *dest) const override;

private:
    template <class T>
    void Store(T &field, const T &value);

    IntfPtr<TPmChangeSupport> m_changes;
    QColor m_color;
    int m_size = 0;
    TPmSizeKind m_sizeKind = skChange;
    TPmDecoratorValue m_bold = dvNone;
    TPmDecoratorValue m_italic = dvNone;
    TPmDecoratorValue m_strikeOut = dvNone;
    TPmDecoratorValue m_underline = dvNone;
};

class TPmFontDecorator : public TPmCustomFontDecorator
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    PM_DEFAULT(Size, "0")
    Q_PROPERTY(PmGraphics::TPmSizeKind SizeKind READ SizeKind WRITE SetSizeKind)
    PM_DEFAULT(SizeKind, "skChange")
    Q_PROPERTY(PmGraphics::TPmDecoratorValue StyleBold READ StyleBold WRITE SetStyleBold)
    PM_DEFAULT(StyleBold, "dvNone")
    Q_PROPERTY(PmGraphics::TPmDecoratorValue StyleItalic READ StyleItalic WRITE SetStyleItalic)
    PM_DEFAULT(StyleItalic, "dvNone")
    Q_PROPERTY(PmGraphics::TPmDecoratorValue StyleStrikeOut READ StyleStrikeOut WRITE SetStyleStrikeOut)
    PM_DEFAULT(StyleStrikeOut, "dvNone")
    Q_PROPERTY(PmGraphics::TPmDecoratorValue StyleUnderline READ StyleUnderline WRITE SetStyleUnderline)
    PM_DEFAULT(StyleUnderline, "dvNone")

public:
    Q_INVOKABLE explicit TPmFontDecorator(QObject *owner = nullptr) : TPmCustomFontDecorator(owner) {}
};

// How a cell or a control is shown: a background colour (an invalid colour
// leaves the background) and either a whole font (TFont) or a change to
// the font (TPmFontDecorator), chosen by class name.
class TPmTextDecorator : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QString FontClassName READ FontClassName WRITE SetFontClassName)
    PM_STORED(FontClassName, FontClassNameStored)
    Q_PROPERTY(TPersistent *Font READ Font WRITE SetFont)

public:
    Q_INVOKABLE explicit TPmTextDecorator(QObject *owner = nullptr);
    ~TPmTextDecorator() override;

    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);

    // The font object's class name, empty without font.
    QString FontClassName() const;
    // A name the class registry does not know leaves no font.
    void SetFontClassName(const QString &name);
    Q_INVOKABLE bool FontClassNameStored() const { return m_font != nullptr; }
    const QMetaObject *FontClass() const { return m_font ? m_font->metaObject() : nullptr; }
    // A class other than the font's replaces the font with a new object.
    void SetFontClass(const QMetaObject *cls);

    TPersistent *Font() const { return m_font; }
    // Copies the font or font decorator into the own one (made of the
    // source's class when the classes differ).
    void SetFont(TPersistent *font);

    // Applies the decorator to a font, its colour and a background.
    void SetDecorator(QFont &font, QColor &fontColor, QColor &background) const;
    void SetDecorator(TFont *font, QColor &background) const;
    // The same on a painter: brush, font and pen colour.
    void SetCanvasDecorator(QPainter *painter) const;

    void SetChangeClient(const IntfPtr<IChangeNotifier> &client) { m_changes->SetClient(client); }

protected:
    // Another text decorator gets the colour, the font class and the font's
    // content, with one change told.
    void AssignTo(TPersistent *dest) const override;

private:
    void FreeFont();

    IntfPtr<TPmChangeSupport> m_changes;
    QColor m_color;
    TPersistent *m_font = nullptr;
};

// Lightens a colour of low intensity (at most 128) by the percentage, and
// darkens a brighter one; a negative percentage works the other way.
QColor ColorShiftByIntensity(const QColor &color, int percent);

// The first rectangle clipped to the second (right and bottom edges belong
// to a rectangle, as QRect has them); an empty result becomes all zeros and
// the answer is false. Whether a point lies in a rectangle is
// QRect::contains.
bool RectIntersect(QRect &result, const QRect &r1, const QRect &r2);

// Font routines on a widget's font.
void FontBold(QWidget *widget);
void FontSetBold(QWidget *widget, bool bold);
void FontSizeAdd(QWidget *widget, int points);

// The colours of rows: odd rows with Color, even rows with its companion
// Color2 (Color shifted by the factor); selected rows likewise with
// ColorSel and ColorSel2; the highlighted cell; the three font colours.
class TRowColor : public TObject
{
public:
    TRowColor(const QColor &color, const QColor &colorSel, const QColor &colorHigh, const QColor &colorFont,
              const QColor &colorFontSel, const QColor &colorFontHigh, int factor);

    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    QColor Color2() const { return m_color2; }
    QColor ColorSel() const { return m_colorSel; }
    void SetColorSel(const QColor &color);
    QColor ColorSel2() const { return m_colorSel2; }
    QColor ColorHigh() const { return m_colorHigh; }
    void SetColorHigh(const QColor &color) { m_colorHigh = color; }
    QColor ColorFont() const { return m_colorFont; }
    void SetColorFont(const QColor &color) { m_colorFont = color; }
    QColor ColorFontSel() const { return m_colorFontSel; }
    void SetColorFontSel(const QColor &color) { m_colorFontSel = color; }
    QColor ColorFontHigh() const { return m_colorFontHigh; }
    void SetColorFontHigh(const QColor &color) { m_colorFontHigh = color; }
    int Factor() const { return m_factor; }

private:
    int m_factor;
    QColor m_color;
    QColor m_color2;
    QColor m_colorSel;
    QColor m_colorSel2;
    QColor m_colorHigh;
    QColor m_colorFont;
    QColor m_colorFontSel;
    QColor m_colorFontHigh;
};

// Row-colour sets, owned by the list.
class TRowColorList : public TPmList
{
public:
    TRowColor *Items(int index) const { return static_cast<TRowColor *>(TPmList::Items(index)); }
    int Add(TRowColor *item) { return TPmList::Add(item); }
};

// Start-up of the graphics unit: streaming of the decorators and the font,
// and the class list of font changes.
void PmGraphicsInitialize();
void PmGraphicsFinalize();
