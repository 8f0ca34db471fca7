#pragma once

#include "Browse/uFSzablonEdycja.h"

#include <functional>

// An edit window that fills the record as a user would and presses "OK"
// (or, without a filler, "Anuluj"), without waiting for anyone.
class TestoweOknoEdycji : public TfSzablonEdycja
{
    Q_OBJECT

public:
    using Wypelniacz = std::function<void(DataSet &)>;

    Q_INVOKABLE explicit TestoweOknoEdycji(QObject *owner = nullptr);
    int exec() override;

    // What the next windows do with the record; while one is open.
    static Wypelniacz Wypelnij;
    static QString OstatniTytul;
};
