#pragma once

#include <QWidget>

class TfrGridUmowySzablon;
class TPanelTytulowy;

// The base of the contracts, carriers and tariffs windows: a working window
// of the main window, freed when closed, whose frames show the program's
// contracts module in caption panels.
class TfUmowySzablon : public QWidget
{
    Q_OBJECT

public:
    ~TfUmowySzablon() override;

protected:
    TfUmowySzablon(QWidget *parent, const QString &nazwa, const QString &tytul, int kontekstPomocy);

    // Tells the window's storages to keep what they hold, once, while the
    // panels and frames are still there.
    void UkladZapisz();

    // A caption panel of the window.
    TPanelTytulowy *PanelUtworz(const QString &nazwa, const QString &tytul);
    // The frame in the panel, over the contracts module.
    void RamkaWstaw(TfrGridUmowySzablon *ramka, TPanelTytulowy *panel);
    // The frame's grid layout kept in the user's settings as
    // "<window>_<frame>".
    void RamkaUkladZapamietaj(TfrGridUmowySzablon *ramka);

private:
    bool m_ukladZapisany = false;
};
