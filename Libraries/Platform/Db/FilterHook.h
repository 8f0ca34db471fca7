#pragma once

#include "Db/DbTypes.h"

#include <QString>

#include <functional>

class DataSet;

// How a dataset's Filter text becomes a test of records. The expression
// engine registers a compiler at start-up; the dataset compiles its text
// once per change of text, options or fields and calls the result for
// each record it tests. While the test runs the dataset is in dsFilter
// state and its fields read the record under test.

// True when the dataset's record under test passes.
using RecordFilter = std::function<bool(DataSet &)>;

// Turns a filter text into a test; raises an exception with a readable
// message for a text it cannot take.
using FilterCompiler = std::function<RecordFilter(DataSet &, const QString &text, TFilterOptions options)>;

// Installs the compiler every dataset uses (an empty function removes it).
void SetFilterCompiler(FilterCompiler compiler);
const FilterCompiler &CurrentFilterCompiler();
