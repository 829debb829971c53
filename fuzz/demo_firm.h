#pragma once
// The demo firm of a fresh installation, opened once per process for the targets whose
// parser reads into an open firm (the imports): the program's wiring and
// core::openFirmAndYear, the way the tests open it (tests/support), in April 2007 (a month
// without payrolls). It stays open until the process ends.
//
// The clerk agrees to every question, messages are counted and dropped, no file is chosen,
// and no outside program is started (an error list is "opened" without one).
#include <QString>

namespace tarix::fuzz {

// Opens the firm on the first call; the installation's program folder (with its trailing
// separator).
QString openDemoFirm();

// Error messages shown since the firm was opened.
int errorsShown();

} // namespace tarix::fuzz
