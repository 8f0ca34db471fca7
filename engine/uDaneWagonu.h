#pragma once

#include "Core/PmProperties.h"

// One position of a consignment (a group of wagons) as a typed bag. The
// property names are those of the positions dataset's fields, so a bag is
// filled from and written to a row by name.
class TDaneWagonu : public TPmProperties
{
public:
    // A new bag: VAT 22.00, one wagon of four axles, every other number 0 or empty.
    TDaneWagonu();

    // Derives the masses from the one entered last and the axle sum.
    void MakeComputes();
};
