/*
 * Runs start-up's window-free data side in two calls. createDataModules builds the registered
 * modules, then the main one if it is absent, then the afterDataModules hook; readyDataSide
 * follows once the user is in. appendStep chains steps in call order.
 */
#include "core/startup_hooks.h"

#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/module_registry.h"
#include "core/modules.h"

#include <utility>

namespace tarix::core {

void createDataModules(const StartupHooks &hooks)
{
    moduleRegistry().createAll();
    // The main module is the core's own; the main window's creation needs it.
    if (!hasDM())
        createDM();
    if (hooks.afterDataModules)
        hooks.afterDataModules();
}

void readyDataSide(const StartupHooks &hooks)
{
    DMA().Vypni_zdroje_dat();
    if (hooks.readCalculationSettings)
        hooks.readCalculationSettings();
}

void appendStep(std::function<void()> &hook, std::function<void()> step)
{
    // An empty step is skipped, so the chained hook never calls an empty function.
    if (!step)
        return;
    if (!hook) {
        hook = std::move(step);
        return;
    }
    hook = [before = std::move(hook), step = std::move(step)] {
        before();
        step();
    };
}

void registerSubsystem(StartupHooks &hooks)
{
    registerModules();
    appendStep(hooks.afterDataModules, [] { DMA().Registruj_tabulky(); });
}

} // namespace tarix::core
