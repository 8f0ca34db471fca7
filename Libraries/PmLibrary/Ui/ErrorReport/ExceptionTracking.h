#pragma once

#include "Rtl/Exceptions.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>

// Where exceptions come from. While tracking runs, every throw records its
// call stack, so that a report written after the exception was caught can
// still say where it was raised.

struct TExceptionFrame
{
    QString Procedure;  // empty when the symbol is unknown
    QString SourceFile; // file name without folder; empty when unknown
    int Line = 0;       // 0 when unknown
    quintptr Address = 0;
};

// An exception that is no std::exception, named after its C++ type.
PM_DECLARE_EXCEPTION(EExternalException, Exception);

// Tracking is counted: it runs from the first Start until the matching Stop.
void StartExceptionTracking();
void StopExceptionTracking();
bool ExceptionTrackingActive();

// The call stack recorded when the exception was thrown on this thread, the
// thrower first. An exception not thrown while tracking ran (or a copy of
// one) gets the stack of the last exception thrown on this thread; empty
// when there is none.
QList<TExceptionFrame> ExceptionStack(const std::exception *exception);

// "Procedure at file:line", or as much of it as is known.
QString ExceptionFrameText(const TExceptionFrame &frame);
// The hexadecimal form of a code address.
QString AddressText(quintptr address);

// The class name of the exception: the program's own name for its
// exceptions, the C++ type otherwise.
QString ExceptionClassName(const std::exception &exception);
// Calls the procedure with the exception being handled (inside a catch
// block), a foreign one wrapped in EExternalException.
void WithCurrentException(const std::function<void(const std::exception &)> &procedure);
