#include "TestoweOknoEdycji.h"

#include "Db/DataSet.h"
#include "Db/DataSource.h"

TestoweOknoEdycji::Wypelniacz TestoweOknoEdycji::Wypelnij;
QString TestoweOknoEdycji::OstatniTytul;

TestoweOknoEdycji::TestoweOknoEdycji(QWidget *parent) : TfSzablonEdycja(parent)
{}

int TestoweOknoEdycji::exec()
{
    OstatniTytul = windowTitle();
    setResult(QDialog::Rejected);
    if (Wypelnij) {
        Wypelnij(*dsDane()->GetDataSet());
        Zatwierdz();
    }
    return result();
}
