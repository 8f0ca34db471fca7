#pragma once

// Puts the engine's auxiliary services into the container: the LHS line,
// the intermodal requirement, the intermodal unit lengths and the discount
// corrector, one object each for the whole program; and the contract
// chooser, a new one for each contract evaluation. The program's start-up
// and the tests of the calculation register through it alike.
class TObliczeniaFabryki
{
public:
    static void Prepare();
};
