#pragma once
// The program's wiring: every subsystem's registration in the program's order. The
// program's start-up and the tests that start the program or open a firm as it does call
// this one routine, so that both run with the same data modules, commands, reports and
// hooks.
#include "core/startup_hooks.h"

namespace tarix::app {

// Registers the subsystems (core, payroll, reports, filings, the grid suite), each after
// those it builds on, adding their start-up steps to `hooks`.
void wireProgram(core::StartupHooks &hooks);

} // namespace tarix::app
