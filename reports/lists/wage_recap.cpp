/*
 * Sums the payroll records of the vyp table over a range of periods and of cost centres for the
 * wage recapitulation, and offers smaller single-month queries. requestRange turns a report
 * request into a RecapRange. wageRecap runs the one aggregate query built by sumsText, whose
 * column names are exactly the list sumFields returns, and reads one value per name into Sumy. For
 * a monthly range it also adds last month's withholding tax. The month-level helpers share one
 * where clause on v_obdobie and sid and bind it through Parametre.
 */
#include "reports/lists/wage_recap.h"

#include "core/helpers/periods.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/db/sql_result.h"
#include "reports/report_param.h"

#include <QStringList>

namespace tarix::reports::wage_recap {

using namespace Qt::Literals::StringLiterals;

RecapRange requestRange(const TMyReportParam &p)
{
    RecapRange r;
    // Equal Obdobie_od and Obdobie_do mean a one-month request, which takes Obdobie itself.
    // Otherwise the range covers months 1 to 12 of Obdobie's year: Obdobie rok*100 + 5 gives
    // rok*100 + 1 to rok*100 + 12.
    if (p.Obdobie_od == p.Obdobie_do) {
        r.firstPeriod = r.lastPeriod = p.Obdobie;
    } else {
        const int rok = p.Obdobie / 100;
        r.firstPeriod = rok * 100 + 1;
        r.lastPeriod = rok * 100 + 12;
    }
    // The centre bounds are copied as they are; the queries use them inclusively through between.
    r.firstCenter = p.Stredisko_od;
    r.lastCenter = p.Stredisko_do;
    return r;
}

namespace {

// The fields summed as they are.
const char *const kSummedFields[] = {
    "v_hodina", "v_plat", "n_priplat", "n_odmeny", "n_clenovia_organov", "n_pohotovost", "n_premie",
    "n_jednoraz1", "n_jednoraz2", "v_holiday", "n_holiday", "v_sviatok", "n_sviatok", "vh_nahrada", "n_nahrada",
    "vh_nemohol", "n_nemohol", "v_nahrada_pn1", "v_nahrada_pn2", "n_nahrada_pn", "n_mimo_poistne",
    "vyrovnanie_zp", "n_dohody_ovp", "n_dohody_opc", "n_socfond", "n_odstupne", "n_brutto", "n_poist1",
    "n_poist3", "dopravne", "dopravne_mimoriadne", "n_ddp", "nz_ddp", "pouz_auto", "zvys_ostatne", "d_ciastzd",
    "nc_minimum", "nc_deti", "nc_ine", "d_zdanmzda1", "d_zdanmzda3", "d_zdanmzda2", "d_preddavok1",
    "d_preddavok3", "d_preddavok", "d_dan", "d_bonus_cerpany", "d_vyrovnanie",
    "vh_nadcas", "vp_nadcas", "vh_sobota", "vp_sobota", "vh_nedela", "vp_nedela", "vh_sviatok", "vp_sviatok",
    "vh_noc", "vp_noc", "vh_skod", "vp_skod", "vh_priplat1", "vp_priplat1", "vh_priplat2", "vp_priplat2",
    "vh_priplat3", "vp_priplat3", "vh_priplat4", "vp_priplat4", "vh_priplat5", "vp_priplat5",
    "o_zdravot", "o_nemoc", "o_dochod", "o_fondzam", "o_invalid", "n_poist", "n_pn1", "n_pn2", "n_ocr",
    "nd_materska", "nd_rodic", "nd_pridavky", "nd_ine", "nd_spolu", "n_doplatok", "n_oslobodeny", "n_netto",
    "sporenie", "ne_stravne", "ne_poistovna", "ne_pozicky", "ne_odborar", "ne_exekucia", "ne_zaloha", "vyplata",
};

// The computed sums: name and the per-record value (a blank counts as 0).
struct ComputedSum {
    const char *name;
    const char *sql;
};
// Each sql is summed over the records, and the names follow the summed fields in sumFields. For
// example, settlements of -30 and 50 give calc_dan_nedoplatok 30 and calc_dan_preplatok 50, and
// the layout's nedoplatok-preplatok prints -20. calc_zrazky treats each blank deduction as 0, so
// one blank does not blank that record's total.
const ComputedSum kComputedSums[] = {
    {"calc_brutto_dohody", "case when v.dan_vyrovnana = 1 then ifnull(v.n_brutto, 0) else 0 end"},
    {"calc_dan_nedoplatok", "case when v.d_vyrovnanie < 0 then -v.d_vyrovnanie else 0 end"},
    {"calc_dan_preplatok", "case when v.d_vyrovnanie >= 0 then v.d_vyrovnanie else 0 end"},
    {"calc_zrazky", "ifnull(v.sporenie, 0) + ifnull(v.ne_stravne, 0) + ifnull(v.ne_poistovna, 0) + "
                    "ifnull(v.ne_pozicky, 0) + ifnull(v.ne_odborar, 0) + ifnull(v.ne_exekucia, 0) + "
                    "ifnull(v.ne_zaloha, 0)"},
};

// Built once on first call. It selects count(*) as pocet, then sum(v.f) aliased f for each summed
// field and sum(sql) aliased by name for each computed one, so every name in sumFields is a result
// column. The join to zam keeps only records whose code_emp has a zam row. Periods run p1..p1x and
// centres p2..p3.
const QString &sumsText()
{
    static const QString text = [] {
        QStringList s{u"select count(*) pocet"_s};
        for (const char *f : kSummedFields)
            s << u", sum(v.%1) %1"_s.arg(QString::fromLatin1(f));
        for (const ComputedSum &v : kComputedSums)
            s << u", sum(%1) %2"_s.arg(QString::fromLatin1(v.sql), QString::fromLatin1(v.name));
        s << u"from vyp v,zam z"_s
          << u"where v.v_obdobie between :p1 and :p1x and v.sid between :p2 and :p3 and z.code_emp=v.code_emp"_s;
        return s.join(u'\n');
    }();
    return text;
}

// Binds only p1, p2 and p3, for the single-period queries below; wageRecap binds its own four.
db::Params Parametre(int obdobie, int firstCenter, int lastCenter)
{
    return {{u"p1"_s, obdobie}, {u"p2"_s, firstCenter}, {u"p3"_s, lastCenter}};
}

// The number in the result's column of that name (0 without a row).
double firstNumber(const db::SqlResult &r, const QString &column)
{
    // requireColumn is called even when the result has no row.
    const int c = r.requireColumn(column);
    return r.rowCount() ? r.asFloat(0, c) : 0;
}

} // namespace

// Same order as the columns of sumsText: the summed fields first, then the computed names. Both
// wageRecap and the VL3 constructor iterate this list.
const QStringList &sumFields()
{
    static const QStringList polia = [] {
        QStringList p;
        for (const char *f : kSummedFields)
            p << QString::fromLatin1(f);
        for (const ComputedSum &v : kComputedSums)
            p << QString::fromLatin1(v.name);
        return p;
    }();
    return polia;
}

Sumy wageRecap(db::Session &session, const RecapRange &rozsah)
{
    db::Params params{{u"p1"_s, rozsah.firstPeriod},
                      {u"p1x"_s, rozsah.lastPeriod},
                      {u"p2"_s, rozsah.firstCenter},
                      {u"p3"_s, rozsah.lastCenter}};
    // An aggregate without group by yields one row; the rowCount checks turn a missing row into 0.
    const db::SqlResult r = session.run(sumsText(), params, core::kAliasData);
    Sumy s;
    const int cPocet = r.requireColumn(u"pocet"_s);
    s.count = r.rowCount() ? int(r.asInteger(0, cPocet)) : 0;
    // Every sum is stored under its field name, and each is 0 when there is no row.
    for (const QString &pole : sumFields()) {
        const int c = r.requireColumn(pole);
        s.sums.insert(pole, r.rowCount() ? r.asFloat(0, c) : 0.0);
    }
    // Only a monthly range gets last month's withholding tax; otherwise d_dan_minula is left as
    // Sumy constructs it.
    if (rozsah.isMonthly())
        s.d_dan_minula = lastMonthWithholdingTax(session, rozsah.firstPeriod, rozsah.firstCenter,
                                                       rozsah.lastCenter);
    return s;
}

// The settlements' arrears and overpayments of the records summed: columns of the month's
// sums too, so that a run needing all of them reads the month once.
const QString kArrears = u"-sum(case when d_vyrovnanie < 0 then d_vyrovnanie end) d_nedoplatok"_s;
// kArrears negates the sum of negative settlements, so arrears come out positive: -30 and -20 give
// 50. kOverpayments sums only positive ones. Both text pieces are reused, so the column names
// match across queries.
const QString kOverpayments = u"sum(case when d_vyrovnanie > 0 then d_vyrovnanie end) d_preplatok"_s;

// Covers a single period of the centre range, without the zam join. Several columns sum
// expressions per record: vy_zraz adds five deductions, and n_brutto_dohody is brutto less
// severance and both one-off wages, multiplied by dan_vyrovnana.
QString monthSumsSql()
{
    return u"select sum(n_brutto) n_brutto, sum(v_plat) v_plat, sum(n_priplat) n_priplat, sum(n_premie) n_premie, "
           "sum(n_odmeny) n_odmeny, sum(n_sviatok) n_sviatok, sum(n_holiday) n_holiday, sum(n_nahrada) n_nahrada, "
           "sum(n_nemohol) n_nemohol, sum(n_nahrada_pn) n_nahrada_pn, sum(n_pohotovost) n_pohotovost, "
           "sum(n_dohody_ovp) n_dohody_ovp, sum(n_odstupne) n_odstupne, sum(n_socfond) n_socfond, "
           "sum(n_mimo_poistne) n_mimo_poistne, sum(ne_zaloha) ne_zaloha, sum(ne_pozicky) ne_pozicky, "
           "sum(ne_odborar) ne_odborar, sum(ne_poistovna) ne_poistovna, sum(ne_exekucia) ne_exekucia, "
           "sum(ne_stravne) ne_stravne, sum(n_mzda) n_mzda, max(f_poistne) f_poistne, sum(n_doplatok) n_doplatok, "
           "sum(d_preddavok) d_preddavok, sum(d_dan) d_dan, sum(d_bonus_cerpany) d_bonus_cerpany, "
           "sum(d_preddavok+d_dan-d_bonus_cerpany) dan_spolu, sum(d_vyrovnanie) d_vyrovnanie, "
           "sum(nd_spolu) nd_spolu, sum(vyplata) vy_hot, sum(sporenie) vy_spor, "
           "sum(ne_poistovna+ne_pozicky+ne_odborar+ne_exekucia+ne_stravne) vy_zraz, sum(ne_zaloha) vy_zaloha, "
           "sum(dan_vyrovnana*(n_brutto-n_odstupne-n_jednoraz1-n_jednoraz2)) n_brutto_dohody, "
           "sum(vyrovnanie_zp) vyrovnanie_zp, "_s
           + kArrears + u", "_s + kOverpayments
           + u"\nfrom vyp v where v_obdobie = :p1 and v.sid between :p2 and :p3"_s;
}

QString taxArrearsSql() { return u"select "_s + kArrears + u" from vyp v where v_obdobie = :p1 and v.sid between :p2 and :p3"_s; }

QString taxOverpaymentsSql()
{
    return u"select "_s + kOverpayments + u" from vyp v where v_obdobie = :p1 and v.sid between :p2 and :p3"_s;
}

QString withholdingTaxSql()
{
    // Only records with positive d_dan are summed.
    return u"select sum(d_dan) d_dan from vyp v where v_obdobie = :p1 and v.sid between :p2 and :p3 and d_dan > 0"_s;
}

db::SqlResult monthSums(db::Session &session, int obdobie, int firstCenter, int lastCenter)
{
    return session.run(monthSumsSql(), Parametre(obdobie, firstCenter, lastCenter), core::kAliasData);
}

double taxArrears(db::Session &session, int obdobie, int firstCenter, int lastCenter)
{
    return firstNumber(session.run(taxArrearsSql(), Parametre(obdobie, firstCenter, lastCenter), core::kAliasData),
                       u"d_nedoplatok"_s);
}

double taxOverpayments(db::Session &session, int obdobie, int firstCenter, int lastCenter)
{
    return firstNumber(session.run(taxOverpaymentsSql(), Parametre(obdobie, firstCenter, lastCenter), core::kAliasData),
                       u"d_preplatok"_s);
}

double lastMonthWithholdingTax(db::Session &session, int obdobie, int firstCenter, int lastCenter)
{
    // The period is shifted by -1 through Posun_obdobie before binding, so the tax summed is the
    // previous period's, for the same centres.
    return firstNumber(session.run(withholdingTaxSql(), Parametre(MyConsts::Posun_obdobie(obdobie, -1), firstCenter, lastCenter),
                                  core::kAliasData),
                       u"d_dan"_s);
}

} // namespace tarix::reports::wage_recap
