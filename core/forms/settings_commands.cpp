/*
 * Registers the runners of the main menu's settings items: two setup screens, the employer
 * information screen, one editor per code list, and four firm-administration actions. The code
 * lists live in one static table, codeTables(). Both settingsCommandIds() and
 * registerSettingsCommands() walk that table, so the ids and the runners come out in the same
 * order. Each code-list runner applies its entry's before-step to the data module, shows the
 * generic editor on the entry's table, and then runs its after-step. Every runner wraps its work
 * in runAndShowError, and every item except adding a firm carries an enabling check.
 */
#include "core/forms/settings_commands.h"

#include "core/app_ini.h"
#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/firm_admin.h"
#include "core/firm_opening.h"
#include "core/forms/form_cis.h"
#include "core/forms/form_inf.h"
#include "core/forms/form_setup.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/parameters.h"
#include "core/session.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/errors.h"

#include <functional>

namespace tarix::core {

namespace {

// Whether a firm is open: the settings screens edit its tables.
bool firmIsOpen() { return hasDM() && DM().TINF_.isActive(); }

// A code-list item: its title, its table and what it does before and after the editor.
struct CodeList {
    // The menu item's component name; the runner is registered under it and settingsCommandIds()
    // lists it.
    const char *id;
    const char *title;
    // Called only after the before-step, so a before-step that opens the table (as the 3.08 entry
    // does) has run before the editor gets the table.
    std::function<db::Table &(TDM &)> table;
    // Before and after may be empty; the runner tests each one before calling it.
    std::function<void(TDM &)> before;
    std::function<void(TDM &)> after;
};

// Turns off the table's filter so the editor shows every row; an inactive table is left untouched.
void filterOff(db::Table &t)
{
    if (t.isActive())
        t.setFiltered(false);
}

const std::vector<CodeList> &codeTables()
{
    // A function-local static is built once, on the first call. Its entries live for the whole
    // run, and the registered runners rely on this because they hold their entry by reference.
    static const std::vector<CodeList> list = {
        {"mnu_cis_par", " 3.01 Číselník parametrov programu", [](TDM &dm) -> db::Table & { return dm.CIS0_; },
         [](TDM &dm) {
             // Read again from the open year's folder.
             dm.CIS0_.close();
             // Closing and reopening makes the table read its data again before the editor shows
             // it.
             dm.CIS0_.open();
         },
         [](TDM &dm) {
             // The statutory values in memory follow what was edited.
             MyConsts::Nacitaj_parametre(session(), paramIni());
             // Runs after the parameters are read again, and uses the data module's current
             // period.
             MyConsts::adjustParameter28(dm.Aktualne_obdobie());
         }},
        {"mnu_cis_vm1", " 3.02 Číselník stredísk", [](TDM &dm) -> db::Table & { return dm.CIS2_; },
         [](TDM &dm) { filterOff(dm.CIS2_); }, {}},
        {"mnu_cis_zp", " 3.03 Číselník zdravotných poisťovní", [](TDM &dm) -> db::Table & { return dm.CIS1_; }, {},
         {}},
        {"mnu_cis_pd1", " 3.04 Číselník výšky príspevkov k prídavkom na deti",
         [](TDM &dm) -> db::Table & { return dm.CIS3_; }, [](TDM &dm) { filterOff(dm.CIS3_); }, {}},
        {"mnu_cis_banky", " 3.05 Číselník bankových účtov", [](TDM &dm) -> db::Table & { return dm.CIS4_; },
         [](TDM &dm) { filterOff(dm.CIS4_); },
         [](TDM &dm) {
             // The funds among the payees and the employees' lookups read the table again.
             dm.QDDP_.close();
             // Reopening the query makes it read the edited bank table again.
             dm.QDDP_.open();
             // The employee table is refreshed only when the second data module exists and that
             // table is open.
             if (hasDMZ() && DMZ().TZAM_.isActive())
                 DMZ().TZAM_.refresh();
         }},
        {"mnu_cis_vynimky", " 3.07 Číselník výnimiek z vymer.základu", [](TDM &dm) -> db::Table & { return dm.CIS5_; },
         {}, {}},
        {"mnu_cis_pu", " 3.08 Číselník pre vstupy do podvojného účtovníctva",
         [](TDM &dm) -> db::Table & { return dm.CISPUX_; }, [](TDM &dm) { dm.CISPUX_.open(); },
         [](TDM &dm) { dm.CISPUX_.close(); }},
    };
    return list;
}

} // namespace

// Returns 14 ids: the 3 screens, then the 7 code lists in table order, then the 4 firm actions.
// This is the same order in which registerSettingsCommands() adds them.
QStringList settingsCommandIds()
{
    QStringList ids{QStringLiteral("mnu_setup1"), QStringLiteral("mnu_setup2"), QStringLiteral("mnu_inf")};
    for (const CodeList &c : codeTables())
        ids << QString::fromLatin1(c.id);
    ids << QStringLiteral("mnu_pridanie_firmy") << QStringLiteral("mnu_novy_rok_db") << QStringLiteral("mnu_zalohovanie")
        << QStringLiteral("mnu_obnova");
    return ids;
}

void registerSettingsCommands(CommandRegistry &registry)
{
    // Both setup items use the same form and differ only in the page number passed, 1 or 2.
    registry.add(QStringLiteral("mnu_setup1"),
                 [](const CommandContext &c) { MyConsts::runAndShowError([&] { MainSet::Show_FormSetup(1, c.owner); }); }, firmIsOpen);
    registry.add(QStringLiteral("mnu_setup2"),
                 [](const CommandContext &c) { MyConsts::runAndShowError([&] { MainSet::Show_FormSetup(2, c.owner); }); }, firmIsOpen);
    registry.add(QStringLiteral("mnu_inf"),
                 [](const CommandContext &c) { MyConsts::runAndShowError([&] { MainInf::Show_FormInf(c.owner); }); }, firmIsOpen);
    // Each runner captures its entry by reference; the entry stays valid because the list is a
    // function-local static.
    for (const CodeList &cis : codeTables()) {
        registry.add(
            QString::fromLatin1(cis.id),
            [&cis](const CommandContext &c) {
                MyConsts::runAndShowError([&] {
                    TDM &dm = DM();
                    if (cis.before)
                        cis.before(dm);
                    // The after-step runs also when the editor ended with an error.
                    struct After {
                        const CodeList &cis;
                        TDM &dm;
                        // The destructor also runs during unwinding when the editor throws, so
                        // steps such as closing the 3.08 table still happen. Its own error goes
                        // through a nested runAndShowError, which keeps a throw from leaving the
                        // destructor during unwinding.
                        ~After()
                        {
                            if (cis.after)
                                MyConsts::runAndShowError([&] { cis.after(dm); });
                        }
                    } after{cis, dm};
                    // cis.table(dm) is evaluated here, after the before-step, so the editor gets
                    // the table as that step left it.
                    Zobraz_ciselnik(QString::fromUtf8(cis.title), cis.table(dm), c.owner);
                });
            },
            firmIsOpen);
    }
    // Firm administration: adding a firm needs no open firm; the others work on the open
    // firm and year.
    const auto otvorenyRok = [] { return openedFirm().firm != 0; };
    // No enabling check, so this item is available with no firm open.
    registry.add(QStringLiteral("mnu_pridanie_firmy"), [](const CommandContext &) { MyConsts::runAndShowError([] { addFirm(); }); });
    // A firm number of 0 means no firm is open, and these three items stay disabled.
    registry.add(QStringLiteral("mnu_novy_rok_db"), [](const CommandContext &) { MyConsts::runAndShowError([] { createYear(); }); },
                 otvorenyRok);
    registry.add(QStringLiteral("mnu_zalohovanie"), [](const CommandContext &) { MyConsts::runAndShowError([] { backUp(); }); },
                 otvorenyRok);
    registry.add(QStringLiteral("mnu_obnova"), [](const CommandContext &) { MyConsts::runAndShowError([] { restoreBackup(); }); }, otvorenyRok);
}

} // namespace tarix::core
