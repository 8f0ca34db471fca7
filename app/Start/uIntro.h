#pragma once

#include <QPointer>
#include <QWidget>

// The splash window shown while the program starts: one picture filling a
// borderless window in the middle of the screen. Closing it frees it.
class TIntro : public QWidget
{
    Q_OBJECT

public:
    explicit TIntro(QWidget *parent = nullptr);
};

// The splash window while it is shown; empty otherwise.
extern QPointer<TIntro> Intro;
