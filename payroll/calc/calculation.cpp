// The calculation driver and step 1 (the parameters of the calculation copied into the
// record).
#include "payroll/calc/calc_internal.h"

namespace tarix::payroll {

using namespace detail;

namespace {

// Adapts a step that only changes the record to the run signature of CalcStep; the shared
// CalcResult is left untouched, so only step 19 writes into it.
template <void (*Step)(PayRecord &, const CalcContext &)>
void ignoringResult(PayRecord &r, const CalcContext &c, CalcResult &)
{
    Step(r, c);
}

// Step 19 replaces the whole result. No other step writes to it, so the deduction amounts and
// totals that Vypocet_vyplaty returns come from here alone.
void deductions(PayRecord &r, const CalcContext &c, CalcResult &result)
{
    result = Vypocet_zrazok(r, c);
}

// The table order is the calculation order, and later steps read fields that earlier steps set.
// DerivedInputs walks calculationSteps() and stops at the first number above 6, so the numbers
// must stay ascending.
const std::array<CalcStep, 20> kSteps{{
    {1, "Kopiruj_parametre_vyplaty", ignoringResult<Kopiruj_parametre_vyplaty>},
    {2, "Vypocet_zakladnej_mzdy", ignoringResult<Vypocet_zakladnej_mzdy>},
    {3, "Vypocet_priplatkov", ignoringResult<Vypocet_priplatkov>},
    {4, "Vypocet_premii", ignoringResult<Vypocet_premii>},
    {5, "Vypocet_suctu_mzdy", ignoringResult<Vypocet_suctu_mzdy>},
    {6, "Vypocet_hodinoveho_priemeru", ignoringResult<Vypocet_hodinoveho_priemeru>},
    {7, "Vypocet_nahrad", ignoringResult<Vypocet_nahrad>},
    {8, "Vypocet_nahrady_za_dovolenku", ignoringResult<Vypocet_nahrady_za_dovolenku>},
    {9, "Vypocet_nahrady_za_sviatok", ignoringResult<Vypocet_nahrady_za_sviatok>},
    {10, "Rozpocitaj_jednorazove_platby", ignoringResult<Rozpocitaj_jednorazove_platby>},
    {11, "Vypocet_hrubej_mzdy", ignoringResult<Vypocet_hrubej_mzdy>},
    {12, "Vypocet_poistneho", ignoringResult<Vypocet_poistneho>},
    {13, "Vypocet_ciastkoveho_zakladu_dane", ignoringResult<Vypocet_ciastkoveho_zakladu_dane>},
    {14, "Vypocet_nezdanitelnych_castok", ignoringResult<Vypocet_nezdanitelnych_castok>},
    {15, "Vypocet_nemocenskych_davok", ignoringResult<Vypocet_nemocenskych_davok>},
    {16, "Vypocet_zdanitelnej_mzdy", ignoringResult<Vypocet_zdanitelnej_mzdy>},
    {17, "Vypocet_dane", ignoringResult<Vypocet_dane>},
    {18, "Vypocet_cistej_mzdy", ignoringResult<Vypocet_cistej_mzdy>},
    {19, "Vypocet_zrazok", deductions},
    {20, "Vypocet_k_vyplate", ignoringResult<Vypocet_k_vyplate>},
}};

} // namespace

// Exposes the table so that a caller can run only a leading part of it on a copy of a record.
const std::array<CalcStep, 20> &calculationSteps()
{
    return kSteps;
}

// Runs all twenty steps in order on the record in place. The returned result holds only what step
// 19 produced.
CalcResult Vypocet_vyplaty(PayRecord &record, const CalcContext &context)
{
    CalcResult result;
    for (const CalcStep &step : kSteps)
        step.run(record, context, result);
    return result;
}

// Step 1 fills the record from the employee, the year set-up and the firm header. Step 12
// recomputes F_zdravot, F_nemoc, F_dochod and F_fondz, and before 200401 also F_firma_zps and
// ZPS1, so for those fields the values copied here are only a starting point.
void Kopiruj_parametre_vyplaty(PayRecord &r, const CalcContext &c)
{
    const EmployeeData &e = c.employee;
    const YearSetup &s = c.setup;
    const FirmHeader &f = c.firm;

    r.SID = e.SID;
    r.ZPS = e.ZPS;
    r.ZTP = e.ZTP;
    r.Miera_poklesu = e.Miera_poklesu;
    r.KZP = e.KZP;
    r.KDP = e.KDP;
    r.F_doba = e.F_doba;
    r.Fixny_mv_plat = e.Fixny_mv_plat;
    r.Dan_nerezident = e.Dan_nerezident;

    r.F_dan_sadzba1 = s.F_DAN_SADZBA1;
    r.F_dan_maximum1 = s.F_DAN_MAXIMUM1;

    r.F_nd_pocita = f.F_ND_POCITA;
    r.F_nadcas = f.F_NADCAS;
    r.F_sobota = f.F_SOBOTA;
    r.F_nedela = f.F_NEDELA;
    r.F_sviatok = f.F_SVIATOK;
    r.F_noc = f.F_NOC;
    r.F_skod = f.F_SKOD;
    r.F_priplat1 = f.F_PRIPLAT1;
    r.F_priplat2 = f.F_PRIPLAT2;
    r.F_priplat3 = f.F_PRIPLAT3;
    r.F_priplat4 = f.F_PRIPLAT4;
    r.F_priplat5 = f.F_PRIPLAT5;

    r.F_pn_dni = s.F_PN_DNI;
    r.F_pn1 = s.F_PN1;
    r.F_pn2 = s.F_PN2;
    r.F_ocr = s.F_OCR;
    r.F_uraz = s.F_URAZ;
    r.F_nemmax = s.F_NEMMAX;

    r.F_poistne = f.F_POISTNE;
    r.F_typ_pripl = f.F_TYP_PRIPL;
    r.F_typ_pripl2 = f.F_TYP_PRIPL2;
    r.F_firma_zps = f.F_FIRMA_ZPS;
    // ZPS1 is true only when F_NEMOCD is exactly 1.
    r.ZPS1 = f.F_NEMOCD == 1;
    r.F_typ_ulavy_sp = f.F_TYP_ULAVY_SP;
    r.F_typ_ulavy_fz = f.F_TYP_ULAVY_FZ;

    r.F_zdravot = s.F_ZDRAVOT;
    r.F_nemoc = s.F_NEMOC;
    r.F_dochod = s.F_DOCHOD;
    r.F_fondz = s.F_FONDZ;

    // Before 200501 F_min_mzda keeps whatever the record already held.
    if (r.V_obdobie >= 200501)
        r.F_min_mzda = c.params.value(statutory::kMinimumWage);
    // Only a zero is replaced by the month's day count; calendar days typed on the record stay.
    if (r.V_kal_dni == 0)
        r.V_kal_dni = MyConsts::Pocet_dni_mesiaca(r.V_obdobie);
    r.U_sds = r.V_obdobie >= 200501 ? e.U_sds : 0;
}

// Any one condition is enough: U_nezdc set, a bonus drawn, or the three partial bases plus the
// employee contributions above the statutory limit. For example, parts of 9000 and N_poist of 1500
// against a limit of 10000 give 10500, which fails.
bool failsWithholdingTaxConditions(const PayRecord &r, const StatutoryParams &params)
{
    return r.U_nezdc || r.D_bonus_cerpany != 0
        || r.D_ciastzd1 + r.D_ciastzd2 + r.D_ciastzd3 + r.N_poist > params.value(statutory::kWithholdingTaxLimit);
}

// Asks only for records with Dan_vyrovnana equal to 1 from period 200601 on.
bool withholdingTaxNeedsConfirmation(const PayRecord &r, const StatutoryParams &params)
{
    return r.Dan_vyrovnana == 1 && r.V_obdobie >= 200601 && failsWithholdingTaxConditions(r, params);
}

} // namespace tarix::payroll
