/*
 * Every setter builds the wanted QFont and colour and hands them to Change. Change stores them and
 * calls OnChange only when something differs. The colour is kept beside the QFont because Qt fonts
 * carry none.
 */
#include "Ui/Controls/Font.h"

#include <QGuiApplication>

TFont::TFont(QObject *)
    : m_font(QGuiApplication::font())
    , m_color(Qt::black)
{
}

void TFont::SetName(const QString &name)
{
    QFont font = m_font;
    font.setFamily(name);
    Change(font, m_color);
}

void TFont::SetSize(int size)
{
    // A size of zero or below leaves the font as it is, and no change is told.
    if (size < 1)
        return;
    QFont font = m_font;
    font.setPointSize(size);
    Change(font, m_color);
}

void TFont::SetColor(const QColor &color)
{
    Change(m_font, color);
}

TFont::TFontStyles TFont::Style() const
{
    TFontStyles style;
    style.setFlag(fsBold, m_font.bold());
    style.setFlag(fsItalic, m_font.italic());
    style.setFlag(fsUnderline, m_font.underline());
    style.setFlag(fsStrikeOut, m_font.strikeOut());
    return style;
}

void TFont::SetStyle(TFontStyles style)
{
    QFont font = m_font;
    font.setBold(style.testFlag(fsBold));
    font.setItalic(style.testFlag(fsItalic));
    font.setUnderline(style.testFlag(fsUnderline));
    font.setStrikeOut(style.testFlag(fsStrikeOut));
    Change(font, m_color);
}

void TFont::SetFont(const QFont &font)
{
    Change(font, m_color);
}

void TFont::Assign(const TPersistent *source)
{
    // A TFont source gives font and colour in one Change call, so OnChange fires at most once; any
    // other source goes to TPersistent's Assign.
    if (const auto *font = qobject_cast<const TFont *>(source)) {
        Change(font->m_font, font->m_color);
        return;
    }
    TPersistent::Assign(source);
}

void TFont::Change(const QFont &font, const QColor &color)
{
    // Setting values the font already has tells nobody.
    if (font == m_font && color == m_color)
        return;
    m_font = font;
    m_color = color;
    if (OnChange)
        OnChange(this);
}
