/*
 * Imports the current period's survey-taker rows from a Windows-1250 text file with
 * semicolon-separated fields into the employee and payroll tables. mnu_imp2Click reads the file,
 * and readFile and readLine turn each line into a Riadok that keeps its fields and any reason it
 * cannot be imported. costCenterList collects the centres whose payrolls of the period are deleted
 * first, and birthNumberQuestions asks about duplicate birth numbers before any transaction
 * starts. Import::Spusti then runs the deletion and every row inside one outer transaction, with a
 * nested transaction per row. A row failure is listed and skipped, while a database failure rolls
 * back everything. The collected messages are written to an error file, which is opened when it is
 * not empty.
 */
#include "filings/import_anketari.h"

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
constexpr int kPocetPoli = 20;

// Positions of the fields in a split row; position 17 is not read by this code.
enum Pole {
    kOsobneCislo = 0,
    kMesiac = 1,
    kRok = 2,
    kDohodaOvp = 3,
    kDoplatok = 4,
    kMeno = 5,
    kPriezvisko = 6,
    kUlica = 7,
    kObec = 8,
    kPsc = 9,
    kUcet = 10,
    kSpecifickySymbol = 11,
    kNastup = 12,
    kBanka = 13,
    kNezdanitelne = 14,
    kZdravotnaPoistovna = 15,
    kRodneCislo = 16,
    kSporenie = 18,
    kStredisko = 19,
};

// One line of the file as the first pass read it.
struct Riadok {
    int cislo = 0;        // line number from 1
    QStringList polia;
    // True when the row belongs to the imported period, and also when its period cannot be told
    // (bad encoding, too few fields), so that such rows are listed instead of silently dropped.
    bool tentoMesiac = false;
    QString chyba;        // why the line cannot be imported (empty: it can)
    // Parsed from field 0; only meaningful when chyba is empty, since parsing stops at the first
    // failure.
    int osobne = 0;
    double dohodaOvp = 0;
    double doplatok = 0;
    QDate nastup;
    int stredisko = 1;     // the row's centre
    int oznacene = 0;      // the centre the row names for the deletion (0: none)
    bool odmietnuty = false; // the clerk declined the new employee's duplicate birth number
};

QString lineText(int cislo, const QString &dovod)
{
    return u"riadok %1: %2"_s.arg(cislo).arg(dovod);
}

// A non-numeric amount raises EMyError, which readLine records as the row's error.
double Suma(const QString &text)
{
    // A blank amount is 0, as the field takes it; anything else must be a number.
    return MyConsts::Text_na_realne_cislo(MyConsts::Prazdny_na_nulu(text));
}

// Reads one line: its fields and what keeps it from being imported.
Riadok readLine(int cislo, const QByteArray &bajty, int rok, int mesiac)
{
    // Checks run in a fixed order (encoding, field count, period, personal number, amounts, start
    // date, centre), and the first failure ends the row.
    Riadok r;
    r.cislo = cislo;
    QString text;
    try {
        // Strict decoding first; on an undecodable byte the catch decodes again leniently, only so
        // that the fields, and the personal number for the error line, can still be shown.
        text = codepage::fromCp1250(bajty, codepage::Mode::Strict);
    } catch (const codepage::ECodePageError &e) {
        r.polia = MyConsts::Rozdel_riadok_csv(codepage::fromCp1250(bajty, codepage::Mode::Lenient));
        r.tentoMesiac = true;
        // The offending code point is printed in upper-case hexadecimal.
        r.chyba = lineText(cislo, u"bajt 0x%1 nie je znak kódovania Windows-1250"_s.arg(
                                         QString::number(uint(e.codePoint()), 16).toUpper()));
        return r;
    }
    r.polia = MyConsts::Rozdel_riadok_csv(text);
    // The count comes from the raw semicolons plus one, so 19 semicolons give 20 fields, the
    // minimum; a semicolon inside quotes counts too.
    const int pocet = int(text.count(u';')) + 1;
    if (pocet < kPocetPoli) {
        // Too short to tell its month: listed rather than guessed.
        r.tentoMesiac = true;
        r.chyba = lineText(cislo, u"počet položiek %1, potrebných je aspoň %2"_s.arg(pocet).arg(kPocetPoli));
        return r;
    }
    const QStringList &f = r.polia;
    // The month is written without a leading zero: "03" is another month's row.
    if (f[kRok] != QString::number(rok) || f[kMesiac] != QString::number(mesiac))
        return r;
    r.tentoMesiac = true;
    try {
        r.osobne = MyConsts::Text_na_cele_cislo(f[kOsobneCislo]);
    } catch (const EMyError &e) {
        r.chyba = lineText(cislo, u"osobné číslo \"%1\": %2"_s.arg(f[kOsobneCislo], e.text()));
        return r;
    }
    // The two amount fields share one parse-and-report loop through a pointer to their target
    // member.
    for (const auto &[pole, ciel] : {std::pair{kDohodaOvp, &r.dohodaOvp}, std::pair{kDoplatok, &r.doplatok}}) {
        try {
            *ciel = Suma(f[pole]);
        } catch (const EMyError &e) {
            r.chyba = lineText(cislo, u"suma \"%1\": %2"_s.arg(f[pole], e.text()));
            return r;
        }
    }
    // A date followed by " 0:00:00" keeps only its date part; chop(8) removes exactly those eight
    // characters.
    QString nastup = f[kNastup].trimmed();
    if (nastup.endsWith(u" 0:00:00"_s))
        nastup.chop(8);
    r.nastup = fmt::parseDate(nastup);
    // A blank start date is allowed and leaves r.nastup invalid, which Zamestnanec stores as NULL.
    if (!nastup.trimmed().isEmpty() && !r.nastup.isValid()) {
        r.chyba = lineText(cislo, u"dátum nástupu \"%1\" nie je dátum"_s.arg(f[kNastup]));
        return r;
    }
    const QString sid = f[kStredisko].trimmed();
    bool ok = true;
    // A blank centre reads as 0; a non-numeric one clears ok and becomes the row's error.
    const int cisloStrediska = sid.isEmpty() ? 0 : sid.toInt(&ok);
    if (!ok) {
        r.chyba = lineText(cislo, u"stredisko \"%1\": %2"_s.arg(sid, Msg(65194)));
        return r;
    }
    // Centre 0 is stored as centre 1, and the resulting centre must be known to Nazov_strediska.
    r.stredisko = cisloStrediska == 0 ? 1 : cisloStrediska;
    QString nazov;
    if (!core::DM().Nazov_strediska(r.stredisko, nazov)) {
        r.chyba = lineText(cislo, Msg(65032));
        return r;
    }
    // Only a centre the row names explicitly in 1..99 marks payrolls for deletion. A blank centre
    // gives stredisko 1 with oznacene 0, "5" gives 5 and 5, and an existing centre 150 is stored
    // but deletes nothing.
    if (cisloStrediska >= 1 && cisloStrediska <= 99)
        r.oznacene = cisloStrediska;
    return r;
}

// Blank lines are skipped but still counted, so reported numbers match the file's lines. The
// period splits into year (obdobie / 100) and month (obdobie % 100).
QList<Riadok> readFile(const QByteArray &subor, int obdobie)
{
    QList<Riadok> riadky;
    int cislo = 0;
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

// Distinct centres of importable rows, sorted by std::set and comma-joined: rows naming 5, 2 and 5
// give "2,5". Built from integers only, the text goes both into the confirmation message and into
// the SQL IN lists.
QString costCenterList(const QList<Riadok> &riadky)
{
    std::set<int> strediska;
    for (const Riadok &r : riadky)
        if (r.tentoMesiac && r.chyba.isEmpty() && r.oznacene != 0)
            strediska.insert(r.oznacene);
    QStringList out;
    for (int s : strediska)
        out << QString::number(s);
    return out.join(u',');
}

// Starts a list line with the row's personal-number field, padded to width 6; value() yields an
// empty text when the field is missing.
QString errorLine(const Riadok &r, const QString &text)
{
    return u"Os.číslo: "_s + MyConsts::Dopln_sprava(r.polia.value(kOsobneCislo), 6, u' ') + text;
}

// Replaces an event of a dataset for the scope and puts the old one back.
class NahradenaUdalost {
public:
    // Copies the current handler before replacing it; the destructor puts it back even when the
    // scope is left by an exception. Copying is deleted, because a copy would restore the slot a
    // second time.
    NahradenaUdalost(db::DataSet::Event &slot, db::DataSet::Event udalost) : m_slot(slot), m_povodna(slot)
    {
        m_slot = std::move(udalost);
    }
    ~NahradenaUdalost() { m_slot = std::move(m_povodna); }
    NahradenaUdalost(const NahradenaUdalost &) = delete;
    NahradenaUdalost &operator=(const NahradenaUdalost &) = delete;

private:
    db::DataSet::Event &m_slot;
    db::DataSet::Event m_povodna;
};

// The import's own question of the employee module (a new employee whose birth number is
// known already, 65049), asked for every row before the transaction begins.
void birthNumberQuestions(QList<Riadok> &riadky, db::Session &s)
{
    // Rows that will not be imported, rows without a birth number, and rows whose personal number
    // already exists (an update, not a new employee) are not asked about.
    for (Riadok &r : riadky) {
        if (!r.tentoMesiac || !r.chyba.isEmpty())
            continue;
        const QString rc = MyConsts::Odstran_lomky_a_medzery(r.polia[kRodneCislo]);
        if (rc.isEmpty())
            continue;
        if (s.run(u"select 1 from \":tarix_data:zam\" where code_numb = :n"_s, {{"n", r.osobne}}).rowCount() > 0)
            continue;
        // Birth numbers are compared without '/' and spaces on both sides; when several employees
        // match, the first by code_numb is named in the question.
        const db::SqlResult z = s.run(u"select code_numb, surname, name from \":tarix_data:zam\" "
                                      "where replace(replace(born_numb, '/', ''), ' ', '') = :p order by code_numb, code_emp"_s,
                                      {{"p", rc}});
        if (z.rowCount() == 0)
            continue;
        const QString meno = z.asString(0, u"surname"_s).trimmed() + u' ' + z.asString(0, u"name"_s).trimmed();
        // Answering no only marks the row; the beforePostQuestions handler in Spusti turns the
        // mark into a row error when the card is posted.
        r.odmietnuty = !MyConsts::Otazka_ano_nie(Msg(65049, rc, z.text(0, u"code_numb"_s), meno));
    }
}

// Whether a failure belongs to its row (listed, the row skipped) rather than to the
// database (the whole import ends with nothing stored).
bool lineError(const std::exception_ptr &e)
{
    // The four specific database errors are caught before db::DbError, so they count as row errors
    // even if they derive from it. Any other DbError, and anything unknown, aborts the whole
    // import.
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

// Turns a captured exception into list text; exceptions that are not std::exception get a fixed
// text.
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

// Holds a reference to the rows, so the list must outlive the object. m_aktualny points to the row
// being imported, for the before-post handler.
class Import {
public:
    Import(const QList<Riadok> &riadky, int obdobie, const QString &strediska)
        : m_riadky(riadky), m_obdobie(obdobie), m_strediska(strediska), m_dmz(core::DMZ()), m_dmv(payroll::DMV()),
          m_session(m_dmv.TVYP_.session())
    {
    }

    // The deletion and every row in one transaction; a database error raises with
    // nothing stored.
    void Spusti(Vysledok &v)
    {
        // Both tables are opened if needed and put in browse mode, their cursor state is guarded,
        // and filtering and the index are cleared before any row is searched or appended.
        db::Table &zam = m_dmz.TZAM_;
        db::Table &vyp = m_dmv.TVYP_;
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

        struct Rezim {
            payroll::TDMV &dmv;
            // Rezim_importu is set for the scope; the destructor clears it and resets the payroll
            // employee even when Spusti throws.
            explicit Rezim(payroll::TDMV &d) : dmv(d) { dmv.Rezim_importu = true; }
            ~Rezim()
            {
                dmv.Rezim_importu = false;
                // As when no payroll screen is open: a new payroll follows the employee table.
                dmv.setEmployee(0, 0);
            }
        } rezim(m_dmv);
        // The questions of a new employee were asked before the transaction began.
        NahradenaUdalost otazky(zam.beforePostQuestions, [this](db::DataSet &) {
            // Raising EMyError makes the post fail; lineError classes it as a row error, so only
            // the refused row is skipped.
            if (m_aktualny && m_aktualny->odmietnuty)
                throw EMyError(u"Zamestnanec s rovnakým rodným číslom už je v databáze; riadok nebol uložený."_s);
        });

        // The outer transaction spans the deletion and every row; the per-row transactions nest
        // inside it.
        db::Transaction tx(&m_session);
        payroll::BatchScope davka(m_dmv);
        if (!m_strediska.isEmpty()) {
            // The payrolls go with their deductions and piece-work items, as a deleted payroll does.
            const db::Params p{{"p", m_obdobie}};
            // The subquery selects the employees of the payrolls in the listed centres. The zrv
            // and hsu rows are deleted before vyp because this subquery reads vyp; in the other
            // order it would find nothing.
            const QString vybrane = u"select code_emp from \":tarix_data:vyp\" where v_obdobie = :p and sid in ("_s
                                    + m_strediska + u')';
            m_session.execute(u"delete from \":tarix_data:zrv\" where v_obdobie = :p and code_emp in ("_s + vybrane
                                  + u')',
                              p);
            m_session.execute(u"delete from \":tarix_data:hsu\" where v_obdobie = :p and code_emp in ("_s + vybrane
                                  + u')',
                              p);
            m_session.execute(u"delete from \":tarix_data:vyp\" where v_obdobie = :p and sid in ("_s + m_strediska
                                  + u')',
                              p);
            // Refreshed so the table no longer shows the deleted payrolls before rows are
            // appended.
            vyp.refresh();
        }

        // Counts the rows that get a line or an import, as the total for the progress bar.
        int pocet = 0;
        for (const Riadok &r : m_riadky)
            if (r.tentoMesiac)
                ++pocet;
        int hotove = 0;
        for (const Riadok &r : m_riadky) {
            if (!r.tentoMesiac)
                continue;
            if (!r.chyba.isEmpty())
                v.chyby << errorLine(r, u"chyba: "_s + r.chyba);
            else
                Importuj_riadok(r, v);
            ++hotove;
            // Progress is capped at 99 until the caller shows 100; max(1, pocet) avoids division
            // by zero. Three of four rows give 75.
            MyConsts::Zobraz_priebeh(std::min(99, hotove * 100 / std::max(1, pocet)));
        }
        // Reached only when no fatal error has escaped the loop; until then nothing is committed.
        tx.commit();
    }

private:
    // Account warnings go into a local list and are added only after the row commits, so a failed
    // row is listed once, with its error. Fatal errors are rethrown to Spusti.
    void Importuj_riadok(const Riadok &r, Vysledok &v)
    {
        db::Table &zam = m_dmz.TZAM_;
        db::Table &vyp = m_dmv.TVYP_;
        m_aktualny = &r;
        QStringList chyby;
        try {
            // The employee and his payroll are stored together or not at all.
            db::Transaction riadok(&m_session);
            {
                // The edit guards are destroyed before riadok.commit(), so both tables have left
                // edit mode when the row is committed.
                db::EditGuard gz(zam);
                db::EditGuard gv(vyp);
                Zamestnanec(r, chyby);
                Vyplata(r);
            }
            riadok.commit();
            ++v.importovane;
            v.chyby << chyby;
        } catch (...) {
            const std::exception_ptr e = std::current_exception();
            if (!lineError(e))
                throw;
            v.chyby << errorLine(r, u"chyba: "_s + errorMessage(e));
        }
        m_aktualny = nullptr;
    }

    // An existing card, found by personal number, is edited; otherwise a new card is appended.
    // Fields not set here keep their stored values.
    void Zamestnanec(const Riadok &r, QStringList &chyby)
    {
        db::Table &zam = m_dmz.TZAM_;
        const QStringList &f = r.polia;
        if (m_dmz.Najdi_osobne_cislo(r.osobne))
            zam.edit();
        else
            zam.append();
        const auto set = [&](const char *pole, const QVariant &hodnota) {
            zam.fieldByName(QString::fromLatin1(pole)).setValue(hodnota);
        };
        set("Code_numb", r.osobne);
        set("Name", f[kMeno]);
        set("Surname", f[kPriezvisko]);
        set("Tp_street", f[kUlica]);
        set("Tp_city", f[kObec]);
        set("Tp_zip", f[kPsc]);
        set("Nastup", r.nastup.isValid() ? QVariant(r.nastup) : QVariant());
        // Any text other than "0", including blank, marks the income as non-taxable.
        const bool nezdanitelne = f[kNezdanitelne] != u"0"_s;
        set("VYHL", nezdanitelne);
        // Quotes are removed; a blank code stores 0, and a non-number raises EMyError, which fails
        // the row.
        const QString kzp = MyConsts::Odstran_uvodzovky(f[kZdravotnaPoistovna]).trimmed();
        set("KZP", kzp.isEmpty() ? 0 : MyConsts::Text_na_cele_cislo(kzp));
        set("Born_numb", MyConsts::Odstran_lomky_a_medzery(f[kRodneCislo]));
        set("Spor_plat", f[kSporenie] == u"0"_s ? 0 : 1);
        set("SID", r.stredisko);
        set("Zamestnanie", u"neuvedená"_s);
        set("Fz_hlavne", false);
        set("U_sviatky", false);
        // All insurance flags are cleared except accident insurance, which is set.
        for (const char *pole : {"U_zdrav", "U_nemoc", "U_dochod", "U_fondzam", "U_invalid", "U_garancne", "U_rezerva"})
            set(pole, 0);
        set("U_uraz", 1);
        // A survey-taker has no holiday entitlement; a new card needs the two values.
        for (const char *pole : {"Holiday", "Holiday_old"})
            if (zam.fieldByName(QString::fromLatin1(pole)).isNull())
                set(pole, 0);

        // The account: a bad one is listed and stored as the check leaves it.
        QString predcislie, cislo;
        // A failed parse leaves both parts empty and lists the error, and an all-zero result is
        // listed as a bad account. In both cases the card is still stored.
        try {
            const MyConsts::SplitAccount u = MyConsts::Rozloz_cislo_uctu(f[kUcet]);
            predcislie = u.prefix;
            cislo = u.cislo;
            if (predcislie == u"000000"_s && cislo == u"0000000000"_s)
                chyby << errorLine(r, u"chybné číslo účtu"_s);
        } catch (const EMyError &e) {
            chyby << errorLine(r, u"chyba: "_s + e.text());
        }
        set("Predcislo_u", predcislie);
        set("Cislo_u", cislo);
        set("Banka_u", f[kBanka]);
        set("SSym_u", f[kSpecifickySymbol]);
        // Posting triggers the beforePostQuestions handler, which may refuse the row.
        zam.post();
    }

    void Vyplata(const Riadok &r)
    {
        db::Table &zam = m_dmz.TZAM_;
        db::Table &vyp = m_dmv.TVYP_;
        // Code_emp is read after the post, so a newly appended card already has its code.
        const int codeEmp = zam.fieldByName(u"Code_emp"_s).asInt();
        m_dmv.setEmployee(r.osobne, codeEmp);
        // Narrowed to the one payroll: finding and storing it costs the same in any month.
        vyp.setRangeEquals({codeEmp, m_obdobie});
        vyp.append();
        const bool nezdanitelne = r.polia[kNezdanitelne] != u"0"_s;
        vyp.fieldByName(u"N_dohody_ovp"_s).setValue(r.dohodaOvp);
        vyp.fieldByName(u"N_doplatok"_s).setValue(r.doplatok);
        vyp.fieldByName(u"U_nezdc"_s).setValue(nezdanitelne);
        vyp.fieldByName(u"VYNIMKA_VZ"_s).setValue(u"6"_s);
        // Tax is marked as settled by withholding only for a taxable row whose agreement amount
        // does not exceed the limit parameter: an amount equal to the limit gives 1, a higher one
        // gives 0, and a non-taxable row always gives 0.
        const bool zrazkou = !nezdanitelne && !(r.dohodaOvp > MyConsts::Parametre(statutory::kWithholdingTaxLimit).Hodnota);
        vyp.fieldByName(u"Dan_vyrovnana"_s).setValue(zrazkou ? 1 : 0);
        // Periods from 200608 on also set the guarantee flag and Rezerva1.
        if (m_obdobie >= 200608) {
            vyp.fieldByName(u"U_garancne"_s).setValue(1);
            vyp.fieldByName(u"Rezerva1"_s).setValue(1.0);
        }
        vyp.post();
    }

    // A reference to the caller's list; the list must outlive the Import object.
    const QList<Riadok> &m_riadky;
    int m_obdobie;
    QString m_strediska;
    core::TDMZ &m_dmz;
    payroll::TDMV &m_dmv;
    db::Session &m_session;
    const Riadok *m_aktualny = nullptr;
};

} // namespace

// Two-digit year followed by two-digit month: period 202407 gives 24 and 7, so "2407.txt".
QString Vstupny_subor(int obdobie)
{
    return QString::number(obdobie / 100 % 100).rightJustified(2, u'0')
           + QString::number(obdobie % 100).rightJustified(2, u'0') + u".txt"_s;
}

// The error list of a period goes to chyby1_ followed by the period number, in the program's
// output folder.
QString surveyErrorFile(int obdobie)
{
    return MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs) + u"chyby1_"_s + QString::number(obdobie)
           + u".txt"_s;
}

// Returns the same centre list the import would delete, without importing or asking anything.
QString costCenters(const QByteArray &subor, int obdobie) { return costCenterList(readFile(subor, obdobie)); }

// Order: closed-month check, confirmation, reading the file, parsing, confirming the centre
// deletion (only when some centre is named), birth-number questions, the import, the error file
// and the final message. Each refusal returns an empty Vysledok.
Vysledok mnu_imp2Click()
{
    Vysledok v;
    core::TDM &dm = core::DM();
    payroll::TDMV &dmv = payroll::DMV();
    const int obdobie = dm.Aktualne_obdobie();
    // The file is looked up in the import folder without regard to the case of its name.
    const QString vstup = shell::findCaseInsensitive(core::appPaths().importFolder + Vstupny_subor(obdobie));

    // A closed month is refused before anything is read or asked.
    if (const QString odmietnutie = dmv.closedMonthRefusal(obdobie); !odmietnutie.isEmpty()) {
        MyConsts::Sprava_chyba(odmietnutie);
        return v;
    }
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

    QList<Riadok> riadky = readFile(obsah, obdobie);
    const QString strediska = costCenterList(riadky);
    if (!strediska.isEmpty()
        && !MyConsts::Otazka_ano_nie(Msg(65156, obdobie % 100, obdobie / 100, strediska)))
        return v;
    db::Session &session = dmv.TVYP_.session();
    birthNumberQuestions(riadky, session);

    // Set only once every question has passed, so the caller can tell an import that ran from one
    // that was declined.
    v.spustene = true;
    QString zrusenie;
    {
        ui::ProgressScope priebeh;
        MyConsts::Zobraz_priebeh(0);
        try {
            Import(riadky, obdobie, strediska).Spusti(v);
        } catch (...) {
            // The outer transaction was not committed, so the rows counted as imported are reset
            // to 0.
            v.zrusene = true;
            v.importovane = 0;
            zrusenie = errorMessage(std::current_exception()) + u"\nImport bol zrušený, žiadna výplata nebola zmenená."_s;
            // The list keeps one line per message, so the line break becomes a space.
            v.chyby << u"chyba: "_s + QString(zrusenie).replace(u'\n', u' ');
        }
        MyConsts::Zobraz_priebeh(100);
    }
    // Refreshed so open views show the imported and changed cards.
    if (core::hasDMZ() && core::DMZ().TZAM_.isActive())
        core::DMZ().TZAM_.refresh();

    const QString chybovy = surveyErrorFile(obdobie);
    QStringList lines{u"NAČÍTANIE ÚDAJOV O ANKETÁROCH - ZOZNAM CHÝB"_s, QString(43, u'-')};
    lines << v.chyby;
    bool chybovyZapisany = false;
    try {
        QDir().mkpath(QFileInfo(chybovy).absolutePath());
        // Written leniently, so characters outside Windows-1250 do not stop the list from being
        // written.
        shell::writeFileAtomically(chybovy, codepage::cp1250TextFileBytes(lines, codepage::Mode::Lenient));
        chybovyZapisany = true;
    } catch (const EMyError &) {
        MyConsts::Sprava_chyba(Msg(65123, chybovy));
    }
    if (v.zrusene) {
        // The cancellation is shown after the list is written, so the list holds the same text.
        MyConsts::Sprava_chyba(zrusenie);
        return v;
    }
    if (v.chyby.isEmpty())
        MyConsts::Sprava_informacia(Msg(65154, v.importovane));
    else if (chybovyZapisany) // a list that could not be written is not opened (65123 said so)
        ShellUtils::ShellOpenFile(chybovy, QString(), QFileInfo(chybovy).absolutePath());
    return v;
}

} // namespace tarix::filings::survey_import
