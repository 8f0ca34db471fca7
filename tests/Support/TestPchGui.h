// The widget headers of the GUI tests, precompiled with the others.
#include <QApplication>
#include <QWidget>
