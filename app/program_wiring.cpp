#include "app/program_wiring.h"

#include "components/grid/plugin/grid_suite.h"
#include "filings/forms/subsystem.h"
#include "payroll/forms/subsystem.h"
#include "reports/forms/subsystem.h"

namespace tarix::app {

void wireProgram(core::StartupHooks &hooks)
{
    // Each subsystem declares its data modules, commands and reports, after those of the
    // subsystems it builds on.
    core::registerSubsystem(hooks);
    payroll::registerSubsystem(hooks);
    reports::registerSubsystem(hooks);
    filings::registerSubsystem(hooks);
    grid::registerSubsystem(hooks);
}

} // namespace tarix::app
