/*
 * Registers the goods, template and calculation-edit services in the global container and then
 * builds it. Building comes last, after every registration; releasing frees only the NHM goods
 * module.
 */
#include "Start/uFrachtomatKontener.h"

#include "Calculation/uDMWagonyDane.h"
#include "Goods/GoodsModules.h"
#include "Templates/TemplatesModules.h"

#include "Core/PmContainer.h"

void KontenerRejestruj()
{
    TPmContainer &container = GlobalContainer();
    TowaryNHMKontenerRejestruj(container);
    SzablonyKontenerRejestruj(container);
    ObliczeniaDaneEdycjaRejestruj(container);
    container.Build();
}

void KontenerZwolnij()
{
    TowaryNHMZwolnij();
}
