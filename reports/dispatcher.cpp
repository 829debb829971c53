/*
 * Chooses which routine prints or exports a report for a given code and period, keeps the register
 * of routines by name, proposes the output file name, and runs a request. chooseReport() scans
 * kDispatchTable in order and takes the first row whose code matches and whose window holds the
 * period. The chosen name is then looked up in the reportRegister() singleton, where routines are
 * registered by name; TemporaryRegistration can swap one in for a scope.
 * Spusti_zostavu_podla_nazvu() ties these together. The request parameters shared by callers live
 * in one static TMyReportParam, reached through reportParameters().
 */
#include "reports/dispatcher.h"

#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/file_choice.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/report/preview_host.h"
#include "platform/ui/user_interface.h"
#include "reports/report.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace tarix::reports {

namespace {

// Windows are half-open, [from, before). With 0 as the lower bound a negative period matches no
// row, and with INT_MAX as the upper bound every smaller period passes.
constexpr int kNoLowerBound = 0;                                 // no lower bound
constexpr int kNoUpperBound = std::numeric_limits<int>::max(); // no upper bound

// One row: the code, the window [from, before) of the period, and what it runs. A payslip row
// has a second name for the short layout (F_ODSTUP not 0); an error row shows its text.
struct DispatchRow {
    // Compared exactly and case-sensitively with the requested code.
    const char16_t *code;
    int from;
    int before;
    const char16_t *name;
    // Taken instead of name only when a short-layout switch is given and returns a value other
    // than 0.
    const char16_t *shortRoutine = nullptr;
    // For an error row, name holds the message shown to the user rather than a routine name.
    bool error = false;
};

// Rows sharing a code have windows that meet without overlapping, so at most one of them matches.
// For example, PZ with period 200450 fails the 200601 and 200501 lower bounds and matches [200401,
// 200501), giving TReportPZ3. A code with no window holding the period, such as NEZISK1 below
// 200501, is reported as not found.
const DispatchRow kDispatchTable[] = {
    {u"DOV", kNoLowerBound, kNoUpperBound, u"TReportDOV"},
    {u"DPC", kNoLowerBound, kNoUpperBound, u"TReportDPC"},
    {u"DPC2", kNoLowerBound, kNoUpperBound, u"TReportDPC2"},
    {u"DVP", kNoLowerBound, kNoUpperBound, u"TReportDVP"},
    {u"DVP2", kNoLowerBound, kNoUpperBound, u"TReportDVP2"},
    {u"DBPS", kNoLowerBound, kNoUpperBound, u"TReportDBPS"},
    {u"ELDZ1", kNoLowerBound, kNoUpperBound, u"TReportELDZ1"},
    {u"ELDP_PDF", kNoLowerBound, kNoUpperBound, u"RexELDZ1.Export_xfdf"},
    {u"EN", kNoLowerBound, kNoUpperBound, u"TReportEN"},
    {u"FZ1", kNoLowerBound, kNoUpperBound, u"TReportFZ1"},
    {u"FZ1A", kNoLowerBound, kNoUpperBound, u"TReportFZ1A"},
    {u"FZ2", kNoLowerBound, kNoUpperBound, u"TReportFZ2"},
    {u"HP", kNoLowerBound, kNoUpperBound, u"TReportHP"},
    {u"HP1", kNoLowerBound, kNoUpperBound, u"TReportHP1"},
    {u"HP2", kNoLowerBound, kNoUpperBound, u"TReportHP2"},
    {u"ML", kNoLowerBound, 200401, u"TReportML"},
    {u"ML", 200401, kNoUpperBound, u"TReportML3"},
    {u"ML2", kNoLowerBound, kNoUpperBound, u"TReportML2"},
    {u"NZ", kNoLowerBound, 200401, u"TReportNZOLD"},
    {u"NZ", 200401, kNoUpperBound, u"TReportNZ"},
    {u"ODV", kNoLowerBound, kNoUpperBound, u"TReportOdv"},
    {u"ODV2", kNoLowerBound, kNoUpperBound, u"TReportOdv2"},
    {u"ODVZP", kNoLowerBound, kNoUpperBound, u"TReportOdvZp"},
    {u"ODVDP", kNoLowerBound, kNoUpperBound, u"TReportOdvDp"},
    {u"ZRAZ", kNoLowerBound, kNoUpperBound, u"TReportZraz"},
    {u"POI", kNoLowerBound, 200201, u"TReportPOI"},
    {u"POI", 200201, kNoUpperBound, u"TReportPOI2"},
    {u"PP", kNoLowerBound, kNoUpperBound, u"TReportPP"},
    {u"VZ", kNoLowerBound, kNoUpperBound, u"TReportVZ"},
    {u"PP2", kNoLowerBound, kNoUpperBound, u"TReportPP2"},
    {u"PU", kNoLowerBound, kNoUpperBound, u"TReportPU"},
    {u"BO", kNoLowerBound, kNoUpperBound, u"TReportBO2005"},
    {u"PZ", 200601, kNoUpperBound, u"TReportPZ2006"},
    {u"PZ", 200501, 200601, u"TReportPZ2005"},
    {u"PZ", 200401, 200501, u"TReportPZ3"},
    {u"PZ", 200101, 200401, u"TReportPZ2"},
    {u"PZ", kNoLowerBound, 200101, u"TReportPZ"},
    {u"RZ", kNoLowerBound, 200101, u"TReportRZ"},
    {u"RZ", 200101, 200201, u"TReportRZ3"},
    {u"RZ", 200201, 200401, u"TReportRZ4"},
    {u"RZ", 200401, 200501, u"TReportRZ_2004"},
    {u"RZ", 200501, kNoUpperBound, u"TReportRZ_2005"},
    {u"NEZISK1", 200501, kNoUpperBound, u"RZ2005A.Export_rtf_nezisk1"},
    {u"NEZISK2", 200501, kNoUpperBound, u"RZ2005A.Export_rtf_nezisk2"},
    {u"RZ2004B", kNoLowerBound, 200401, u"Report je možné spúšťať až od roku 2004", nullptr, true},
    {u"RZ2004B", 200401, kNoUpperBound, u"TReportRZ_2004B"},
    {u"RZ2", kNoLowerBound, kNoUpperBound, u"TReportRZ2"},
    {u"SP", 200501, kNoUpperBound, u"TReportSP2005VY"},
    {u"SP", 200401, 200501, u"TReportSP1"},
    {u"SP", kNoLowerBound, 200401, u"TReportSP"},
    {u"SP_PDF", kNoLowerBound, kNoUpperBound, u"SP2005VY.Export_xfdf"},
    {u"SP_PDF_PR", kNoLowerBound, kNoUpperBound, u"SP2005PR.Export_xfdf"},
    {u"SP_PRIHLAS", kNoLowerBound, kNoUpperBound, u"RexRTF.Export_rtf_prihlasenie"},
    {u"SPV", 200501, kNoUpperBound, u"TReportSP2005VY"},
    {u"SPV", 200401, 200501, u"TReportSP1"},
    {u"SPV", kNoLowerBound, 200401, u"TReportSPV"},
    {u"SP1", kNoLowerBound, kNoUpperBound, u"TReportSP1"},
    {u"SP1P", 200501, kNoUpperBound, u"TReportSP2005PR"},
    {u"SP1P", kNoLowerBound, 200501, u"TReportSP1P"},
    {u"VL", 200401, kNoUpperBound, u"TReportVL"},
    {u"VL", kNoLowerBound, 200401, u"TReportVLOLD"},
    {u"VL2", kNoLowerBound, kNoUpperBound, u"TReportVL2"},
    {u"VL3", kNoLowerBound, kNoUpperBound, u"TReportVL3"},
    {u"VLND", kNoLowerBound, kNoUpperBound, u"TReportVLND"},
    {u"VP", 200501, kNoUpperBound, u"TReportVP2005A", u"TReportVP2005B"},
    {u"VP", 200401, 200501, u"TReportVP2", u"TReportVP2T"},
    {u"VP", kNoLowerBound, 200401, u"TReportVP"},
    {u"VYK", kNoLowerBound, kNoUpperBound, u"TReportVYK"},
    {u"ZL", kNoLowerBound, kNoUpperBound, u"TReportZL"},
    {u"ZML", kNoLowerBound, kNoUpperBound, u"TReportZML"},
    {u"ZML2", kNoLowerBound, kNoUpperBound, u"TReportZML2"},
    {u"ZMLD", kNoLowerBound, kNoUpperBound, u"TReportZML2"},
    {u"ZP", kNoLowerBound, 200501, u"TReportZP"},
    {u"ZP", 200501, kNoUpperBound, u"TReportZP2005VY"},
    {u"ZP_RTF", kNoLowerBound, kNoUpperBound, u"ZP2005VY.Export_rtf"},
    {u"ZP2005PR", kNoLowerBound, kNoUpperBound, u"TReportZP2005PR"},
    {u"DNS2", 200701, kNoUpperBound, u"TReportPR2007"},
    {u"DNS2", 200401, 200701, u"TReportDNS2A"},
    {u"DNS2", kNoLowerBound, 200401, u"TReportDNS2"},
    {u"DNS3", kNoLowerBound, 200101, u"TReportDNS3"},
    {u"DNS3", 200101, 200401, u"TReportVD"},
    {u"DNS3", 200401, kNoUpperBound, u"TReportVD2005A"},
    {u"VD2", kNoLowerBound, 200401, u"TReportVD2"},
    {u"VD2", 200401, kNoUpperBound, u"TReportVD2005B"},
    {u"VD_A_PDF", kNoLowerBound, kNoUpperBound, u"VD2005A.Export_xfdf"},
    {u"VD_B_PDF", kNoLowerBound, kNoUpperBound, u"VD2005B.Export_xfdf"},
    {u"SPXML", kNoLowerBound, kNoUpperBound, u"RexSpXml.Export_xml_vykazu"},
    {u"SPXML/2.5", kNoLowerBound, kNoUpperBound, u"RexSpXml.Export_xml_vykazu"},
    {u"ZPTXT", kNoLowerBound, kNoUpperBound, u"RexZpTxt.Export_davok_zp"},
    {u"ZP601", kNoLowerBound, kNoUpperBound, u"RexZpTxt.Export_davok_zp"},
    {u"SP1PXLS", kNoLowerBound, kNoUpperBound, u"ParForm.Export_sylk"},
    {u"RTF_ZDR_DOKLAD", kNoLowerBound, kNoUpperBound, u"RexRTF.Export_rtf_doklad"},
    {u"RTF_ZDR_OZNAM", kNoLowerBound, kNoUpperBound, u"RexRTF.Export_rtf_oznamenie"},
    {u"ZP05OZVY", kNoLowerBound, kNoUpperBound, u"TReportZP05OZVY"},
    {u"ZP05OZPR", kNoLowerBound, kNoUpperBound, u"TReportZP05OZPR"},
};

// A function-local static, created on first use. Every caller of reportParameters() shares this
// one object.
TMyReportParam &unitCopy()
{
    static TMyReportParam p;
    return p;
}

} // namespace

// fOdstup may be empty. It is called only for a matched row that has a short routine. For example,
// VP with 200550 and fOdstup returning 1 gives TReportVP2005B; returning 0 gives TReportVP2005A.
ReportChoice chooseReport(const QString &kod, int obdobie, const std::function<int()> &fOdstup)
{
    for (const DispatchRow &r : kDispatchTable) {
        if (kod != QStringView(r.code))
            continue;
        // The lower bound is inclusive and the upper bound exclusive, so the 200401 boundary
        // belongs to the later row.
        if (obdobie < r.from || obdobie >= r.before)
            continue;
        if (r.error)
            return {ReportChoice::Outcome::Error, QString::fromUtf16(r.name)};
        if (r.shortRoutine && fOdstup && fOdstup() != 0)
            return {ReportChoice::Outcome::Run, QString::fromUtf16(r.shortRoutine)};
        return {ReportChoice::Outcome::Run, QString::fromUtf16(r.name)};
    }
    // For NotFound, the result's name field carries kReportNotFoundText for the error box.
    return {ReportChoice::Outcome::NotFound, QString::fromUtf16(kReportNotFoundText)};
}

QStringList reportCodes()
{
    QStringList out;
    // Codes are listed in their first-appearance order, each only once, even where the table has
    // several rows for a code, such as ML.
    for (const DispatchRow &r : kDispatchTable) {
        const QString kod = QString::fromUtf16(r.code);
        if (!out.contains(kod))
            out << kod;
    }
    return out;
}

std::vector<DispatchWindow> dispatchWindows()
{
    std::vector<DispatchWindow> out;
    // One entry per table row, duplicates kept. A row without a short routine gets an empty
    // string.
    for (const DispatchRow &r : kDispatchTable)
        out.push_back({QString::fromUtf16(r.code), r.from, r.before, QString::fromUtf16(r.name),
                       r.shortRoutine ? QString::fromUtf16(r.shortRoutine) : QString(), r.error});
    return out;
}

int shortPayslipSwitch()
{
    // The data module's TINF_ is preferred while it is open: an empty table gives 0, otherwise the
    // current row's F_ODSTUP is used. Only when it is closed or missing is the table queried
    // directly.
    if (core::hasDM()) {
        const core::TDM &dm = core::DM();
        if (dm.TINF_.isActive())
            return dm.TINF_.isEmpty() ? 0 : int(dm.TINF_.fieldByName(QStringLiteral("F_ODSTUP")).asInteger());
    }
    db::Session *s = db::Session::defaultSession();
    if (!s)
        return 0;
    const auto r = s->run(QStringLiteral("select f_odstup from \":tarix_data:inf\""));
    // Only the first row of the result is read. No row, or no default session, gives 0.
    return r.rowCount() ? int(r.asInteger(0, QStringLiteral("f_odstup"))) : 0;
}

namespace {

// The employee's personal number, the one the clerk knows him by; his key when the record
// cannot be read (the name is only a proposal).
QString personalNumber(int codeEmp)
{
    // Any std::exception from the query is logged and ends in the fallback below, as do a missing
    // row and a code_numb of 0 or less.
    try {
        if (db::Session *s = db::Session::defaultSession()) {
            const db::SqlResult r = s->run(
                QStringLiteral("select code_numb from \":tarix_data:zam\" where code_emp = :e"),
                {{QStringLiteral("e"), codeEmp}});
            if (r.rowCount() > 0 && r.asInteger(0, QStringLiteral("code_numb")) > 0)
                return QString::number(r.asInteger(0, QStringLiteral("code_numb")));
        }
    } catch (const std::exception &e) {
        qWarning("No personal number of employee %d: %s", codeEmp, e.what());
    }
    return QString::number(codeEmp);
}

// The reports that print only the employees chosen in the report dialog; every other report
// prints the whole firm or cost centre, whatever the dialog's employee list shows.
constexpr const char16_t *kOfChosenEmployees[] = {
    u"VP",  u"PZ", u"RZ",    u"RZ2004B",  u"NEZISK1",    u"NEZISK2",        u"ML",
    u"ML2", u"EN", u"VYK",   u"PP2",      u"VZ",         u"PP",             u"ELDZ1",
    u"ELDP_PDF",   u"SP_PRIHLAS",         u"RTF_ZDR_DOKLAD", u"RTF_ZDR_OZNAM",
};

// The reports of a year's annual tax settlement: the year they settle is the request's.
constexpr const char16_t *kSettlements[] = {u"RZ", u"RZ2004B", u"RZ2"};

template <size_t N>
bool listed(const char16_t *const (&codes)[N], const QString &code)
{
    // An exact, case-sensitive match against any entry of the list.
    return std::any_of(std::begin(codes), std::end(codes), [&](const char16_t *c) { return code == QStringView(c); });
}

} // namespace

QString proposedSaveName(const TMyReportParam &p)
{
    // A single positive employee range on a listed code names that employee. Any other request
    // gets an empty subject.
    const bool oneEmployee = p.Zamestnanec_od == p.Zamestnanec_do && p.Zamestnanec_od > 0
                             && listed(kOfChosenEmployees, p.Kod_zostavy);
    const QString subject = oneEmployee ? personalNumber(p.Zamestnanec_od) : QString();
    // A settlement is named by the year it settles; its layout's name carries the year of
    // the form, which would read as another year.
    if (listed(kSettlements, p.Kod_zostavy))
        return MyConsts::outputFileBaseName(p.Kod_zostavy + u'_' + QString::number(p.Obdobie / 100), 0, subject);
    QString code = p.Kod_zostavy;
    try {
        // This can reach the database through shortPayslipSwitch(), so an exception only leaves
        // the code unchanged. mid(7) drops the TReport prefix, so TReportPZ3 gives PZ3. Export
        // routine names do not start with it and keep the request's code.
        const ReportChoice volba = chooseReport(p.Kod_zostavy, p.Obdobie, &shortPayslipSwitch);
        if (volba.outcome == ReportChoice::Outcome::Run && volba.name.startsWith(u"TReport"))
            code = volba.name.mid(7);
    } catch (const std::exception &e) {
        qWarning("No layout for the proposed name of %s: %s", qUtf8Printable(p.Kod_zostavy), e.what());
    }
    // A report over several months (a year's list) is named after them all.
    if (p.Obdobie_od > 0 && p.Obdobie_do > p.Obdobie_od)
        return MyConsts::outputFileBaseName(code, p.Obdobie_od, p.Obdobie_do, subject);
    return MyConsts::outputFileBaseName(code, p.Obdobie, subject);
}

// ---- register --------------------------------------------------------------------------------

void ReportRegister::registerReport(const QString &nazov, ReportRun spustenie)
{
    // Registering a name that is already present replaces its routine.
    m_routines[nazov] = std::move(spustenie);
}

void ReportRegister::unregisterReport(const QString &nazov)
{
    m_routines.erase(nazov);
}

const ReportRun *ReportRegister::findReport(const QString &nazov) const
{
    const auto it = m_routines.find(nazov);
    // An entry holding an empty function counts as absent.
    return it == m_routines.end() || !it->second ? nullptr : &it->second;
}

QStringList ReportRegister::reportNames() const
{
    QStringList out;
    for (const auto &[nazov, _] : m_routines)
        out << nazov;
    return out;
}

ReportRegister &reportRegister()
{
    static ReportRegister r;
    return r;
}

TemporaryRegistration::TemporaryRegistration(const QString &nazov, ReportRun spustenie)
    : m_name(nazov)
{
    // The routine registered before is saved, so that the destructor can restore it. Nested
    // registrations of one name undo correctly when they end in reverse order.
    if (const ReportRun *f = reportRegister().findReport(nazov)) {
        m_previous = *f;
        m_hadPrevious = true;
    }
    reportRegister().registerReport(nazov, std::move(spustenie));
}

TemporaryRegistration::~TemporaryRegistration()
{
    // Puts back the earlier routine if there was one, otherwise removes the name altogether.
    if (m_hadPrevious)
        reportRegister().registerReport(m_name, m_previous);
    else
        reportRegister().unregisterReport(m_name);
}

QString unavailableReportText(const QString &nazov)
{
    // The message used when a chosen routine is not in the register.
    return QStringLiteral("Tlačová zostava %1 nie je k dispozícii.").arg(nazov);
}

// ---- dispatcher ------------------------------------------------------------------------------

namespace ParForm {

TMyReportParam &reportParameters()
{
    return unitCopy();
}

void Spusti_zostavu_podla_nazvu()
{
    // The routine gets its own copy, so that a nested request cannot change it mid-run.
    const TMyReportParam p = unitCopy();
    Spusti_zostavu_podla_nazvu(p);
}

void Spusti_zostavu_podla_nazvu(const TMyReportParam &p)
{
    // The main window stays disabled until this function returns, including while an error box is
    // shown.
    ui::MainWindowDisabledScope disabled;
    const ReportChoice volba = chooseReport(p.Kod_zostavy, p.Obdobie, shortPayslipSwitch);
    if (volba.outcome != ReportChoice::Outcome::Run) {
        // For an error row this shows the table's own message; for an unknown code or period,
        // kReportNotFoundText.
        MyConsts::Sprava_chyba(volba.name);
        return;
    }
    // The proposed folder and file name apply for the whole run of the routine and end when this
    // function returns.
    const rpt::SaveProposalScope proposal(MyConsts::outputFolderOrDefault(), proposedSaveName(p));
    // The routines report their own failures; whatever still escapes one, or a routine
    // that is not there, ends the run with the error box of a report run.
    runGuarded([&] {
        const ReportRun *najdena = reportRegister().findReport(volba.name);
        // A name the table chooses but nothing registered is raised as an error inside
        // runGuarded(), so it ends in the same error box as a failing routine.
        if (!najdena)
            throw EMyError(unavailableReportText(volba.name));
        const ReportRun spustenie = *najdena; // the register may change during the run
        spustenie(p);
    });
}

} // namespace ParForm

} // namespace tarix::reports
