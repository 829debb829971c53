// The sickness-benefit pay list and the piece-work statement from the main menu, on the
// program started with its own wiring and on both backends: a month with nothing of theirs
// says so (65179) instead of opening an empty preview; a month with something previews it.
#include "core/helpers/messages.h"
#include "core/session.h"
#include "reports/forms/f_par_form.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_on_backend.h"

#include <QPushButton>

using namespace tarix;

namespace {

class NothingToPrint : public test::ProgramOnBackend<> {};

TEST_P(NothingToPrint, SaysSoAndAMonthWithSomethingPreviews)
{
    // The demo firm's March 2007 has neither benefits paid by the employer nor piece-work.
    const QString oneEmployee =
        QStringLiteral("where v_obdobie = 200703 and code_emp = (select min(code_emp) from \":tarix_data:vyp\" "
                       "where v_obdobie = 200703)");
    const struct {
        const char *action;
        QString given; // what the month is given first; empty: as it is
        bool previewed;
    } cases[] = {
        {"tlac_vlnd", {}, false},
        {"tlac_vyk", {}, false},
        {"tlac_vlnd", QStringLiteral("update \":tarix_data:vyp\" set nd_ine = 120, nd_spolu = 120 ") + oneEmployee, true},
        {"tlac_vyk", QStringLiteral("update \":tarix_data:vyp\" set n_ukolova = 350 ") + oneEmployee, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.given.isEmpty() ? "" : " given"));
        if (!c.given.isEmpty())
            core::session().execute(c.given);
        scripted.clearEvents();
        const size_t before = preview.shown.size();
        test::whileDialogs([&] { choose(c.action); },
                           [&](QWidget *w) {
                               if (auto *form = qobject_cast<reports::TFParForm *>(w))
                                   form->Button1->click();
                               else
                                   dismiss(w);
                           });
        EXPECT_EQ(preview.shown.size(), before + (c.previewed ? 1 : 0));
        EXPECT_EQ(errors(), c.previewed ? QStringList{} : QStringList{Msg(65179)});
    }
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(NothingToPrint);

} // namespace
