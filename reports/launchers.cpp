/*
 * Keeps the report launchers as one fixed table and turns a chosen row plus the open firm's state
 * into a report request. The table is built once by small helpers, one per family of menus, that
 * differ only in which fields of the row they set. reportLaunchers and reportLauncher hand out
 * references into that table. launcherRequest first applies the row's edit guard and
 * settlement-year check, then writes the code, period, employee and flags onto a copy of the
 * caller's defaults. launcherState gathers that state from whichever data modules exist.
 */
#include "reports/launchers.h"

#include "core/dm_main.h"
#include "core/dm_ppv.h"
#include "core/dm_zam.h"
#include "core/helpers/messages.h"
#include "platform/errors.h"

namespace tarix::reports {

namespace {

using S = ReportLauncher;

// A launcher that sends only its code.
S codeLauncher(const char *id, const char16_t *reportCode, int firstPeriod = 0)
{
    // Only the id and code are given; every other field keeps its default, so the row has no
    // period, employee, guard or flags of its own. A firstPeriod of 0 means the report exists for
    // any period.
    S s{id, reportCode};
    s.firstPeriod = firstPeriod;
    return s;
}

// The open period, whole firm, file flag (the 2% annexes for all employees).
S nonProfit(const char *id, const char16_t *reportCode)
{
    // Sets Obdobie to the open period and the file flag, and exists only from 200501.
    S s{id, reportCode, S::Period::OpenPeriod};
    s.fileFlag = true;
    s.firstPeriod = 200501;
    return s;
}

// The employee card's print of the current employee.
S cardLauncher(const char *id, const char16_t *reportCode, bool editGuard, bool withoutDialog)
{
    S s{id, reportCode, S::Period::Default, S::LauncherEmployee::Card};
    // The bool chooses between guarding the employee card's table and no guard at all.
    s.editGuard = editGuard ? S::LauncherEditGuard::Card : S::LauncherEditGuard::None;
    s.withoutDialog = withoutDialog;
    return s;
}

// The health-insurance annual prints of the current employee (menu and tab buttons).
S healthLauncher(const char *id, const char16_t *reportCode, S::LauncherEditGuard editGuard)
{
    // The guard is the caller's: None for the main menu's item, AnyEdit for the health tab's
    // buttons.
    S s{id, reportCode, S::Period::OpenPeriod, S::LauncherEmployee::Card, editGuard};
    s.withoutDialog = true;
    s.fileFlag = true;
    return s;
}

// The settlement menu's prints of the settlement's employee and year.
S settlementLauncher(const char *id, const char16_t *reportCode, bool nonProfit)
{
    // One flag drives three fields: a settlement row with nonProfit set needs a settlement year,
    // sets the file flag and starts at 200501. Without it, the row has none of these.
    S s{id, reportCode, S::Period::SettlementYear, S::LauncherEmployee::Settlement, S::LauncherEditGuard::Settlement};
    s.fileFlag = nonProfit;
    s.needsSettlementYear = nonProfit;
    s.firstPeriod = nonProfit ? 200501 : 0;
    return s;
}

// Built on the first call by the lambda and kept for the program's life as a function-local
// static, so references and pointers into it stay valid.
const std::vector<S> &launcherTable()
{
    static const std::vector<S> rows = [] {
        std::vector<S> r = {
            // "Tlačové zostavy" of the main menu.
            codeLauncher("tlac_sp_pdf", u"SP_PDF"),
            codeLauncher("tlac_sp_pdf_pr", u"SP_PDF_PR"),
            codeLauncher("tlac_sp_xml25", u"SPXML/2.5"),
            codeLauncher("tlac_sp_prihlas", u"SP_PRIHLAS"),
            codeLauncher("tlac_sp1pxls", u"SP1PXLS"),
            codeLauncher("tlac_eldz1", u"ELDZ1"),
            [] {
                // The ZP_RTF row alone sets prepisat3, which launcherRequest turns into the
                // insurer-choice flag.
                S s = codeLauncher("tlac_zp_rtf", u"ZP_RTF");
                s.prepisat3 = true;
                return s;
            }(),
            codeLauncher("tlac_zp2005pr", u"ZP2005PR"),
            codeLauncher("tlac_zptxt", u"ZPTXT"),
            codeLauncher("tlac_zp601", u"ZP601"),
            codeLauncher("tlac_dns2", u"DNS2"),
            codeLauncher("tlac_dns3", u"DNS3"),
            codeLauncher("tlac_vd2", u"VD2"),
            codeLauncher("tlac_vd_a_pdf", u"VD_A_PDF"),
            codeLauncher("tlac_vd_b_pdf", u"VD_B_PDF"),
            codeLauncher("tlac_pz", u"PZ"),
            codeLauncher("tlac_bo", u"BO"),
            codeLauncher("tlac_rz", u"RZ"),
            codeLauncher("tlac_rz2004b", u"RZ2004B", 200401),
            codeLauncher("tlac_rz2", u"RZ2"),
            nonProfit("tlac_nezisk1", u"NEZISK1"),
            nonProfit("tlac_nezisk2", u"NEZISK2"),
            healthLauncher("tlac_zdr_doklad", u"RTF_ZDR_DOKLAD", S::LauncherEditGuard::None),
            codeLauncher("tlac_zp05ozvy", u"ZP05OZVY"),
            codeLauncher("tlac_zp05ozpr", u"ZP05OZPR"),
            codeLauncher("tlac_dov", u"DOV"),
            codeLauncher("tlac_ml", u"ML"),
            codeLauncher("tlac_ml2", u"ML2"),
            codeLauncher("tlac_pp2", u"PP2"),
            codeLauncher("tlac_vz", u"VZ"),
            codeLauncher("tlac_zl", u"ZL"),
            codeLauncher("tlac_vl", u"VL"),
            codeLauncher("tlac_vl2", u"VL2"),
            codeLauncher("tlac_vlnd", u"VLND"),
            codeLauncher("tlac_zraz", u"ZRAZ"),
            codeLauncher("tlac_vyk", u"VYK"),
            codeLauncher("tlac_vp", u"VP"),
            codeLauncher("tlac_hp", u"HP"),
            codeLauncher("tlac_nz", u"NZ"),
            {"tlac_vl3_mesiac", u"VL3", S::Period::OpenMonth},
            {"tlac_vl3_rok", u"VL3", S::Period::OpenYear},
            codeLauncher("tlac_en", u"EN"),
            codeLauncher("tlac_pu", u"PU"),
            codeLauncher("tlac_odv", u"ODV"),
            codeLauncher("tlac_odvzp", u"ODVZP"),
            codeLauncher("tlac_odvdp", u"ODVDP"),
            codeLauncher("tlac_fz1", u"FZ1"),
            codeLauncher("tlac_fz2", u"FZ2"),
            codeLauncher("tlac_poi", u"POI"),
            codeLauncher("tlac_pp", u"PP"),
            codeLauncher("tlac_sp1", u"SP"),
            codeLauncher("tlac_spv1", u"SPV"),
            codeLauncher("tlac_sp1p", u"SP1P"),
            codeLauncher("tlac_spxml", u"SPXML"),

            // The employee menu's "Tlačové zostavy".
            cardLauncher("zam_tlac_ml", u"ML", true, true),
            cardLauncher("zam_tlac_ml2", u"ML2", false, false),
            cardLauncher("zam_tlac_pp2", u"PP2", true, true),
            cardLauncher("zam_tlac_pz", u"PZ", true, false),
            cardLauncher("zam_tlac_rz", u"RZ", true, true),

            // The health-insurance tab's buttons.
            healthLauncher("Butt_tlac_doklad", u"RTF_ZDR_DOKLAD", S::LauncherEditGuard::AnyEdit),
            healthLauncher("Butt_tlac_oznam", u"RTF_ZDR_OZNAM", S::LauncherEditGuard::AnyEdit),

            // The settlement menu.
            settlementLauncher("rzp_tlac_rz", u"RZ", false),
            settlementLauncher("rzp_tlac_rz2004b", u"RZ2004B", false),
            settlementLauncher("rzp_tlac_nezisk1", u"NEZISK1", true),
            settlementLauncher("rzp_tlac_nezisk2", u"NEZISK2", true),
        };
        // The contracts' "&Tlač" (menu item and tab button): the code by the contract's kind.
        S zmluva{"ppv_tlac", nullptr, S::Period::Default, S::LauncherEmployee::None, S::LauncherEditGuard::Contract};
        // Its reportCode stays null, so launcherRequest takes the code from the contract's kind at
        // run time.
        zmluva.withoutDialog = true;
        r.push_back(zmluva);
        // The pension-record tab's button.
        S eldp{"Butt_tlac_eldp", u"ELDP_PDF", S::Period::Default, S::LauncherEmployee::Card};
        eldp.fileFlag = true;
        r.push_back(eldp);
        return r;
    }();
    return rows;
}

// Maps a row's guard to the state flag it watches; true means the request must be refused.
bool editGuard(S::LauncherEditGuard editGuard, const LauncherState &stav)
{
    switch (editGuard) {
    case S::LauncherEditGuard::Card: return stav.cardEditing;
    case S::LauncherEditGuard::Settlement: return stav.settlementEditing;
    case S::LauncherEditGuard::Contract: return stav.contractEditing;
    case S::LauncherEditGuard::AnyEdit: return stav.anyEditing;
    case S::LauncherEditGuard::None: break;
    }
    // Reached for None, so an unguarded row is never refused.
    return false;
}

} // namespace

const std::vector<ReportLauncher> &reportLaunchers() { return launcherTable(); }

const ReportLauncher *reportLauncher(const QString &id)
{
    // Linear search comparing the stored char id as Latin-1. The ids in the table differ, so the
    // first match is the only one.
    for (const ReportLauncher &s : launcherTable())
        if (id == QLatin1String(s.id))
            return &s;
    return nullptr;
}

// Kinds 3 to 9 and any other unlisted value, including the -1 of a missing contract, give an empty
// code.
QString contractCode(int contractKind)
{
    switch (contractKind) {
    case 0: return QStringLiteral("ZML");
    case 1: return QStringLiteral("DVP");
    case 2: return QStringLiteral("DPC");
    case 10: return QStringLiteral("ZML2");
    case 11: return QStringLiteral("DVP2");
    case 12: return QStringLiteral("DPC2");
    case 13: return QStringLiteral("DBPS");
    case 14: return QStringLiteral("ZMLD");
    default: return {};
    }
}

std::optional<TMyReportParam> launcherRequest(const ReportLauncher &s, const LauncherState &stav,
                                                  TMyReportParam p)
{
    // Both checks come before any field is written, so a refused request leaves the defaults
    // untouched.
    if (editGuard(s.editGuard, stav))
        throw EMyError(Msg(65199));
    // A year that is null or converts to 0 counts as missing.
    if (s.needsSettlementYear && (stav.settlementYear.isNull() || stav.settlementYear.toInt() == 0))
        throw EMyError(Msg(65061));

    if (s.reportCode) {
        p.Kod_zostavy = QString::fromUtf16(s.reportCode);
    } else {
        // An empty code means this contract's kind has nothing to print; the caller gets no
        // request rather than an error.
        p.Kod_zostavy = contractCode(stav.contractKind);
        if (p.Kod_zostavy.isEmpty())
            return std::nullopt;
        // The contract's PID travels in Rezerva1 so the contract report can find its record.
        p.Rezerva1 = stav.contractKey;
    }

    switch (s.period) {
    case S::Period::Default: break;
    case S::Period::OpenPeriod: p.Obdobie = stav.period; break;
    case S::Period::OpenMonth: p.Obdobie_od = p.Obdobie_do = stav.period; break;
    case S::Period::OpenYear:
        // Integer division drops the month: for 200507, 200507 / 100 * 100 = 200500, so the range
        // becomes 200501 to 200512.
        p.Obdobie_od = stav.period / 100 * 100 + 1;
        p.Obdobie_do = stav.period / 100 * 100 + 12;
        break;
    // The settlement's year becomes its December period: 2005 gives 2005 * 100 + 12 = 200512.
    case S::Period::SettlementYear: p.Obdobie = stav.settlementYear.toInt() * 100 + 12; break;
    }

    switch (s.employee) {
    case S::LauncherEmployee::None: break;
    case S::LauncherEmployee::Card: p.Zamestnanec_od = p.Zamestnanec_do = stav.cardEmployee; break;
    case S::LauncherEmployee::Settlement: p.Zamestnanec_od = p.Zamestnanec_do = stav.settlementEmployee; break;
    }

    // The flags are only ever set, never cleared, so a true value already in the defaults is kept.
    if (s.withoutDialog)
        p.Bez_dialogu = true;
    if (s.fileFlag)
        p.Priznak_suboru = true;
    // The menu's third flag is the one the parameter dialog reads as "choose an insurer":
    // the statement written for one insurer cannot run without it.
    if (s.prepisat3)
        p.Prepisat3 = p.Vyber_zp = true;
    return p;
}

LauncherState launcherState()
{
    LauncherState stav;
    // Each module is read only if it exists; otherwise its fields keep their defaults (period 0,
    // employee 0, contract kind -1). The settlement fields and anyEditing are never set here.
    if (core::hasDM())
        stav.period = core::DM().Aktualne_obdobie();
    if (core::hasDMZ()) {
        db::Table &zam = core::DMZ().TZAM_;
        // An inactive or empty table leaves cardEmployee at 0, but its edit state is still read.
        if (zam.isActive() && !zam.isEmpty())
            stav.cardEmployee = int(zam.fieldByName(QStringLiteral("Code_emp")).asInteger());
        stav.cardEditing = zam.isEditing();
    }
    if (core::hasDMP()) {
        db::Table &ppv = core::DMP().TPPV_;
        // Without a current contract, the kind stays -1, which contractCode maps to an empty code.
        if (ppv.isActive() && !ppv.isEmpty()) {
            stav.contractKind = int(ppv.fieldByName(QStringLiteral("TYP")).asInteger());
            stav.contractKey = int(ppv.fieldByName(QStringLiteral("PID")).asInteger());
        }
        stav.contractEditing = ppv.isEditing();
    }
    return stav;
}

} // namespace tarix::reports
