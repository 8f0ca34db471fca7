#pragma once

#include "Rtl/Exceptions.h"

// Every failure of the report layer: the template, its expressions, the
// data it asks for, the files it writes.
PM_DECLARE_EXCEPTION(EReportError, Exception);
// A page that the layout cannot lay out within its bounds; the message says
// what is too large, and the reader of the page's file adds the file's name.
PM_DECLARE_EXCEPTION(EReportTooLarge, EReportError);
