// Batch recalculation of the open month: every selected payroll record is edited and
// posted, so that the post handler recomputes and stores it exactly as a post from the
// payroll screen would.
//
// The records' keys are read first and the records are then computed one after another,
// so that a post that changes a field of the selection (Rezerva1, SID, ...) can neither
// skip nor repeat a record. The whole run is one transaction: the first failure of any kind
// (a refusal of the calculation, a database error, anything else thrown) cancels the pending
// record, rolls every record back, and raises EMyError naming the employee and the cause.
// Nothing is asked per record: a post's question (65043, a withholding tax over its limit)
// is asked for the whole run before it begins, on the records computed without writing, so
// that no transaction is open while the clerk answers; a No ends the run before anything is
// written. The tax split asks nothing: it sets withholding tax only for records that qualify.
#include "payroll/dm_v.h"

#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/myconsts.h"
#include "core/helpers/parameters.h"
#include "core/session.h"
#include "payroll/calc/calculation.h"
#include "payroll/dm_vyp_context.h"
#include "payroll/dm_vyp_internal.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/errors.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <optional>

namespace tarix::payroll {

BatchScope::BatchScope(TDMV &dm, Refusal refusal) : m_dm(dm), m_controls(dm.TVYP_)
{
    m_dm.sharedContext(m_dm.m_context);
    // The closing date is read by the run's transaction, when it first asks (closingDate).
    m_dm.m_batchClosingDate.reset();
    m_dm.m_inBatch = true;
    // The payrolls, their copies and their amounts are the firm's.
    m_firmFolder = std::make_unique<db::OneFolderWrites>(m_dm.TVYP_.session(), QString::fromLatin1(core::kAliasData));
    // A run that a refusal stops needs no answer to a new payroll's insert inside its
    // transaction: its checks went before it.
    m_dm.TVYP_.setInsertsWithoutWaiting(refusal == Refusal::OfTheRun);
}

BatchScope::BatchScope(TDMV &dm, int period) : BatchScope(dm)
{
    // While the month is recalculated other programs wait to write to any folder.
    m_firmFolder.reset();
    m_dm.m_monthDetails->load(m_dm.TVYP_.session(), period);
}

BatchScope::~BatchScope()
{
    m_firmFolder.reset();
    m_dm.TVYP_.setInsertsWithoutWaiting(false);
    m_dm.m_inBatch = false;
    m_dm.m_batchClosingDate.reset();
    m_dm.m_monthDetails->clear();
    m_dm.m_monthNewPayrolls->clear();
}

struct NamedEmployee {
    int codeEmp;
    int codeNumb;
    // Read with the keys: naming the employee must not need the database. The name is
    // put together only for the error that names the employee.
    QString title, name, surname;
    bool withholdingTax; // taxed by withholding tax as stored (Dan_vyrovnana = 1)
};

namespace {

QString periodText(int period)
{
    if (core::hasDM())
        return core::DM().Nazov_obdobia(false);
    return MyConsts::Nazov_mesiaca(period % 100, false) + u' ' + QString::number(period / 100);
}

// The employee as a run's messages name him: by name and personal number.
QString employeeText(const NamedEmployee &key)
{
    const QString meno = MyConsts::Cele_meno(key.title, key.name, key.surname);
    return QStringLiteral("%1 (os. č. %2)")
        .arg(meno.isEmpty() ? QString::number(key.codeEmp) : meno, QString::number(key.codeNumb));
}

// The selected payroll records of a month with their employees, in the order of Code_emp.
std::vector<NamedEmployee> monthKeys(db::Session &s, int period, const QString &condition, const db::Params &conditionParams)
{
    db::Params params = conditionParams;
    params.set(QStringLiteral("p"), period);
    // Read row by row from the statement (the keys as numbers, the name's parts as texts).
    std::vector<NamedEmployee> keys;
    const db::SqlRewrite query = s.rewrite(
        QStringLiteral("select v.code_emp, z.code_numb, z.title, z.name, z.surname, v.dan_vyrovnana "
                       "from \":tarix_data:vyp\" v left join \":tarix_data:zam\" z on z.code_emp = v.code_emp "
                       "where v.v_obdobie = :p")
        + condition + QStringLiteral(" order by v.code_emp"));
    db::Session::Lease st(s, query.sql);
    db::Session::bindParams(*st, query, params);
    const int cCodeEmp = db::requireColumn(*st, QStringLiteral("code_emp")),
              cNumb = db::requireColumn(*st, QStringLiteral("code_numb")),
              cTitle = db::requireColumn(*st, QStringLiteral("title")),
              cName = db::requireColumn(*st, QStringLiteral("name")),
              cSurname = db::requireColumn(*st, QStringLiteral("surname")),
              cWithholding = db::requireColumn(*st, QStringLiteral("dan_vyrovnana"));
    while (st->step())
        keys.push_back({int(st->columnInt64(cCodeEmp)), int(st->columnInt64(cNumb)),
                        db::variantToString(st->column(cTitle)), db::variantToString(st->column(cName)),
                        db::variantToString(st->column(cSurname)), st->columnInt64(cWithholding) == 1});
    return keys;
}

// Stands the month's ordered list (setOrderedRange by period and employee) on the
// employee's record; false when it is gone: a record listed when the list was read and
// deleted since reads blank.
bool findPayroll(db::Table &vyp, int period, int codeEmp)
{
    return vyp.findKey({period, codeEmp}) && vyp.fieldByName(QStringLiteral("Code_emp")).asInt() == codeEmp;
}

// What a run holds from before its question to its end: the table's cursor, given back
// as it was, and the batch's context (the firm's and the year's part, the month's
// employees and deductions), which the question's computing uses too.
struct RunScope {
    RunScope(TDMV &dm, db::Table &vyp, int period) : cursor(vyp), batch(dm, period) {}
    db::CursorStateGuard cursor;
    BatchScope batch;
};

// Employees named in one question; the rest counted (a box of a whole firm would not fit
// the screen).
constexpr int kNamedInQuestion = 20;

// The error that stops a run: the employee by name and personal number, the cause, and that
// nothing was stored.
EMyError stopRequested(const NamedEmployee &key, int period, const QString &cause)
{
    return EMyError(QStringLiteral("Prepočítanie výplat bolo zastavené pri výplate zamestnanca %1 "
                                   "za obdobie %2:\n%3\nŽiadna výplata nebola zmenená.")
                        .arg(employeeText(key), QString::number(period), cause));
}

// The same when the cause belongs to no employee the run can name: a write sent earlier
// without waiting for its answer failed and is reported later, at another record or at the
// commit.
EMyError runStopped(int period, const QString &cause)
{
    return EMyError(QStringLiteral("Prepočítanie výplat bolo zastavené za obdobie %1:\n%2\nŽiadna výplata nebola zmenená.")
                        .arg(QString::number(period), cause));
}

// Asks 65043 once for the `count` records over the limit, naming those in `named`.
// False on No.
bool askWithholdingTax(int period, int count, QStringList named)
{
    if (count > kNamedInQuestion)
        named << QStringLiteral("… a ďalší %1.").arg(count - kNamedInQuestion);
    const StatutoryParams params = statutoryParameters();
    const QString question = QStringLiteral("Výplaty so zrážkovou daňou nad hranicou príjmu za %1:\n")
                                 .arg(periodText(period))
                             + named.join(u'\n') + QStringLiteral("\n\n")
                             + Msg(65043, generalFieldNumber(params.value(statutory::kWithholdingTaxLimit)));
    return MyConsts::Otazka_ano_nie(question);
}

} // namespace

// Runs one batch over the payroll records of `period` that `condition` selects (an SQL
// text over the alias v of Vyp, with its parameters). With `taxSplit` each record first
// gets the tax regime its freshly computed income qualifies for.
int TDMV::recomputeMonth(int period, const QString &condition, const db::Params &conditionParams,
                            bool taxSplit)
{
    db::Table &vyp = TVYP_;
    db::Session &s = vyp.session();

    // A pending edit of the screen is finished (with its questions) before the run.
    if (vyp.isActive())
        vyp.checkBrowseMode();

    std::vector<NamedEmployee> keys = monthKeys(s, period, condition, conditionParams);
    // The batch's context is read once, before the posts' question, which computes with it.
    std::optional<RunScope> run(std::in_place, *this, vyp, period);
    // The posts' question, asked before the run (or by the caller before its transaction).
    std::optional<QSet<int>> confirmed;
    if (!taxSplit) {
        confirmed.emplace();
        if (m_withholdingConfirmedAhead && m_withholdingConfirmedAhead->period == period) {
            *confirmed = m_withholdingConfirmedAhead->employeeCodes;
        } else if (s.transactionDepth() == 0) {
            const QStringList named = withholdingTaxOverLimit(period, keys, *confirmed);
            if (!confirmed->isEmpty()) {
                // No run state is held while the clerk answers; other programs may write
                // meanwhile, so the month is listed and its context read anew after.
                run.reset();
                if (!askWithholdingTax(period, int(confirmed->size()), named))
                    return 0;
                keys = monthKeys(s, period, condition, conditionParams);
                run.emplace(*this, vyp, period);
            }
        }
    }
    m_withholdingConfirmedAhead.reset();
    struct Confirmed {
        std::optional<QSet<int>> &run;
        ~Confirmed() { run.reset(); }
    } confirmedForRun{m_withholdingConfirmedInRun};
    m_withholdingConfirmedInRun = std::move(confirmed);

    ui::ProgressScope progress;
    MyConsts::Zobraz_priebeh(0);
    int stored = 0;
    {
        // Another program's recalculation of the month is waited for before a row is read:
        // the rows then read are as it stored them (on the folders the write lock of the
        // transaction's start keeps it out the same way).
        db::Transaction tx(&s);
        try {
            s.holdClaimInTransaction(vyp.aliasName(), QStringLiteral("recompute %1").arg(period),
                                     db::Session::ClaimWait::Now);
        } catch (const EMyError &e) {
            throw runStopped(period, e.text());
        }
        if (!vyp.isActive())
            vyp.open();
        db::ControlsDisabled controls(vyp);
        vyp.setFiltered(false);
        // The month's records in the order of the keys, listed once: the cursor goes from
        // one to the next without narrowing the table to each.
        vyp.setOrderedRange(QStringLiteral("V_obdobie;Code_emp"), {period});

        const StatutoryParams params = statutoryParameters();
        int shown = 0;
        for (const NamedEmployee &key : keys) {
            if (key.codeNumb != 0)
                m_personalNumbers.insert(key.codeEmp, key.codeNumb);
            try {
                if (!findPayroll(vyp, period, key.codeEmp))
                    throw EMyError(QStringLiteral("Výplata sa nenašla."));
                db::EditGuard guard(vyp);
                vyp.edit();
                if (taxSplit) {
                    const PayRecord computed = computedCopy(currentPayroll());
                    vyp.fieldByName(QStringLiteral("Dan_vyrovnana"))
                        .setValue(failsWithholdingTaxConditions(computed, params) ? 0 : 1);
                }
                vyp.post();
            } catch (const EMyError &e) { // the program's refusals and every db::DbError
                throw s.transactionFailed() ? runStopped(period, e.text()) : stopRequested(key, period, e.text());
            } catch (const EAbort &) {
                throw stopRequested(key, period, QStringLiteral("Spracovanie výplaty bolo prerušené."));
            } catch (const std::exception &e) {
                throw stopRequested(key, period, QString::fromUtf8(e.what()));
            }
            ++stored;
            const int percent = int(qint64(stored) * 100 / qint64(keys.size()));
            if (percent != shown && percent < 100) {
                MyConsts::Zobraz_priebeh(percent);
                shown = percent;
            }
        }
        try {
            tx.commit();
        } catch (const EMyError &e) {
            throw runStopped(period, e.text());
        }
    }
    run.reset();
    refreshDetails();
    MyConsts::Zobraz_priebeh(100);
    return stored;
}

QStringList TDMV::withholdingTaxOverLimit(int period, const std::vector<NamedEmployee> &keys, QSet<int> &confirmed)
{
    confirmed.clear();
    // Only a record taxed by withholding tax can meet the question.
    if (period < 200601 || std::none_of(keys.begin(), keys.end(), [](const NamedEmployee &k) { return k.withholdingTax; }))
        return {};
    db::Table &vyp = TVYP_;
    if (!vyp.isActive())
        vyp.open();
    vyp.setFiltered(false);
    // The month's records listed once, as the run lists them: narrowing the table to each
    // record would read the row list and the record anew for every one.
    vyp.setOrderedRange(QStringLiteral("V_obdobie;Code_emp"), {period});
    QStringList named;
    for (const NamedEmployee &key : keys) {
        if (!key.withholdingTax)
            continue;
        if (key.codeNumb != 0)
            m_personalNumbers.insert(key.codeEmp, key.codeNumb);
        if (!findPayroll(vyp, period, key.codeEmp))
            continue; // deleted since: the run will say so
        try {
            // With the parameters the run's context holds.
            if (!withholdingTaxNeedsConfirmation(computedAsPosted(), m_context.params))
                continue;
        } catch (const EMyError &) {
            continue; // the run stops at it and says why
        }
        confirmed.insert(key.codeEmp);
        if (named.size() < kNamedInQuestion)
            named << employeeText(key);
    }
    return named;
}

bool TDMV::confirmWithholdingTax(int period)
{
    m_withholdingConfirmedAhead.reset();
    QSet<int> confirmed;
    QStringList named;
    {
        RunScope run(*this, TVYP_, period);
        named = withholdingTaxOverLimit(period, monthKeys(TVYP_.session(), period, QString(), {}), confirmed);
    }
    if (!confirmed.isEmpty() && !askWithholdingTax(period, int(confirmed.size()), named))
        return false;
    m_withholdingConfirmedAhead = ConfirmedAhead{period, std::move(confirmed)};
    return true;
}

int TDMV::Prepocitanie_vyplat(int mode)
{
    const int period = detail::openPayrollPeriod(TVYP_.session());
    if (mode == 0) {
        const int closing = closedPeriod();
        if (closing != 0 && closing >= period)
            return 0;
        const QString text = periodText(period);
        if (!MyConsts::Otazka_ano_nie(Msg(65135, text)) || !MyConsts::Otazka_ano_nie(Msg(65104, text)))
            return 0;
    }
    QString condition;
    switch (mode) {
    case 1:
        condition = QStringLiteral(" and v.d_vyrovnanie<>0");
        break;
    case 2:
        condition = QStringLiteral(" and v.vyrovnanie_zp<>0");
        break;
    case 3:
        condition = QStringLiteral(" and v.rezerva1=1");
        break;
    default:
        break;
    }
    return recomputeMonth(period, condition, {}, false);
}

int TDMV::Rozdelenie_dane()
{
    const int period = detail::openPayrollPeriod(TVYP_.session());
    const int closing = closedPeriod();
    if (closing != 0 && closing >= period)
        return 0;
    const QString centers = core::hasDM() ? core::DM().Text_cisla_strediska() : QStringLiteral("celá frima");
    if (!MyConsts::Otazka_ano_nie(Msg(65105, centers, periodText(period))))
        return 0;
    const int minSid = core::hasDM() ? core::DM().Min_stredisko() : 1;
    const int maxSid = core::hasDM() ? core::DM().Max_stredisko() : 99;
    return recomputeMonth(period, QStringLiteral(" and v.sid between :sid1 and :sid2"),
                      {{QStringLiteral("sid1"), minSid}, {QStringLiteral("sid2"), maxSid}}, true);
}

} // namespace tarix::payroll
