#pragma once

// Puts the engine's auxiliary services into the container: the LHS line,
// the intermodal requirement, the intermodal unit lengths, the discount
// corrector and the holder of the calculation's edit record, one object each
// for the whole program.
class TObliczeniaFabryki
{
public:
    static void Prepare();
};
