// The calculation on the payroll table: the context of a record, the computation written
// into the record (and, on a post, into the deduction rows), and the checks of a post.
#include "payroll/dm_v.h"

#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/myconsts.h"
#include "core/helpers/parameters.h"
#include "payroll/calc/calculation.h"
#include "payroll/dm_vyp_context.h"
#include "payroll/dm_vyp_internal.h"
#include "payroll/ini_settings.h"
#include "platform/db/session.h"
#include "platform/errors.h"

namespace tarix::payroll {


int detail::openPayrollPeriod(db::Session &s)
{
    if (core::hasDM())
        return core::DM().Aktualne_obdobie();
    const db::SqlResult r = s.run(QStringLiteral("select rok, mesiac from \":tarix_priv:priv\""));
    return r.rowCount() ? int(r.asInteger(0, QStringLiteral("rok")) * 100 + r.asInteger(0, QStringLiteral("mesiac"))) : 0;
}

void TDMV::sharedContext(CalcContext &c)
{
    db::Session &s = TVYP_.session();
    c.Aktualne_obdobie = detail::openPayrollPeriod(s);
    // Read once and kept while Inf, Setup and Dzp stay as they were.
    const SharedContextCache::Data &shared = m_sharedContext->get(s);
    c.firm = shared.firm;
    c.setup = shared.setup;
    c.params = statutoryParameters();
    c.taxBands = shared.taxBands;
    c.surcharge = iniSettings().millionaireSurcharge;
}

const CalcContext &TDMV::prepareContext(const PayRecord &record)
{
    db::Session &s = TVYP_.session();
    CalcContext &c = m_context;
    // A batch reads the firm's and the year's part once, at its start.
    if (!m_inBatch)
        sharedContext(c);
    // A record made in a run without typing computes with the rows its post will copy.
    if (m_newPayrollCopies && m_newPayrollCopies->isFor(record.Code_emp, record.V_obdobie)) {
        const NewPayrollCopies &k = *m_newPayrollCopies;
        m_contextFromMonth = false;
        c.Rezim_importu = Rezim_importu;
        if (DetailMarks::now(s).sameEmployees(k.marks))
            c.employee = k.employee;
        else if (!loadEmployee(s, k.codeNumb, k.codeEmp, c.employee))
            throw EMyError(Msg(65050));
        c.deductions = k.rows.deductions;
        c.pieceWork.clear();
        if (k.withPieceWork)
            c.pieceWork = k.rows.pieceWork;
        return c;
    }
    // A batch reads the month's employees, deductions and piece-work at its start.
    const bool held = m_inBatch && m_monthDetails->isCurrent(s, record.V_obdobie);
    m_contextFromMonth = held;
    // Outside it, those of the record computed last serve while nothing they came from changed.
    if (!held) {
        const int known = m_personalNumbers.value(record.Code_emp, 0);
        const RecordDetails::Key key{known, record.Code_emp, record.V_obdobie, !Rezim_importu};
        if (const CalcContext *rows = known != 0 ? m_payroll->current(s, key) : nullptr) {
            c.employee = rows->employee;
            c.deductions = rows->deductions;
            c.pieceWork = rows->pieceWork;
            c.Rezim_importu = Rezim_importu;
            return c;
        }
    }
    auto employee = [&](int numb) {
        if (!held) {
            // A new record's employee was read with its guard a moment ago.
            if (std::optional<EmployeeData> known = m_payroll->takeEmployee(s, numb, record.Code_emp)) {
                c.employee = *known;
                return true;
            }
            return loadEmployee(s, numb, record.Code_emp, c.employee);
        }
        const EmployeeData *e = m_monthDetails->employee(numb, record.Code_emp);
        if (e)
            c.employee = *e;
        return e != nullptr;
    };
    // The employee by the key of Zam; the personal number is remembered and checked by
    // the read itself.
    int numb = m_personalNumbers.value(record.Code_emp, 0);
    bool found = numb != 0 && employee(numb);
    if (!found) {
        numb = employeePersonalNumber(record.Code_emp);
        found = numb != 0 && employee(numb);
    }
    if (!found)
        throw EMyError(Msg(65050));
    c.Rezim_importu = Rezim_importu;
    if (held) {
        c.deductions = m_monthDetails->deductions(record.Code_emp);
        c.pieceWork.clear();
        if (!Rezim_importu)
            c.pieceWork = m_monthDetails->pieceWork(numb, record.Code_emp);
    } else {
        loadDetails(s, record.V_obdobie, numb, record.Code_emp, !Rezim_importu, c.deductions, c.pieceWork);
    }
    if (!held)
        m_payroll->keep(s, {numb, record.Code_emp, record.V_obdobie, !Rezim_importu}, c);
    return c;
}

CalcContext TDMV::payrollContext(const PayRecord &record)
{
    return prepareContext(record);
}

PayRecord TDMV::currentPayroll() const
{
    return m_adapter->read(TVYP_);
}


PayRecord TDMV::calculationInput(const PayRecord &record, const CalcContext &c) const
{
    if (TVYP_.state() == db::DataSetState::Edit) {
        const PayRecord stored = m_adapter->asRead(TVYP_, record);
        return m_derivedInputs.prepare(record, &stored, c);
    }
    return m_derivedInputs.prepare(record, nullptr, c);
}

void TDMV::watchDerivedInputs()
{
    for (int i = 0; i < DerivedInputs::kCount; ++i) {
        db::Field &f = TVYP_.declareField(QString::fromLatin1(DerivedInputs::fieldNames()[size_t(i)]));
        f.onChange = [this, i, previous = f.onChange](db::Field &field) {
            if (previous)
                previous(field);
            if (m_writingCalculation)
                return;
            const db::DataSet &ds = field.dataSet();
            m_derivedInputs.typed(ds.fieldByName(QStringLiteral("Code_emp")).asInt(),
                                  ds.fieldByName(QStringLiteral("V_obdobie")).asInt(), i, field.asFloat());
        };
    }
}

PayRecord TDMV::computedCopy(const PayRecord &record)
{
    const CalcContext &c = prepareContext(record);
    PayRecord copy = calculationInput(record, c);
    payroll::Vypocet_vyplaty(copy, c);
    return copy;
}

void TDMV::Vypocet_vyplaty()
{
    if (TVYP_.isEditing())
        computeAndPost(false);
}

PayRecord TDMV::computeAndPost(bool zapisatZrazky)
{
    db::Session &s = TVYP_.session();
    const PayRecord before = m_adapter->read(TVYP_);
    const CalcContext &c = prepareContext(before);
    const PayRecord input = calculationInput(before, c);
    PayRecord r = input;
    const CalcResult result = payroll::Vypocet_vyplaty(r, c);
    // Payment orders pay the stored amount of a deduction row: it changes only together
    // with the payroll record it belongs to, in the post's transaction.
    if (zapisatZrazky) {
        try {
            if (m_newPayrollCopies && m_newPayrollCopies->isFor(r.Code_emp, r.V_obdobie))
                storeNewPayrollCopies(s, *m_newPayrollCopies, result.Vypocitana_suma);
            else
                writeDeductionSums(s, r.Code_emp, r.V_obdobie, c.deductions, result.Vypocitana_suma);
        } catch (const EMyError &e) {
            throw EMyError(QStringLiteral("Chyba pri výpočte zrážok:") + e.text());
        }
        // The batch's rows of the month hold the amounts just stored.
        if (m_contextFromMonth)
            m_monthDetails->storedAmounts(s, r.Code_emp, result.Vypocitana_suma);
    }
    Sumy_zrazok = result.Sumy_zrazok;
    m_writingCalculation = true;
    try {
        m_adapter->write(TVYP_, r, &before);
    } catch (...) {
        m_writingCalculation = false;
        throw;
    }
    m_writingCalculation = false;
    m_derivedInputs.remember(input, r);
    // The rows show their amounts against the record as it is now (CALC_VYP_SUMA); a
    // refresh recomputes them without storing anything.
    if (!zapisatZrazky && !m_inBatch && !c.deductions.empty() && TZRV_.isActive() && !TZRV_.isEditing())
        TZRV_.refresh();
    return r;
}

double TDMV::Suma_zrazky(double suma, int typSumy) const
{
    if (!TVYP_.isActive() || TVYP_.isEmpty())
        return payroll::Suma_zrazky(PayRecord(), suma, typSumy);
    return payroll::Suma_zrazky(m_adapter->read(TVYP_), suma, typSumy);
}

void TDMV::rejectPayroll(const QString &text)
{
    if (m_inBatch)
        throw EMyError(text);
    MyConsts::Sprava_chyba(text);
    throw EAbort();
}

void TDMV::Kontrola_uzavierky()
{
    if (TVYP_.isActive())
        refuseClosedMonth(TVYP_.fieldByName(QStringLiteral("V_obdobie")).asInt());
}

PayRecord TDMV::computedAsPosted()
{
    // As TVYP_BeforePost computes a record edited without a change: the record as read is
    // its own stored state, its blank exception code "0".
    PayRecord stored = m_adapter->read(TVYP_);
    if (stored.VYNIMKA_VZ.trimmed().isEmpty())
        stored.VYNIMKA_VZ = QStringLiteral("0");
    const CalcContext &c = prepareContext(stored);
    PayRecord copy = m_derivedInputs.prepare(stored, &stored, c);
    payroll::Vypocet_vyplaty(copy, c);
    return copy;
}

void TDMV::postChecks(const PayRecord &r)
{
    // A recalculation asked before it began; a record it did not ask about (changed by
    // another program since) stops the run rather than be taxed unconfirmed.
    // The run's parameters are those its context read when it began.
    if (m_inBatch && m_withholdingConfirmedInRun && !m_withholdingConfirmedInRun->contains(r.Code_emp)
        && withholdingTaxNeedsConfirmation(r, m_context.params))
        rejectPayroll(QStringLiteral("Zrážkovú daň nad hranicu príjmu nikto nepotvrdil, výplata sa "
                                     "medzitým zmenila. Spustite prepočítanie znova."));
    if (!m_inBatch && !m_withholdingConfirmed) {
        const StatutoryParams params = statutoryParameters();
        if (withholdingTaxNeedsConfirmation(r, params)) {
            if (!MyConsts::Otazka_ano_nie(Msg(65043, generalFieldNumber(params.value(statutory::kWithholdingTaxLimit)))))
                throw EAbort();
            m_withholdingConfirmed = true;
        }
    }
    if (r.V_plat > 0 && r.V_den == 0)
        rejectPayroll(Msg(65044));
    if (r.V_plat > 0 && r.V_hodina == 0)
        rejectPayroll(Msg(65045));
    refuseClosedMonth(r.V_obdobie);
}

// A blank exception code is stored as "0"; set before computing, so that the stored
// record is the computation of its own stored inputs.
static void blankExemptionToZero(db::Table &vyp)
{
    db::Field &vynimka = vyp.fieldByName(QStringLiteral("VYNIMKA_VZ"));
    if (vynimka.asString().trimmed().isEmpty())
        vynimka.setValue(QStringLiteral("0"));
}

void TDMV::TVYP_BeforePostQuestions()
{
    blankExemptionToZero(TVYP_);
    // Questions and refusals first, on a computed copy, before the post's transaction.
    if (!m_inBatch)
        postChecks(computedCopy(m_adapter->read(TVYP_)));
}

void TDMV::TVYP_BeforePost()
{
    confirmNewPayrollClaim();
    blankExemptionToZero(TVYP_);
    m_postedCodeEmp = TVYP_.fieldByName(QStringLiteral("Code_emp")).asInt();
    // The stored record and its deduction amounts are computed inside the post's
    // transaction: a refusal or a failed write takes both back. So does the note of a new
    // payroll, which goes with the payroll's storing.
    postChecks(computeAndPost(true));
    if (m_payrollBeingMade)
        clearNewPayrollNote(m_payrollBeingMade->codeEmp, m_payrollBeingMade->period);
}

} // namespace tarix::payroll
