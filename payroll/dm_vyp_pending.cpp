// A new payroll copies the employee's standing deductions and piece-work items (and takes
// the rows the clerk types into them) before the payroll itself is stored. If the program
// ends in between (killed, crashed), those rows would stay behind without a payroll, and a
// payment order would pay them. So while a new payroll is open outside any larger
// transaction, the firm keeps a note of it: a row of Unfinished_payroll, which every
// program using the firm's data sees, also on the database server. It is written in the
// transaction of the first write of the payroll's details and deleted in the one that
// stores the payroll or drops its details, so that it costs no commit of its own. A note
// found later clears the rows it names, unless their payroll was stored after all,
// whichever program finds it: the firm's opening and each new payroll of the payroll
// screen look.
//
// The copies replace whatever rows of that payroll no stored payroll owns, so two programs
// making one employee's payroll of one month would each replace (and, cancelling, delete)
// the other's. While a new payroll is open the program therefore holds a claim on it
// (Session::tryClaim on the firm's folder): a second program is refused before it copies
// anything, and a note is cleared only under the claim of its payroll, so a payroll another
// program is still making is never touched; a program that ends, however, gives its claim up.
// On the server the claim is a lease: a program frozen with a new payroll open loses it to
// another that makes the same payroll, and each write of the payroll and its details first
// makes sure the claim is still this program's. A run making a month's payrolls in one
// transaction holds the month's claims as one (the month's group), not one per payroll.
#include "payroll/dm_v.h"

#include "core/helpers/myconsts.h"
#include "core/session.h"
#include "platform/db/session.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace tarix::payroll {

namespace {

const QString kInsertNote = QStringLiteral(
    "insert into \":tarix_data:unfinished_payroll\" (code_emp, v_obdobie) values (:e, :p)");
const QString kDeleteNote = QStringLiteral(
    "delete from \":tarix_data:unfinished_payroll\" where code_emp = :e and v_obdobie = :p");

db::Params noteKey(int codeEmp, int period)
{
    return {{QStringLiteral("e"), codeEmp}, {QStringLiteral("p"), period}};
}

QString claimKey(int codeEmp, int period)
{
    return QStringLiteral("vyp %1 %2").arg(codeEmp).arg(period);
}

QString claimGroup(int period) { return QStringLiteral("vyp %1").arg(period); }

// Earlier builds kept the note in the workstation's private folder: three lines, the firm's
// data folder, the employee's code and the period. One of the open firm becomes the firm's
// note (so that it is cleared as any other); one of another firm waits for that firm.
void takeOverPrivateNote(db::Session &s)
{
    const QString folder = s.aliasFolder(QString::fromLatin1(core::kAliasPriv));
    if (folder.isEmpty())
        return;
    QFile f(QDir(folder).filePath(QStringLiteral("NOVA_VYPLATA.TXT")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    bool okEmp = false;
    bool okPeriod = false;
    const int codeEmp = lines.size() >= 3 ? lines[1].toInt(&okEmp) : 0;
    const int period = lines.size() >= 3 ? lines[2].toInt(&okPeriod) : 0;
    if (okEmp && okPeriod) {
        if (lines[0] != s.aliasFolder(QString::fromLatin1(core::kAliasData)))
            return;
        db::Transaction tx(&s);
        s.execute(kDeleteNote, noteKey(codeEmp, period));
        s.execute(kInsertNote, noteKey(codeEmp, period));
        tx.commit();
    }
    f.remove(); // an unreadable note names no rows
}

} // namespace

void TDMV::claimNewPayroll(int codeEmp, int period)
{
    db::Session &s = TVYP_.session();
    m_claim.reset(); // a claim left by an insert that never began is this record's no more
    // Inside a larger transaction the copies go or stay with it, and so does the claim:
    // a run that makes payrolls keeps other programs from beginning any of the month's
    // until it commits.
    if (s.transactionDepth() > 0) {
        s.holdClaimGroupInTransaction(QString::fromLatin1(core::kAliasData), claimGroup(period));
        return;
    }
    m_claim = s.tryClaim(QString::fromLatin1(core::kAliasData), claimKey(codeEmp, period), claimGroup(period));
    if (!m_claim) {
        const QString name = employeeFullName(codeEmp);
        rejectPayroll(QStringLiteral("Výplatu zamestnanca %1 za %2 práve zakladá iný program. Založiť ju možno, "
                                "až keď ju ten program uloží alebo zruší.")
                     .arg(name.isEmpty() ? QString::number(codeEmp) : name,
                          MyConsts::Nazov_mesiaca(period % 100, false) + u' ' + QString::number(period / 100)));
    }
}

bool TDMV::newPayrollClaimLost()
{
    return m_claim && !m_claim->renew();
}

void TDMV::confirmNewPayrollClaim()
{
    if (!newPayrollClaimLost())
        return;
    const QStringList key = m_claim->key().split(u' ');
    const int codeEmp = key.value(1).toInt();
    const int period = key.value(2).toInt();
    const QString name = employeeFullName(codeEmp);
    rejectPayroll(QStringLiteral("Výplatu zamestnanca %1 za %2 medzitým zakladá iný program, lebo tento program "
                                 "dlho neodpovedal. Zmeny neboli uložené.")
                      .arg(name.isEmpty() ? QString::number(codeEmp) : name,
                           MyConsts::Nazov_mesiaca(period % 100, false) + u' ' + QString::number(period / 100)));
}

void TDMV::finishNewPayroll()
{
    dropNewPayrollMark();
    m_claim.reset();
}

void TDMV::markNewPayroll(int codeEmp, int period)
{
    // Inside a larger transaction the details go or stay with it.
    if (TVYP_.session().transactionDepth() == 0)
        m_payrollBeingMade = Vyplata{codeEmp, period};
}

// Written with the details, in their transaction: never a detail without its note, and no
// commit of its own. A note the same payroll's earlier program left is this one's now.
void TDMV::noteNewPayrollDetails()
{
    confirmNewPayrollClaim();
    if (!m_payrollBeingMade)
        return;
    db::Session &s = TVYP_.session();
    const db::Params key = noteKey(m_payrollBeingMade->codeEmp, m_payrollBeingMade->period);
    s.executeDeferred(kDeleteNote, key);
    s.executeDeferred(kInsertNote, key);
}

void TDMV::clearNewPayrollNote(int codeEmp, int period)
{
    TVYP_.session().executeDeferred(kDeleteNote, noteKey(codeEmp, period));
}

void TDMV::dropNewPayrollMark() { m_payrollBeingMade.reset(); }

void TDMV::cleanUpUnfinishedPayroll()
{
    db::Session &s = TVYP_.session();
    // A run in one transaction replaces the copies of each payroll it makes anyway; the
    // notes wait for the next look outside it.
    if (s.transactionDepth() > 0)
        return;
    takeOverPrivateNote(s);
    const db::SqlResult notes =
        s.run(QStringLiteral("select code_emp, v_obdobie from \":tarix_data:unfinished_payroll\""));
    const int cCodeEmp = notes.requireColumn(QStringLiteral("code_emp")),
              cPeriod = notes.requireColumn(QStringLiteral("v_obdobie"));
    for (int i = 0; i < notes.rowCount(); ++i) {
        const int codeEmp = int(notes.asInteger(i, cCodeEmp));
        const int period = int(notes.asInteger(i, cPeriod));
        // The payroll this module is making now keeps its copies.
        if (m_payrollBeingMade && m_payrollBeingMade->codeEmp == codeEmp && m_payrollBeingMade->period == period)
            continue;
        // The payroll of the note is this record's, already claimed; another one's claim is
        // taken for the clean-up. A program that holds it is making that payroll now: its
        // note and copies stay.
        const QString key = claimKey(codeEmp, period);
        const bool ours = m_claim && m_claim->key() == key;
        const std::unique_ptr<db::Claim> claim =
            ours ? nullptr : s.tryClaim(QString::fromLatin1(core::kAliasData), key, claimGroup(period));
        if (!ours && !claim)
            continue;
        deleteDetailsOfDroppedPayroll(codeEmp, period);
    }
}

void TDMV::afterFirmOpened() { cleanUpUnfinishedPayroll(); }

} // namespace tarix::payroll
