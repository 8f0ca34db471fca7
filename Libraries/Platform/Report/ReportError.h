#pragma once

#include "Rtl/Exceptions.h"

// Every failure of the report layer: the template, its expressions, the
// data it asks for, the files it writes.
PM_DECLARE_EXCEPTION(EReportError, Exception);
