/*
 * Keeps the run's employee-list mode in one file-local variable, starting at kShowCurrent.
 */
#include "core/app_state.h"

namespace tarix::core {

namespace {
QChar g_employeeViewMode = kShowCurrent;
} // namespace

QChar employeeViewMode() { return g_employeeViewMode; }
void setEmployeeViewMode(QChar mode) { g_employeeViewMode = mode; }

} // namespace tarix::core
