/*
 * Computes the certificate figures for each employee without a report. certificateData runs the
 * main query from q0Sql once. For each row it returns, it runs smaller per-employee queries
 * (months, pension saving, paid bonus, children, withholding) and fills one CertificateFigures. A
 * BonusMonths object made per employee carries state between these steps: readPaidBonus fills its
 * remainder, and each Suma_bonusu call for a child clears the flags and consumes the remainder.
 * Deti then turns the flags left behind into that child's months text. Because of this shared
 * state, the calls inside the loop must keep their order.
 */
#include "reports/certificates/certificate_figures.h"

#include "core/helpers/text_routines.h"
#include "core/helpers/periods.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/format/dates.h"
#include "platform/format/format_pattern.h"
#include "reports/report_param.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarix::reports::PZ {

using namespace Qt::Literals::StringLiterals;

// PZ2 prints six children and every other edition ten; Deti stops reading child records at this
// count.
int Pocet_deti(FormSheet t) { return t == FormSheet::PZ2 ? 6 : 10; }

bool pairsBonus(FormSheet t, int rok) { return t == FormSheet::PZ2006 && rok == 2007; }

double Suma_bonusu(FormSheet t, int rok, int od, int po, double mesacne, BonusMonths &m)
{
    // The flags describe only the child being computed, so they are reset on every call, while the
    // remainder carries over from one child to the next.
    m.flags.fill(0);
    // Months outside the year are not claimed; nothing entered (0) claims nothing.
    od = std::max(od, 1);
    po = std::min(po, 12);
    // With nothing entered, od=0 and po=0 clamp to 1 and 0, so this returns 0; od=3 and po=14
    // clamp to months 3 to 12.
    if (po < od)
        return 0;
    double suma = 0;
    if (pairsBonus(t, rok)) {
        for (int mes = od; mes <= po; ++mes) {
            // E.g. a child entitled in months 5 to 8 of 2007, each with paid bonus left, gets
            // 540+540+555+555 = 2190.
            const double mesacna = mes <= 6 ? kBonus2007FirstHalf : kBonus2007SecondHalf;
            double &zostatok = m.remainder[size_t(mes - 1)];
            // A month counts while its remainder is above 0, and the full monthly amount is
            // subtracted even when the remainder is smaller. The remainder can therefore go
            // negative; later children then get nothing that month, and the negative value lowers
            // unmatchedBonus.
            if (zostatok > 0) {
                suma += mesacna;
                zostatok -= mesacna;
                m.flags[size_t(mes - 1)] = 1;
            }
        }
        return suma;
    }
    if (t == FormSheet::PZ2005 && rok == 2005) {
        // E.g. months 7 to 10 of 2005 give 400+400+450+450 = 1700.
        for (int mes = od; mes <= po; ++mes)
            suma += mes <= 8 ? kBonus2005FirstEightMonths : kBonus2005LastFourMonths;
        return suma;
    }
    // Only the 2006 edition builds its months text from the flags, so here every month from od to
    // po is flagged.
    if (t == FormSheet::PZ2006)
        for (int mes = od; mes <= po; ++mes)
            m.flags[size_t(mes - 1)] = 1;
    // Default case: the month count times the monthly amount, e.g. months 1 to 12 at 500 give
    // 6000.
    return (po - od + 1) * mesacne;
}

QString nameWithTitle(const QString &titul, const QString &meno, const QString &priezvisko)
{
    // Keeps at most the first 100 characters of the joined name.
    return MyConsts::Cele_meno(titul, meno, priezvisko).left(100);
}

QString residenceAddress(const QString &ulica, const QString &mesto)
{
    // An empty street leaves the city alone: ("", "Town") gives "Town", and ("Main 1", "Town")
    // gives "Main 1, Town".
    return ulica.isEmpty() ? mesto : ulica + u", "_s + mesto;
}

QString q0Sql(FormSheet t)
{
    // Only the gross-income expression differs between editions; the rest of the column list is
    // shared.
    QString brutto;
    switch (t) {
    case FormSheet::PZ2006:
    case FormSheet::PZ2005:
        brutto = u"sum(b.d_ciastzd-b.d_ciastzd2+b.n_poist)"_s;
        break;
    case FormSheet::PZ3:
        brutto = u"sum(b.d_ciastzd-b.d_ciastzd2+b.n_poist+b.n_ddp)"_s;
        break;
    case FormSheet::PZ2:
        // Gross wage less the social-fund part, plus the company car and other increases.
        brutto = u"sum(b.n_brutto-b.n_socfond+b.pouz_auto+b.zvys_ostatne)"_s;
        break;
    }
    // Employee columns use max() because rows are grouped by code_emp, and the joined payrolls are
    // limited to advance-taxed ones (dan_vyrovnana=0).
    const QString stlpce =
        u"select a.code_emp, max(a.name) name, max(a.surname) surname, max(a.title) title, max(a.born_numb) born_numb, "
        u"max(a.tp_zip) tp_zip, max(a.tp_street) tp_street, max(a.tp_city) tp_city, max(b.v_rok) v_rok, "_s
        + brutto
        + u" n_brutto, sum(b.d_ciastzd) d_ciastzd, sum(b.n_poist) n_poist, sum(b.o_zdravot) xx_o_zdravot, "
          u"sum(b.n_ddp) n_ddp, sum(b.nz_ddp) nz_ddp, sum(b.dopravne+b.dopravne_mimoriadne) dopravne, "
          u"sum(b.d_preddavok) d_preddavok, sum(b.nc_minimum) nc_minimum "_s;
    // The left outer join keeps an employee even when no advance-taxed payroll matches, leaving
    // his sums NULL. The subquery limits the list to employees with any payroll in the period.
    if (t == FormSheet::PZ2006)
        // Also an employee whose every payroll of the year is taxed by withholding: his
        // sums of rows 01 to 10 come out empty, rows 12 to 14 hold the withholding.
        return stlpce
               + u"from zam a left outer join vyp b on a.code_emp=b.code_emp "
                 u"and b.v_obdobie between :obdobie1 and :obdobie2 and b.dan_vyrovnana=0 "
                 u"where a.code_emp between :p1 and :p2 and a.sid between :p3 and :p4 "
                 u"and a.code_emp in (select distinct code_emp from vyp where v_obdobie between :obdobie1 and :obdobie2) "
                 u"group by a.code_emp order by a.code_emp"_s;
    // The inner join lists only employees with at least one advance-taxed payroll in the year.
    return stlpce
           + u"from zam a, vyp b where a.code_emp between :p1 and :p2 and a.sid between :p3 and :p4 "
             u"and a.code_emp=b.code_emp and b.v_obdobie between :obdobie1 and :obdobie2 and b.dan_vyrovnana=0 "
             u"group by a.code_emp order by a.code_emp"_s;
}

namespace {

// Sorted by month, so the month lists of rows 02 and 06 come out in calendar order.
const char16_t kMinimumMonthsSql[] = u"select v_mesiac, nc_minimum from vyp where code_emp=:code_emp "
                         u"and v_obdobie between :obdobie1 and :obdobie2 and dan_vyrovnana=0 order by v_mesiac, v_obdobie";
const char16_t kChildrenSql[] = u"select meno, priezvisko, dat_nar, mes_od, mes_do, ztp from deti "
                         u"where code_emp=:code_emp and nc=1 order by did";
// Pension saving of row 09: December of the previous year to November, never before 2005.
const char16_t kPensionSavingSql[] = u"select sum(n_ddp) n_ddp from vyp where code_emp=:code_emp "
                         u"and v_obdobie between :obdobie1 and :obdobie2 and v_obdobie>=200501";
// Sums only the withholding-taxed payrolls (dan_vyrovnana=1), the complement of what the main
// query sums.
const char16_t kQ00[] = u"select sum(d_ciastzd2+n_poist) n_brutto, sum(n_poist) n_poist, "
                        u"sum(o_zdravot) xx_o_zdravot, sum(d_dan) xx_d_dan, sum(vyrovnanie_zp) vyrovnanie_zp "
                        u"from vyp where code_emp=:code_emp and v_obdobie between :obdobie1 and :obdobie2 "
                        u"and dan_vyrovnana=1";
// Reads every payroll of the year, whatever its taxation; readPaidBonus keeps the last row read
// for a month.
const char16_t kPaidBonusSql[] = u"select v_mesiac, d_bonus_cerpany from vyp where code_emp=:code_emp "
                         u"and v_obdobie between :obdobie1 and :obdobie2";

const QString kData = QString::fromLatin1(core::kAliasData);

QString wholeCrowns(double v) { return fmt::format(u"%.0f", {v}); }

void Mesiace(db::Session &s, int codeEmp, int rok, CertificateFigures &f)
{
    // Periods are encoded as year*100+month, so 2006 spans 200601 to 200612.
    const db::SqlResult r = s.run(QString::fromUtf16(kMinimumMonthsSql),
                                  {{"code_emp", codeEmp}, {"obdobie1", rok * 100 + 1}, {"obdobie2", rok * 100 + 12}},
                                  kData);
    QStringList vsetky, nezdanitelne;
    const int cMesiac = r.requireColumn(u"v_mesiac"_s), cMinimum = r.requireColumn(u"nc_minimum"_s);
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString mes = QString::number(r.asInteger(i, cMesiac));
        vsetky << mes;
        // Row 06 names the months that had a non-taxable part of their own.
        if (r.asFloat(i, cMinimum) > 0)
            nezdanitelne << mes;
    }
    // Row 02 joins with a comma and a blank and row 06 with a bare comma, e.g. "1, 2, 3" and
    // "1,2".
    f.CALC_MESIACE = vsetky.join(u", "_s);
    f.CALC_MES_NC_MIN = nezdanitelne.join(u',');
}

void Deti(db::Session &s, FormSheet t, int codeEmp, int rok, double mesacne, BonusMonths &m,
          CertificateFigures &f)
{
    const db::SqlResult r = s.run(QString::fromUtf16(kChildrenSql), {{"code_emp", codeEmp}}, kData);
    // Child records past the edition's limit are not read and add nothing to CALC_BONUS_CELKOM.
    const int pocet = std::min(r.rowCount(), Pocet_deti(t));
    const int cMeno = r.requireColumn(u"meno"_s), cPriezvisko = r.requireColumn(u"priezvisko"_s),
              cNarodenie = r.requireColumn(u"dat_nar"_s), cOd = r.requireColumn(u"mes_od"_s),
              cDo = r.requireColumn(u"mes_do"_s), cZtp = r.requireColumn(u"ztp"_s);
    for (int i = 0; i < pocet; ++i) {
        const int od = int(r.asInteger(i, cOd));
        const int po = int(r.asInteger(i, cDo));
        const bool ztp = r.asBoolean(i, cZtp);
        Child d;
        // The same BonusMonths is passed for every child, so in 2007 earlier children consume the
        // paid bonus first; for PZ2 a disabled child gets twice the monthly amount.
        d.amount = Suma_bonusu(t, rok, od, po, t == FormSheet::PZ2 && ztp ? 2 * mesacne : mesacne, m);
        // Only PZ2006 builds the months from the flags Suma_bonusu just left; the others print the
        // entered range, e.g. "3 - 12".
        if (t == FormSheet::PZ2006)
            d.months = MyConsts::Text_zoznamu_mesiacov(m.flags);
        else
            d.months = QString::number(od) + u" - "_s + QString::number(po);
        // From the second child on, PZ3 and PZ2 separate the name from the birth date with a dash
        // instead of a comma.
        const bool pomlcka = (t == FormSheet::PZ3 || t == FormSheet::PZ2) && i > 0;
        d.nameText = r.asString(i, cMeno) + u' ' + r.asString(i, cPriezvisko) + (pomlcka ? u" - "_s : u", "_s)
                       + fmt::shortDate(r.asDate(i, cNarodenie));
        if (t == FormSheet::PZ2 && ztp)
            d.disabilityMark = u"ŤZP"_s;
        f.CALC_BONUS_CELKOM += d.amount;
        f.children.push_back(d);
    }
}

// Row 09 from the payrolls: the pension saving of December of the previous year to
// November; empty when there is none.
QString pensionSavingText(db::Session &s, int codeEmp, int rok)
{
    // December of the previous year to November, e.g. 200512 to 200611 for 2006; the query also
    // cuts off anything before 200501.
    const db::SqlResult d =
        s.run(QString::fromUtf16(kPensionSavingSql),
              {{"code_emp", codeEmp}, {"obdobie1", (rok - 1) * 100 + 12}, {"obdobie2", rok * 100 + 11}}, kData);
    // A sum over no rows is NULL, which gives an empty text rather than "0".
    return d.isNull(0, u"n_ddp"_s) ? QString() : wholeCrowns(d.asFloat(0, u"n_ddp"_s));
}

// The bonus paid in each month of the year, to be matched to the children.
void readPaidBonus(db::Session &s, int codeEmp, int rok, BonusMonths &m)
{
    const db::SqlResult b = s.run(QString::fromUtf16(kPaidBonusSql),
                                  {{"code_emp", codeEmp}, {"obdobie1", rok * 100 + 1}, {"obdobie2", rok * 100 + 12}}, kData);
    const int cMesiac = b.requireColumn(u"v_mesiac"_s), cBonus = b.requireColumn(u"d_bonus_cerpany"_s);
    for (int j = 0; j < b.rowCount(); ++j) {
        const qint64 mes = b.asInteger(j, cMesiac);
        // Month numbers outside 1..12 would index past the array, so those rows are skipped.
        if (mes >= 1 && mes <= 12)
            m.remainder[size_t(mes - 1)] = b.asFloat(j, cBonus);
    }
}

// Rows 12 to 14: the payrolls of the year taxed by withholding.
void readWithholdingRows(db::Session &s, int rok, CertificateFigures &f)
{
    const db::SqlResult w = s.run(QString::fromUtf16(kQ00),
                                  {{"code_emp", f.code_emp}, {"obdobie1", rok * 100 + 1}, {"obdobie2", rok * 100 + 12}}, kData);
    f.CALC_R13 = w.asFloat(0, u"n_brutto"_s);
    // The 2006 edition counts the health-insurance settlement into row 12.
    if (rok == 2006 && w.asFloat(0, u"vyrovnanie_zp"_s) > 0)
        f.CALC_R13 += w.asFloat(0, u"vyrovnanie_zp"_s);
    f.CALC_R14A = w.asFloat(0, u"n_poist"_s);
    f.CALC_R14B = w.asFloat(0, u"xx_o_zdravot"_s);
    f.CALC_R15 = w.asFloat(0, u"xx_d_dan"_s);
}

} // namespace

std::vector<CertificateFigures> certificateData(db::Session &s, FormSheet t, const TMyReportParam &p,
                                                double parameter28)
{
    // The request period is year*100+month, e.g. 200612 gives the year 2006.
    const int rok = p.Obdobie / 100;
    const db::SqlResult q0 = s.run(q0Sql(t),
                                   {{"p1", p.Zamestnanec_od},
                                    {"p2", p.Zamestnanec_do},
                                    {"p3", p.Stredisko_od},
                                    {"p4", p.Stredisko_do},
                                    {"obdobie1", rok * 100 + 1},
                                    {"obdobie2", rok * 100 + 12}},
                                   kData);
    const auto stlpec = [&](const char *meno) { return q0.requireColumn(QString::fromLatin1(meno)); };
    const int cCode = stlpec("code_emp"), cName = stlpec("name"), cSurname = stlpec("surname"),
              cTitle = stlpec("title"), cStreet = stlpec("tp_street"), cCity = stlpec("tp_city");
    // Pairs each QVariant member with its result column, so the loop below copies all eight sums
    // the same way.
    const std::pair<QVariant CertificateFigures::*, int> sucty[] = {
        {&CertificateFigures::n_brutto, stlpec("n_brutto")},       {&CertificateFigures::d_ciastzd, stlpec("d_ciastzd")},
        {&CertificateFigures::n_poist, stlpec("n_poist")},         {&CertificateFigures::xx_o_zdravot, stlpec("xx_o_zdravot")},
        {&CertificateFigures::n_ddp, stlpec("n_ddp")},             {&CertificateFigures::nz_ddp, stlpec("nz_ddp")},
        {&CertificateFigures::d_preddavok, stlpec("d_preddavok")}, {&CertificateFigures::nc_minimum, stlpec("nc_minimum")}};
    const QString ddpDialog = p.Hodnota_ine2().trimmed();
    // The dialog's texts for rows 09 and 10 override the computed values whenever they are not
    // blank.
    const QString nzDdpDialog = p.Hodnoty()[1].trimmed();
    // PZ2 takes the monthly amount per child from the dialog; the other editions take parameter
    // 28.
    const double mesacne = t == FormSheet::PZ2 ? p.Hodnota_ine_cislo : parameter28;

    std::vector<CertificateFigures> out;
    out.reserve(size_t(q0.rowCount()));
    for (int i = 0; i < q0.rowCount(); ++i) {
        CertificateFigures f;
        f.code_emp = int(q0.asInteger(i, cCode));
        for (const auto &[pole, stlpecSuctu] : sucty)
            f.*pole = q0.value(i, stlpecSuctu);
        f.TMP = nameWithTitle(q0.asString(i, cTitle), q0.asString(i, cName), q0.asString(i, cSurname));
        f.ADR = residenceAddress(q0.asString(i, cStreet), q0.asString(i, cCity));
        Mesiace(s, f.code_emp, rok, f);

        if (t == FormSheet::PZ2006 || t == FormSheet::PZ2005)
            f.CALC_DDP = !ddpDialog.isEmpty() ? ddpDialog : pensionSavingText(s, f.code_emp, rok);
        if (t == FormSheet::PZ2006)
            f.CALC_NZ_DDP = !nzDdpDialog.isEmpty() ? nzDdpDialog
                            : f.nz_ddp.isValid()   ? wholeCrowns(db::variantToDouble(f.nz_ddp))
                                                   : u"0"_s;

        // Made fresh for each employee, so every remainder starts at 0 and is filled only for
        // PZ2006.
        BonusMonths m;
        if (t == FormSheet::PZ2006)
            readPaidBonus(s, f.code_emp, rok, m);
        Deti(s, t, f.code_emp, rok, mesacne, m, f);

        if (t == FormSheet::PZ2006)
            readWithholdingRows(s, rok, f);
        // The paid bonus no child claimed, positive or negative, is summed; a total of 0.005 or
        // more either way flags the employee.
        if (pairsBonus(t, rok)) {
            for (double z : m.remainder)
                f.unmatchedBonus += z;
            f.bonusDiffers = std::abs(f.unmatchedBonus) >= 0.005;
        }
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace tarix::reports::PZ
