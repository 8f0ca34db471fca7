#pragma once

// Puts the engine's auxiliary services into the container: the LHS line,
// the intermodal requirement, the intermodal unit lengths and the discount
// corrector, one object each for the whole program.
class TObliczeniaFabryki
{
public:
    static void Prepare();
};
