/*
 * Sets up the application's engine as a gtest environment. SetUp starts the core, engine and given
 * module groups, registers the expression functions and the discount-corrector and LHS-line
 * implementations in the global container, runs the test's extra registrations, then builds the
 * container. TearDown unregisters the functions and finalizes the start-up.
 */
#include "SilnikAplikacji.h"

#include "engine/EngineModules.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uObliczLHS.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Data/PmADExprFuncs.h"

#include <utility>

SilnikAplikacji::SilnikAplikacji(TPmModuleGroup ADodatki, std::function<void()> ARejestracje)
    : m_dodatki(std::move(ADodatki)), m_rejestracje(std::move(ARejestracje))
{
}

void SilnikAplikacji::SetUp()
{
    m_startUp.AddGroup(PmCoreModules());
    m_startUp.AddGroup(EngineModules());
    m_startUp.AddGroup(m_dodatki);
    m_startUp.Initialize();
    PmADExprFuncsRegister();
    GlobalContainer().RegisterType<IFRQ_KorektorZnizek, TFRQ_KorektorZnizek>();
    GlobalContainer().RegisterType<ILiniaLHS, TLiniaLHS>();
    // The test's registrations run before Build, so its types are part of the built container.
    if (m_rejestracje)
        m_rejestracje();
    GlobalContainer().Build();
}

void SilnikAplikacji::TearDown()
{
    PmADExprFuncsUnregister();
    m_startUp.Finalize();
}
