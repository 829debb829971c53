#pragma once
// The statutory values of the years 2004 to 2008 as they stood on 1 January, written by
// hand from the researched acts and notices, and the year of a test's firm made of them:
// the calculation's year set-up, parameter slots and tax bands, as the program loads them
// from the shipped year folder. One place for the values, so that the tests of the
// calculation, the benchmarks and the check of the shipped folders cannot drift apart; a
// test that wants another value sets it after, under a name that says why.
#include "payroll/calc/context.h"

#include <span>

namespace tarix::test {

// What changes (or may change) from one year to the next. Amounts in Slovak crowns a
// month, rates in %.
struct StatutoryYear {
    int year;
    // Parameter slots (Cis_par).
    double maxHealthBase;       // id 19
    double maxSicknessBase;     // id 20, also the guarantee fund
    double maxOldAgeBase;       // id 21, also invalidity and reserve fund; Setup.F_POISTMAX
    double maxUnemploymentBase; // id 22
    double nonTaxableMonthly;   // id 23: 19.2 x subsistence minimum / 12
    double childAllowance;      // id 24
    double oldAgeChildCut;      // id 27: old-age rate reduction per child
    double taxBonus;            // id 28
    double minimumWage;         // id 30, Setup.F_MIN_MZDA
    double withholdingLimit;    // id 31, Setup.F_DAN_MAXIMUM1 (0: no withholding tax)
    // Setup: rates.
    double healthEmployee, healthEmployer, healthDisabledEmployee, healthDisabledEmployer;
    double sicknessEmployee, sicknessEmployer;
    double oldAgeEmployee, oldAgeEmployer;
    double invalidityEmployee, invalidityEmployer;
    double unemploymentEmployee, unemploymentEmployer;
    double guarantee, accident, reserveFund;
    double withholdingRate; // the flat tax rate, also of the withholding tax
    double sickPayDays1to3, sickPayDays4to10;
    double dailyBaseCap; // Setup.F_NEMMAX; 999999 stands for no cap (from 2005)
    int workingDays[12];
    int holidaysOnWorkdays[12];
};

// Every year held, in order: 2004 to 2008.
std::span<const StatutoryYear> statutoryYears();
// The values of `year`; a year not held throws SetupFailure.
const StatutoryYear &statutoryYear(int year);

// The year's Setup row, parameter slots and tax bands of the calculation's context, as the
// program reads them from the year folder it ships for `year`, with slot 33 as an opening
// adds it with the workstation's default (surcharges from the hourly average). The rest of
// the context (period, firm, employee) is left as it is.
void setStatutoryYear(payroll::CalcContext &c, int year);

} // namespace tarix::test
