#pragma once

#include "Stations/uFrStacjeGrid.h"

#include <QDialog>
#include <QStatusBar>

// The modal window "Wybór stacji": the station list frame and the number of
// stations shown. Accepted means a station was chosen. The caller attaches
// the list (after clearing its filter), sets the current station and shows
// the window modally.
class TFStacjaWybor : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContextWyboru = 202;

    explicit TFStacjaWybor(QWidget *parent = nullptr);
    ~TFStacjaWybor() override;

    TFrStacjeGrid *FrStacjeGrid() const { return m_frStacjeGrid; }
    QStatusBar *StatusBar() const { return m_statusBar; }
    int SelectedId() const { return m_frStacjeGrid->SelectedId(); }
    void SetSelectedId(int value) { m_frStacjeGrid->SetSelectedId(value); }

    // Left edge at APoint.x() (10 when negative), top at APoint.y(), moved
    // left or up so that the window ends 10 pixels inside the work area.
    void SetPosition(const QPoint &APoint);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StationsCountShow();

    TFrStacjeGrid *m_frStacjeGrid;
    QStatusBar *m_statusBar;
    // The last key pressed in the window was Enter or Esc: an Esc whose
    // press went to another window does not close this one.
    bool m_activeKeys = false;
    bool m_cursorPushed = false;
};
