/*
 * Computes income tax from band tables, plus a surcharge on high tax. Band rows and surcharge
 * pairs are searched from the last row back, taking the first whose lower edge is reached, so both
 * must be in ascending order. The monthly advance divides the annual edges and fixed sums by 12,
 * while the annual path uses them as they stand. The surcharge applies only while the open period
 * is inside the surcharge table's window.
 */
#include "payroll/calc/tax_bands.h"

#include "core/helpers/myconsts.h"

namespace tarix::payroll {

namespace {

// Both ends of the window are inclusive.
bool inWindow(const SurchargeTable &s, int openPeriod)
{
    return s.Obdobie_od <= openPeriod && openPeriod <= s.Obdobie_do;
}

} // namespace

// Example: Pasmo 120000 with rate 5 and a tax of 12000 gives 10000 ≤ 12000, so the result is
// 12600. When no pair is reached the tax is returned unchanged.
double Milionarska_dan_mesacna(const SurchargeTable &surcharge, double tax)
{
    for (auto it = surcharge.pairs.rbegin(); it != surcharge.pairs.rend(); ++it) {
        if (it->Pasmo / 12 <= tax)
            return tax + 0.01 * tax * it->Sadzba;
    }
    return tax;
}

double Milionarska_dan_rocna(const SurchargeTable &surcharge, double tax)
{
    for (auto it = surcharge.pairs.rbegin(); it != surcharge.pairs.rend(); ++it) {
        if (it->Pasmo <= tax)
            return tax + 0.01 * tax * it->Sadzba;
    }
    return tax;
}

// Example: a band from 120000 with sum 24000 and rate 25, and a monthly base of 15000, give 2000 +
// 0.25 × 5000 = 3250. A base below every band gives 0.
double Preddavok_dane_podla_pasiem(const TaxBands &bands, const SurchargeTable &surcharge,
                                   int openPeriod, double base)
{
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        if (it->D_od <= base * 12) {
            double result = it->D_sumaplus / 12 + it->D_sadzba / 100 * (base - it->D_od / 12);
            if (inWindow(surcharge, openPeriod))
                result = Milionarska_dan_mesacna(surcharge, result);
            return result;
        }
    }
    return 0.0;
}

double Preddavok_dane(const TaxBands &bands, const SurchargeTable &surcharge,
                      const YearSetup &setup, int openPeriod, double base)
{
    return MyConsts::Zaokruhli_sumu(setup.F_ZAPREDDAV, setup.F_SMPREDDAV,
                                    Preddavok_dane_podla_pasiem(bands, surcharge, openPeriod, base));
}

// A base below every band gives 0. An annual call surcharges only inAnnualSettlement years from
// the window's first year to the year before its last; for example, 200401..200612 covers 2004 and
// 2005.
double Dan_podla_pasiem(const TaxBands &bands, const SurchargeTable &surcharge, int openPeriod,
                        bool monthlyCall, double base)
{
    double result = 0.0;
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        if (it->D_od <= base) {
            result = it->D_sadzba / 100 * (base - it->D_od) + it->D_sumaplus;
            break;
        }
    }
    if (monthlyCall) {
        if (inWindow(surcharge, openPeriod))
            result = Milionarska_dan_rocna(surcharge, result);
    } else {
        const int year = openPeriod / 100;
        if (surcharge.Obdobie_od / 100 <= year && year <= surcharge.Obdobie_do / 100 - 1
            && surcharge.inAnnualSettlement)
            result = Milionarska_dan_rocna(surcharge, result);
    }
    return result;
}

} // namespace tarix::payroll
