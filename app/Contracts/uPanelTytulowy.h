#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// A panel with its caption in white bold letters on a dark strip at the top
// and one content widget under it. Its width and height are published, so
// that the window's storage can keep them; inside a splitter they move the
// splitter's handle.
class TPanelTytulowy : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)

public:
    TPanelTytulowy(const QString &nazwa, const QString &tytul, QWidget *parent = nullptr);

    QLabel *lblTytul() const { return m_lblTytul; }
    QVBoxLayout *Uklad() const { return m_uklad; }
    // The content under the caption (and under what was added before).
    void ZawartoscDodaj(QWidget *zawartosc);

    int Width() const { return width(); }
    void SetWidth(int szerokosc);
    int Height() const { return height(); }
    void SetHeight(int wysokosc);

private:
    QLabel *m_lblTytul;
    QVBoxLayout *m_uklad;
};
