// Step 12: contribution rates, assessment bases, employee and employer contributions
// per fund, supplementary pension saving.
#include "payroll/calc/calc_internal.h"

#include "core/helpers/messages.h"
#include "platform/errors.h"

#include <algorithm>

namespace tarix::payroll {

using namespace detail;

namespace {

// The employee's and the employer's share of one fund; both are 0 unless computed.
struct Amounts {
    double employee = 0.0;
    double employer = 0.0;
};

// Holds references to the record and the year set-up, so it must not outlive them. It reads only
// V_obdobie and Automatika of the record.
class Contributions {
public:
    Contributions(const PayRecord &r, const YearSetup &s) : m_r(r), m_s(s) {}

    // Unrounded: a base of 20000 at rate 4 gives 800.
    static double Poistne_zo_sadzby(double base, double rate) { return base * rate * 0.01; }

    // Before 200601 the amount is rounded twice: first by Z(-2, 1), then by the year's
    // F_ZAODVOD/F_SMODVOD. From 200601 only the year's rounding applies.
    double Poistne_zaokruhlene(double base, double rate) const
    {
        double amount = Poistne_zo_sadzby(base, rate);
        if (m_r.V_obdobie < 200601)
            amount = Z(-2, 1, amount);
        return Z(m_s.F_ZAODVOD, m_s.F_SMODVOD, amount);
    }

    // The part of base x that still fits under maximum z once y is already counted. With x=30000,
    // y=10000, z=35000 the excess is 5000 and the result is 25000. With y=40000 the excess is
    // capped at x, giving 0. A negative x yields no excess and is returned as is.
    static double Zaklad_do_maxima(double x, double y, double z)
    {
        double excess = x + y - z;
        if (excess < 0)
            excess = 0;
        if (excess > x && x >= 0)
            excess = x;
        return x - excess;
    }

    // A side whose flag is off stays 0, whatever its base or rate.
    Amounts Poistne_fondu(bool employeeFlag, bool employerFlag, double employeeBase,
                          double employerBase, double employeeRate, double employerRate) const
    {
        nonNegative(employeeBase, employerBase);
        Amounts a;
        if (employeeFlag)
            a.employee = Poistne_zaokruhlene(employeeBase, employeeRate);
        if (employerFlag)
            a.employer = Poistne_zaokruhlene(employerBase, employerRate);
        return a;
    }

    // The employee share always gets both roundings, whatever the period. The employer share is
    // rounded to employerPlaces with mode 0; the caller passes -2 before 200509 and 0 after.
    Amounts Zdravotne_2005(bool employeeFlag, bool employerFlag, double employeeBase,
                           double employerBase, double employeeRate, double employerRate,
                           int employerPlaces) const
    {
        nonNegative(employeeBase, employerBase);
        Amounts a;
        if (employeeFlag) {
            a.employee = Z(m_s.F_ZAODVOD, m_s.F_SMODVOD,
                           Z(-2, 1, Poistne_zo_sadzby(employeeBase, employeeRate)));
        }
        if (employerFlag)
            a.employer = Z(employerPlaces, 0, Poistne_zo_sadzby(employerBase, employerRate));
        return a;
    }

private:
    // Computed bases below 0 (negative earnings) pay nothing; typed bases pay as typed.
    void nonNegative(double &employeeBase, double &employerBase) const
    {
        // The bases are taken by reference, so the clamped value is the one the caller goes on to
        // use.
        if (m_r.Automatika) {
            employeeBase = std::max(employeeBase, 0.0);
            employerBase = std::max(employerBase, 0.0);
        }
    }

    const PayRecord &m_r;
    const YearSetup &m_s;
};

// Whether an employer relief type applies to the employee (only before 200401).
bool reliefApplies(int type, const PayRecord &r)
{
    // Type 3 applies to everyone, type 1 needs ZPS and type 2 needs ZTP; any other type never
    // applies.
    return (type == 1 && r.ZPS) || (type == 2 && r.ZTP) || type == 3;
}

} // namespace

// Computes each fund's base from the month's earnings, adds agreement earnings by flag, rounds by
// period and caps by the monthly maxima. It is called only when Automatika is set.
void Vypocet_vymeriavacich_zakladov(PayRecord &r, const CalcContext &c)
{
    const YearSetup &s = c.setup;
    const int p = r.V_obdobie;
    // An empty exception code counts as a blank, and a blank sorts below 'T', so such a record is
    // capped.
    const QChar code = r.VYNIMKA_VZ.isEmpty() ? QChar(u' ') : r.VYNIMKA_VZ.at(0);

    // The earnings common to every base.
    const double g = r.V_plat + r.N_premie + r.N_odmeny + r.N_priplat + r.N_nahrada + r.N_nemohol
        + r.N_holiday + r.N_sviatok + r.N_jednoraz1 + r.N_jednoraz2;

    // The health base depends on the period. Before 200501 it includes N_clenovia_organov. From
    // 200501 to 200508 it is g alone. From 200509 it drops the one-off payments but adds the
    // employer's supplementary pension Nz_ddp.
    if (p < 200501) {
        r.N_zaklad_zp = g + r.N_clenovia_organov;
    } else if (p < 200509) {
        r.N_zaklad_zp = g;
    } else {
        r.N_zaklad_zp = r.V_plat + r.N_premie + r.N_odmeny + r.N_clenovia_organov + r.N_priplat
            + r.N_nahrada + r.N_nemohol + r.N_holiday + r.N_sviatok + r.Nz_ddp;
    }
    // The chained assignment gives six bases the same value g.
    r.N_zaklad_dp = r.N_zaklad_np = r.N_zaklad_fz = r.N_zaklad_ip = r.N_zaklad_rf = r.N_zaklad_gp = g;
    // The accident base always includes both agreement kinds.
    r.N_zaklad_up = g + r.N_dohody_ovp + r.N_dohody_opc;

    if (r.U_zdrav1 == 1)
        r.N_zaklad_zp += r.N_dohody_ovp;
    if (r.U_nemoc1 == 1)
        r.N_zaklad_np += r.N_dohody_ovp;
    if (r.U_dochod1 == 1)
        r.N_zaklad_dp += r.N_dohody_ovp;
    if (r.U_fondzam1 == 1)
        r.N_zaklad_fz += r.N_dohody_ovp;
    // Vypocet_poistneho clears Rezerva1 before 200608 before calling here, so the guarantee base
    // gains agreement earnings only from 200608.
    if (r.Rezerva1 == 1.0)
        r.N_zaklad_gp += r.N_dohody_ovp;
    if (r.U_zdrav2 == 1)
        r.N_zaklad_zp += r.N_dohody_opc;
    if (r.U_nemoc2 == 1)
        r.N_zaklad_np += r.N_dohody_opc;
    if (r.U_dochod2 == 1)
        r.N_zaklad_dp += r.N_dohody_opc;
    if (r.U_fondzam2 == 1)
        r.N_zaklad_fz += r.N_dohody_opc;

    // From 200501 the health base is rounded by Z(0, 0) and the rest by Z(0, 1); N_prijem_zp
    // records the health base before the cap. Earlier periods round only four bases, with the
    // year's set-up.
    if (p >= 200501) {
        r.N_zaklad_zp = Z(0, 0, r.N_zaklad_zp);
        for (double *b : {&r.N_zaklad_dp, &r.N_zaklad_np, &r.N_zaklad_fz, &r.N_zaklad_up,
                          &r.N_zaklad_ip, &r.N_zaklad_gp, &r.N_zaklad_rf})
            *b = Z(0, 1, *b);
        r.N_prijem_zp = r.N_zaklad_zp;
    } else {
        for (double *b : {&r.N_zaklad_zp, &r.N_zaklad_dp, &r.N_zaklad_np, &r.N_zaklad_fz})
            *b = Z(s.F_ZAZAKLPOIST, s.F_SMZAKLPOIST, *b);
    }

    double mzp = c.params.value(statutory::kMaxBaseHealth);
    double mdp = c.params.value(statutory::kMaxBasePension);
    double mnp = c.params.value(statutory::kMaxBaseSickness);
    double mfz = c.params.value(statutory::kMaxBaseUnemployment);

    // Days of sickness and care are the month's entered days (the sums that step 15
    // stores), so the maxima do not depend on an earlier calculation of the record.
    const double workDays = r.V_fmes;
    // Insured work days exclude the entered sickness and care days.
    const double insuredWorkDays = r.V_fmes - (r.V_pn1 + r.V_pn2) - (r.V_ocr1 + r.V_ocr2);
    // True only when some, but not all, work days are insured. Zero or negative insured days keep
    // the full maxima.
    const bool partMonth = 0 < insuredWorkDays && insuredWorkDays < workDays;
    // For 200005 to 200312 three maxima shrink by work days. For example, 30000 over 20 work days
    // with 15 insured gives 22500 before rounding.
    if (p >= 200005 && p <= 200312) {
        if (partMonth) {
            mzp = Z(-2, 2, mzp / workDays * insuredWorkDays);
            mdp = Z(-2, 2, mdp / workDays * insuredWorkDays);
            mnp = Z(-2, 2, mnp / workDays * insuredWorkDays);
        }
    } else if (p >= 200401) {
        if (partMonth)
            mzp = Z(0, 2, Z(-2, 2, mzp / workDays) * insuredWorkDays);
        const int calendarDays = r.V_kal_dni;
        // The min keeps the insured days at most the calendar days when V_nepoisteny is negative.
        const int insuredDays = std::min(calendarDays - r.V_nepoisteny, calendarDays);
        for (double *m : {&mdp, &mnp, &mfz}) {
            // A month without calendar days has no insured day either.
            *m = calendarDays != 0 ? Z(0, 2, Z(-2, 2, *m / calendarDays) * insuredDays) : 0.0;
        }
    }

    // The health base is always capped; the other bases only for codes up to 'T'. Invalidity and
    // the reserve fund share the pension maximum, and the guarantee fund shares the sickness
    // maximum.
    r.N_zaklad_zp = std::min(r.N_zaklad_zp, mzp);
    if (code.unicode() <= u'T') {
        r.N_zaklad_dp = std::min(r.N_zaklad_dp, mdp);
        r.N_zaklad_ip = std::min(r.N_zaklad_ip, mdp);
        r.N_zaklad_np = std::min(r.N_zaklad_np, mnp);
        r.N_zaklad_fz = std::min(r.N_zaklad_fz, mfz);
        r.N_zaklad_rf = std::min(r.N_zaklad_rf, mdp);
        r.N_zaklad_gp = std::min(r.N_zaklad_gp, mnp);
    }
}

// Step 12 sets the rates, the supplementary pension, the bases (when automatic) and every
// contribution. It then sums the employee's contributions and splits off the part on one-off
// payments.
void Vypocet_poistneho(PayRecord &r, const CalcContext &c)
{
    const YearSetup &s = c.setup;
    const int p = r.V_obdobie;

    // Throws before this step changes any field.
    if (r.N_zaklad_poist < 0) {
        throw EMyError(Msg(65188, QStringLiteral("Základ poistného u iných zamestnávateľov")));
    }

    // This clearing must come before both the U_garancne test below and the base computation,
    // because both read Rezerva1.
    if (p < 200608)
        r.Rezerva1 = 0;
    // U_garancne is only ever set here, never cleared.
    if (r.Rezerva1 == 1.0 && r.N_dohody_ovp > 0)
        r.U_garancne = 1;

    const double maxNemoc = c.params.value(statutory::kMaxBaseSickness);
    const double maxDochod = c.params.value(statutory::kMaxBasePension);
    const double maxFond = c.params.value(statutory::kMaxBaseUnemployment);
    const double reducedFrom = c.params.value(statutory::kReducedHealthRateFrom);

    // The last matching rule wins, so U_zdrav equal to 4 overrides a reduced rate with the sum of
    // the employee and employer rates.
    r.F_zdravot = s.F_ZDRAVOT;
    if (p >= 200501 && r.Miera_poklesu >= reducedFrom)
        r.F_zdravot = s.F_ZDRAVOT1;
    if (p >= 200509 && r.ZTP)
        r.F_zdravot = s.F_ZDRAVOT1;
    if (r.U_zdrav == 4)
        r.F_zdravot = s.F_ZDRAVOT + s.FZ_ZDRAVOT;

    r.F_nemoc = r.U_nemoc == 4 ? s.F_NEMOC + s.FZ_NEMOC : s.F_NEMOC;

    // The cut applies in 2005 only and counts at most 8 children. For example, 3 children at a cut
    // of 0.5 take 1.5 off F_DOCHOD. It does not apply when U_dochod is 4.
    double childReduction = 0.0;
    if (p >= 200501 && p < 200601)
        childReduction = std::min(r.Poc_nezaop_deti, 8) * c.params.value(statutory::kPensionCutPerChild);
    r.F_dochod = r.U_dochod == 4 ? s.F_DOCHOD + s.FZ_DOCHOD : s.F_DOCHOD - childReduction;

    r.F_fondz = r.U_fondzam == 4 ? s.F_FONDZ + s.FZ_FONDZ : s.F_FONDZ;
    r.F_invalid = r.U_invalid == 4 ? s.F_INVALID + s.FZ_INVALID : s.F_INVALID;

    // The employer rates are reset from the set-up on every run, so the relief rates below never
    // carry over to a later recalculation.
    r.Fz_zdravot = s.FZ_ZDRAVOT;
    r.Fz_nemoc = s.FZ_NEMOC;
    r.Fz_dochod = s.FZ_DOCHOD;
    r.Fz_fondz = s.FZ_FONDZ;
    r.Fz_garfond = s.FZ_GARFOND;
    r.Fz_invalid = s.FZ_INVALID;
    r.Fz_uraz = s.FZ_URAZ;
    r.Fz_rezerva = s.FZ_REZERVA;

    // Before 200401 there are no invalidity, accident or reserve-fund rates.
    if (p < 200401) {
        r.F_invalid = 0;
        r.Fz_invalid = 0;
        r.Fz_uraz = 0;
        r.Fz_rezerva = 0;
    }

    const bool reducedHealth = p < 200501 ? (r.ZPS || r.ZTP)
                                          : (r.Miera_poklesu >= reducedFrom || (p >= 200509 && r.ZTP));
    if (reducedHealth)
        r.Fz_zdravot = s.FZ_ZDRAVOT1;

    // Before 200401 both relief flags are recomputed from the firm's relief types, replacing the
    // values step 1 copied.
    if (p < 200401) {
        r.F_firma_zps = reliefApplies(r.F_typ_ulavy_fz, r);
        if (r.F_firma_zps) {
            r.Fz_fondz = s.FZ_FONDZ1;
            r.Fz_garfond = s.FZ_GARFOND1;
        }
        r.ZPS1 = reliefApplies(r.F_typ_ulavy_sp, r);
        if (r.ZPS1) {
            r.Fz_nemoc = s.FZ_NEMOC1;
            r.Fz_dochod = s.FZ_DOCHOD1;
        }
    }

    // Supplementary pension saving before the bases: the health base from 200509
    // includes the employer's contribution of this month.
    const double ddpBase = c.params.value(statutory::kSupplementaryPensionBase) == 1.0 ? r.N_brutto : r.V_plat;
    // With a rate of zero or less, N_ddp keeps the value it already had, and likewise Nz_ddp
    // below.
    if (r.N_sadzba_ddp > 0)
        r.N_ddp = Z(s.ZAOKRUH3, s.ZAOKRUH3SM, r.N_sadzba_ddp * ddpBase * 0.01);
    if (r.Nz_sadzba_ddp > 0)
        r.Nz_ddp = Z(s.ZAOKRUH3, s.ZAOKRUH3SM, r.Nz_sadzba_ddp * ddpBase * 0.01);

    // Without Automatika the bases typed on the record are used as they stand.
    if (r.Automatika)
        Vypocet_vymeriavacich_zakladov(r, c);

    const Contributions k(r, s);
    Amounts health;
    // Before 200501 only the employee pays health insurance. In 2005 before 200509, version 300
    // uses the ordinary rounding; otherwise Zdravotne_2005 applies.
    if (p < 200501) {
        health = k.Poistne_fondu(employeePays(r.U_zdrav), false, r.N_zaklad_zp, r.N_zaklad_zp,
                                 r.F_zdravot, r.Fz_zdravot);
    } else if (p < 200509 && r.Verzia == 300) {
        health = k.Poistne_fondu(employeePays(r.U_zdrav), employerPays(r.U_zdrav),
                                 r.N_zaklad_zp, r.N_zaklad_zp, r.F_zdravot, r.Fz_zdravot);
    } else {
        health = k.Zdravotne_2005(employeePays(r.U_zdrav), employerPays(r.U_zdrav),
                                  r.N_zaklad_zp, r.N_zaklad_zp, r.F_zdravot, r.Fz_zdravot,
                                  p < 200509 ? -2 : 0);
    }
    r.O_zdravot = health.employee;
    r.Oz_zdravot = health.employer;

    // The employee's base is cut so that, together with the base at other employers, it stays
    // within the unscaled statutory maximum; the employer pays on the full base.
    const auto fund = [&](int flag, double base, double maximum, double rate, double employerRate) {
        return k.Poistne_fondu(employeePays(flag), employerPays(flag),
                               Contributions::Zaklad_do_maxima(base, r.N_zaklad_poist, maximum),
                               base, rate, employerRate);
    };
    const Amounts nemoc = fund(r.U_nemoc, r.N_zaklad_np, maxNemoc, r.F_nemoc, r.Fz_nemoc);
    r.O_nemoc = nemoc.employee;
    r.Oz_nemoc = nemoc.employer;
    const Amounts dochod = fund(r.U_dochod, r.N_zaklad_dp, maxDochod, r.F_dochod, r.Fz_dochod);
    r.O_dochod = dochod.employee;
    r.Oz_dochod = dochod.employer;
    const Amounts fond = fund(r.U_fondzam, r.N_zaklad_fz, maxFond, r.F_fondz, r.Fz_fondz);
    r.O_fondzam = fond.employee;
    r.Oz_fondzam = fond.employer;
    const Amounts invalid = fund(r.U_invalid, r.N_zaklad_ip, maxDochod, r.F_invalid, r.Fz_invalid);
    r.O_invalid = invalid.employee;
    r.Oz_invalid = invalid.employer;

    // The employee side is off and at rate 0, so only the employer share is ever computed.
    const auto employerOnly = [&](int flag, double base, double rate) {
        return k.Poistne_fondu(false, employerPays(flag), base, base, 0.0, rate).employer;
    };
    r.Oz_uraz = employerOnly(r.U_uraz, r.N_zaklad_up, r.Fz_uraz);
    r.Oz_rezerva = employerOnly(r.U_rezerva, r.N_zaklad_rf, r.Fz_rezerva);
    r.Oz_garancne = employerOnly(r.U_garancne, r.N_zaklad_gp, r.Fz_garfond);

    // N_poist is the employee's total for the month.
    r.N_poist = r.O_zdravot + r.O_nemoc + r.O_dochod + r.O_fondzam + r.O_invalid;

    // Before 200001 each fund's share on one-off payments is computed on those payments, up to the
    // fund's maximum; health counts only when the employee pays it. N_poist3 never exceeds
    // N_poist, and N_poist1 takes the rest.
    double oneOff = 0.0;
    if (p < 200001) {
        const double j = r.N_jednoraz1 + r.N_jednoraz2;
        const auto part = [&](int id, double rate) {
            return Z(s.F_ZAODVOD, s.F_SMODVOD, std::min(j, c.params.value(id)) * rate * 0.01);
        };
        if (employeePays(r.U_zdrav))
            oneOff += part(statutory::kMaxBaseHealth, r.F_zdravot);
        oneOff += part(statutory::kMaxBaseSickness, r.F_nemoc);
        oneOff += part(statutory::kMaxBasePension, r.F_dochod);
        oneOff += part(statutory::kMaxBaseUnemployment, r.F_fondz);
    }
    r.N_poist3 = std::min(oneOff, r.N_poist);
    r.N_poist1 = r.N_poist - r.N_poist3;
}

} // namespace tarix::payroll
