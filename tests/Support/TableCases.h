#pragma once

#include <ostream>

// gtest names a case of a table of cases by its name. The printer lives in
// the anonymous namespace of the tests' case types, where gtest finds it.
namespace {

template <class Case>
    requires requires(const Case &tableCase) { tableCase.name + 0; }
void PrintTo(const Case &tableCase, std::ostream *os)
{
    *os << tableCase.name;
}

} // namespace
