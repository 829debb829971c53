#pragma once
// The program as a clerk starts it, on either backend (test::ProgramOnBackend): the demo
// installation, the program's own wiring, the login answered, firm 01 opened for March
// 2007 from the firm menu, documents handed to the desktop recorded.
#include "reports/forms/f_par_form.h"
#include "support/widgets/program_on_backend.h"

namespace tarix::screentest {

template <class Script = ui::ScriptedUserInterface>
using ClerkProgramOf = test::ProgramOnBackend<Script>;

using ClerkProgram = ClerkProgramOf<>;

} // namespace tarix::screentest
