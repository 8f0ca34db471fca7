#pragma once

#include "Core/PmStartUp.h"

#include <gtest/gtest.h>

#include <functional>

// The engine's start-up with what the application adds to it: the modules
// of ADodatki (the application's distance correction, or what stands for
// it), the expression functions (the mass rounding among them), the
// discount corrector and the LHS line; ARejestracje registers what a test
// adds before the container is built.
class SilnikAplikacji : public ::testing::Environment
{
public:
    explicit SilnikAplikacji(TPmModuleGroup ADodatki, std::function<void()> ARejestracje = {});

    void SetUp() override;
    void TearDown() override;

private:
    TPmModuleGroup m_dodatki;
    std::function<void()> m_rejestracje;
    TPmStartUp m_startUp;
};
