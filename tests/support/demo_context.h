#pragma once
// A firm of an installation opened for a period as the program opens it, without the
// windows: the workstation's folders, TRX.INI and PARAM.INI and the program's session as
// start-up makes them, the program's wiring (every subsystem's modules, commands, reports
// and start-up steps), the period stored in the private table as the clerk's remembered
// one, then core::openFirmAndYear with no dialogs: aliases, registered tables, data
// upgrades, the modules' clearing after an opening, the year's statutory parameters.
#include "support/program_folder.h"
#include "support/program_registers.h"

#include "platform/db/session.h"

#include <memory>
#include <optional>

namespace tarix::test {

class Installation;
struct Workstation;

struct DemoOptions {
    int firm = 1;
    int year = 2007;
    int month = 1;
    // The cost centre stored with the period (the private table keeps its own otherwise).
    std::optional<int> center;
};

// The program's opening of the demo firm in the month of 2007.
DemoOptions programOpening(int month = 1);

// Switches on every existing module's screen data sources, which start-up leaves off until
// a window shows them: for the tests of how the lists of a screen behave.
void showScreenSources();

class DemoContext {
public:
    // A session on the embedded database.
    DemoContext();
    // A session on the installation's backend, as start-up makes it for its workstation: on
    // the database server, on its database (made now, so that session() may be taken before
    // open(), as another program's session too).
    explicit DemoContext(const Installation &installation);
    // A session as the workstation's start-up makes it: on its server when it names one,
    // with the server's limits of the workstation's TRX.INI (read first, as start-up does).
    explicit DemoContext(const Workstation &workstation);
    DemoContext(const DemoContext &) = delete;
    DemoContext &operator=(const DemoContext &) = delete;
    ~DemoContext();

    // Opens the firm and year of the options on the installation; the session becomes the
    // program's (core::session()). A failed step throws SetupFailure with its reason (a
    // failed opening has shown its message to the user interface).
    void open(const Installation &installation, const DemoOptions &options);
    // The same as a workstation of an installation opens it: its own program folder and
    // private folder (made when missing, as start-up makes it), the installation's firm and
    // year.
    void open(const Workstation &workstation, const DemoOptions &options);
    // Closes the firm, destroys the modules (in reverse order), empties the loaded
    // parameters, restores the registers the wiring filled and ends the program's session.
    // Nothing stays open on any file.
    void close();

    db::Session &session() { return *m_session; }
    const DemoOptions &options() const { return m_options; }

    // Puts the open firm in another period (and cost centre when given), any year the tests
    // need: the private table, slot 28 of the parameters and the exemption mode follow it,
    // and an open period table reads it again.
    void setPeriod(int year, int month, std::optional<int> center = std::nullopt);

    // The registered tables that are open read their rows again, as after the opening's
    // upgrades: for a test that wrote the firm's rows behind their backs.
    void rereadTables();

private:
    void storePeriod(int year, int month, std::optional<int> center);

    std::unique_ptr<db::Session> m_session;
    ProgramFolder m_program;
    ProgramRegisters m_registers;
    DemoOptions m_options;
    bool m_open = false;
};

} // namespace tarix::test
