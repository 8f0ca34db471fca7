#pragma once

#include "Rtl/Object.h"
#include "Rtl/Persistent.h"

#include <QColor>
#include <QFont>

// A font as the windows' stored settings describe it: a family, a size in
// points, a colour (which Qt keeps apart from its fonts) and the styles.
// It tells OnChange of every change, so that its holder can react.
class TFont : public TPersistent
{
    Q_OBJECT

public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

public:
    // The application's default font in black.
    Q_INVOKABLE explicit TFont(QObject *owner = nullptr);

    QString Name() const { return m_font.family(); }
    void SetName(const QString &name);
    int Size() const { return m_font.pointSize(); }
    // Sizes below one point are ignored.
    void SetSize(int size);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);

    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &font);

    // Another TFont gives family, size, styles and colour, with one change
    // told.
    void Assign(const TPersistent *source) override;

    TNotifyEvent OnChange;

private:
    void Change(const QFont &font, const QColor &color);

    QFont m_font;
    QColor m_color;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
