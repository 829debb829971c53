// Steps 13, 14, 16 and 17: partial tax bases, non-taxable amounts, taxable wages, the
// tax advance and the withholding tax.
#include "payroll/calc/calc_internal.h"
#include "payroll/calc/tax_bands.h"

#include <algorithm>

namespace tarix::payroll {

using namespace detail;

// Splits taxable income into three partial bases: the ordinary wage (1), the social fund (2), and
// severance and one-off payments (3). The period decides which of these are folded into base 1,
// and the later steps read the results.
void Vypocet_ciastkoveho_zakladu_dane(PayRecord &r, const CalcContext &c)
{
    const int p = r.V_obdobie;
    // The transport rules hold only from 199904 to 199912.
    const bool transportRules = p >= 199904 && p < 200001;

    // The extraordinary allowance needs gross at or below the limit. Above the limit, automatic
    // mode caps the ordinary allowance instead.
    r.Dopravne_mimoriadne = transportRules && r.U_dopravne_mimoriadne
            && r.N_brutto <= c.params.value(statutory::kTransportGrossLimit)
        ? c.params.value(statutory::kTransportExtraordinary)
        : 0.0;
    if (r.Automatika && transportRules && r.N_brutto > c.params.value(statutory::kTransportGrossLimit)
        && r.Dopravne > c.params.value(statutory::kTransportAllowanceMax))
        r.Dopravne = c.params.value(statutory::kTransportAllowanceMax);

    r.D_ciastzd1 = r.N_brutto - r.N_socfond - r.N_odstupne - r.N_jednoraz1 - r.N_jednoraz2
        + r.Pouz_auto + r.Zvys_ostatne + r.Nz_ddp - r.N_poist1 - r.N_nahrada_pn - r.Dopravne
        - r.Dopravne_mimoriadne;

    // A negative health settlement always lowers base 1. A positive one lowers it too, but only
    // from 200701, and before then it is ignored.
    if (r.Vyrovnanie_zp < 0)
        r.D_ciastzd1 += r.Vyrovnanie_zp;
    else if (r.Vyrovnanie_zp > 0 && p >= 200701)
        r.D_ciastzd1 -= r.Vyrovnanie_zp;

    if (p < 200501)
        r.D_ciastzd1 -= r.N_ddp;

    r.D_ciastzd2 = r.N_socfond;
    // From 200401 the social fund joins base 1 and base 2 stays empty.
    if (p >= 200401) {
        r.D_ciastzd1 += r.N_socfond;
        r.D_ciastzd2 = 0;
    }

    r.D_ciastzd3 = r.N_odstupne + r.N_jednoraz1 + r.N_jednoraz2 - r.N_poist3;
    // Example: in 200103 a severance of 5000 with N_poist3 of 500 adds 4500 to base 1.
    if (p >= 200001) {
        r.D_ciastzd1 += r.D_ciastzd3;
        r.D_ciastzd3 = 0;
    }

    // Floors are taken only after merging, so a negative part still reduces base 1.
    r.D_ciastzd1 = std::max(r.D_ciastzd1, 0.0);
    r.D_ciastzd2 = std::max(r.D_ciastzd2, 0.0);
    r.D_ciastzd3 = std::max(r.D_ciastzd3, 0.0);

    // A settled tax moves every base into base 2, which carries the withholding tax.
    if (r.Dan_vyrovnana == 1) {
        r.D_ciastzd2 = r.D_ciastzd1 + r.D_ciastzd2 + r.D_ciastzd3;
        r.D_ciastzd1 = 0;
        r.D_ciastzd3 = 0;
    }
    r.D_ciastzd = r.D_ciastzd1 + r.D_ciastzd3;
}

// The monthly allowance comes from the employee's own value when set, otherwise from the statutory
// one. Child amounts are dropped from 200401, while Nc_ine always counts.
void Vypocet_nezdanitelnych_castok(PayRecord &r, const CalcContext &c)
{
    if (!r.U_nezdc)
        r.Nc_minimum = 0;
    else
        r.Nc_minimum = c.employee.Nc_minimum ? *c.employee.Nc_minimum : c.params.value(statutory::kTaxAllowanceMonthly);
    if (r.V_obdobie >= 200401)
        r.Nc_deti = 0;
    r.Nc_spolu = r.Nc_minimum + r.Nc_deti + r.Nc_ine;
}

void Vypocet_zdanitelnej_mzdy(PayRecord &r, const CalcContext &c)
{
    const YearSetup &s = c.setup;
    if (r.Dan_vyrovnana == 0) {
        const double taxable = std::max(r.D_ciastzd1 - r.Nc_spolu, 0.0);
        // Small taxable wages go up to whole crowns whatever the year's pair says.
        r.D_zdanmzda1 = taxable > 0 && taxable <= 100.0 ? Z(0, 0, taxable)
                                                        : Z(s.F_ZADANZP, s.F_SMDANZP, taxable);
    } else {
        r.D_zdanmzda1 = 0;
    }
    r.D_zdanmzda2 = r.D_ciastzd2;
    // Base 2 passes unrounded, and base 3 is rounded with ZAOKRUH5.
    r.D_zdanmzda3 = Z(s.ZAOKRUH5, s.ZAOKRUH5SM, r.D_ciastzd3);

    r.D_zdanmzda1 = std::max(r.D_zdanmzda1, 0.0);
    r.D_zdanmzda2 = std::max(r.D_zdanmzda2, 0.0);
    r.D_zdanmzda3 = std::max(r.D_zdanmzda3, 0.0);
}

// The flat rate F_dan_sadzba1 applies to wage 2 after that wage is rounded with (0, 1). With a
// settled tax this runs even when wage 2 is zero.
void Vypocet_dane(PayRecord &r, const CalcContext &c)
{
    const YearSetup &s = c.setup;
    if (r.D_zdanmzda2 > 0 || r.Dan_vyrovnana == 1)
        r.D_dan = Z(s.ZAOKRUH9, s.ZAOKRUH9SM, 0.01 * r.F_dan_sadzba1 * Z(0, 1, r.D_zdanmzda2));
    else
        r.D_dan = 0;

    // The band advance on wage 1 is only for unsettled residents.
    if (r.Dan_vyrovnana == 0 && !r.Dan_nerezident) {
        r.D_preddavok1 = Preddavok_dane(c.taxBands, c.surcharge, s, c.Aktualne_obdobie,
                                        r.D_zdanmzda1);
    } else {
        r.D_preddavok1 = 0;
    }
    // Wage 3 goes to the annual band formula with monthlyCall true, so the band edges are not
    // divided by 12.
    r.D_preddavok3 = Z(s.F_ZAPREDDAV, s.F_SMPREDDAV,
                       Dan_podla_pasiem(c.taxBands, c.surcharge, c.Aktualne_obdobie, true,
                                        r.D_zdanmzda3));
    r.D_preddavok = r.D_preddavok1 + r.D_preddavok3;
}

} // namespace tarix::payroll
