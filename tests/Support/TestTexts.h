#pragma once

#include <QString>

// A Polish text written in the test source (UTF-8) as a QString.
inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}
