/*
 * Change notification and font decoration for painting. TPmChangeSupport forwards Changed to a
 * client, or counts changes while locked and reports them once on unlock. TPmCustomFontDecorator
 * holds adjustments (colour, absolute or relative size, per-style on or off) that it applies to a
 * given font. TPmTextDecorator holds a background colour and a font object created from a
 * registered class: a TFont replaces the font, while a custom decorator adjusts it. Changes of
 * that font object are routed into the text decorator's own change support. Colour shifting,
 * rectangle intersection, widget font helpers, row colours and class registration complete the
 * file.
 */
#include "Ui/Controls/PmGraphics.h"

#include "Rtl/ClassRegistry.h"
#include "Ui/Controls/Font.h"
#include "Ui/PmUiTexts.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

TPmChangeSupport::TPmChangeSupport()
    : m_lock(new TPmLockCounter)
{
}

void TPmChangeSupport::Changed()
{
    // While locked, changes are only counted, and the client hears nothing until Enable.
    if (m_lock->Disabled()) {
        ++m_changesWhileLocked;
        return;
    }
    if (m_client)
        m_client->Changed();
}

void TPmChangeSupport::Disable()
{
    // The count restarts only on the Disable that locks an enabled counter, so changes from an
    // earlier locked period are not reported again.
    if (m_lock->Enabled())
        m_changesWhileLocked = 0;
    m_lock->Disable();
}

void TPmChangeSupport::Enable()
{
    m_lock->Enable();
    // One Changed stands for all changes collected while locked, and it is told only once the lock
    // is enabled again.
    if (m_lock->Enabled() && m_changesWhileLocked > 0)
        Changed();
}

namespace {

// Switches a style on or off as the decorator value says.
void ApplyStyle(TPmDecoratorValue value, QFont &font, void (QFont::*setStyle)(bool))
{
    // dvNone leaves the style as the font has it; dvAdd switches it on, and any other value
    // switches it off.
    if (value != dvNone)
        (font.*setStyle)(value == dvAdd);
}

} // namespace

TPmCustomFontDecorator::TPmCustomFontDecorator(QObject *owner)
    : TPmPersistent(owner)
    , m_changes(new TPmChangeSupport)
{
}

template <class T>
void TPmCustomFontDecorator::Store(T &field, const T &value)
{
    // Equal values are neither stored nor told, so setting a value again causes no change event.
    if (field == value)
        return;
    field = value;
    m_changes->Changed();
}

void TPmCustomFontDecorator::SetColor(const QColor &color)
{
    Store(m_color, color);
}

void TPmCustomFontDecorator::SetSize(int size)
{
    Store(m_size, size);
}

void TPmCustomFontDecorator::SetSizeKind(TPmSizeKind kind)
{
    Store(m_sizeKind, kind);
}

void TPmCustomFontDecorator::SetStyleBold(TPmDecoratorValue value)
{
    Store(m_bold, value);
}

void TPmCustomFontDecorator::SetStyleItalic(TPmDecoratorValue value)
{
    Store(m_italic, value);
}

void TPmCustomFontDecorator::SetStyleStrikeOut(TPmDecoratorValue value)
{
    Store(m_strikeOut, value);
}

void TPmCustomFontDecorator::SetStyleUnderline(TPmDecoratorValue value)
{
    Store(m_underline, value);
}

void TPmCustomFontDecorator::Apply(QFont &font, QColor &fontColor) const
{
    // An invalid colour means the font colour is left alone.
    if (m_color.isValid())
        fontColor = m_color;
    if (m_size != 0) {
        // Example: with size 3, skChange turns a 10-point font into 13 points and the other kind
        // into 3 points; a result of zero or below leaves the size unchanged.
        const int size = m_sizeKind == skChange ? font.pointSize() + m_size : m_size;
        if (size > 0)
            font.setPointSize(size);
    }
    ApplyStyle(m_bold, font, &QFont::setBold);
    ApplyStyle(m_italic, font, &QFont::setItalic);
    ApplyStyle(m_underline, font, &QFont::setUnderline);
    ApplyStyle(m_strikeOut, font, &QFont::setStrikeOut);
}

void TPmCustomFontDecorator::Apply(TFont *font) const
{
    // The TFont's own setters are used, so its OnChange fires for whatever differs.
    QFont changed = font->Font();
    QColor color = font->Color();
    Apply(changed, color);
    font->SetFont(changed);
    font->SetColor(color);
}

void TPmCustomFontDecorator::AssignTo(TPersistent *dest) const
{
    auto *target = qobject_cast<TPmCustomFontDecorator *>(dest);
    if (!target) {
        TPmPersistent::AssignTo(dest);
        return;
    }
    TPmChangeGuard guard(target->m_changes.get());
    target->SetColor(m_color);
    target->SetSize(m_size);
    target->SetSizeKind(m_sizeKind);
    target->SetStyleBold(m_bold);
    target->SetStyleItalic(m_italic);
    target->SetStyleStrikeOut(m_strikeOut);
    target->SetStyleUnderline(m_underline);
}

TPmTextDecorator::TPmTextDecorator(QObject *owner)
    : TPmPersistent(owner)
    , m_changes(new TPmChangeSupport)
{
}

TPmTextDecorator::~TPmTextDecorator()
{
    FreeFont();
}

void TPmTextDecorator::SetColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    m_changes->Changed();
}

QString TPmTextDecorator::FontClassName() const
{
    return m_font ? m_font->ClassName() : QString();
}

void TPmTextDecorator::SetFontClassName(const QString &name)
{
    // An empty name clears the font object; any other name is looked up as a class in the class
    // registry.
    SetFontClass(name.isEmpty() ? nullptr : GetClass(name));
}

void TPmTextDecorator::SetFontClass(const QMetaObject *cls)
{
    // Setting the class the font object already has keeps that object and its settings.
    if (FontClass() == cls)
        return;
    // The old font object is deleted before one of the new class is created with default settings.
    FreeFont();
    if (cls) {
        m_font = qobject_cast<TPersistent *>(CreateInstance(cls));
        // Changes of the new font object are routed into this decorator's change support, so
        // holders of the text decorator hear about them. Objects of other classes are kept without
        // that routing.
        if (auto *font = qobject_cast<TFont *>(m_font))
            font->OnChange = [changes = m_changes.get()](TObject *) { changes->Changed(); };
        else if (auto *decorator = qobject_cast<TPmCustomFontDecorator *>(m_font))
            decorator->SetChangeClient(m_changes.get());
    }
    // Switching to no font also counts as a change.
    m_changes->Changed();
}

void TPmTextDecorator::SetFont(TPersistent *font)
{
    if (!font || font == m_font)
        return;
    TPmChangeGuard guard(m_changes.get());
    // The font object is replaced by one of the source's class and then copied from the source, so
    // the decorator keeps its own copy and never the object passed in.
    SetFontClass(font->metaObject());
    if (m_font)
        m_font->Assign(font);
}

void TPmTextDecorator::SetDecorator(QFont &font, QColor &fontColor, QColor &background) const
{
    // An invalid colour leaves the background as the caller had it.
    if (m_color.isValid())
        background = m_color;
    // A TFont replaces the font and the font colour entirely, while a custom decorator only
    // adjusts what the caller passed in.
    if (const auto *platformFont = qobject_cast<const TFont *>(m_font)) {
        font = platformFont->Font();
        fontColor = platformFont->Color();
    } else if (const auto *decorator = qobject_cast<const TPmCustomFontDecorator *>(m_font)) {
        decorator->Apply(font, fontColor);
    }
}

void TPmTextDecorator::SetDecorator(TFont *font, QColor &background) const
{
    QFont changed = font->Font();
    QColor color = font->Color();
    SetDecorator(changed, color, background);
    font->SetFont(changed);
    font->SetColor(color);
}

void TPmTextDecorator::SetCanvasDecorator(QPainter *painter) const
{
    QFont font = painter->font();
    QColor fontColor = painter->pen().color();
    // The painter's current pen and brush colours are the starting values that the decorator may
    // override.
    QColor background = painter->brush().color();
    SetDecorator(font, fontColor, background);
    painter->setFont(font);
    painter->setPen(fontColor);
    painter->setBrush(background);
}

void TPmTextDecorator::AssignTo(TPersistent *dest) const
{
    auto *target = qobject_cast<TPmTextDecorator *>(dest);
    if (!target) {
        TPmPersistent::AssignTo(dest);
        return;
    }
    TPmChangeGuard guard(target->m_changes.get());
    target->SetColor(m_color);
    // The class is copied first, then the font settings through SetFont; a null source font leaves
    // the freshly created object at its defaults.
    target->SetFontClass(FontClass());
    if (m_font)
        target->SetFont(m_font);
}

void TPmTextDecorator::FreeFont()
{
    // The decorator owns the font object and deletes it here, which also happens in the
    // destructor.
    delete std::exchange(m_font, nullptr);
}

QColor ColorShiftByIntensity(const QColor &color, int percent)
{
    const QRgb rgb = color.rgb();
    // The weights 61, 174 and 21 sum to 256, so the intensity stays within 0 to 255.
    const int intensity = (qRed(rgb) * 61 + qGreen(rgb) * 174 + qBlue(rgb) * 21) / 256;
    // Ties to even, the runtime's rounding (no percentage the program uses
    // lands on a tie).
    const int step = int(std::nearbyint(percent * 2.55));
    // Dark colours are lightened and light ones darkened. Example: at 20 percent the step is 51,
    // so black becomes (51, 51, 51) and white becomes (204, 204, 204).
    const int delta = intensity <= 128 ? step : -step;
    const auto shift = [delta](int component) { return std::clamp(component + delta, 0, 255); };
    return QColor(shift(qRed(rgb)), shift(qGreen(rgb)), shift(qBlue(rgb)));
}

bool RectIntersect(QRect &result, const QRect &r1, const QRect &r2)
{
    // The corners use the inclusive right and bottom edges, so rectangles that share only one row
    // of pixels still intersect.
    result = QRect(QPoint(qMax(r1.left(), r2.left()), qMax(r1.top(), r2.top())),
                   QPoint(qMin(r1.right(), r2.right()), qMin(r1.bottom(), r2.bottom())));
    if (result.right() >= result.left() && result.bottom() >= result.top())
        return true;
    // Without overlap, the result is reset to both corners at the origin and false is returned.
    result = QRect(QPoint(0, 0), QPoint(0, 0));
    return false;
}

void FontBold(QWidget *widget)
{
    FontSetBold(widget, true);
}

void FontSetBold(QWidget *widget, bool bold)
{
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void FontSizeAdd(QWidget *widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(font.pointSize() + points);
    widget->setFont(font);
}

TRowColor::TRowColor(const QColor &color, const QColor &colorSel, const QColor &colorHigh, const QColor &colorFont,
                     const QColor &colorFontSel, const QColor &colorFontHigh, int factor)
    : m_factor(factor)
    , m_colorHigh(colorHigh)
    , m_colorFont(colorFont)
    , m_colorFontSel(colorFontSel)
    , m_colorFontHigh(colorFontHigh)
{
    // The colours are set in the body, after m_factor has been initialised, because each second
    // colour is shifted by that factor.
    SetColor(color);
    SetColorSel(colorSel);
}

void TRowColor::SetColor(const QColor &color)
{
    m_color = color;
    m_color2 = ColorShiftByIntensity(color, m_factor);
}

void TRowColor::SetColorSel(const QColor &color)
{
    m_colorSel = color;
    m_colorSel2 = ColorShiftByIntensity(color, m_factor);
}

void PmGraphicsInitialize()
{
    RegisterClass<TPmTextDecorator>();
    // TPmFontDecorator and TFont share one selectable class list, so a font setting may offer
    // either of the two.
    RegisterSelectableClass<TPmFontDecorator>(PmUiTexts::PmFontDecoratorClassListId,
                                              PmUiTexts::SFontDecoratorCaption);
    RegisterSelectableClass<TFont>(PmUiTexts::PmFontDecoratorClassListId, PmUiTexts::SFontDefinitionCaption);
}

void PmGraphicsFinalize()
{
    // The list is unregistered, and then the three classes that PmGraphicsInitialize registered.
    UnregisterSelectableClassList(PmUiTexts::PmFontDecoratorClassListId);
    UnregisterClass(&TFont::staticMetaObject);
    UnregisterClass(&TPmFontDecorator::staticMetaObject);
    UnregisterClass(&TPmTextDecorator::staticMetaObject);
}
