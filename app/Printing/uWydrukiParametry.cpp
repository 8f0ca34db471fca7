/*
 * Runs the currency dialog modally over the active window, on the dataset it was given.
 */
#include "Printing/uWydrukiParametry.h"

#include "Printing/ufWydrukiParametry.h"

#include <QApplication>

bool TWydrukiParametry::Wykonaj()
{
    TfWydrukiParametry okno(m_dane, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
}
