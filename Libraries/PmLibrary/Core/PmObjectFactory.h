#pragma once

#include "Rtl/Exceptions.h"

// A service or manager that the program needs is not registered.
PM_DECLARE_EXCEPTION(EFactoryNotFound, Exception);
