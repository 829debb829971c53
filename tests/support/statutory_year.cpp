#include "support/statutory_year.h"

#include "support/setup_failure.h"

#include <algorithm>
#include <iterator>

namespace tarix::test {

namespace {

// The rates of Act 461/2003 held unchanged from 2004 to 2008; the health split of 4 % and
// 10 % (2 % and 5 % with a disability) and the flat tax of 19 % too. The daily base of
// sick pay has a cap of its own in 2004 only; from 2005 the maximum sickness bases limit it.
const StatutoryYear kYears[] = {
    {2004, 32000, 20267, 40533, 40533, 6736, 540, 0, 400, 6080, 0,
     4, 10, 2, 5, 1.4, 1.4, 4, 14, 3, 3, 1, 1, 0.25, 0.8, 4.75, 19, 25, 55, 444.1973,
     {20, 20, 23, 20, 21, 22, 21, 22, 20, 21, 20, 22},
     {2, 0, 0, 2, 0, 0, 1, 0, 2, 0, 2, 1}},
    {2005, 43095, 21548, 43095, 43095, 7328, 540, 0.5, 400, 6500, 0,
     4, 10, 2, 5, 1.4, 1.4, 4, 14, 3, 3, 1, 1, 0.25, 0.8, 4.75, 19, 25, 55, 999999,
     {20, 20, 21, 21, 22, 22, 20, 22, 20, 21, 20, 21},
     {1, 0, 2, 0, 0, 0, 1, 1, 2, 0, 2, 1}},
    {2006, 47475, 23738, 47475, 47475, 7568, 540, 0, 540, 6900, 5000,
     4, 10, 2, 5, 1.4, 1.4, 4, 14, 3, 3, 1, 1, 0.25, 0.8, 4.75, 19, 25, 55, 999999,
     {21, 20, 23, 18, 21, 22, 20, 22, 19, 22, 20, 19},
     {1, 0, 0, 2, 2, 0, 1, 1, 2, 0, 2, 2}},
    {2007, 51822, 25911, 51822, 51822, 7968, 540, 0, 540, 7600, 5000,
     4, 10, 2, 5, 1.4, 1.4, 4, 14, 3, 3, 1, 1, 0.25, 0.8, 4.75, 19, 25, 55, 999999,
     {22, 20, 22, 19, 21, 21, 21, 22, 20, 23, 21, 18},
     {1, 0, 0, 2, 2, 0, 1, 1, 0, 0, 1, 3}},
    {2008, 56283, 28142, 75044, 75044, 8208, 540, 0, 555, 8100, 5000,
     4, 10, 2, 5, 1.4, 1.4, 4, 14, 3, 3, 1, 1, 0.25, 0.8, 4.75, 19, 25, 55, 999999,
     {22, 21, 19, 22, 20, 21, 23, 20, 20, 23, 19, 20},
     {1, 0, 2, 0, 2, 0, 0, 1, 2, 0, 1, 3}},
};

void setMonths(payroll::YearSetup &s, const StatutoryYear &y)
{
    int *const days[12] = {&s.JAN, &s.FEB, &s.MAR, &s.APR, &s.MAJ, &s.JUN,
                           &s.JUL, &s.AUG, &s.SEP, &s.OKT, &s.NOV, &s.DEC};
    int *const holidays[12] = {&s.JAN1, &s.FEB1, &s.MAR1, &s.APR1, &s.MAJ1, &s.JUN1,
                               &s.JUL1, &s.AUG1, &s.SEP1, &s.OKT1, &s.NOV1, &s.DEC1};
    for (int m = 0; m < 12; ++m) {
        *days[m] = y.workingDays[m];
        *holidays[m] = y.holidaysOnWorkdays[m];
    }
}

} // namespace

std::span<const StatutoryYear> statutoryYears()
{
    return kYears;
}

const StatutoryYear &statutoryYear(int year)
{
    const auto it = std::find_if(std::begin(kYears), std::end(kYears),
                                 [year](const StatutoryYear &y) { return y.year == year; });
    if (it == std::end(kYears))
        throw SetupFailure(QStringLiteral("no statutory values of the year %1").arg(year));
    return *it;
}

void setStatutoryYear(payroll::CalcContext &c, int year)
{
    const StatutoryYear &y = statutoryYear(year);

    payroll::YearSetup &s = c.setup;
    s = payroll::YearSetup{};
    setMonths(s, y);
    s.F_PN_DNI = 3; // the first band of sick pay: days 1 to 3
    s.F_PN1 = int(y.sickPayDays1to3);
    s.F_PN2 = int(y.sickPayDays4to10);
    s.F_OCR = 55; // care benefit
    s.F_URAZ = 0;
    s.F_MIN_MZDA = y.minimumWage;
    s.F_NEMMAX = y.dailyBaseCap;
    s.F_NEMMIN = 0;
    s.F_POISTMAX = y.maxOldAgeBase;
    s.F_ZDRAVOT = y.healthEmployee;
    s.F_NEMOC = y.sicknessEmployee;
    s.F_DOCHOD = y.oldAgeEmployee;
    s.F_FONDZ = y.unemploymentEmployee;
    s.FZ_ZDRAVOT = y.healthEmployer;
    s.FZ_NEMOC = y.sicknessEmployer;
    s.FZ_DOCHOD = y.oldAgeEmployer;
    s.FZ_FONDZ = y.unemploymentEmployer;
    // The second rate set: the reduced health rates of a disability; the employer's reliefs
    // of the other funds ended with 2003, so they repeat the first set.
    s.F_ZDRAVOT1 = y.healthDisabledEmployee;
    s.F_NEMOC1 = y.sicknessEmployee;
    s.F_DOCHOD1 = y.oldAgeEmployee;
    s.F_FONDZ1 = y.unemploymentEmployee;
    s.FZ_ZDRAVOT1 = y.healthDisabledEmployer;
    s.FZ_NEMOC1 = y.sicknessEmployer;
    s.FZ_DOCHOD1 = y.oldAgeEmployer;
    s.FZ_FONDZ1 = y.unemploymentEmployer;
    s.FZ_GARFOND = y.guarantee;
    s.FZ_GARFOND1 = y.guarantee;
    s.F_INVALID = y.invalidityEmployee;
    s.FZ_INVALID = y.invalidityEmployer;
    s.FZ_URAZ = y.accident;
    s.FZ_REZERVA = y.reserveFund;
    // Roundings (places, then 0 up, 1 down, 2 nearest): contributions up to whole crowns,
    // the tax base and the advance down; the bases of the social funds (read before 2005)
    // cut to crowns.
    s.F_ZAODVOD = 0, s.F_SMODVOD = 0;
    s.F_ZAFONDZ = 0, s.F_SMFONDZ = 0;
    s.F_ZADANZP = 0, s.F_SMDANZP = 1;
    s.F_ZAPREDDAV = 0, s.F_SMPREDDAV = 1;
    s.F_ZAZAKLPOIST = 0, s.F_SMZAKLPOIST = 1;
    // The program's own roundings, which no act sets, as the year folder ships them.
    s.ZAOKRUH1 = 0, s.ZAOKRUH1SM = 2;   // gross wage: nearest crown
    s.ZAOKRUH2 = 0, s.ZAOKRUH2SM = 2;   // surcharges
    s.ZAOKRUH3 = 0, s.ZAOKRUH3SM = 2;   // base wage, supplementary pension
    s.ZAOKRUH4 = 0, s.ZAOKRUH4SM = 0;   // sick pay: up to crowns
    s.ZAOKRUH5 = 0, s.ZAOKRUH5SM = 1;   // annual base of one-off income: down
    s.ZAOKRUH6 = 0, s.ZAOKRUH6SM = 2;   // premium
    s.ZAOKRUH7 = 0, s.ZAOKRUH7SM = 2;   // social fund base
    s.ZAOKRUH8 = 0, s.ZAOKRUH8SM = 2;   // social fund contribution
    s.ZAOKRUH9 = 0, s.ZAOKRUH9SM = 1;   // withholding tax: down
    s.ZAOKRUH10 = 0, s.ZAOKRUH10SM = 0; // sickness benefits total: up
    s.F_DAN_SADZBA1 = y.withholdingRate;
    s.F_DAN_MAXIMUM1 = y.withholdingLimit;
    s.F_MIN_POIST_SKODA = 70; // as slot 18
    // Agreements count for health insurance only.
    s.U_ZDRAV1 = s.U_ZDRAV2 = 1;

    payroll::StatutoryParams &p = c.params;
    p = payroll::StatutoryParams{};
    // The travel allowance's slots are read only in 1999.
    p.set(1, 0);
    p.set(4, 0);
    p.set(5, 0);
    p.set(12, 0);  // one payslip a page
    p.set(17, 10); // items of a collective payment order a page
    p.set(18, 70); // the minimum quarterly liability insurance
    p.set(19, y.maxHealthBase);
    p.set(20, y.maxSicknessBase);
    p.set(21, y.maxOldAgeBase);
    p.set(22, y.maxUnemploymentBase);
    p.set(23, y.nonTaxableMonthly);
    p.set(24, y.childAllowance);
    p.set(26, 1); // the supplementary pension from the gross wage
    p.set(27, y.oldAgeChildCut);
    p.set(28, y.taxBonus);
    // The reduced health rate from a decline of earning capacity of more than 40 %; the
    // program tests "at least".
    p.set(29, 40.01);
    p.set(30, y.minimumWage);
    p.set(31, y.withholdingLimit);
    p.set(32, 0);
    p.set(33, 1);

    c.taxBands = {{0.0, y.withholdingRate, 0.0, 0.0}};
}

} // namespace tarix::test
