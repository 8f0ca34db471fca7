#pragma once

#include "Rtl/Exceptions.h"

#include <QString>

#include <functional>

// The message of the exception of class E that the action raises;
// "<no exception>" when it raises none (other exceptions pass).
template <class E = Exception>
QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const E &error) {
        return error.Message();
    }
    return QStringLiteral("<no exception>");
}
