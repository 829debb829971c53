/*
 * Holds the rules around the payroll period: which periods filter the exemption codes, which year
 * changes are refused, and the import of a year's INI file (tax bands, numeric parameters, set-up
 * values). Each import first reads and checks the chosen parts. Values that are not numbers are
 * reported and dropped, and a missing first band refuses the whole file. writeInTransaction then
 * runs every write in one session transaction. Whether the writes succeed or not, it brings the
 * datasets back to the open state they had. confirmPeriod asks the import questions before the
 * transaction and writes the period row to TPRIV_ in the same transaction as the year's data.
 */
#include "core/period_rules.h"

#include "core/app_ini.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/parameters.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/ini/ini_file.h"

#include <QFileInfo>
#include <cmath>
#include <optional>

namespace tarix::core {

namespace {

const QString kTaxBandFromKey = QStringLiteral("DAN-OD");
const QString kTaxBandRateKey = QStringLiteral("DAN-SADZBA");
const QString kTaxBandAmountKey = QStringLiteral("DAN-SUMAPLUS");

// Band keys are numbered from 1; for example, taxBand(3) gives "PASMO_3", and all three sections
// use that key for the same band.
QString taxBand(int n) { return QStringLiteral("PASMO_%1").arg(n); }

// A number as the year files write it: decimal point or comma. Blank: no value.
std::optional<double> parseNumber(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty())
        return std::nullopt;
    // A comma becomes a point, so "12,5" and "12.5" both give 12.5. Callers must tell a blank
    // (nullopt with ok true) from a bad value (nullopt with ok false).
    QString normalized = t;
    normalized.replace(u',', u'.');
    const double v = normalized.toDouble(ok);
    // "inf" and "nan" read as numbers but are none: a band or parameter must be a number.
    if (*ok && !std::isfinite(v))
        *ok = false;
    if (!*ok)
        return std::nullopt;
    return v;
}

void isNotNumber(const ini::IniFile &ini, const QString &section, const QString &key,
                const QString &value)
{
    // Only warns: the caller skips the value, so one bad key never stops the rest of the file.
    MyConsts::Sprava_upozornenie(
        QStringLiteral("Súbor %1: hodnota \"%2\" kľúča %3 v sekcii [%4] nie je číslo, nebola zapísaná.")
            .arg(QFileInfo(ini.fileName()).fileName(), value, key, section));
}

// The value of a key as a number; reports a value that is not one (and gives nothing).
std::optional<double> readYearNumber(const ini::IniFile &ini, const QString &section,
                                 const QString &key, bool *bad)
{
    const QString text = ini.readString(section, key, QString());
    bool ok = true;
    std::optional<double> v = parseNumber(text, &ok);
    *bad = !ok;
    if (!ok)
        isNotNumber(ini, section, key, text);
    return v;
}

void openWhenClosed(db::Table &t)
{
    if (!t.isActive())
        t.open();
}

} // namespace

// Only the periods 200608 to 200612 give mode 1; for example, 200607 gives 0 and 200611 gives 1.
int periodExceptionMode(int period) { return period >= 200608 && period <= 200612 ? 1 : 0; }

void Nastav_filter_vynimiek(TDM &dm, int mode)
{
    dm.setExceptionFilterMode(mode);
    // Mode 1 stores the exemption filter text and any other mode an empty one. setFiltered(false)
    // follows in both cases, and only an open table is refreshed.
    dm.CIS5_.setFilter(mode == 1 ? QString::fromLatin1(kExemptionFilter2006) : QString());
    dm.CIS5_.setFiltered(false);
    if (dm.CIS5_.isActive())
        dm.CIS5_.refresh();
}

void setPeriodExceptionFilter(TDM &dm)
{
    Nastav_filter_vynimiek(dm, periodExceptionMode(dm.Aktualne_obdobie()));
}

void checkYearChange(int rememberedYear, int newYear)
{
    if (newYear == rememberedYear)
        return;
    // Staying in the same year always passes. A change is refused with 65115 when either year is
    // 2005 or later: 2003 to 2004 passes, while 2004 to 2005 and 2006 to 2003 throw.
    if (newYear >= 2005 || rememberedYear >= 2005)
        throw EMyError(Msg(65115));
}

QString yearFile(int year) { return QStringLiteral("ROK%1.INI").arg(year); }

ImportOffer importOffer(int year)
{
    // Years 2002 to 2004 set all three flags, 2000 and 2001 the first two, and 1999 the first
    // only; any other year gets a default ImportOffer.
    if (year >= 2002 && year <= 2004)
        return {true, true, true};
    if (year == 2000 || year == 2001)
        return {true, true, false};
    if (year == 1999)
        return {true, false, false};
    return {};
}

namespace {

struct TaxBand {
    double lowerBound, rate, baseTax;
};

// What a year file holds, read and checked before anything is written.
struct YearFileData {
    // When taxBands is set and no band is valid, writeBands still deletes every row of dzp.
    bool taxBands = false;
    QList<TaxBand> bands;
    // readYearData sets parameters and setup together, while Nacitaj_parametre_roka and
    // Nacitaj_setup_roka each set only one of them.
    bool parameters = false;
    QList<QPair<int, double>> parameterValues; // id, value
    bool setup = false;
    QList<QPair<QString, double>> setupValues;   // field, value
};

// The bands of the file; 65130 when band 1 is missing in any of the three sections.
QList<TaxBand> readBands(const ini::IniFile &ini, const QString &iniPath)
{
    // Band 1 must be non-blank in all three sections, or the whole file is refused with 65130
    // before any band is read.
    for (const QString &section : {kTaxBandFromKey, kTaxBandRateKey, kTaxBandAmountKey})
        if (ini.readString(section, taxBand(1), QString()).trimmed().isEmpty())
            throw EMyError(Msg(65130, QFileInfo(iniPath).fileName()));
    QList<TaxBand> bands;
    // Reading stops at the first blank DAN-SUMAPLUS key, so a gap ends the list: with PASMO_1,
    // PASMO_2 and PASMO_4, only two bands are read. A band with a non-number in any section is
    // reported and skipped, and the bands after it still count.
    for (int n = 1;; ++n) {
        if (ini.readString(kTaxBandAmountKey, taxBand(n), QString()).trimmed().isEmpty())
            break;
        bool badOd = false, badSadzba = false, badSuma = false;
        const auto od = readYearNumber(ini, kTaxBandFromKey, taxBand(n), &badOd);
        const auto sadzba = readYearNumber(ini, kTaxBandRateKey, taxBand(n), &badSadzba);
        const auto suma = readYearNumber(ini, kTaxBandAmountKey, taxBand(n), &badSuma);
        if (badOd || badSadzba || badSuma)
            continue;
        // A blank DAN-OD or DAN-SADZBA value of a band becomes 0.
        bands << TaxBand{od.value_or(0), sadzba.value_or(0), suma.value_or(0)};
    }
    return bands;
}

QList<QPair<int, double>> readParameters(const ini::IniFile &ini)
{
    const QString section = QStringLiteral("PARAMETRE_NUM");
    // The code rows are read once. Each INI key is matched against skratka without regard to case,
    // the first match wins, and a key with no code row is skipped without a warning.
    const db::SqlResult rows = session().run(QStringLiteral("select id, skratka from \":tarix_comm:cis_par\""));
    QList<QPair<int, double>> values;
    const int cId = rows.requireColumn(QStringLiteral("id")), cSkratka = rows.requireColumn(QStringLiteral("skratka"));
    for (const QString &key : ini.keys(section)) {
        int id = -1;
        for (int r = 0; r < rows.rowCount() && id < 0; ++r)
            if (rows.asString(r, cSkratka).compare(key, Qt::CaseInsensitive) == 0)
                id = int(rows.asInteger(r, cId));
        if (id < 0)
            continue;
        bool bad = false;
        const auto value = readYearNumber(ini, section, key, &bad);
        // A blank value is skipped silently, and a non-number is skipped with a warning.
        if (bad || !value)
            continue;
        values.append({id, *value});
    }
    return values;
}

// The set-up values by field; the set-up table is left open or closed as it was.
QList<QPair<QString, double>> readSetup(TDM &dm, const ini::IniFile &ini)
{
    const QString section = QStringLiteral("SETUP");
    const QStringList keys = ini.keys(section);
    if (keys.isEmpty())
        return {};
    db::Table &set = dm.TSET_;
    // The table is opened only for this reading and, when it was closed before, closed again
    // afterwards.
    const bool wasOpen = set.isActive();
    openWhenClosed(set);
    QList<QPair<QString, double>> values;
    set.first();
    // Without a set-up row nothing is read, so every key is dropped without a warning.
    if (!set.isEmpty()) {
        for (const QString &key : keys) {
            db::Field *f = set.findField(key);
            // Only stored numeric fields take a value; a missing, calculated, lookup or
            // non-numeric field is reported as "not a number" like a bad value.
            const bool numeric = f && !f->isCalculated() && !f->isLookup()
                                 && (f->type() == db::FieldType::SmallInt
                                     || f->type() == db::FieldType::Integer
                                     || f->type() == db::FieldType::Float
                                     || f->type() == db::FieldType::Money);
            const QString text = ini.readString(section, key, QString());
            bool ok = true;
            const auto value = parseNumber(text, &ok);
            const bool integral = f && (f->type() == db::FieldType::SmallInt
                                        || f->type() == db::FieldType::Integer);
            // Integer fields refuse fractions: "3,5" gives 3.5, which differs from its trunc 3, so
            // it is reported and skipped, while "3,0" passes as 3. Unlike in readParameters, a
            // blank value is reported here too.
            if (!numeric || !ok || !value || (integral && *value != std::trunc(*value))) {
                isNotNumber(ini, section, key, text);
                continue;
            }
            // The field's own name is kept rather than the key as the file writes it; writeSetup
            // looks the field up by that name.
            values.append({f->name(), *value});
        }
    }
    if (!wasOpen)
        set.close();
    return values;
}

// Reads every chosen part of the file (warnings and 65130 come here, before any write).
YearFileData readYearData(TDM &dm, const QString &iniPath, bool taxBands, bool parameters)
{
    const ini::IniFile ini(iniPath);
    YearFileData u;
    if (taxBands) {
        u.taxBands = true;
        u.bands = readBands(ini, iniPath);
    }
    if (parameters) {
        u.parameters = true;
        u.parameterValues = readParameters(ini);
        // Choosing the parameters also reads the SETUP section, so both are written together.
        u.setup = true;
        u.setupValues = readSetup(dm, ini);
    }
    return u;
}

// The writes; the caller holds the transaction.
void writeBands(const QList<TaxBand> &bands)
{
    db::Session &s = session();
    // All band rows are deleted before the inserts, so the table ends with exactly the file's
    // valid bands; d_presah is always 0.
    s.execute(QStringLiteral("delete from \":tarix_comm:dzp\""));
    for (const TaxBand &b : bands)
        s.execute(QStringLiteral("insert into \":tarix_comm:dzp\" (d_od, d_sadzba, d_sumaplus, "
                                 "d_presah) values (:p1, :p2, :p3, 0)"),
                  {{QStringLiteral("p1"), b.lowerBound},
                   {QStringLiteral("p2"), b.rate},
                   {QStringLiteral("p3"), b.baseTax}});
}

void writeParameters(const QList<QPair<int, double>> &values)
{
    // Each value updates the code row with its id; the ids come from existing rows of cis_par.
    for (const auto &[id, value] : values)
        session().execute(QStringLiteral("update \":tarix_comm:cis_par\" set hodnota=:p1 where id=:p2"),
                          {{QStringLiteral("p1"), value}, {QStringLiteral("p2"), id}});
}

void writeSetup(TDM &dm, const QList<QPair<QString, double>> &values)
{
    // An empty list returns before the table is opened, so its open state stays as it was.
    if (values.isEmpty())
        return;
    db::Table &set = dm.TSET_;
    openWhenClosed(set);
    db::EditGuard guard(set);
    set.first();
    // Without a set-up row the values are dropped; readSetup already gives none in that case.
    if (set.isEmpty())
        return;
    set.edit();
    for (const auto &[name, value] : values) {
        // A value the field refuses (out of its range) throws and the whole import is undone.
        set.fieldByName(name).setAsFloat(value);
    }
    set.post();
}

void writeYearData(TDM &dm, const YearFileData &u)
{
    if (u.taxBands)
        writeBands(u.bands);
    if (u.parameters)
        writeParameters(u.parameterValues);
    if (u.setup)
        writeSetup(dm, u.setupValues);
}

// Brings the year's datasets in line with the tables after the writes (or their undoing).
// `setupWasOpen`: the set-up table's state before the import.
void restoreYearTables(TDM &dm, const YearFileData &u, bool bandsWereOpen, bool setupWasOpen)
{
    // The band table was closed before the writes and is reopened only when it had been open.
    if (u.taxBands && bandsWereOpen && !dm.TDZP_.isActive())
        dm.TDZP_.open();
    if (u.parameters)
        for (db::Table *t : {&dm.CIS0_, &dm.CIS0X_})
            if (t->isActive())
                t->refresh();
    if (u.setup) {
        // writeSetup may have opened the set-up table. It is closed again when it was closed
        // before the import, and refreshed otherwise.
        if (!setupWasOpen && dm.TSET_.isActive())
            dm.TSET_.close();
        else if (dm.TSET_.isActive())
            dm.TSET_.refresh();
    }
}

// Writes the year's data in one transaction; `predZapisom` runs first inside it (the period
// row). A failure leaves every table as it was and is reported as the import's failure.
template <typename F>
void writeInTransaction(TDM &dm, const YearFileData &u, const QString &iniPath, F predZapisom)
{
    const bool bandsWereOpen = dm.TDZP_.isActive();
    const bool setupWasOpen = dm.TSET_.isActive();
    // The band table re-reads its rows once they are all written.
    if (u.taxBands)
        dm.TDZP_.close();
    try {
        db::Transaction transaction(&session());
        predZapisom();
        writeYearData(dm, u);
        transaction.commit();
    } catch (const std::exception &e) {
        // A failure while restoring is swallowed so that the import's own error is the one raised.
        try {
            restoreYearTables(dm, u, bandsWereOpen, setupWasOpen);
        } catch (...) {
        }
        // With neither bands nor parameters set, the original error is rethrown unwrapped. That is
        // the case for confirmPeriod without an import and for Nacitaj_setup_roka. Otherwise it is
        // wrapped with the file name.
        if (!u.taxBands && !u.parameters)
            throw;
        throw EMyError(QStringLiteral("Údaje zo súboru %1 sa nepodarilo nastaviť, nič nebolo zmenené: %2")
                           .arg(QFileInfo(iniPath).fileName(), errorText(e)));
    }
    // On success, the datasets are brought in line only after the commit.
    restoreYearTables(dm, u, bandsWereOpen, setupWasOpen);
}

} // namespace

std::optional<YearImport> chooseYearImport(int year, const QString &programFolder)
{
    const ImportOffer offer = importOffer(year);
    // A year with nothing offered returns before the file is looked for and before any question is
    // asked.
    if (!offer.taxBands && !offer.parameters)
        return std::nullopt;
    const QString name = yearFile(year);
    const QString path = programFolder + name;
    // Only an offer with onlyWhenFileExists skips a missing file; for other offers the questions
    // are asked even when the file is absent.
    if (offer.onlyWhenFileExists && !QFileInfo::exists(ini::IniFile(path).resolvedFileName()))
        return std::nullopt;
    YearImport choice;
    choice.file = path;
    // Each question is asked only when its part is offered, and declining both gives no import.
    choice.taxBands = offer.taxBands && MyConsts::Otazka_ano_nie(Msg(65131, year, name));
    choice.parameters = offer.parameters && MyConsts::Otazka_ano_nie(Msg(65132, year, name));
    if (!choice.taxBands && !choice.parameters)
        return std::nullopt;
    return choice;
}

void importYear(TDM &dm, const YearImport &choice)
{
    const YearFileData u = readYearData(dm, choice.file, choice.taxBands, choice.parameters);
    writeInTransaction(dm, u, choice.file, [] {});
    // The parameters are loaded again only after the commit, and only when they were written;
    // Nacitaj_parametre_roka does not do this.
    if (u.parameters)
        MyConsts::Nacitaj_parametre(session(), paramIni());
}

void Nacitaj_danove_pasma(TDM &dm, const QString &iniPath)
{
    // Only the bands are imported, and band 1 is still checked, so 65130 can be raised here.
    importYear(dm, YearImport{iniPath, true, false});
}

void Nacitaj_parametre_roka(TDM &dm, const QString &iniPath)
{
    const ini::IniFile ini(iniPath);
    YearFileData u;
    u.parameters = true;
    // Only PARAMETRE_NUM is read; u.setup stays false, so unlike importYear the SETUP section is
    // left alone.
    u.parameterValues = readParameters(ini);
    writeInTransaction(dm, u, iniPath, [] {});
}

void Nacitaj_setup_roka(TDM &dm, const QString &iniPath)
{
    const ini::IniFile ini(iniPath);
    YearFileData u;
    u.setup = true;
    u.setupValues = readSetup(dm, ini);
    writeInTransaction(dm, u, iniPath, [] {});
}

void confirmPeriod(TDM &dm, int rememberedYear, int newYear, int newMonth,
                    const QString &programFolder)
{
    // The month is checked before the year rule and before any question is asked.
    if (newMonth < 1 || newMonth > 12)
        throw std::invalid_argument("month outside 1..12");
    checkYearChange(rememberedYear, newYear);

    // The questions and the reading of the year file come before the transaction: nothing is
    // held open while the clerk answers, and a file refused as a whole changes nothing.
    std::optional<YearImport> choice;
    // Only a real change to a year before 2005 offers an import; checkYearChange has already
    // refused any change that involves 2005 or later.
    if (newYear != rememberedYear && newYear < 2005)
        choice = chooseYearImport(newYear, programFolder);
    // Without an import the data is empty, so writeInTransaction writes only the period row.
    const YearFileData u = choice ? readYearData(dm, choice->file, choice->taxBands, choice->parameters)
                               : YearFileData{};

    db::Table &privateFolderDb = dm.TPRIV_;
    openWhenClosed(privateFolderDb);
    // The period row and the year's data are kept together or not at all.
    writeInTransaction(dm, u, choice ? choice->file : QString(), [&] {
        db::EditGuard guard(privateFolderDb);
        privateFolderDb.first();
        if (privateFolderDb.isEmpty()) {
            // A new private row starts with SID 0, and an existing row keeps its SID.
            privateFolderDb.append();
            privateFolderDb.fieldByName(QStringLiteral("SID")).setAsInteger(0);
        } else {
            privateFolderDb.edit();
        }
        privateFolderDb.fieldByName(QStringLiteral("ROK")).setAsInteger(newYear);
        privateFolderDb.fieldByName(QStringLiteral("MESIAC")).setAsInteger(newMonth);
        privateFolderDb.post();
    });
    if (u.parameters)
        MyConsts::Nacitaj_parametre(session(), paramIni());
    // For example, year 2006 and month 9 give period 200609, which turns on exemption filter mode
    // 1.
    const int period = newYear * 100 + newMonth;
    MyConsts::adjustParameter28(period);
    Nastav_filter_vynimiek(dm, periodExceptionMode(period));
    // Whoever changed the period, the main window's caption and status bar name the new one
    // and its employee list holds the new period's employees.
    refreshAfterPeriodChange();
}

QList<QPair<int, QString>> costCenterList(TDM &dm)
{
    // The list comes from a direct query, not from CIS2_; an open CIS2_ only gets
    // setFiltered(false).
    if (dm.CIS2_.isActive())
        dm.CIS2_.setFiltered(false);
    QList<QPair<int, QString>> list;
    const db::SqlResult rows =
        session().run(QStringLiteral("select id, nazov from \":tarix_data:cis_vm\" order by id"));
    const int cId = rows.requireColumn(QStringLiteral("id")), cNazov = rows.requireColumn(QStringLiteral("nazov"));
    for (int r = 0; r < rows.rowCount(); ++r)
        list.append({int(rows.asInteger(r, cId)), rows.asString(r, cNazov)});
    return list;
}

void setCostCenter(TDM &dm, int sid)
{
    db::Table &privateFolderDb = dm.TPRIV_;
    openWhenClosed(privateFolderDb);
    db::EditGuard guard(privateFolderDb);
    privateFolderDb.first();
    // Unlike confirmPeriod, no private row is made here: without a period row the call is refused.
    if (privateFolderDb.isEmpty())
        throw EMyError(QStringLiteral("Nie je zvolené výplatné obdobie."));
    privateFolderDb.edit();
    privateFolderDb.fieldByName(QStringLiteral("SID")).setAsInteger(sid);
    privateFolderDb.post();
}

} // namespace tarix::core
