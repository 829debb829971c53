// Step 15: the net daily wage and the sickness and state benefits that an employer who
// pays them itself adds to the payslip (periods up to 200412).
#include "payroll/calc/calc_internal.h"
#include "payroll/calc/tax_bands.h"

#include <algorithm>

namespace tarix::payroll {

using namespace detail;

namespace {

// Clamps a net daily wage into the year's range F_NEMMIN..F_NEMMAX. The minimum is applied first,
// so a setup whose maximum is below its minimum ends at the maximum. Example: with 100..500, 40
// becomes 100 and 620 becomes 500.
double limited(double value, const YearSetup &s)
{
    if (s.F_NEMMIN > value)
        value = s.F_NEMMIN;
    if (s.F_NEMMAX < value)
        value = s.F_NEMMAX;
    return value;
}

} // namespace

// Sums the employee contributions used only for the net daily wage. The earnings are rounded once,
// and each fund for which employeePays holds takes its percentage rate of that base, capped at the
// fund's statutory maximum. Each amount is rounded before it is added. Example: base 30000, cap
// 20000 and rate 4 give 800.
double Poistne_pre_cistu_dennu_mzdu(const PayRecord &r, const CalcContext &c, double earnings)
{
    const YearSetup &s = c.setup;
    const double base = Z(s.F_ZAZAKLPOIST, s.F_SMZAKLPOIST, earnings);
    const struct {
        int flag;
        int maximumId;
        double rate;
    } funds[] = {{r.U_zdrav, statutory::kMaxBaseHealth, r.F_zdravot},
                 {r.U_nemoc, statutory::kMaxBaseSickness, r.F_nemoc},
                 {r.U_dochod, statutory::kMaxBasePension, r.F_dochod},
                 {r.U_fondzam, statutory::kMaxBaseUnemployment, r.F_fondz}};
    double sum = 0.0;
    for (const auto &fund : funds) {
        if (employeePays(fund.flag)) {
            const double fundBase = std::min(base, c.params.value(fund.maximumId));
            sum += Z(s.F_ZAODVOD, s.F_SMODVOD, fund.rate * 0.01 * fundBase);
        }
    }
    return sum;
}

// Takes the non-taxable amounts off the base, floors it at zero and rounds it. The band table then
// gives the monthly tax, which is rounded with the pair (1, 0).
double Dan_pre_cistu_dennu_mzdu(const PayRecord &r, const CalcContext &c, double earnings)
{
    const YearSetup &s = c.setup;
    double base = std::max(earnings - r.Nc_spolu, 0.0);
    base = Z(s.F_ZADANZP, s.F_SMDANZP, base);
    const double tax = Preddavok_dane_podla_pasiem(c.taxBands, c.surcharge, c.Aktualne_obdobie, base);
    return Z(1, 0, tax);
}

// Raises the earnings to the record's minimum wage first. Contributions, which are none when
// V_plat is zero, only lower the tax base, and the net is the earnings less that tax. Example:
// earnings 21740 and tax 2174 leave 19566, which is 900 a day before rounding and clamping.
double Cista_denna_mzda_zo_zarobku(const PayRecord &r, const CalcContext &c, double earnings)
{
    if (r.F_min_mzda > earnings)
        earnings = r.F_min_mzda;
    const double contributions = r.V_plat == 0 ? 0.0 : Poistne_pre_cistu_dennu_mzdu(r, c, earnings);
    const double tax = Dan_pre_cistu_dennu_mzdu(r, c, earnings - contributions);
    const double net = std::max(earnings - tax, 0.0);
    return limited(Z(-2, 2, net * (1 / 21.74)), c.setup);
}

void Cista_denna_mzda(PayRecord &r, const CalcContext &c)
{
    // Before 200401 a hand-entered value (Nd_rucne) is left as it is, without even the clamp. From
    // 200401 the stored value is kept and only clamped.
    if (r.V_obdobie < 200401) {
        if (r.Nd_rucne)
            return;
        r.Cista_denna_mzda = r.PRHRMEZA == 0 ? 0.0 : Cista_denna_mzda_zo_zarobku(r, c, r.PRHRMEZA);
    }
    // The clamp also lifts a zero from an empty PRHRMEZA up to F_NEMMIN.
    r.Cista_denna_mzda = limited(r.Cista_denna_mzda, c.setup);
}

void Vypocet_nemocenskych_davok(PayRecord &r, const CalcContext &c)
{
    const YearSetup &s = c.setup;
    // Must come first: every benefit below multiplies by the clamped daily wage.
    Cista_denna_mzda(r, c);
    const double d = r.Cista_denna_mzda;

    r.V_pn = r.V_pn1 + r.V_pn2;
    r.V_ocr12 = r.V_ocr1 + r.V_ocr2;

    // Only firms with F_ND_POCITA set compute benefits, and only before 200501. First-part days
    // use rate F_pn1, while second-part days and maternity use F_pn2. Example: 3 days at 500 and
    // 25% give 375, before rounding with ZAOKRUH4.
    if (c.firm.F_ND_POCITA != 0 && r.V_obdobie < 200501) {
        const auto round4 = [&s](double v) { return Z(s.ZAOKRUH4, s.ZAOKRUH4SM, v); };
        r.N_pn1 = round4(r.V_pn1 * d * r.F_pn1 * 0.01);
        r.N_pn2 = round4(r.V_pn2 * d * r.F_pn2 * 0.01);
        r.N_ocr1 = round4(r.V_ocr1 * d * r.F_pn1 * 0.01);
        r.N_ocr2 = round4(r.V_ocr2 * d * r.F_pn2 * 0.01);
        r.N_pn = r.N_pn1 + r.N_pn2;
        r.N_ocr = r.N_ocr1 + r.N_ocr2;
        r.Nd_materska = round4(r.V_materska * d * r.F_pn2 * 0.01);
    } else {
        r.N_pn1 = r.N_pn2 = r.N_pn = 0;
        r.N_ocr1 = r.N_ocr2 = r.N_ocr = 0;
        r.Nd_materska = r.Nd_rodic = r.Nd_pridavky = r.Nd_ine = 0;
    }
    // These flags act after either branch; in the computing branch Nd_rodic, Nd_pridavky and
    // Nd_ine keep their stored values.
    if (!r.U_materska)
        r.Nd_materska = 0;
    if (!r.U_rodic)
        r.Nd_rodic = 0;

    r.Nd_spolu = Z(s.ZAOKRUH10, s.ZAOKRUH10SM,
                   r.N_pn1 + r.N_pn2 + r.N_ocr1 + r.N_ocr2 + r.Nd_materska + r.Nd_rodic
                       + r.Nd_pridavky + r.Nd_ine);
}

} // namespace tarix::payroll
