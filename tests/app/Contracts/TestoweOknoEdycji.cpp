#include "TestoweOknoEdycji.h"

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Rtl/Exceptions.h"

#include <QPushButton>

TestoweOknoEdycji::Wypelniacz TestoweOknoEdycji::Wypelnij;
QString TestoweOknoEdycji::OstatniTytul;

TestoweOknoEdycji::TestoweOknoEdycji(QObject *owner) : TfSzablonEdycja(owner)
{}

int TestoweOknoEdycji::exec()
{
    OstatniTytul = windowTitle();
    setResult(QDialog::Rejected);
    if (Wypelnij) {
        Wypelnij(*dsDane()->GetDataSet());
        // A refused save keeps the window open; the user then gives up.
        try {
            btnOK()->click();
        } catch (const EAbort &) {
        }
    }
    return result();
}
