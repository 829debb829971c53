/*
 * Imports the current month's survey-taker rows from a semicolon-separated Windows-1250 file in
 * the import folder into employee cards and payrolls. mnu_imp2Click reads the file, and readFile
 * and readLine parse each line once into a SurveyRow carrying at most one error. Before anything
 * is stored, the clerk answers the centre-deletion question and the birth-number questions.
 * Import::run then deletes the payrolls of the named centres and stores the rows inside one outer
 * transaction, each row in its own nested transaction. Row failures are listed and skipped, while
 * any other failure cancels the whole import. The error list is always written and is opened when
 * it has entries.
 */
#include "filings/survey_import.h"

#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/checks.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/parameters.h"
#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"
#include "payroll/dm_v.h"
#include "platform/codepage/cp1250.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/sql_result.h"
#include "platform/errors.h"
#include "platform/format/dates.h"
#include "platform/shell/atomic_file.h"
#include "platform/shell/file_errors.h"
#include "platform/shell/launcher.h"
#include "platform/shell/paths.h"
#include "platform/ui/user_interface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <set>

namespace tarix::filings::survey_import {

using namespace Qt::Literals::StringLiterals;

namespace {

// The fields a row must have: 0 to 19.
constexpr int kFieldCount = 20;

// Field positions in a split line; index 17 is not read.
enum Column {
    kPersonalNumber = 0,
    kMonth = 1,
    kYear = 2,
    kAgreementPay = 3,
    kSupplement = 4,
    kFirstName = 5,
    kSurname = 6,
    kStreet = 7,
    kTown = 8,
    kPostcode = 9,
    kAccount = 10,
    kSpecificSymbol = 11,
    kEntryDate = 12,
    kBankCode = 13,
    kTaxDeclaration = 14, // "0": no declaration for the non-taxable part (VYHL, U_nezdc)
    kHealthInsurer = 15,
    kBirthNumber = 16,
    kPensionSaver = 18,
    kCostCenter = 19,
};

// One line of the file as the first pass read it.
struct SurveyRow {
    int lineNumber = 0;     // from 1
    QStringList fields;
    // True for rows of the current month and for rows whose month cannot be read. Only these rows
    // are counted, listed or imported.
    bool thisMonth = false;
    QString error;          // why the line cannot be imported (empty: it can)
    int personalNumber = 0;
    double agreementPay = 0;
    double supplement = 0;
    QDate entryDate;
    int costCenter = 1;     // the row's centre
    int markedCenter = 0;   // the centre the row names for the deletion (0: none)
    bool declined = false;  // the clerk declined the new employee's duplicate birth number
};

QString lineText(int cislo, const QString &dovod)
{
    return u"riadok %1: %2"_s.arg(cislo).arg(dovod);
}

double amountOf(const QString &text)
{
    // A blank amount is 0, as the field takes it; anything else must be a number.
    return MyConsts::Text_na_realne_cislo(MyConsts::Prazdny_na_nulu(text));
}

// Reads one line: its fields and what keeps it from being imported.
SurveyRow readLine(int cislo, const QByteArray &bajty, int rok, int mesiac)
{
    SurveyRow r;
    r.lineNumber = cislo;
    QString text;
    // Decoding is strict first. On an undecodable byte, the fields are still split from a lenient
    // decoding so that the error line can show the personal number, and the row is marked as this
    // month's so that it gets listed.
    try {
        text = codepage::fromCp1250(bajty, codepage::Mode::Strict);
    } catch (const codepage::ECodePageError &e) {
        r.fields = MyConsts::Rozdel_riadok_csv(codepage::fromCp1250(bajty, codepage::Mode::Lenient));
        r.thisMonth = true;
        r.error = lineText(cislo, u"bajt 0x%1 nie je znak kódovania Windows-1250"_s.arg(
                                         QString::number(uint(e.codePoint()), 16).toUpper()));
        return r;
    }
    r.fields = MyConsts::Rozdel_riadok_csv(text);
    // Counts raw semicolons, so a line with 19 semicolons has the 20 fields required.
    const int pocet = int(text.count(u';')) + 1;
    if (pocet < kFieldCount) {
        // Too short to tell its month: listed rather than guessed.
        r.thisMonth = true;
        r.error = lineText(cislo, u"počet položiek %1, potrebných je aspoň %2"_s.arg(pocet).arg(kFieldCount));
        return r;
    }
    const QStringList &f = r.fields;
    // The month is written without a leading zero: "03" is another month's row.
    if (f[kYear] != QString::number(rok) || f[kMonth] != QString::number(mesiac))
        return r;
    r.thisMonth = true;
    try {
        // A personal number that is not an integer makes this an error row. readLine stops at the
        // first error, so each row carries one reason.
        r.personalNumber = MyConsts::Text_na_cele_cislo(f[kPersonalNumber]);
    } catch (const EMyError &e) {
        r.error = lineText(cislo, u"osobné číslo \"%1\": %2"_s.arg(f[kPersonalNumber], e.text()));
        return r;
    }
    // Both amounts go through amountOf: a blank field stores 0, and any other non-number makes the
    // row an error quoting the field's text.
    for (const auto &[pole, ciel] : {std::pair{kAgreementPay, &r.agreementPay}, std::pair{kSupplement, &r.supplement}}) {
        try {
            *ciel = amountOf(f[pole]);
        } catch (const EMyError &e) {
            r.error = lineText(cislo, u"suma \"%1\": %2"_s.arg(f[pole], e.text()));
            return r;
        }
    }
    QString nastup = f[kEntryDate].trimmed();
    // A date exported with its time, such as "15.3.2006 0:00:00", is cut to "15.3.2006" before
    // parsing.
    if (nastup.endsWith(u" 0:00:00"_s))
        nastup.chop(8);
    r.entryDate = fmt::parseDate(nastup);
    // A blank entry date is allowed and leaves entryDate invalid, which storeEmployee stores as
    // null. Only non-blank text that does not parse is an error.
    if (!nastup.trimmed().isEmpty() && !r.entryDate.isValid()) {
        r.error = lineText(cislo, u"dátum nástupu \"%1\" nie je dátum"_s.arg(f[kEntryDate]));
        return r;
    }
    const QString sid = f[kCostCenter].trimmed();
    bool ok = true;
    const int cisloStrediska = sid.isEmpty() ? 0 : sid.toInt(&ok);
    if (!ok) {
        r.error = lineText(cislo, u"stredisko \"%1\": %2"_s.arg(sid, Msg(65194)));
        return r;
    }
    // A blank centre or 0 is stored as centre 1. The name lookup rejects a centre that does not
    // exist.
    r.costCenter = cisloStrediska == 0 ? 1 : cisloStrediska;
    QString nazov;
    if (!core::DM().Nazov_strediska(r.costCenter, nazov)) {
        r.error = lineText(cislo, Msg(65032));
        return r;
    }
    // Only centres 1 to 99 written in the row mark a deletion. A blank or 0 stores centre 1
    // without deleting its payrolls, and 150 is stored but marks nothing.
    if (cisloStrediska >= 1 && cisloStrediska <= 99)
        r.markedCenter = cisloStrediska;
    return r;
}

QList<SurveyRow> readFile(const QByteArray &subor, int obdobie)
{
    QList<SurveyRow> riadky;
    int cislo = 0;
    // Blank lines are skipped but still counted, so lineNumber matches the line in the file.
    // Period 200603 is passed on as year 2006 and month 3.
    for (QByteArray line : subor.split('\n')) {
        ++cislo;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        riadky.push_back(readLine(cislo, line, obdobie / 100, obdobie % 100));
    }
    return riadky;
}

// Collects the marked centres of importable current-month rows, sorted and without duplicates:
// centres 5, 1, 5 give "1,5". The text is built only from integers, and run puts it straight into
// the deletion's "sid in (...)".
QString costCenterList(const QList<SurveyRow> &riadky)
{
    std::set<int> strediska;
    for (const SurveyRow &r : riadky)
        if (r.thisMonth && r.error.isEmpty() && r.markedCenter != 0)
            strediska.insert(r.markedCenter);
    QStringList out;
    for (int s : strediska)
        out << QString::number(s);
    return out.join(u',');
}

QString errorLine(const SurveyRow &r, const QString &text)
{
    // value() gives an empty personal number for a row without fields; the text is padded to 6
    // characters with spaces.
    return u"Os.číslo: "_s + MyConsts::Dopln_sprava(r.fields.value(kPersonalNumber), 6, u' ') + text;
}

// Replaces an event of a dataset for the scope and puts the old one back.
class ReplacedEvent {
public:
    // m_original keeps the slot's handler before the new one is moved in. The destructor moves it
    // back, also when the scope is left by an exception.
    ReplacedEvent(db::DataSet::Event &slot, db::DataSet::Event udalost) : m_slot(slot), m_original(slot)
    {
        m_slot = std::move(udalost);
    }
    ~ReplacedEvent() { m_slot = std::move(m_original); }
    ReplacedEvent(const ReplacedEvent &) = delete;
    ReplacedEvent &operator=(const ReplacedEvent &) = delete;

private:
    db::DataSet::Event &m_slot;
    db::DataSet::Event m_original;
};

// The import's own question of the employee module (a new employee whose birth number is
// known already, 65049), asked for every row before the transaction begins.
void birthNumberQuestions(QList<SurveyRow> &riadky, db::Session &s)
{
    // A question is asked only for a current-month row without an error, with a non-blank birth
    // number, and whose personal number has no card yet, that is, a row that would create a new
    // employee.
    for (SurveyRow &r : riadky) {
        if (!r.thisMonth || !r.error.isEmpty())
            continue;
        const QString rc = MyConsts::Odstran_lomky_a_medzery(r.fields[kBirthNumber]);
        if (rc.isEmpty())
            continue;
        if (s.run(u"select 1 from \":tarix_data:zam\" where code_numb = :n"_s, {{"n", r.personalNumber}}).rowCount() > 0)
            continue;
        // Birth numbers are compared with slashes and spaces removed on both sides. The first
        // match in code_numb and code_emp order is the one named in the question.
        const db::SqlResult z = s.run(u"select code_numb, surname, name from \":tarix_data:zam\" "
                                      "where replace(replace(born_numb, '/', ''), ' ', '') = :p order by code_numb, code_emp"_s,
                                      {{"p", rc}});
        if (z.rowCount() == 0)
            continue;
        const QString meno = z.asString(0, u"surname"_s).trimmed() + u' ' + z.asString(0, u"name"_s).trimmed();
        // Answering No marks the row declined. The beforePostQuestions handler in run then raises
        // for it, which makes it a row error.
        r.declined = !MyConsts::Otazka_ano_nie(Msg(65049, rc, z.text(0, u"code_numb"_s), meno));
    }
}

// Whether a failure belongs to its row (listed, the row skipped) rather than to the
// database (the whole import ends with nothing stored).
bool lineError(const std::exception_ptr &e)
{
    // The four row-level database errors are caught ahead of DbError, so they count as row errors.
    // Any other database error or unknown exception cancels the import, while EMyError and EAbort
    // only skip the row.
    try {
        std::rethrow_exception(e);
    } catch (const db::RequiredFieldError &) {
        return true;
    } catch (const db::FieldValueError &) {
        return true;
    } catch (const db::KeyViolation &) {
        return true;
    } catch (const db::RecordChangedError &) {
        return true;
    } catch (const db::DbError &) {
        return false;
    } catch (const EMyError &) {
        return true;
    } catch (const EAbort &) {
        return true;
    } catch (...) {
        return false;
    }
}

QString errorMessage(const std::exception_ptr &e)
{
    try {
        std::rethrow_exception(e);
    } catch (const EMyError &x) {
        return x.text();
    } catch (const EAbort &) {
        return u"Spracovanie riadku bolo prerušené."_s;
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return u"Neznáma chyba."_s;
    }
}

class Import {
public:
    // Keeps a reference to the rows, which must outlive the Import. The session is the payroll
    // table's, the same one the birth-number questions used.
    Import(const QList<SurveyRow> &riadky, int obdobie, const QString &strediska)
        : m_rows(riadky), m_period(obdobie), m_costCenters(strediska), m_dmz(core::DMZ()), m_dmv(payroll::DMV()),
          m_session(m_dmv.TVYP_.session())
    {
    }

    // The deletion and every row in one transaction; a database error raises with
    // nothing stored.
    void run(ImportResult &v)
    {
        db::Table &zam = m_dmz.TZAM_;
        db::Table &vyp = m_dmv.TVYP_;
        // Closed tables are opened. Filters and the index are then cleared so that finding a
        // personal number or a payroll is not limited by a screen's view; each CursorStateGuard
        // holds its table's cursor state for the scope.
        if (!zam.isActive())
            zam.open();
        if (!vyp.isActive())
            vyp.open();
        zam.checkBrowseMode();
        vyp.checkBrowseMode();
        db::CursorStateGuard zamKurzor(zam);
        db::CursorStateGuard vypKurzor(vyp);
        zam.setFiltered(false);
        vyp.setFiltered(false);
        vyp.setIndexName(QString());

        // Import mode is on for the whole run, and the destructor turns it off even when run ends
        // by an exception.
        struct ImportMode {
            payroll::TDMV &dmv;
            explicit ImportMode(payroll::TDMV &d) : dmv(d) { dmv.Rezim_importu = true; }
            ~ImportMode()
            {
                dmv.Rezim_importu = false;
                // As when no payroll screen is open: a new payroll follows the employee table.
                dmv.setEmployee(0, 0);
            }
        } rezim(m_dmv);
        // The questions of a new employee were asked before the transaction began.
        ReplacedEvent otazky(zam.beforePostQuestions, [this](db::DataSet &) {
            // m_currentRow is set only while importRow stores a row, so posts outside a row never
            // raise here. A declined row raises EMyError, which lineError treats as a row error.
            if (m_currentRow && m_currentRow->declined)
                throw EMyError(u"Zamestnanec s rovnakým rodným číslom už je v databáze; riadok nebol uložený."_s);
        });

        // Declared after the guards, so the transaction ends before them, and the replaced handler
        // and import mode stay in place until it does.
        db::Transaction tx(&m_session);
        payroll::BatchScope davka(m_dmv);
        // With no marked centre nothing is deleted. Otherwise deductions and piece-work items go
        // first, because their subquery selects code_emp from the payrolls that the third
        // statement deletes.
        if (!m_costCenters.isEmpty()) {
            // The payrolls go with their deductions and piece-work items, as a deleted payroll does.
            const db::Params p{{"p", m_period}};
            const QString vybrane = u"select code_emp from \":tarix_data:vyp\" where v_obdobie = :p and sid in ("_s
                                    + m_costCenters + u')';
            m_session.execute(u"delete from \":tarix_data:zrv\" where v_obdobie = :p and code_emp in ("_s + vybrane
                                  + u')',
                              p);
            m_session.execute(u"delete from \":tarix_data:hsu\" where v_obdobie = :p and code_emp in ("_s + vybrane
                                  + u')',
                              p);
            m_session.execute(u"delete from \":tarix_data:vyp\" where v_obdobie = :p and sid in ("_s + m_costCenters
                                  + u')',
                              p);
            // Refreshed so the table no longer shows the deleted payrolls before rows are
            // appended.
            vyp.refresh();
        }

        // Only current-month rows count toward progress, error rows included.
        int pocet = 0;
        for (const SurveyRow &r : m_rows)
            if (r.thisMonth)
                ++pocet;
        int hotove = 0;
        for (const SurveyRow &r : m_rows) {
            if (!r.thisMonth)
                continue;
            if (!r.error.isEmpty())
                v.errors << errorLine(r, u"chyba: "_s + r.error);
            else
                importRow(r, v);
            ++hotove;
            // Progress stays below 100 until the caller sets it: 3 of 4 rows give 75, and the last
            // row 99. max avoids dividing by zero.
            MyConsts::Zobraz_priebeh(std::min(99, hotove * 100 / std::max(1, pocet)));
        }
        tx.commit();
    }

private:
    void importRow(const SurveyRow &r, ImportResult &v)
    {
        db::Table &zam = m_dmz.TZAM_;
        db::Table &vyp = m_dmv.TVYP_;
        // Lets the before-post handler see which row is being stored.
        m_currentRow = &r;
        QStringList chyby;
        try {
            // The employee and his payroll are stored together or not at all.
            db::Transaction riadok(&m_session);
            {
                // The edit guards close before commit, so both records are finished inside the
                // row's transaction.
                db::EditGuard gz(zam);
                db::EditGuard gv(vyp);
                storeEmployee(r, chyby);
                storePayroll(r);
            }
            riadok.commit();
            ++v.imported;
            // Account warnings are listed only after the row commits; a failed row lists only its
            // failure.
            v.errors << chyby;
        } catch (...) {
            const std::exception_ptr e = std::current_exception();
            // Failures that are not the row's go up to run and cancel the whole import. A row's
            // own failure is listed, and the next row follows.
            if (!lineError(e))
                throw;
            v.errors << errorLine(r, u"chyba: "_s + errorMessage(e));
        }
        m_currentRow = nullptr;
    }

    void storeEmployee(const SurveyRow &r, QStringList &chyby)
    {
        db::Table &zam = m_dmz.TZAM_;
        const QStringList &f = r.fields;
        // An existing personal number edits that card; otherwise a new card is appended, the case
        // the birth-number question covered.
        if (m_dmz.Najdi_osobne_cislo(r.personalNumber))
            zam.edit();
        else
            zam.append();
        const auto set = [&](const char *pole, const QVariant &hodnota) {
            zam.fieldByName(QString::fromLatin1(pole)).setValue(hodnota);
        };
        set("Code_numb", r.personalNumber);
        set("Name", f[kFirstName]);
        set("Surname", f[kSurname]);
        set("Tp_street", f[kStreet]);
        set("Tp_city", f[kTown]);
        set("Tp_zip", f[kPostcode]);
        set("Nastup", r.entryDate.isValid() ? QVariant(r.entryDate) : QVariant());
        // Any value except exactly "0", blank included, marks the declaration. storePayroll uses
        // the same test for U_nezdc.
        const bool nezdanitelne = f[kTaxDeclaration] != u"0"_s;
        set("VYHL", nezdanitelne);
        // Quotes are stripped. A blank insurer stores 0, and a non-number raises EMyError and
        // fails the row.
        const QString kzp = MyConsts::Odstran_uvodzovky(f[kHealthInsurer]).trimmed();
        set("KZP", kzp.isEmpty() ? 0 : MyConsts::Text_na_cele_cislo(kzp));
        set("Born_numb", MyConsts::Odstran_lomky_a_medzery(f[kBirthNumber]));
        set("Spor_plat", f[kPensionSaver] == u"0"_s ? 0 : 1);
        set("SID", r.costCenter);
        set("Zamestnanie", u"neuvedená"_s);
        set("Fz_hlavne", false);
        set("U_sviatky", false);
        for (const char *pole : {"U_zdrav", "U_nemoc", "U_dochod", "U_fondzam", "U_invalid", "U_garancne", "U_rezerva"})
            set(pole, 0);
        set("U_uraz", 1);
        // A survey-taker has no holiday entitlement; a new card needs the two values.
        for (const char *pole : {"Holiday", "Holiday_old"})
            if (zam.fieldByName(QString::fromLatin1(pole)).isNull())
                set(pole, 0);

        // The account: a bad one is listed and stored as the check leaves it.
        QString predcislie, cislo;
        try {
            // An account that splits to all zeros is still stored, with a warning. One that cannot
            // be split stores an empty prefix and number.
            const MyConsts::SplitAccount u = MyConsts::Rozloz_cislo_uctu(f[kAccount]);
            predcislie = u.prefix;
            cislo = u.number;
            if (predcislie == u"000000"_s && cislo == u"0000000000"_s)
                chyby << errorLine(r, u"chybné číslo účtu"_s);
        } catch (const EMyError &e) {
            chyby << errorLine(r, u"chyba: "_s + e.text());
        }
        set("Predcislo_u", predcislie);
        set("Cislo_u", cislo);
        set("Banka_u", f[kBankCode]);
        set("SSym_u", f[kSpecificSymbol]);
        zam.post();
    }

    void storePayroll(const SurveyRow &r)
    {
        db::Table &zam = m_dmz.TZAM_;
        db::Table &vyp = m_dmv.TVYP_;
        // Code_emp is read after the card's post, so a new card's key is the one that the payroll
        // uses.
        const int codeEmp = zam.fieldByName(u"Code_emp"_s).asInt();
        m_dmv.setEmployee(r.personalNumber, codeEmp);
        // Narrowed to the one payroll: finding and storing it costs the same in any month.
        vyp.setRangeEquals({codeEmp, m_period});
        vyp.append();
        const bool nezdanitelne = r.fields[kTaxDeclaration] != u"0"_s;
        vyp.fieldByName(u"N_dohody_ovp"_s).setValue(r.agreementPay);
        vyp.fieldByName(u"N_doplatok"_s).setValue(r.supplement);
        vyp.fieldByName(u"U_nezdc"_s).setValue(nezdanitelne);
        vyp.fieldByName(u"VYNIMKA_VZ"_s).setValue(u"6"_s);
        // Withholding applies when no declaration was made and the pay does not exceed the limit
        // parameter. With declaration "0", pay exactly equal to the limit still gives 1.
        const bool zrazkou = !nezdanitelne && !(r.agreementPay > MyConsts::Parametre(statutory::kWithholdingTaxLimit).Hodnota);
        vyp.fieldByName(u"Dan_vyrovnana"_s).setValue(zrazkou ? 1 : 0);
        // Payrolls of periods before 200608 leave these two fields as append sets them.
        if (m_period >= 200608) {
            vyp.fieldByName(u"U_garancne"_s).setValue(1);
            vyp.fieldByName(u"Rezerva1"_s).setValue(1.0);
        }
        vyp.post();
    }

    const QList<SurveyRow> &m_rows;
    int m_period;
    QString m_costCenters;
    core::TDMZ &m_dmz;
    payroll::TDMV &m_dmv;
    db::Session &m_session;
    const SurveyRow *m_currentRow = nullptr;
};

} // namespace

QString inputFileName(int obdobie)
{
    // Two-digit year and month: period 200603 gives "0603.txt".
    return QString::number(obdobie / 100 % 100).rightJustified(2, u'0')
           + QString::number(obdobie % 100).rightJustified(2, u'0') + u".txt"_s;
}

QString surveyErrorFile(int obdobie)
{
    // Period 200603 gives "chyby1_200603.txt" in the program outputs folder.
    return MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs) + u"chyby1_"_s + QString::number(obdobie)
           + u".txt"_s;
}

// Parses the bytes as the import does, so it returns the same centre list that the deletion
// question shows.
QString costCenters(const QByteArray &subor, int obdobie) { return costCenterList(readFile(subor, obdobie)); }

ImportResult mnu_imp2Click()
{
    ImportResult v;
    core::TDM &dm = core::DM();
    payroll::TDMV &dmv = payroll::DMV();
    const int obdobie = dm.Aktualne_obdobie();
    // The file name is matched case-insensitively in the import folder.
    const QString vstup = shell::findCaseInsensitive(core::appPaths().importFolder + inputFileName(obdobie));

    // A closed month is refused before anything is read or asked.
    if (const QString odmietnutie = dmv.closedMonthRefusal(obdobie); !odmietnutie.isEmpty()) {
        MyConsts::Sprava_chyba(odmietnutie);
        return v;
    }
    // The question names the file before its existence is checked, so answering No ends the run
    // even for a missing file.
    if (!MyConsts::Otazka_ano_nie(Msg(65155, vstup)))
        return v;
    QFile file(vstup);
    if (!QFileInfo(vstup).isFile()) {
        MyConsts::Sprava_informacia(Msg(65129, vstup));
        return v;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        MyConsts::Sprava_chyba(shell::EFileOpenError(vstup).text());
        return v;
    }
    const QByteArray obsah = file.readAll();
    file.close();

    // Every line is parsed before the centre and birth-number questions, so all questions come
    // before the transaction.
    QList<SurveyRow> riadky = readFile(obsah, obdobie);
    const QString strediska = costCenterList(riadky);
    // Without marked centres, no deletion question is asked.
    if (!strediska.isEmpty()
        && !MyConsts::Otazka_ano_nie(Msg(65156, obdobie % 100, obdobie / 100, strediska)))
        return v;
    db::Session &session = dmv.TVYP_.session();
    birthNumberQuestions(riadky, session);

    v.started = true;
    QString zrusenie;
    {
        ui::ProgressScope priebeh;
        MyConsts::Zobraz_priebeh(0);
        // Any exception out of run cancels the import. imported is reset to 0, and the reason,
        // flattened to one line, joins the list.
        try {
            Import(riadky, obdobie, strediska).run(v);
        } catch (...) {
            v.cancelled = true;
            v.imported = 0;
            zrusenie = errorMessage(std::current_exception()) + u"\nImport bol zrušený, žiadna výplata nebola zmenená."_s;
            v.errors << u"chyba: "_s + QString(zrusenie).replace(u'\n', u' ');
        }
        MyConsts::Zobraz_priebeh(100);
    }
    // The employee table is refreshed to show the imported cards, but only when the employee
    // module exists and its table is open.
    if (core::hasDMZ() && core::DMZ().TZAM_.isActive())
        core::DMZ().TZAM_.refresh();

    const QString chybovy = surveyErrorFile(obdobie);
    // The list is written even with no errors, then holding only its title and a 43-dash rule. A
    // write failure is reported with 65123 and does not end the run.
    QStringList lines{u"NAČÍTANIE ÚDAJOV O ANKETÁROCH - ZOZNAM CHÝB"_s, QString(43, u'-')};
    lines << v.errors;
    bool chybovyZapisany = false;
    try {
        QDir().mkpath(QFileInfo(chybovy).absolutePath());
        shell::writeFileAtomically(chybovy, codepage::cp1250TextFileBytes(lines, codepage::Mode::Lenient));
        chybovyZapisany = true;
    } catch (const EMyError &) {
        MyConsts::Sprava_chyba(Msg(65123, chybovy));
    }
    // A cancelled import shows its reason and returns without opening the list.
    if (v.cancelled) {
        MyConsts::Sprava_chyba(zrusenie);
        return v;
    }
    // With no errors, the number of imported rows is shown; otherwise the list is opened if it was
    // written.
    if (v.errors.isEmpty())
        MyConsts::Sprava_informacia(Msg(65154, v.imported));
    else if (chybovyZapisany) // a list that could not be written is not opened (65123 said so)
        ShellUtils::ShellOpenFile(chybovy, QString(), QFileInfo(chybovy).absolutePath());
    return v;
}

} // namespace tarix::filings::survey_import
