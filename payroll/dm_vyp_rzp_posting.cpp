// Posting of last year's settlement results into the payrolls of the open period: the tax
// settlement (Rzp.Preplatok into D_vyrovnanie) and the health-insurance annual settlement
// (-X1 of the "VV" rows of Zp_univ into Vyrovnanie_zp). One UPDATE writes every result,
// the protocol compares what was computed with what the payroll now holds, and every
// payroll the UPDATE touched is recalculated so that its net pay carries the new result.
#include "payroll/dm_v.h"

#include "core/dm_main.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/myconsts.h"
#include "payroll/dm_vyp_internal.h"
#include "platform/codepage/cp1250.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/number_format.h"
#include "platform/shell/launcher.h"
#include "platform/ui/user_interface.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace tarix::payroll {

namespace {

// The amount as the protocol prints it: the shortest general form, decimal comma and no
// thousands separators.
QString protocolNumber(double v)
{
    return fmt::general(v, fmt::Style{QChar(u','), QChar()});
}

QStringList protocolHeading(bool zdravotne)
{
    return {zdravotne ? QStringLiteral("PROTOKOL O VÝSLEDKU ZAÚČTOVANIA PREPLATKOV/NEDOPL. ZDR.POIST. DO VÝPLATY")
                      : QStringLiteral("PROTOKOL O VÝSLEDKU ZAÚČTOVANIA PREPLATKOV/NEDOPLATKOV DANE DO VÝPLATY"),
            QStringLiteral(" "),
            QString(44, u' ') + QStringLiteral("Preplatok (+)  "),
            QString(44, u' ') + QStringLiteral("Nedoplatok(-)"),
            QStringLiteral("Os.č.   Priezvisko a meno              vypočítaný   zaúčtovaný   výsledok"),
            QStringLiteral("------- ------------------------------ ------------ ------------ ---------")};
}

QString periodName(int period)
{
    if (core::hasDM())
        return core::DM().Nazov_obdobia(false);
    return MyConsts::Nazov_mesiaca(period % 100, false) + u' ' + QString::number(period / 100);
}

// The first employee with two health settlements in the year, as the refusal names them
// (two results of one employee would post an arbitrary one of them); empty when none has.
QString doubleHealthSettlement(db::Session &s, const db::Params &rok, int rokZaznamov)
{
    const db::SqlResult dvojite = s.run(
        QStringLiteral("select u.code_emp, z.code_numb, z.title, z.name, z.surname "
                       "from \":tarix_data:zp_univ\" u left join \":tarix_data:zam\" z on z.code_emp = u.code_emp "
                       "where u.v_rok = :r and u.typ = 'VV' group by u.code_emp, z.code_numb, z.title, "
                       "z.name, z.surname having count(*) > 1 order by u.code_emp"),
        rok);
    if (dvojite.rowCount() == 0)
        return {};
    const QString meno = MyConsts::Cele_meno(dvojite.asString(0, QStringLiteral("title")),
                                             dvojite.asString(0, QStringLiteral("name")),
                                             dvojite.asString(0, QStringLiteral("surname")));
    return QStringLiteral("Zamestnanec %1 (os. č. %2) má za rok %3 viac ročných zúčtovaní "
                          "zdravotného poistenia. Zaúčtovanie bolo zastavené, žiadna výplata "
                          "nebola zmenená.")
        .arg(meno.isEmpty() ? QString::number(dvojite.asInteger(0, QStringLiteral("code_emp"))) : meno,
             QString::number(dvojite.asInteger(0, QStringLiteral("code_numb"))),
             QString::number(rokZaznamov));
}

// A line of the protocol for each computed result, saying whether the payroll now holds it;
// returns the lines that do not.
int addProtocolLines(const db::SqlResult &r, QStringList &riadky)
{
    const int n = r.rowCount();
    const int cNumb = r.requireColumn(QStringLiteral("code_numb")), cSurname = r.requireColumn(QStringLiteral("surname")),
              cName = r.requireColumn(QStringLiteral("name")), cTitle = r.requireColumn(QStringLiteral("title")),
              cPreplatok = r.requireColumn(QStringLiteral("preplatok")),
              cZauctovane = r.requireColumn(QStringLiteral("zauctovane")),
              cVyplata = r.requireColumn(QStringLiteral("code_emp"));
    int chyby = 0;
    for (int i = 0; i < n; ++i) {
        MyConsts::Zobraz_priebeh(qRound(double(i + 1) / n * 100));
        const double vypocitany = r.asFloat(i, cPreplatok);
        QString riadok = MyConsts::Dopln_zlava(QString::number(r.asInteger(i, cNumb)), 7, u' ') + u' '
                         + MyConsts::Dopln_sprava(MyConsts::Spoj_tri_texty(r.asString(i, cSurname),
                                                                           r.asString(i, cName),
                                                                           r.asString(i, cTitle)),
                                                  30, u' ')
                         + u' ' + MyConsts::Dopln_zlava(protocolNumber(vypocitany), 12, u' ') + u' ';
        if (r.isNull(i, cVyplata)) {
            riadok += MyConsts::Dopln_sprava(QStringLiteral("neex.výplata"), 12, u' ') + QStringLiteral(" CHYBA");
            ++chyby;
        } else {
            const double zauctovany = r.asFloat(i, cZauctovane);
            riadok += MyConsts::Dopln_zlava(protocolNumber(zauctovany), 12, u' ');
            if (zauctovany == vypocitany) {
                riadok += QStringLiteral(" OK");
            } else {
                riadok += QStringLiteral(" CHYBA");
                ++chyby;
            }
        }
        riadky << riadok;
    }
    return chyby;
}

// The UPDATE that writes each employee's result of the year (`cR`) into the payroll of
// the open period (`cP`).
QString overpaymentUpdate(bool zdravotne, const QString &cP, const QString &cR)
{
    if (zdravotne)
        return QStringLiteral("update \":tarix_data:vyp\" set vyrovnanie_zp=(select -X1 preplatok from "
                              "\":tarix_data:zp_univ\" where ")
               + cR + QStringLiteral(" and code_emp=vyp.code_emp and typ='VV') where ") + cP
               + QStringLiteral(" and exists (select 1 from \":tarix_data:zp_univ\" where ") + cR
               + QStringLiteral(" and code_emp=vyp.code_emp and typ='VV');");
    return QStringLiteral("update \":tarix_data:vyp\" set d_vyrovnanie=(select max(preplatok) from "
                          "\":tarix_data:rzp\" where ")
           + cR + QStringLiteral(" and code_emp=vyp.code_emp) where ") + cP
           + QStringLiteral(" and exists (select 1 from \":tarix_data:rzp\" where ") + cR
           + QStringLiteral(" and code_emp=vyp.code_emp);");
}

// The protocol's rows: each result of the year beside what the employee's payroll of the
// open period now holds (none when there is no such payroll).
QString overpaymentProtocolQuery(bool zdravotne, const QString &cP, const QString &cR)
{
    if (zdravotne)
        return QStringLiteral("select zam.code_numb,zam.surname,zam.name,zam.title,-univ.X1 preplatok,"
                              "vyrovnanie_zp zauctovane,vyp.code_emp from \":tarix_data:zp_univ\" univ "
                              "LEFT OUTER JOIN \":tarix_data:vyp\" vyp ON vyp.code_emp=univ.code_emp AND vyp.")
               + cP + QStringLiteral(" JOIN \":tarix_data:zam\" zam ON zam.code_emp=univ.code_emp where univ.")
               + cR + QStringLiteral(" and univ.typ='VV' order by univ.code_emp;");
    return QStringLiteral("select zam.code_numb,zam.surname,zam.name,zam.title,rzp.preplatok,"
                          "d_vyrovnanie zauctovane,vyp.code_emp from \":tarix_data:rzp\" rzp "
                          "LEFT OUTER JOIN \":tarix_data:vyp\" vyp ON vyp.code_emp=rzp.code_emp AND vyp.")
           + cP + QStringLiteral(" JOIN \":tarix_data:zam\" zam ON zam.code_emp=rzp.code_emp where rzp.")
           + cR + QStringLiteral(" order by rzp.code_emp;");
}

// Every payroll the UPDATE wrote, also one whose result is now 0 (parameter r: the year).
QString payrollsWithResult(bool zdravotne)
{
    return zdravotne ? QStringLiteral(" and exists (select 1 from \":tarix_data:zp_univ\" u where u.v_rok = :r "
                                      "and u.code_emp = v.code_emp and u.typ = 'VV')")
                     : QStringLiteral(" and exists (select 1 from \":tarix_data:rzp\" x where x.v_rok = :r "
                                      "and x.code_emp = v.code_emp)");
}

} // namespace

QString TDMV::postingProtocol(int year)
{
    QString folder = core::appPaths().programFolder;
    if (folder.isEmpty())
        folder = QDir::currentPath() + u'/';
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("vystupy/rzp") + QString::number(year) + QStringLiteral(".txt");
}

void TDMV::Zauctovanie_preplatkov_dane() { postOverpayments(false); }

void TDMV::Zauctovanie_preplatkov_zp() { postOverpayments(true); }

// Both questions answered yes, the open month not closed, and (for the health settlement)
// no employee with two results of the year; otherwise the clerk has been told why not.
bool TDMV::overpaymentPostingAllowed(bool health, int period, int settledYear, int recordsYear)
{
    if (!MyConsts::Otazka_ano_nie(Msg(health ? 65087 : 65086)))
        return false;
    if (!MyConsts::Otazka_ano_nie(Msg(health ? 65089 : 65088, periodName(period), settledYear)))
        return false;

    // Settled payrolls stay as they are: nothing is written into a closed month.
    const QString refusal = closedMonthRefusal(period);
    if (!refusal.isEmpty()) {
        MyConsts::Sprava_chyba(refusal);
        return false;
    }
    if (health) {
        const db::Params year{{QStringLiteral("r"), recordsYear}};
        const QString doubled = doubleHealthSettlement(TVYP_.session(), year, recordsYear);
        if (!doubled.isEmpty()) {
            MyConsts::Sprava_chyba(doubled);
            return false;
        }
    }
    return true;
}

// Writes the results by `update` in one transaction, unless the month has been closed
// meanwhile (another workstation may have closed it while the clerk answered): then
// nothing is written and the refusal is returned.
QString TDMV::writeOverpayments(int period, const QString &update)
{
    db::Session &s = TVYP_.session();
    db::Transaction tx(&s);
    const QString refusal = closedMonthRefusal(period);
    if (!refusal.isEmpty())
        return refusal;
    s.execute(update);
    tx.commit();
    return {};
}

void TDMV::postOverpayments(bool zdravotne)
{
    db::Session &s = TVYP_.session();
    const int obdobie = detail::openPayrollPeriod(s);
    const int rokZuctovania = obdobie / 100 - 1;
    // The health settlement is kept under the year it is carried out in (the card and the
    // statements write it so): the open year.
    const int rokZaznamov = zdravotne ? obdobie / 100 : rokZuctovania;
    if (!overpaymentPostingAllowed(zdravotne, obdobie, rokZuctovania, rokZaznamov))
        return;
    const db::Params rok{{QStringLiteral("r"), rokZaznamov}};

    std::optional<ui::BusyCursorScope> busy(std::in_place);
    const QString subor = postingProtocol(rokZuctovania);
    QDir().mkpath(QFileInfo(subor).absolutePath());

    const QString cP = QStringLiteral("v_obdobie=") + QString::number(obdobie);
    const QString cR = QStringLiteral("v_rok=") + QString::number(rokZaznamov);
    const QString odmietnutie = writeOverpayments(obdobie, overpaymentUpdate(zdravotne, cP, cR));
    if (!odmietnutie.isEmpty()) {
        busy.reset();
        MyConsts::Sprava_chyba(odmietnutie);
        return;
    }

    const db::SqlResult r = s.run(overpaymentProtocolQuery(zdravotne, cP, cR));
    QStringList riadky = protocolHeading(zdravotne);
    const int n = r.rowCount();
    int chyby = 0;
    {
        ui::ProgressScope progress;
        MyConsts::Zobraz_priebeh(0);
        chyby = addProtocolLines(r, riadky);
        codepage::writeCp1250TextFile(subor, riadky, codepage::Mode::Lenient);
        MyConsts::Zobraz_priebeh(100);
    }

    if (n == 0) {
        busy.reset();
        MyConsts::Sprava_chyba(Msg(65090, rokZuctovania));
        return;
    }

    recomputeMonth(obdobie, payrollsWithResult(zdravotne), rok, false);
    busy.reset();

    if (chyby > 0)
        MyConsts::Sprava_chyba(Msg(zdravotne ? 65092 : 65091));
    ShellUtils::ShellOpenFile(subor, QString(), QString(), ShellUtils::kShowNormal);
}

} // namespace tarix::payroll
