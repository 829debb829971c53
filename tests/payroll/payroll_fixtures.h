#pragma once
// Demo-like inputs of the payroll calculation: a firm with the year 2005 as the program
// ships it (test::setStatutoryYear: rates, maxima, roundings, the 19 % band), an employee
// on a monthly wage, and records of a few typical kinds. Tests change single fields from
// here, each under a name that says why.
#include "payroll/calc/calculation.h"
#include "support/statutory_year.h"

#include <cmath>
#include <vector>

namespace tarix::payroll::testing {

inline CalcContext demoContext(int period = 200503)
{
    CalcContext c;
    c.Aktualne_obdobie = period;
    test::setStatutoryYear(c, 2005);

    FirmHeader &f = c.firm;
    f.F_ND_POCITA = 0;
    f.F_NEMOCD = 0;
    f.F_TYP_PREMII = 0;
    f.F_DOBA = 8;
    f.F_POISTNE = 0.4;
    f.F_NADCAS = 25;
    f.F_SOBOTA = 50;
    f.F_NEDELA = 50;
    f.F_SVIATOK = 100;
    f.F_NOC = 20;
    f.F_SKOD = 10;
    f.F_TYP_PRIPL = 0;
    f.F_TYP_PRIPL2 = 0;
    f.F_PRIPLAT1 = 15;
    f.F_PRIPLAT2 = 12.5; // crowns per hour with bit 64 of F_TYP_PRIPL2
    f.F_NEMOHOL = 60;

    EmployeeData &e = c.employee;
    e.Code_emp = 7;
    e.Code_numb = 107;
    e.SID = 2;
    e.KZP = 24;
    e.F_doba = 8;
    e.U_sds = 1;
    return c;
}

// A monthly-paid employee, full month of 21 working days, every insurance.
inline PayRecord monthlyRecord(int period = 200503)
{
    PayRecord r;
    r.Code_emp = 7;
    r.V_obdobie = period;
    r.V_rok = period / 100;
    r.V_mesiac = period % 100;
    r.Automatika = true;
    r.V_fmes = 21;
    r.V_den = 21;
    r.MV_plat = 18000;
    r.F_typ_premii = 1;
    r.F_sadzba_premii = 10;
    r.U_zdrav = 1;
    r.U_nemoc = 1;
    r.U_dochod = 1;
    r.U_fondzam = 1;
    r.U_invalid = 1;
    r.U_uraz = 1;
    r.U_rezerva = 1;
    r.U_garancne = 1;
    r.U_nezdc = true;
    r.VYNIMKA_VZ = QStringLiteral("0");
    return r;
}

// An hourly-paid employee with surcharges, holiday and a public holiday.
inline PayRecord hourlyRecord(int period = 200503)
{
    PayRecord r = monthlyRecord(period);
    r.MV_plat = 0;
    r.V_sadzba = 80;
    r.V_hodina = 152;
    r.V_den = 19;
    r.F_typ_premii = 2;
    r.F_sadzba_premii = 5;
    r.Vh_nadcas = 10;
    r.Vh_sobota = 8;
    r.Vh_noc = 16;
    r.Vh_priplat1 = 4;
    r.V_holiday = 1.5;
    r.V_sviatok = 1;
    r.N_odmeny = 1000;
    return r;
}

// A record with most kinds of income and deductions filled in.
inline PayRecord richRecord(int period = 200609)
{
    PayRecord r = monthlyRecord(period);
    r.N_odmeny = 2500;
    r.Vh_nadcas = 6;
    r.Vh_nedela = 4;
    r.Vh_nahrada = 8;
    r.Vh_nemohol = 4;
    r.V_holiday = 2;
    r.V_sviatok = 1;
    r.V_nahrada_pn1 = 3;
    r.V_nahrada_pn2 = 2;
    r.V_priemer2 = 512.3456;
    r.V_pn1 = 3;
    r.V_pn2 = 2;
    r.N_jednoraz1 = 6000;
    r.V_mesiace1 = 6;
    r.N_dohody_ovp = 1200;
    r.U_zdrav1 = 1;
    r.N_socfond = 700;
    r.N_sadzba_ddp = 2;
    r.Nz_sadzba_ddp = 3;
    r.Pouz_auto = 400;
    r.D_bonus_predpis = 1080;
    r.Poc_nezaop_deti = 2;
    r.Ne_zaloha = 3000;
    r.Ne_stravne = 450;
    r.Sporenie = 1000;
    return r;
}

inline std::vector<ZrvRow> demoDeductions()
{
    return {
        {1, QStringLiteral("P"), 350, 0, 0},
        {2, QStringLiteral("O"), 1, 1, 0},
        {3, QStringLiteral("Y"), 10, 3, 0},
        {4, QStringLiteral("S"), 500, 0, 0},
        {5, QStringLiteral("X"), 5, 2, 0},
    };
}

// True when every numeric field of the record is a finite number.
inline bool allFinite(const PayRecord &r, QString *bad = nullptr)
{
    for (const auto &def : PayRecord::fields()) {
        const QVariant v = r.value(QString::fromLatin1(def.name));
        if (v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble())) {
            if (bad)
                *bad = QString::fromLatin1(def.name);
            return false;
        }
    }
    return true;
}

} // namespace tarix::payroll::testing
