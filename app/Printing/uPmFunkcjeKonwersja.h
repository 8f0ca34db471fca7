#pragma once

#include "Report/ReportFunctions.h"

// The report functions of conversions ("ctConv").
class TPmFunkcjeKonwersja : public ReportFunctionGroup
{
public:
    TPmFunkcjeKonwersja();
};
