/*
 * Builds the open year's monthly payroll totals for Zefir and writes them as one file.
 * Export_udajov asks first, locates the file under the session's data alias and checks that its
 * folder exists. computeFigures then runs the cost recapitulation once per month, and monthSums
 * picks that month's amounts from its lines. exportContent formats the months through amountText,
 * and the file is replaced as a whole. Lines are matched by their exact text, so a line that is
 * absent or renamed contributes 0.
 */
#include "filings/zefir.h"

#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/rounding.h"
#include "core/session.h"
#include "platform/codepage/cp1250.h"
#include "platform/db/session.h"
#include "platform/db/sql_result.h"
#include "platform/errors.h"
#include "platform/shell/atomic_file.h"
#include "platform/shell/paths.h"
#include "platform/ui/user_interface.h"
#include "reports/report_param.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace tarix::filings::Zefir {

using namespace Qt::Literals::StringLiterals;

namespace {

using reports::REXNZ::CostLine;

// Returns the first line whose text matches exactly, or null; the pointer stays valid only while
// riadky lives.
const CostLine *findExportRow(const std::vector<CostLine> &riadky, const QString &text)
{
    for (const CostLine &r : riadky)
        if (r.text == text)
            return &r;
    return nullptr;
}

double lineAmount(const std::vector<CostLine> &riadky, const QString &text)
{
    const CostLine *r = findExportRow(riadky, text);
    return r ? r->amount : 0.0;
}

// Uses a line's second amount (suma1) only when it is set; a missing line or an unset suma1 gives
// 0.
double secondLineAmount(const std::vector<CostLine> &riadky, const QString &text)
{
    const CostLine *r = findExportRow(riadky, text);
    return r && r->suma1 ? *r->suma1 : 0.0;
}

} // namespace

MonthTotals monthSums(const std::vector<CostLine> &riadky, int obdobie, double promile)
{
    MonthTotals m;
    m.grossPay = lineAmount(riadky, u"Hrubý príjem"_s);
    // From 200401 the social insurer's employee and employer parts share one line, as its first
    // and second amounts; earlier months have a separate line for each party.
    if (obdobie >= 200401) {
        const QString sp = u"Poistné do soc.poisťovne - 1.zamestnanci/2.zamestnávateľ"_s;
        m.employeeInsurance = lineAmount(riadky, u"Poistné - zamestnanci"_s) + lineAmount(riadky, sp);
        m.employerInsurance = lineAmount(riadky, u"Poistné - zamestnávateľ"_s) + secondLineAmount(riadky, sp);
    } else {
        m.employeeInsurance = lineAmount(riadky, u"Poistné - zamestnanci"_s)
                 + lineAmount(riadky, u"Odvod poistného do soc.poisťovne - zamestnanci"_s);
        m.employerInsurance = lineAmount(riadky, u"Poistné - zamestnávateľ"_s)
                 + lineAmount(riadky, u"Odvod poistného do soc.poisťovne - zamestnávateľ"_s);
    }
    m.tax = lineAmount(riadky, u"Daňový úrad - odvod dane spolu"_s);
    // Rounded up to whole crowns, e.g. gross 12345 at rate 2 gives 24.69, written as 25.
    m.liabilityInsurance = MyConsts::Zaokruhli_sumu(0, MyConsts::Up, m.grossPay * promile * 0.001);
    m.benefits = secondLineAmount(riadky, u"Sociálna poisťovňa 1.Poistné/2.Dávky NP"_s);
    m.deductions = lineAmount(riadky, u"Výplata - zrážky"_s);
    const QString vyplata = u"Výplata - 1.v hotovosti/2.bezhotovostne"_s;
    // Advances plus both amounts of the payout line, cash and non-cash.
    m.paidOut = lineAmount(riadky, u"Výplata - zálohy"_s) + lineAmount(riadky, vyplata) + secondLineAmount(riadky, vyplata);
    return m;
}

QString amountText(double suma)
{
    // Sums of hundredths carry binary noise (1233.9999...): the value in hundredths decides.
    const double cele = std::floor(MyConsts::Zaokruhli_sumu(-2, MyConsts::Normal, suma));
    // Pads to six characters but never truncates, so 1234567 is written seven wide.
    return QString::number(qint64(cele)).rightJustified(6, u' ');
}

QByteArray exportContent(const YearTotals &rok)
{
    QStringList lines;
    for (int m = 1; m <= 12; ++m) {
        const MonthTotals &s = rok[size_t(m - 1)];
        lines << u"------------------"_s << u"Mesiac "_s + QString::number(m).rightJustified(2, u'0')
              << u"hrube mzdy   "_s + amountText(s.grossPay) << u"np12         "_s + amountText(s.employeeInsurance)
              << u"np38         "_s + amountText(s.employerInsurance) << u"dan          "_s + amountText(s.tax)
              << u"poistenie    "_s + amountText(s.liabilityInsurance) << u"nemocenske   "_s + amountText(s.benefits)
              << u"zrazky       "_s + amountText(s.deductions) << u"prijmy       "_s + amountText(s.paidOut);
    }
    return codepage::cp1250TextFileBytes(lines);
}

QString layoutFileName(db::Session &session, int rok)
{
    QString folder = QDir::cleanPath(session.aliasFolder(QString::fromLatin1(core::kAliasData)));
    return folder + u"/Zefir/Mzdy"_s + QString::number(rok) + u".txt"_s;
}

YearTotals computeFigures(db::Session &session, int rok)
{
    const db::SqlResult inf = session.run(u"select f_poistne from \":tarix_data:inf\""_s);
    // Without an inf row the rate is 0, and so is every month's poistenie.
    const double promile = inf.rowCount() ? inf.asFloat(0, u"f_poistne"_s) : 0.0;
    YearTotals out{};
    reports::TMyReportParam p;
    // Only the report code and the three period fields are set here; everything else keeps the
    // prepared defaults.
    reports::Priprav_parametre_zostavy(p);
    p.Kod_zostavy = u"NZ"_s;
    for (int m = 1; m <= 12; ++m) {
        // The same p is reused for each month, with all three period fields set to one month, e.g.
        // rok 2004 and m 3 give 200403.
        p.Obdobie = p.Obdobie_od = p.Obdobie_do = rok * 100 + m;
        out[size_t(m - 1)] = monthSums(reports::REXNZ::Vypocet_rekapitulacie(session, p, false), p.Obdobie, promile);
        // Integer progress: month 1 shows 8, month 6 shows 50, month 12 shows 100.
        MyConsts::Zobraz_priebeh(m * 100 / 12);
    }
    return out;
}

QString Export_udajov()
{
    if (!MyConsts::Otazka_ano_nie(Msg(65152)))
        return {};
    db::Session &session = *db::Session::defaultSession();
    const int rok = core::DM().Aktualny_rok();
    const QString subor = shell::findCaseInsensitive(layoutFileName(session, rok));
    // The folder belongs to Zefir's installation: it is never made here.
    if (!QFileInfo(QFileInfo(subor).absolutePath()).isDir()) {
        MyConsts::Sprava_chyba(shell::whyNotWritable(subor));
        return {};
    }
    YearTotals sumy;
    {
        // The block limits the progress display to the computation, so it is closed before the
        // file is written.
        ui::ProgressScope priebeh;
        MyConsts::Zobraz_priebeh(0);
        sumy = computeFigures(session, rok);
        MyConsts::Zobraz_priebeh(100);
    }
    try {
        // A failed write is reported, and the file keeps what it held before.
        shell::writeFileAtomically(subor, exportContent(sumy));
    } catch (const EMyError &) {
        MyConsts::Sprava_chyba(shell::whyNotWritable(subor));
        return {};
    }
    MyConsts::reportFilesWritten(Msg(65153, subor), {subor});
    return subor;
}

} // namespace tarix::filings::Zefir
