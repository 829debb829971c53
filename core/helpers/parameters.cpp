/*
 * Holds the open year's statutory parameters in a process-wide array of 100 slots indexed by row
 * id. It loads them from the year's cis_par table, mirrors them into PARAM.INI, finds values by
 * abbreviation and overrides slot 28 for years whose bonus changed within the year.
 * Nacitaj_parametre must run before any lookup, because until then every slot is unused and
 * Hodnota_parametra throws.
 */
#include "core/helpers/parameters.h"

#include "core/helpers/messages.h"
#include "core/helpers/periods.h"
#include "platform/codepage/cp1250.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/number_format.h"
#include "platform/ini/ini_file.h"
#include "platform/shell/file_errors.h"

#include <QStringList>
#include <stdexcept>
#include <string>

namespace tarix::MyConsts {

namespace {

// Index equals the row id. Index 0 is never filled, and Id 0 marks a slot as unused.
std::array<Parameter, 100> g_parameters;

// A text from the table must stay on its own line of PARAM.INI.
QString oneLine(QString text)
{
    // "\r\n" is replaced first so the pair becomes one space rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void writeMirror(ini::IniFile &paramIni)
{
    QStringList lines;
    // Unused slots are skipped. HODNOTA is written with a decimal point whatever the screen's
    // number style.
    for (int id = kFirstParameter; id <= kLastParameter; ++id) {
        const Parameter &p = g_parameters[id];
        if (p.Id == 0)
            continue;
        lines << QStringLiteral("[PARAMETER %1]").arg(id)
              << QStringLiteral("POPIS=") + oneLine(p.Popis)
              << QStringLiteral("SKRATKA=") + oneLine(p.Skratka)
              << QStringLiteral("HODNOTA=") + fmt::general(p.Hodnota, fmt::Style::point());
    }
    // One atomic write instead of a rewrite of the file per key; the file is only the
    // mirror of the year, so it holds nothing else. A character Windows-1250 cannot hold
    // becomes '?', as in every INI file.
    try {
        codepage::writeCp1250TextFile(paramIni.resolvedFileName(), lines, codepage::Mode::Lenient);
    } catch (const shell::EFileError &) {
        // A write failure is turned into EMyError with the INI layer's unwritable-file text so the
        // user sees a message.
        throw EMyError(ini::IniFile::unwritableText(paramIni.resolvedFileName()));
    }
}

} // namespace

std::array<Parameter, 100> &Parametre()
{
    return g_parameters;
}

Parameter &Parametre(int id)
{
    if (id < kFirstParameter || id > kLastParameter)
        throw std::out_of_range("parameter id " + std::to_string(id) + " outside 1..99");
    return g_parameters[id];
}

void Nacitaj_parametre(db::Session &session, ini::IniFile &paramIni)
{
    g_parameters.fill(Parameter{});

    const db::SqlResult rows = session.run(QStringLiteral(
        "select ID, SKRATKA, HODNOTA, POPIS from \":tarix_comm:cis_par\" order by ID"));
    const int cId = rows.requireColumn(QStringLiteral("ID")), cSkratka = rows.requireColumn(QStringLiteral("SKRATKA")),
              cHodnota = rows.requireColumn(QStringLiteral("HODNOTA")), cPopis = rows.requireColumn(QStringLiteral("POPIS"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Rows with a NULL id or an id outside 1 to 99 are skipped. A later row with an id already
        // loaded overwrites the earlier one.
        if (rows.isNull(r, cId))
            continue;
        const qint64 id = rows.asInteger(r, cId);
        if (id < kFirstParameter || id > kLastParameter)
            continue;
        Parameter &p = g_parameters[id];
        p.Id = int(id);
        p.Skratka = rows.asString(r, cSkratka).left(kMaxAbbreviationLength);
        p.Hodnota = rows.isNull(r, cHodnota) ? 0.0 : rows.asFloat(r, cHodnota);
        p.Popis = rows.asString(r, cPopis).left(kMaxDescriptionLength);
    }

    // Reached only after every row has loaded. A query that throws leaves the slots empty and
    // PARAM.INI untouched.
    writeMirror(paramIni);
}

double Hodnota_parametra(const QString &skratka)
{
    for (int id = kFirstParameter; id <= kLastParameter; ++id) {
        const Parameter &p = g_parameters[id];
        // Unused slots are skipped. When two slots share an abbreviation, the lower id wins
        // because the search runs in id order.
        if (p.Id != 0 && p.Skratka.compare(skratka, Qt::CaseInsensitive) == 0)
            return p.Hodnota;
    }
    throw EMyError(Msg(65128, skratka));
}

void adjustParameter28(int period)
{
    // The period is yyyymm. For example, 200509 gives year 2005 and month 9, so the slot is set to
    // 450.
    const int year = Rok_obdobia(period);
    const int month = Mesiac_obdobia(period);
    // Only Hodnota is written; the slot's Id, abbreviation and description are left as loaded.
    double &bonus = g_parameters[statutory::kTaxBonusPerChild].Hodnota;
    if (year == 2005)
        bonus = month <= 8 ? 400.0 : 450.0;
    else if (year == 2007)
        bonus = month <= 6 ? 540.0 : 555.0;
    else if (year == 2008)
        bonus = month <= 6 ? 555.0 : 582.0;
}

} // namespace tarix::MyConsts
