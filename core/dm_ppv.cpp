/*
 * Builds the contracts data module: one table of employment documents ordered by employee code,
 * with a detail source and a list source over it. New documents take their employee code from the
 * employee module. While a document is being edited, the list and any employee choice are
 * disabled. When the list moves to another row, the window's hook is told which sub-page fits the
 * document kind.
 */
#include "core/dm_ppv.h"

#include "core/dm_zam.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/session.h"

#include <memory>
#include <stdexcept>

namespace tarix::core {

namespace {
ModuleInstance<TDMP> g_dmp("the contracts data module");
}

TDMP::TDMP()
    : DataModule(QStringLiteral("TDMP")),
      TPPV_(addTable("TPPV_", kAliasData, "Ppv.DB")),
      documentSource(addDataSource("DS_PPV", TPPV_)),
      DS_PGRID(addDataSource("DS_PGRID", TPPV_))
{
    TPPV_.setIndexName(QStringLiteral("CODE_EMP"));
    const std::pair<const char *, const char *> labels[] = {
        {"NASTUP", "Nástup"},     {"VYSTUP", "Výstup"},     {"TYP", "Druh dokumentu"},
        {"R1", "1. riadok"},      {"R2", "2. riadok"},      {"R3", "3. riadok"},
        {"R4", "4. riadok"},      {"R5", "5. riadok"},      {"R6", "6. riadok"},
        {"R7", "7. riadok"},      {"R8", "8. riadok"},      {"R9", "9. riadok"},
        {"R10", "10. riadok"},    {"R11", "11. riadok"},    {"R12", "12. riadok"},
        {"MIESTO", "Miesto"},     {"DATUM", "Dátum"},
    };
    for (const auto &[field, label] : labels)
        TPPV_.declareField(QString::fromUtf8(field)).setLabel(QString::fromUtf8(label));

    // currentEmployeeCode throws 65050 when TZAM_ has no posted current employee, so a document
    // cannot be started for an unsaved employee.
    TPPV_.onNewRecord = [](db::DataSet &ds) {
        ds.fieldByName(QStringLiteral("CODE_EMP")).setValue(DMZ().currentEmployeeCode());
    };
    TPPV_.beforeDeleteQuestions = [](db::DataSet &) {
        if (!MyConsts::Otazka_ano_nie(Msg(65073)))
            throw EMyError(Msg(65074));
    };

    // The employee's documents: a card page of their own.
    watchTables({.firm = {&TPPV_}, .guarded = {&TPPV_}, .followingEmployee = {&TPPV_}});

    // While a document is edited neither the document list nor the employee choice moves.
    auto follow = [this](db::DataSource &) {
        const bool editing = TPPV_.isEditing();
        DS_PGRID.setEnabled(!editing);
        if (hasDMZ())
            DMZ().DS_ZAMF.setEnabled(!editing);
    };
    // Switching the source off leaves the list and employee choice as they are; every other state
    // re-evaluates them.
    documentSource.onStateChange = [follow](db::DataSource &s) {
        if (s.state() != db::DataSetState::Inactive)
            follow(s);
    };
    documentSource.onDataChange = [follow](db::DataSource &s, db::Field *) { follow(s); };

    DS_PGRID.onDataChange = [this](db::DataSource &, db::Field *field) {
        // A call with a field is a field edit, not a row move. Nothing happens while no window has
        // set the hook or the table is closed.
        if (field || !showDocumentPage || !TPPV_.isActive())
            return;
        showDocumentPage(
            documentPage(TPPV_.isEmpty() ? QVariant() : TPPV_.value(QStringLiteral("TYP"))));
    };
}

TDMP::~TDMP() = default;

QString TDMP::documentPage(const QVariant &kind)
{
    if (!kind.isValid())
        return kPageNoDocument;
    // Each of kinds 0 to 3 shares its page with the kind ten higher; for example, 12 gives the
    // activity agreement page, and 4 or 15 give the empty page.
    switch (kind.toInt()) {
    case 0:
    case 10:
        return kPageContract;
    case 1:
    case 11:
        return kPageWorkAgreement;
    case 2:
    case 12:
        return kPageActivityAgreement;
    case 3:
    case 13:
        return kPageStudentAgreement;
    case 14:
        return kPageContractAmendment;
    default:
        return kPageNoDocument;
    }
}

TDMP &DMP() { return g_dmp.get(); }

bool hasDMP() { return g_dmp.exists(); }

void createDMP() { g_dmp.create(); }

void destroyDMP() { g_dmp.destroy(); }

} // namespace tarix::core
