/*
 * Fills the items (hp2) of a bulk payment order header hpid from four sources: levies of the cost
 * recapitulation kept in nakl and paid to cis_bu accounts, employees' pay and advances from vyp
 * and zam, and third-party deductions from zrv. Generuj_polozky checks employee accounts, asks for
 * options through a callback, runs the recapitulation when levies are chosen, and gathers items
 * with bulkOrderItems. saveItems then replaces the header's items in one transaction and refuses
 * the whole batch if any field is too long. Levies left out for lack of a payee account are
 * reported afterwards.
 */
#include "filings/payment_orders.h"

#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/codepage/cp1250.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/number_format.h"
#include "platform/shell/launcher.h"
#include "platform/ui/user_interface.h"
#include "reports/recap/rexnz.h"
#include "reports/report_param.h"

#include <QDir>
#include <QSet>

namespace tarix::filings {

using namespace Qt::StringLiterals;

namespace {

// Part a: the amounts owed to institutions, as the cost recapitulation left them in nakl,
// paid to the payees' accounts of cis_bu.
const QString kQ0A =
    u"select '3' poradie, x.suma sporenie, '      ' predcislo_u, y.cislo_u, y.banka_u, y.ssym_u, y.ksym, "
    u"y.vsym, y.buid_typ, y.buid_kod, x.text from \":tarix_priv:nakl\" x,cis_bu y "
    u"where x.ident_symbol=y.buid_typ and x.ident_cislo=y.buid_kod and x.suma > 0 and y.cislo_u <> '' "
    u"order by x.riadok"_s;
// Parts b and d: the employees' payroll records of the period and centre range.
const QString kQ0B =
    u"select '1' poradie, v.sporenie, z.predcislo_u, z.cislo_u, z.banka_u, z.ssym_u, z.ksym_u ksym, "
    u"z.vsym_u vsym, v.ne_zaloha, z.born_numb born_numb, z.surname, z.name, z.code_numb from vyp v,zam z "
    u"where v.code_emp=z.code_emp and v.v_obdobie = :p1 and v.sid between :p2 and :p3 "
    u"order by z.code_numb, v.code_emp"_s;
// Part c: the deductions of the period sent to third parties, of the employees whose payroll
// record of the period lies in the centre range (one record per employee and period, so
// the range is asked once rather than joined row by row).
const QString kQ0C =
    u"select '2' poradie, v.vypocitana_suma suma, v.predcislo_u, v.cislo_u, v.banka_u, v.ssym_u, v.ksym, "
    u"v.vsym, z.surname, z.name, v.poznamka pozn, z.code_numb from zrv v,zam z "
    u"where v.code_emp=z.code_emp and v.v_obdobie = :p1 "
    u"and v.code_emp in (select x.code_emp from vyp x where x.v_obdobie = :p1 and x.sid between :p2 and :p3) "
    u"and v.vypocitana_suma > 0 and v.cislo_u <> '' order by z.code_numb, v.code_emp, v.zrid"_s;

// Widths of the item's fields in Hp2.
constexpr int kAccountLength = 20;
constexpr int kBankCodeLength = 4;
constexpr int kSymbolLength = 10;
constexpr int kConstantSymbolLength = 4;

// Column readers that go through db's variant conversion, so a NULL yields its converted empty
// value.
QString columnText(const db::SqlResult &r, int row, const QString &column)
{
    return db::variantToString(r.value(row, column));
}

double columnNumber(const db::SqlResult &r, int row, const QString &column)
{
    return db::variantToDouble(r.value(row, column));
}

// Both parts are trimmed before joining, so padded columns do not widen the account.
QString accountNumber(const QString &predcislo, const QString &cislo)
{
    return MyConsts::Prazdny_na_nulu(MyConsts::Spoj_s_pomlckou(predcislo.trimmed(), cislo.trimmed()));
}

// Names the employee in item sources, which saveItems quotes when it refuses an item.
QString employeeSource(const db::SqlResult &r, int row)
{
    return u"os.č. "_s + columnText(r, row, u"code_numb"_s) + u' '
           + MyConsts::Spoj_tri_texty(columnText(r, row, u"surname"_s), columnText(r, row, u"name"_s), QString());
}

// The variable symbol of parts b and d: the birth number without "/", the typed symbol, or
// the part's own fallback.
QString employeeVariableSymbol(const Parametre_hp &volby, const QString &rodneCislo, const QString &nahradny)
{
    // The birth number wins over a typed symbol and is cut to 10 characters, so itemError never
    // rejects it for length.
    if (volby.symbolFromBirthNumber)
        return MyConsts::Odstran_lomky_a_medzery(rodneCislo).left(kSymbolLength);
    if (!volby.variableSymbol.trimmed().isEmpty())
        return volby.variableSymbol;
    return nahradny;
}

// The query keeps only positive amounts of payees with an account. Only cislo_u forms the account;
// the blank prefix column is not used.
void addLevyItems(db::Session &s, int obdobie, std::vector<BulkOrderItem> &out)
{
    const db::SqlResult r = s.run(kQ0A, {}, QString::fromLatin1(core::kAliasData));
    const int mesiac = obdobie % 100;
    for (int i = 0; i < r.rowCount(); ++i) {
        BulkOrderItem p;
        p.amount = columnNumber(r, i, u"sporenie"_s);
        p.account = MyConsts::Prazdny_na_nulu(columnText(r, i, u"cislo_u"_s));
        p.bankCode = MyConsts::Prazdny_na_nulu(columnText(r, i, u"banka_u"_s));
        // The liability insurer is paid by the quarter: the quarter's digit and the year.
        if (columnText(r, i, u"buid_typ"_s) == u"P" && obdobie >= 200201)
            p.specificSymbol = QString::number(mesiac / 3) + QString::number(obdobie / 100);
        else
            p.specificSymbol = columnText(r, i, u"ssym_u"_s);
        p.constantSymbol = columnText(r, i, u"ksym"_s);
        p.variableSymbol = columnText(r, i, u"vsym"_s);
        p.source = u"prevod poistného a dane \""_s + columnText(r, i, u"text"_s).trimmed() + u"\" ("_s
                  + columnText(r, i, u"buid_typ"_s) + u' ' + columnText(r, i, u"buid_kod"_s) + u')';
        out.push_back(std::move(p));
    }
}

// Serves both pay (sporenie) and advances (ne_zaloha) from the one kQ0B result. mmrr is month then
// two-digit year, so period 202407 gives "0724". The test !(suma > 0) skips zero and negative
// amounts.
void bankDataParts(const db::SqlResult &r, int obdobie, const Parametre_hp &volby, bool zalohy, const QString &ksymFirmy,
             std::vector<BulkOrderItem> &out)
{
    const QString mmrr = MyConsts::Dopln_zlava(QString::number(obdobie % 100), 2, u'0')
                         + MyConsts::Dopln_zlava(QString::number(obdobie / 100 % 100), 2, u'0');
    const QString pole = zalohy ? u"ne_zaloha"_s : u"sporenie"_s;
    for (int i = 0; i < r.rowCount(); ++i) {
        const double suma = columnNumber(r, i, pole);
        if (!(suma > 0))
            continue;
        BulkOrderItem p;
        p.amount = suma;
        p.account = accountNumber(columnText(r, i, u"predcislo_u"_s), columnText(r, i, u"cislo_u"_s));
        p.bankCode = MyConsts::Prazdny_na_nulu(columnText(r, i, u"banka_u"_s));
        const QString ksym = columnText(r, i, u"ksym"_s);
        if (zalohy) {
            p.specificSymbol = columnText(r, i, u"ssym_u"_s);
            // An advance without its own constant symbol takes the company's from inf.
            p.constantSymbol = ksym.trimmed().isEmpty() ? ksymFirmy : ksym;
            p.variableSymbol = employeeVariableSymbol(volby, columnText(r, i, u"born_numb"_s), columnText(r, i, u"vsym"_s));
            p.source = u"záloha, "_s + employeeSource(r, i);
        } else {
            // With payee names chosen, the specific symbol is the surname and name cut to 10
            // characters, trailing space removed.
            p.specificSymbol = volby.payeeNames ? (columnText(r, i, u"surname"_s).trimmed() + u' ' + columnText(r, i, u"name"_s).trimmed())
                                      .left(kSymbolLength)
                                      .trimmed()
                                : columnText(r, i, u"ssym_u"_s);
            // Pay without its own constant symbol gets the fixed text shown.
            p.constantSymbol = ksym.trimmed().isEmpty() ? u"0138"_s : ksym;
            p.variableSymbol = employeeVariableSymbol(volby, columnText(r, i, u"born_numb"_s), mmrr);
            p.source = u"výplata, "_s + employeeSource(r, i);
        }
        out.push_back(std::move(p));
    }
}

// Zero amounts and blank accounts are already filtered out by kQ0C; the centre range is applied
// through the payroll subquery.
void addDeductionItems(db::Session &s, int obdobie, int sidOd, int sidDo, std::vector<BulkOrderItem> &out)
{
    const db::SqlResult r =
        s.run(kQ0C, {{u"p1"_s, obdobie}, {u"p2"_s, sidOd}, {u"p3"_s, sidDo}}, QString::fromLatin1(core::kAliasData));
    for (int i = 0; i < r.rowCount(); ++i) {
        BulkOrderItem p;
        p.amount = columnNumber(r, i, u"suma"_s);
        p.account = accountNumber(columnText(r, i, u"predcislo_u"_s), columnText(r, i, u"cislo_u"_s));
        p.bankCode = MyConsts::Prazdny_na_nulu(columnText(r, i, u"banka_u"_s));
        p.specificSymbol = columnText(r, i, u"ssym_u"_s);
        p.constantSymbol = columnText(r, i, u"ksym"_s);
        p.variableSymbol = columnText(r, i, u"vsym"_s);
        p.source = u"zrážka, "_s + employeeSource(r, i);
        out.push_back(std::move(p));
    }
}

// Why the item cannot be stored in Hp2; empty when it can. Texts are never cut: a shortened
// account would send the money elsewhere.
QString itemError(const BulkOrderItem &p)
{
    // Only the first overlong field is reported: an 11-character variable symbol exceeds its limit
    // of 10.
    const struct {
        const char16_t *label;
        const QString &value;
        int length;
    } fields[] = {{u"číslo účtu", p.account, kAccountLength},
                  {u"banka účtu", p.bankCode, kBankCodeLength},
                  {u"špecifický symbol", p.specificSymbol, kSymbolLength},
                  {u"konštantný symbol", p.constantSymbol, kConstantSymbolLength},
                  {u"variabilný symbol", p.variableSymbol, kSymbolLength}};
    for (const auto &field : fields)
        if (field.value.size() > field.length)
            return QString::fromUtf16(field.label) + u" \""_s + field.value + u"\" je dlhší ako "_s
                   + QString::number(field.length) + u" znakov"_s;
    return {};
}

void saveItems(db::Session &s, int hpid, const std::vector<BulkOrderItem> &polozky)
{
    // Everything runs in one transaction. Any throw comes before the commit, so the header's
    // previous items remain, as the message says.
    db::Transaction tr(&s);
    // The header may have been deleted by another program since the window showed it.
    const db::SqlResult hlavicka =
        s.run(u"select count(*) pocet from \":tarix_data:hp1\" where hpid=:p1"_s, {{u"p1"_s, hpid}});
    if (!hlavicka.rowCount() || hlavicka.asInteger(0, u"pocet"_s) == 0)
        throw EMyError(Msg(65127));
    // Existing items are deleted first, so generating again replaces the list instead of adding to
    // it.
    s.execute(u"delete from \":tarix_data:hp2\" where hpid=:p1"_s, {{u"p1"_s, hpid}});
    const QString insert = u"insert into \":tarix_data:hp2\" (hpid, suma, cislo_u, banka_u, ssym, ksym, vsym) "
                           u"values (:p1, :p2, :p3, :p4, :p5, :p6, :p7)"_s;
    for (const BulkOrderItem &p : polozky) {
        const QString chyba = itemError(p);
        if (!chyba.isEmpty())
            throw EMyError(u"Položku hromadného príkazu nie je možné uložiť (%1): %2.\n"
                           u"Generovanie bolo zrušené, položky hromadného príkazu zostali bez zmeny."_s
                               .arg(p.source, chyba));
        // Empty symbols are stored as NULL rather than as empty text.
        auto text = [](const QString &v) { return v.isEmpty() ? QVariant() : QVariant(v); };
        s.execute(insert, {{u"p1"_s, hpid},
                           {u"p2"_s, p.amount},
                           {u"p3"_s, p.account},
                           {u"p4"_s, p.bankCode},
                           {u"p5"_s, text(p.specificSymbol)},
                           {u"p6"_s, text(p.constantSymbol)},
                           {u"p7"_s, text(p.variableSymbol)}});
    }
    tr.commit();
}

} // namespace

// Reads nakl as the recapitulation left it, so Generuj_polozky runs the recapitulation first. The
// subquery counts the payee rows that have an account.
std::vector<LeftOutLevy> leviesWithoutAccount(db::Session &session)
{
    // Each levy line with the number of its payee's rows that have an account.
    const db::SqlResult r = session.run(
        u"select x.text, x.suma, x.ident_symbol, (select count(*) from cis_bu y where y.buid_typ=x.ident_symbol "
        u"and y.buid_kod=x.ident_cislo and coalesce(y.cislo_u,'') <> '') ucty from \":tarix_priv:nakl\" x "
        u"where x.ident_symbol in ('D','E','F','P','S','U','X','Y','Z') order by x.riadok"_s,
        {}, QString::fromLatin1(core::kAliasData));
    const int cText = r.requireColumn(u"text"_s), cSuma = r.requireColumn(u"suma"_s),
              cSymbol = r.requireColumn(u"ident_symbol"_s), cUcty = r.requireColumn(u"ucty"_s);
    QSet<QString> placene;
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.asInteger(i, cUcty) > 0)
            placene.insert(r.asString(i, cSymbol));
    // The tax office is paid either the total "D" or its two parts "E" and "F": a line is
    // left out only when the tax it carries goes by no other of them.
    const auto vynechane = [&](const QString &institutionSymbol) {
        // Example: D has no account while E and F do, so D is not listed. With none of the three
        // paid, only D is listed, since E and F each require the other one to be paid. When D is
        // paid, neither E nor F is listed.
        if (placene.contains(institutionSymbol))
            return false;
        if (institutionSymbol == u"D")
            return !placene.contains(u"E"_s) && !placene.contains(u"F"_s);
        if (institutionSymbol == u"E" || institutionSymbol == u"F")
            return !placene.contains(u"D"_s) && placene.contains(institutionSymbol == u"E" ? u"F"_s : u"E"_s);
        return true;
    };
    std::vector<LeftOutLevy> out;
    for (int i = 0; i < r.rowCount(); ++i) {
        const double suma = r.asFloat(i, cSuma);
        // Only positive lines whose payee has no account at all, and that the tax rule leaves out,
        // are reported.
        if (suma > 0 && r.asInteger(i, cUcty) == 0 && vynechane(r.asString(i, cSymbol)))
            out.push_back({r.asString(i, cText).trimmed(), suma});
    }
    return out;
}

// Empty when nothing was left out, so the caller can show its message alone.
QString leftOutLeviesText(const std::vector<LeftOutLevy> &levies)
{
    if (levies.empty())
        return {};
    QString text = u"Do hromadného príkazu neboli zaradené tieto odvody, lebo ich príjemca nemá "
                   u"v číselníku príjemcov platieb zadané číslo účtu:"_s;
    for (const LeftOutLevy &l : levies)
        text += u"\n    "_s + l.text + u": "_s + fmt::formatFloat(u"#,##0.00", l.amount) + u" Sk"_s;
    return text;
}

// An account that is blank or all zeros counts as missing, but only for employees with a positive
// amount in the period.
QStringList employeesWithoutAccount(db::Session &session, int obdobie)
{
    const db::SqlResult r = session.run(
        u"select z.code_numb from \":tarix_data:vyp\" v,\":tarix_data:zam\" z where v.v_obdobie=:p1 "
        u"and v.sporenie>0 and v.code_emp=z.code_emp and (z.cislo_u='0000000000' or z.cislo_u='') "
        u"order by z.code_numb, z.code_emp"_s,
        {{u"p1"_s, obdobie}});
    QStringList out;
    const int cNumb = r.requireColumn(u"code_numb"_s);
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.asString(i, cNumb);
    return out;
}

// When accounts are missing, the list goes to chyby2_ followed by the period, the file is opened,
// and false stops the generation. The path goes to subor only when a pointer is given.
bool Kontrola_uctov(db::Session &session, int obdobie, QString *subor)
{
    const QStringList chybni = employeesWithoutAccount(session, obdobie);
    if (chybni.isEmpty())
        return true;
    QStringList riadky{u"Hromadný príkaz nie je možné vygenerovať."_s, QString(),
                       u"Nie sú správne zadané čísla účtov na karte zamestnancov."_s, QString(),
                       u"Skontrolujte týchto zamestnancov :"_s, QString()};
    for (const QString &c : chybni)
        riadky << u"Os.číslo: "_s + c;
    const QString folder = MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs);
    QDir().mkpath(folder);
    const QString path = folder + u"chyby2_"_s + QString::number(obdobie) + u".txt"_s;
    codepage::writeCp1250TextFile(path, riadky);
    if (subor)
        *subor = path;
    ShellUtils::ShellOpenFile(path, QString(), folder);
    return false;
}

// Items come in the order levies, pay, advances, deductions. kQ0B runs once and serves both pay
// and advances.
std::vector<BulkOrderItem> bulkOrderItems(db::Session &session, int obdobie, int sidOd, int sidDo,
                                                   const Parametre_hp &volby)
{
    std::vector<BulkOrderItem> out;
    if (volby.leviesAndTax)
        addLevyItems(session, obdobie, out);
    if (volby.pay || volby.advances) {
        const db::SqlResult r = session.run(kQ0B, {{u"p1"_s, obdobie}, {u"p2"_s, sidOd}, {u"p3"_s, sidDo}},
                                            QString::fromLatin1(core::kAliasData));
        if (volby.pay)
            bankDataParts(r, obdobie, volby, false, QString(), out);
        if (volby.advances) {
            const db::SqlResult inf = session.run(u"select ksym_u from \":tarix_data:inf\""_s);
            bankDataParts(r, obdobie, volby, true, inf.rowCount() ? inf.asString(0, u"ksym_u"_s) : QString(), out);
        }
    }
    if (volby.deductions)
        addDeductionItems(session, obdobie, sidOd, sidDo, out);
    return out;
}

bool Generuj_polozky(db::Session &session, int hpid, int obdobie, int sidOd, int sidDo,
                     const std::function<std::optional<Parametre_hp>()> &volby)
{
    // A header number below 1 means no header exists.
    if (hpid < 1) {
        MyConsts::Sprava_chyba(Msg(65127));
        return false;
    }
    // Accounts are checked before the options are asked for, so a failing check never shows the
    // options.
    if (!Kontrola_uctov(session, obdobie))
        return false;
    const std::optional<Parametre_hp> zvolene = volby();
    if (!zvolene)
        return false;
    const Parametre_hp &v = *zvolene;
    // With no part chosen, the generation stops with message 65149.
    if (!v.leviesAndTax && !v.pay && !v.deductions && !v.advances) {
        MyConsts::Sprava_chyba(Msg(65149));
        return false;
    }
    std::vector<LeftOutLevy> vynechane;
    try {
        ui::BusyCursorScope hodiny;
        if (v.leviesAndTax) {
            reports::TMyReportParam p;
            p.Obdobie = p.Obdobie_od = p.Obdobie_do = obdobie;
            p.Stredisko_od = sidOd;
            p.Stredisko_do = sidDo;
            // Runs before leviesWithoutAccount and bulkOrderItems, because both read the nakl rows
            // it produces for this period and centre range.
            reports::REXNZ::Vypocet_rekapitulacie(session, p, true);
            vynechane = leviesWithoutAccount(session);
        }
        saveItems(session, hpid, bulkOrderItems(session, obdobie, sidOd, sidDo, v));
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QString::fromUtf8(e.what()));
        return false;
    }
    const QString chybajuce = leftOutLeviesText(vynechane);
    // Left-out levies are appended to the success message after a blank line.
    MyConsts::Sprava_upozornenie(chybajuce.isEmpty() ? Msg(65150) : Msg(65150) + u"\r\n\r\n"_s + chybajuce);
    return true;
}

} // namespace tarix::filings
