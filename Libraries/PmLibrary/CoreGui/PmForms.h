#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

// Form routines on Qt Widgets.

// Shows the form modally and frees it afterwards, also when showing fails;
// true when the form was accepted (closed with OK).
bool ExecuteModalForm(std::unique_ptr<QDialog> form);
template <class TForm>
bool ExecuteModalForm(QWidget *owner)
{
    return ExecuteModalForm(std::make_unique<TForm>(owner));
}

// Runs the procedure with redrawing of the frame's document area (its
// QMdiArea, else the frame itself) switched off, and switches it on again
// afterwards, also on failure, redrawing the area with all its children.
void ExecuteWithRedrawLocked(QWidget *frame, const std::function<void()> &procedure);
