// The figures of the firm of every case agree wherever they are printed or filed: each
// row of the table names the figures that must be equal (each read from the report's
// printout, its data function or the file written) and the test compares them.
#include "every_case_filings.h"

#include "filings/rex_hp.h"
#include "filings/rex_sp_xml.h"
#include "filings/rex_zp_txt.h"
#include "payroll/dm_v.h"
#include "support/both_backends.h"
#include "reports/health/zp2005vy.h"
#include "reports/lists/wage_recap.h"
#include "reports/recap/rexnz.h"
#include "reports/social/sp2005vy.h"

#include <QFile>
#include <QRegularExpression>
#include <numeric>


using namespace tarix;
using namespace tarix::reports;
using namespace Qt::StringLiterals;

namespace {

// One figure and the label a failure message names it by. A NaN value means the figure could not
// be found, and the test reports it as such.
struct Figure {
    std::string source;
    double value;
};
// Figures that must be equal, under what they stand for.
struct Agreement {
    std::string what;
    std::vector<Figure> figures;
};

// Declared ahead so FigureSource can name a member function of the fixture before the fixture
// itself is defined.
class EveryCaseFigures;
using FigureSource = std::vector<Agreement> (EveryCaseFigures::*)();

// One parameter of the suite: a name that becomes the test's name, and the member that produces
// its agreements.
struct CrossCheck {
    const char *name;
    FigureSource figures;
};

// GoogleTest uses this to print a CrossCheck parameter in failure messages, by name, instead of
// dumping its bytes.
void PrintTo(const CrossCheck &c, std::ostream *os) { *os << c.name; }

class EveryCaseFigures : public filings::fixtures::EveryCaseFilings, public ::testing::WithParamInterface<CrossCheck> {
public:
    // Gross pay: the payroll list's SPOLU, the wage recapitulation, the payslips.
    std::vector<Agreement> grossPay()
    {
        // run may give no report; the figure then becomes NaN, so the agreement fails as "not
        // found" instead of crashing.
        const rpt::PreparedReport *vl = run(request(u"VL"_s, kPeriod));
        const double list = vl ? columnTotal(*vl, u"QRDB_N_brutto"_s) : std::nan("");
        TMyReportParam p = request(u"VL3"_s, kPeriod);
        // The recapitulation returns named amounts; only the "n_brutto" entry is compared.
        const double recap = wage_recap::wageRecap(session, wage_recap::requestRange(p))[u"n_brutto"_s];
        const rpt::PreparedReport *payslip_layouts = run(request(u"VP"_s, kPeriod));
        // sumOf adds the control's values across all the payslips printed, giving one figure
        // comparable with the list's total.
        const double payslips = payslip_layouts ? sumOf(*payslip_layouts, u"QRDB_N_brutto"_s) : std::nan("");
        return {{"gross pay of the month",
                 {{"VL SPOLU", list},
                  {"VL3", recap},
                  {"payslips", payslips},
                  {"payroll records", value("select sum(n_brutto) from \":tarix_data:vyp\" where v_obdobie = 200704")}}}};
    }

    // The social insurer: the statement, its XML and the cost recapitulation's line.
    std::vector<Agreement> socialInsurance()
    {
        // Only the result's row 0, column kTotal is compared.
        const double statement = SP2005VY::computeTotals(session, kPeriod, 1, 99)(0, SP2005VY::kTotal);
        // The statement is written to a file and read back, so the figure tested is the one
        // actually filed.
        const QString path = filings::RexSpXml::writeStatement(request(u"SPXML/2.5"_s, kPeriod), session);
        QFile f(path);
        double xml = std::nan("");
        if (f.open(QIODevice::ReadOnly)) {
            // Takes the text of the first spoluPoistne element. If the file can't be opened or
            // holds no such element, xml stays NaN.
            const QRegularExpressionMatch m =
                QRegularExpression(u"<spoluPoistne>([^<]*)</spoluPoistne>"_s).match(QString::fromUtf8(f.readAll()));
            if (m.hasMatch())
                xml = amountOf(m.captured(1));
        }
        return {{"social insurance of the month",
                 {{"statement SP", statement}, {"XML", xml}, {"NZ", costLine(u"soc.poisťovne - spolu"_s)}}}};
    }

    // Each health insurer: its statement, its 514 batch file and its cost line.
    std::vector<Agreement> healthInsurers()
    {
        std::vector<Agreement> out;
        const TMyReportParam p = request(u"ZPTXT"_s, kPeriod);
        // The batch holds one file per health insurer; each statement below is paired with its
        // file by kzp.
        const filings::RexZpTxt::Batch batch = filings::RexZpTxt::batch514(session, p, QDate(2007, 5, 10));
        for (const HealthSums &s : ZP2005VY::computeStatements(session, kPeriod, 1, 99)) {
            // header stays NaN when no batch file matches the insurer, so the missing file shows
            // up as "not found". lines starts at 0 because it is a running sum.
            double header = std::nan(""), lines = 0;
            for (const filings::RexZpTxt::BatchFile &file : batch.files) {
                if (file.kzp != s.kzp)
                    continue;
                // Rows are split on CRLF with empty ones dropped. The first two rows are not read.
                const QStringList rows = QString::fromLatin1(file.bytes).split(u"\r\n"_s, Qt::SkipEmptyParts);
                // Row 2 supplies field 17 as the file's total; each later row adds its last field.
                // For example, last fields 12.5 and 7.5 give lines = 20.
                for (int i = 2; i < rows.size(); ++i) {
                    const QStringList fields = rows[i].split(u'|');
                    if (i == 2)
                        header = fields.size() > 17 ? fields[17].toDouble() : std::nan("");
                    else
                        lines += fields.last().toDouble();
                }
            }
            const QString insurer = QString::number(s.kzp);
            out.push_back({"health insurer " + insurer.toStdString(),
                           {{"statement", s.grandTotal().grandTotal()},
                            {"514 total", header},
                            {"514 persons", lines},
                            {"NZ", costLine(u"zdrav.poisťovne č."_s + insurer + u" - spolu"_s)}}});
        }
        // Guards against the case passing with no insurer at all, since the loop would then
        // compare nothing.
        EXPECT_FALSE(out.empty());
        return out;
    }

    // The payment order straight from the payroll and the stored order of the same parts.
    std::vector<Agreement> paymentOrders()
    {
        // previewOf collects the report that runHpReport shows, run with default parameters.
        const rpt::PreparedReport *order = reports::fixtures::previewOf(
            previewHost, [&] { filings::REXHP::runHpReport(request(u"HP"_s, kPeriod), filings::Parametre_hp{}); });
        const bool shown = order && !order->pages.empty();
        const double hp = shown ? sumOf(*order, u"QRDB_sporenie"_s) : std::nan("");
        // The total is read only from the last page, where QRL_celkom is expected to be printed.
        const double hpTotal = shown ? amountOf(textOf(order->pages.back(), u"QRL_celkom"_s)) : std::nan("");
        TMyReportParam p = request(u"HP1"_s, kPeriod);
        // Points HP1 at the header the fixture stored and generated items for, so it prints that
        // stored order.
        p.Rezerva1 = kOrder;
        const rpt::PreparedReport *hp1 = run(p);
        return {{"payment orders of the month",
                 {{"HP items", hp},
                  {"HP total", hpTotal},
                  {"HP1 items", hp1 ? sumOf(*hp1, u"QRDB_SUMA"_s) : std::nan("")},
                  {"HP1 pages' totals", hp1 ? sumOf(*hp1, u"QRDB_celkom"_s) : std::nan("")}}}};
    }

    // The settlement forms: every row the form defines as a sum equals its printed rows,
    // in each year's layout, for the high earner and the ordinary employee.
    std::vector<Agreement> settlementRows()
    {
        // A form row that must equal a signed sum of other rows. It applies to the years fromYear
        // to toYear inclusive, and floorAtZero raises a negative sum to 0.
        struct Rule {
            int fromYear, toYear;
            const char *row;
            std::vector<std::pair<double, const char *>> terms; // sign, row
            bool floorAtZero = false;
        };
        const auto nc6 = std::vector<std::pair<double, const char *>>{
            {1, "Nc_minimum"}, {1, "Nc_deti"}, {1, "Nc_partner"}, {1, "Nc_invalid_ciast"}, {1, "Nc_invalid_ztp"}, {1, "Nc_dary"}};
        // The same row can have several rules for different year ranges, because each year's
        // layout defines it differently. In 2004, Ciastzd_spolu subtracts DDP; from 2005 it does
        // not.
        const Rule rules[] = {
            {2000, 2001, "Ciastzd_spolu", {{1, "Ciastzd1"}, {1, "Ciastzd2"}}},
            {2000, 2003, "Nc_spolu", nc6},
            {2000, 2003, "Zdanmzda", {{1, "Ciastzd_spolu"}, {-1, "Nc_spolu"}}, true},
            {2000, 2000, "CALC_PREPLATOK", {{1, "Uhrn_preddavkov"}, {-1, "Dan"}}},
            {2002, 2003, "Ciastzd_spolu", {{1, "Uhrn_brutto"}, {-1, "Poistne"}, {-1, "DDP"}}},
            {2002, 2003, "Preplatok", {{1, "Uhrn_preddavkov"}, {-1, "Dan"}, {-1, "Nedoplatok_nepenaznych"}}},
            {2004, 2004, "Ciastzd_spolu", {{1, "Uhrn_brutto"}, {-1, "Poistne"}, {-1, "DDP"}}},
            {2005, 9999, "Ciastzd_spolu", {{1, "Uhrn_brutto"}, {-1, "Poistne"}}},
            // From 2004 rows 02 a) and b) print the amounts the computation used.
            {2004, 2004, "Nc_spolu", {{1, "CALC_NC_MINIMUM"}, {1, "CALC_NC_PARTNER"}}},
            {2005, 9999, "Nc_do_limitu", {{1, "DDP"}, {1, "Nc_ucelove_sporenie"}, {1, "Nc_zivotne_poistenie"}}},
            {2005, 9999, "Nc_spolu", {{1, "CALC_NC_MINIMUM"}, {1, "CALC_NC_PARTNER"}, {1, "Nc_do_limitu"}}},
            {2004, 9999, "Zdanmzda_round", {{1, "Ciastzd_spolu"}, {-1, "Nc_spolu"}}, true},
            // rows 07 - 08 = 05 - 06; 11 - 10 = 09 - 04 + 05 - 06; 13 - 12 = 09 - 04
            {2004, 9999, "CALC_PREPL_BONUS-CALC_NEDOPL_BONUS", {{1, "D_bonus_narok"}, {-1, "D_bonus_cerpany"}}},
            {2004, 9999, "CALC_PREPL_DAN-CALC_NEDOPL_DAN",
             {{1, "Uhrn_preddavkov"}, {-1, "Dan"}, {1, "D_bonus_narok"}, {-1, "D_bonus_cerpany"}}},
            {2004, 9999, "CALC_PREPL_BB-CALC_NEDOPL_BB", {{1, "Uhrn_preddavkov"}, {-1, "Dan"}}},
        };
        std::vector<Agreement> out;
        for (const int year : kSettlementYears) {
            // Each settlement year is checked for two employees; the four payroll columns added
            // below are the ones every period's list is read for.
            for (const auto &[who, codeEmp] : {std::pair{"high earner", kHighEarner}, std::pair{"ordinary", kOrdinary}}) {
                // The December period of the year is requested, e.g. 2007 becomes 200712.
                TMyReportParam p = request(u"RZ"_s, year * 100 + 12);
                p.Zamestnanec_od = p.Zamestnanec_do = codeEmp;
                const rpt::PreparedReport *r = run(p);
                const std::string form = "RZ " + std::to_string(year) + " " + who;
                // An unprinted form is still recorded, as the figures 0 and 1, so the test fails
                // under the form's name instead of silently skipping it.
                if (!r || r->pages.empty()) {
                    out.push_back({form + " printed", {{"pages", 0}, {"expected", 1}}});
                    continue;
                }
                const rpt::PreparedPage &page = r->pages[0];
                // A printed row; a pair "A-B" is the difference of two rows of one result. An
                // empty box is 0, a row the page does not print at all is no figure.
                const auto row = [&](const QString &name) {
                    // In a name such as "A-B", the first part is added and each later part
                    // subtracted. An empty box reads as NaN and counts as 0; a control missing
                    // from the page makes the whole result NaN.
                    double v = 0, sign = 1;
                    for (const QString &part : name.split(u'-')) {
                        if (!page.findText(u"QRDB_"_s + part))
                            return std::nan("");
                        const double x = amountOf(textOf(page, u"QRDB_"_s + part));
                        v += sign * (std::isnan(x) ? 0 : x);
                        sign = -1;
                    }
                    return v;
                };
                // Only rules whose year range contains this year are applied.
                for (const Rule &rule : rules) {
                    if (year < rule.fromYear || year > rule.toYear)
                        continue;
                    double sum = 0;
                    std::string terms;
                    for (const auto &[sign, term] : rule.terms) {
                        // A NaN term makes the sum NaN. std::max(NaN, 0.0) returns its first
                        // argument, so the floor keeps it NaN and the case fails as "not found".
                        sum += sign * row(QString::fromLatin1(term));
                        // Builds a label of the terms for failure messages. A later positive term
                        // is joined with " + " and a negative one with " - ". For example,
                        // Ciastzd_spolu and -Nc_spolu give "Ciastzd_spolu - Nc_spolu".
                        terms += (sign < 0 ? " - " : terms.empty() ? "" : " + ") + std::string(term);
                    }
                    if (rule.floorAtZero)
                        sum = std::max(sum, 0.0);
                    // The printed row comes first, so the agreement checks the computed sum
                    // against it.
                    out.push_back({form + ": " + rule.row,
                                   {{"printed", row(QString::fromLatin1(rule.row))}, {terms, sum}}});
                }
            }
        }
        return out;
    }

private:
    // The SPOLU of the column a detail control prints in (the summary text under it).
    static double columnTotal(const rpt::PreparedReport &r, const QString &detail)
    {
        // The column is identified by the horizontal position of the first page that prints the
        // detail control.
        std::optional<double> left;
        for (const rpt::PreparedPage &page : r.pages)
            if (const rpt::PreparedItem *d = page.findText(detail)) {
                left = d->rect.left();
                break;
            }
        if (!left || r.pages.empty())
            return std::nan("");
        // On the last page, the first QRExpr_ text at the same left edge (within 0.01) is taken,
        // skipping QRExpr_skupina texts.
        for (const rpt::PreparedItem *t : r.pages.back().texts())
            if (t->name.startsWith(u"QRExpr_") && std::abs(t->rect.left() - *left) < 0.01
                && !t->name.startsWith(u"QRExpr_skupina"))
                return amountOf(t->text());
        return std::nan("");
    }

    // The cost recapitulation's line whose text ends so.
    double costLine(const QString &ending)
    {
        // The recapitulation is computed again on each call. The first line whose text has the
        // given ending wins.
        for (const REXNZ::CostLine &r : REXNZ::Vypocet_rekapitulacie(session, request(u"NZ"_s, kPeriod), false))
            if (r.text.endsWith(ending))
                return r.amount;
        return std::nan("");
    }
};

TEST_P(EveryCaseFigures, AgreeWhereverTheyArePrintedOrFiled)
{
    // Calls whichever member the parameter names, on this fixture instance.
    const std::vector<Agreement> agreements = (this->*GetParam().figures)();
    ASSERT_FALSE(agreements.empty());
    for (const Agreement &a : agreements) {
        SCOPED_TRACE(a.what);
        // An agreement needs at least two figures to compare anything.
        ASSERT_GE(a.figures.size(), 2u);
        const Figure &first = a.figures.front();
        EXPECT_FALSE(std::isnan(first.value)) << first.source << " not found";
        for (const Figure &f : a.figures) {
            EXPECT_FALSE(std::isnan(f.value)) << f.source << " not found";
            // Every figure is measured against the first, within 0.005. The first is also checked
            // against itself, which only repeats the NaN check.
            EXPECT_NEAR(f.value, first.value, 0.005) << f.source << " against " << first.source;
        }
    }
}

// The fixture's month holds each case the figures are to add up over, computed.
TEST_F(EveryCaseFigures, TheMonthHoldsEveryCase)
{
    // Reads one column of one employee's payroll record for period 200704; the column name is
    // inserted into the SQL.
    const auto field = [&](int codeEmp, const char *name) {
        return value(QStringLiteral("select %1 from \":tarix_data:vyp\" where v_obdobie = 200704 and code_emp = %2")
                         .arg(QString::fromLatin1(name))
                         .arg(codeEmp));
    };
    // One payroll record for each employee.
    EXPECT_EQ(count("select count(*) from \":tarix_data:vyp\" where v_obdobie = 200704"),
              count("select count(*) from \":tarix_data:zam\""));
    EXPECT_EQ(field(kAdvance, "Ne_zaloha"), 3000);
    EXPECT_GT(field(kCash, "Vyplata"), 0);
    EXPECT_EQ(field(kCash, "Sporenie"), 0);
    EXPECT_GT(field(kSick, "N_nahrada_pn"), 0);
    EXPECT_EQ(count("select count(*) from \":tarix_data:nep\" where v_obdobie = 200704"), 1);
    // The expected value works out to 4400 + 2358.75 = 6758.75.
    EXPECT_DOUBLE_EQ(field(kPieceWork, "N_ukolova"), 40 * 110 + 55.5 * 42.5);
    EXPECT_EQ(field(kHoliday, "V_holiday"), 3);
    // The stored amount must be 20% of the employee's net pay, rounded, give or take 1.
    EXPECT_NEAR(value("select vypocitana_suma from \":tarix_data:zrv\" where v_obdobie = 200704 and typ = 'X'"),
                std::round(field(kPercentage, "N_netto") * 0.2), 1);
    EXPECT_EQ(field(kAdvance, "Vyrovnanie_zp"), 1234);
    EXPECT_EQ(field(kCash, "Vyrovnanie_zp"), -300);
    EXPECT_EQ(count("select count(*) from \":tarix_data:davka601\" where v_rok = 2007 and v_mesiac = 4"), 1);
    // Both settlements of 2007 computed, the high earner's non-taxable amount reduced.
    const auto settlement = [&](int codeEmp, const char *name) {
        return value(QStringLiteral("select %1 from \":tarix_data:rzp\" where v_rok = 2007 and code_emp = %2")
                         .arg(QString::fromLatin1(name))
                         .arg(codeEmp));
    };
    EXPECT_GT(settlement(kOrdinary, "Dan"), 0);
    // For the high earner, Nc_spolu must come out below the sum of Nc_minimum and Nc_partner.
    EXPECT_LT(settlement(kHighEarner, "Nc_spolu"),
              settlement(kHighEarner, "Nc_minimum") + settlement(kHighEarner, "Nc_partner"));
    // Each settlement year holds exactly two rzp rows.
    for (const int year : kSettlementYears)
        EXPECT_EQ(count(QStringLiteral("select count(*) from \":tarix_data:rzp\" where v_rok = %1").arg(year)), 2)
            << year;
}

// The payroll list's rows add up: of each employee's net pay, the deduction columns and what
// is left to his account and in cash ("Sporenie", "K výplate") add up to it, for one employee
// with each kind of deduction, in the list of 2004 on and in the one before (whose "Iné
// zrážky" hold the meal vouchers too); the list's totals are the cost recapitulation's payout
// lines.
class PayListDeductions : public filings::fixtures::EveryCaseFilings, public ::testing::WithParamInterface<test::Backend> {
protected:
    // The backend comes from the test parameter, so the same firm is built on each backend.
    PayListDeductions() : EveryCaseFilings(GetParam()) {}
};

TEST_P(PayListDeductions, RowsAddUpToTheNetPayWithEveryKindOfDeduction)
{
    // Meal vouchers typed on the payroll screen: the one deduction the month lacks.
    payroll::TDMV &dmv = payroll::DMV();
    dmv.setEmployee(kHoliday + 100, kHoliday);
    // The payroll record of kHoliday for kPeriod must exist before it can be edited.
    ASSERT_TRUE(dmv.TVYP_.locate("Code_emp;V_obdobie", {kHoliday, kPeriod}));
    dmv.TVYP_.edit();
    dmv.TVYP_.setValue("Ne_stravne", 440);
    dmv.TVYP_.post();
    const QString deductions[] = {u"Ne_zaloha"_s, u"Ne_stravne"_s,   u"Ne_pozicky"_s,
                                  u"Ne_odborar"_s, u"Ne_poistovna"_s, u"Ne_exekucia"_s};
    // Each deduction column must be positive for at least one employee, so every kind appears in
    // the list.
    for (const QString &d : deductions)
        EXPECT_GT(value(u"select max(%1) from \":tarix_data:vyp\" where v_obdobie = 200704"_s.arg(d)), 0)
            << d.toStdString() << ": no employee has it";

    // The list of 200312 has no Ne_stravne column of its own, so that column is left out of its
    // deductions.
    const struct {
        int period;
        QStringList deducted; // the columns of deductions other than the advance
    } lists[] = {
        {kPeriod, {u"Ne_pozicky"_s, u"Ne_stravne"_s, u"Ne_odborar"_s, u"CALC_OSTATNE_Z"_s}},
        {200312, {u"Ne_pozicky"_s, u"Ne_odborar"_s, u"CALC_OSTATNE_Z"_s}},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.period);
        copyMonth(list.period);
        const rpt::PreparedReport *vl = run(request(u"VL"_s, list.period));
        ASSERT_NE(vl, nullptr);
        const int rows =
            count(u"select count(*) from \":tarix_data:vyp\" where v_obdobie = %1"_s.arg(list.period));
        std::map<QString, std::vector<double>> column;
        for (const QString &name : list.deducted + QStringList{u"N_netto"_s, u"Ne_zaloha"_s, u"Sporenie"_s, u"Vyplata"_s}) {
            const QStringList texts = textsOf(*vl, u"QRDB_"_s + name);
            // Every column needs exactly one text per payroll record, so that index i refers to
            // the same employee in every column.
            ASSERT_EQ(texts.size(), rows) << name.toStdString();
            for (const QString &t : texts)
                column[name].push_back(std::isnan(amountOf(t)) ? 0.0 : amountOf(t));
        }
        const auto listed = [&](const QString &name) {
            const std::vector<double> &c = column[name];
            return std::accumulate(c.begin(), c.end(), 0.0);
        };
        // Employee names used only to label failures; QList::value gives an empty string past the
        // end.
        const QStringList names = textsOf(*vl, u"QRDB_CALC_MPT"_s);
        double deductedTotal = 0;
        for (int i = 0; i < rows; ++i) {
            const auto at = [&](const QString &name) { return column[name][size_t(i)]; };
            // For example, net 1000 minus advance 300 minus deductions 100 leaves 600, which must
            // equal Sporenie plus Vyplata.
            double left = at(u"N_netto"_s) - at(u"Ne_zaloha"_s);
            for (const QString &d : list.deducted)
                left -= at(d);
            EXPECT_NEAR(left, at(u"Sporenie"_s) + at(u"Vyplata"_s), 0.005) << names.value(i).toStdString();
        }
        for (const QString &d : list.deducted)
            deductedTotal += listed(d);

        // The recapitulation's payout: the advances, the deductions, the cash and the transfers.
        const auto recap = [&](const QString &text) -> std::optional<REXNZ::CostLine> {
            for (const REXNZ::CostLine &r : REXNZ::Vypocet_rekapitulacie(session, request(u"NZ"_s, list.period), false))
                if (r.text == text)
                    return r;
            return std::nullopt;
        };
        const std::optional<REXNZ::CostLine> advances = recap(u"Výplata - zálohy"_s),
                                           deducted = recap(u"Výplata - zrážky"_s),
                                           paid = recap(u"Výplata - 1.v hotovosti/2.bezhotovostne"_s),
                                           total = recap(u"Výplata - spolu"_s);
        // paid must also carry suma1, because it is compared with the Sporenie total below.
        ASSERT_TRUE(advances && deducted && paid && paid->suma1 && total);
        EXPECT_GT(deducted->amount, 0);
        EXPECT_NEAR(listed(u"Ne_zaloha"_s), advances->amount, 0.005);
        EXPECT_NEAR(deductedTotal, deducted->amount, 0.005);
        EXPECT_NEAR(listed(u"Vyplata"_s), paid->amount, 0.005);
        EXPECT_NEAR(listed(u"Sporenie"_s), *paid->suma1, 0.005);
        EXPECT_NEAR(listed(u"N_netto"_s), total->amount, 0.005);

        // The printed SPOLU of "Iné zrážky" (the second of its column) is the sum of its rows.
        const rpt::PreparedItem *detail = vl->pages.front().findText(u"QRDB_CALC_OSTATNE_Z"_s);
        ASSERT_NE(detail, nullptr);
        std::vector<const rpt::PreparedItem *> sums;
        for (const rpt::PreparedItem *t : vl->pages.back().texts())
            if (t->name.startsWith(u"QRExpr_") && !t->name.startsWith(u"QRExpr_skupina")
                && std::abs(t->rect.left() - detail->rect.left()) < 0.01)
                sums.push_back(t);
        // Sorted from top to bottom, so sums[1] is the second total printed in the column.
        std::sort(sums.begin(), sums.end(), [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); });
        ASSERT_GE(sums.size(), 2u);
        EXPECT_NEAR(amountOf(sums[1]->text()), listed(u"CALC_OSTATNE_Z"_s), 0.005);
    }
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(PayListDeductions);

// These names become the test names through the lambda passed to INSTANTIATE_TEST_SUITE_P, so each
// must be a valid GoogleTest name.
const CrossCheck kCrossChecks[] = {
    {"GrossPay", &EveryCaseFigures::grossPay},
    {"SocialInsurance", &EveryCaseFigures::socialInsurance},
    {"HealthInsurers", &EveryCaseFigures::healthInsurers},
    {"PaymentOrders", &EveryCaseFigures::paymentOrders},
    {"SettlementRows", &EveryCaseFigures::settlementRows},
};

// Each CrossCheck runs as its own test, named after its name field.
INSTANTIATE_TEST_SUITE_P(Figures, EveryCaseFigures, ::testing::ValuesIn(kCrossChecks),
                         [](const ::testing::TestParamInfo<CrossCheck> &info) { return std::string(info.param.name); });

} // namespace
