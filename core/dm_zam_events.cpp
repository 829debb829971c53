// Events of the employee table TZAM_: defaults of a new employee, its internal number, the
// checks of typed values and of a post, the refusal to delete an employee with payroll
// records (and the removal of his detail rows with him), calculated and lookup fields.
#include "core/dm_main.h"
#include "core/dm_ppv.h"
#include "core/dm_zam.h"
#include "core/dm_zam_detail.h"
#include "core/helpers/checks.h"
#include "core/helpers/code_texts.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/text_routines.h"
#include "platform/format/dates.h"

namespace tarix::core {

using namespace employee_detail;

namespace {

// Every table of the firm that keeps rows of one employee by his internal number (a
// `Code_emp` column), besides the employee table itself and the payroll records (an employee
// with those is refused before). Read from the firm's tables, so that a table added to the
// firm is never forgotten here: the next employee given a free number never inherits rows.
QStringList employeeRowTables()
{
    // Collects table names in the order the session lists them. A table is kept only when its
    // definition has a `Code_emp` column, which is when `fieldIndex` returns a non-negative index.
    QStringList tables;
    db::Session &s = dbSession();
    for (const QString &table : s.tableNames(QStringLiteral("TARIX_DATA"))) {
        // The comparison ignores case, so "ZAM" and "Vyp" are skipped as well. `zam` holds the row
        // being deleted itself. `vyp` is left out because `questionsBeforeDelete` refuses any
        // employee who has rows there.
        if (table.compare(u"zam", Qt::CaseInsensitive) == 0 || table.compare(u"vyp", Qt::CaseInsensitive) == 0)
            continue;
        if (s.tableDef(QStringLiteral("TARIX_DATA"), table).fieldIndex(QStringLiteral("Code_emp")) >= 0)
            tables << table;
    }
    // The list is empty when no other table has `Code_emp`; `deleteChildRecords` then runs no
    // statement and only commits.
    return tables;
}

// Runs one delete per table from `employeeRowTables`. The table name is spliced into the quoted
// `:tarix_data:` path, and the employee's internal number is bound as `p1`.
void deleteChildRecords(int codeEmp)
{
    // A commit is reached only when every delete statement has returned without throwing.
    db::Transaction tr(&dbSession());
    for (const QString &table : employeeRowTables())
        dbSession().execute(QStringLiteral("delete from \":tarix_data:%1\" where code_emp = :p1").arg(table),
                            {{QStringLiteral("p1"), codeEmp}});
    tr.commit();
}

// Accepts integers from 0 to `limit - 1`. With `limit` 6, values 0 to 5 pass, while 6 or -1 throw
// message 65187 followed by the message numbered `hint`.
void checkRange(db::Field &f, int limit, int hint)
{
    const qint64 v = f.asInteger();
    if (v < 0 || v >= limit)
        throw EMyError(Msg(65187) + u' ' + Msg(hint));
}

// Prepares the employee table before it opens. It sets captions for the stored fields, adds lookup
// fields that read a text from a code list, adds the calculated fields that `computeFields` fills,
// and tags the fields kept out of export layouts.
void setEmployeeFields(db::Table &t)
{
    // Each pair is a stored field name and the Slovak caption shown for it.
    setFieldLabels(t, {
        {"Code_numb", "Osobné číslo"},
        {"SID", "Číslo strediska"},
        {"Title", "Titul"},
        {"Name", "Meno"},
        {"Surname", "Priezvisko"},
        {"Prev_name", "Predch.priezvisko"},
        {"Born_date", "Dátum narodenia"},
        {"Born_numb", "Rodné číslo"},
        {"Born_city", "Miesto narodenia"},
        {"Rod_stav", "Rodinný stav"},
        {"Narodnost", "Národnosť"},
        {"Stat_obcan", "Štátne občianstvo"},
        {"C_op", "Číslo obč.preukazu"},
        {"C_pasu", "Číslo pasu"},
        {"C_vodicaku", "Číslo vodič.preukazu"},
        {"SSN", "Číslo sociálneho poistenia"},
        {"SSN_STATP", "Číslo sociálneho poistenia v štáte, v ktorom má cudzinec občianstvo"},
        {"CPP", "Číslo povolenia k pobytu"},
        {"Education", "Vzdelanie"},
        {"Pohlavie", "Pohlavie (M/Z)"},
        {"Tp_street", "Trvalý pobyt - ulica"},
        {"Tp_city", "Trvalý pobyt - obec"},
        {"Tp_zip", "Trvalý pobyt - PSČ"},
        {"Tp_zip2", "Trvalý pobyt - PSČ v zahraničí"},
        {"Stat_tp", "Trvalý pobyt - štát"},
        {"Pp_street", "Prechodný pobyt - ulica"},
        {"Pp_city", "Prechodný pobyt - obec"},
        {"Pp_zip", "Prechodný pobyt - PSČ"},
        {"Pp_zip2", "Prechodný pobyt - PSČ v zahraničí"},
        {"Stat_pp", "Prechodný pobyt - štát"},
        {"Tel1", "Telefón 1"},
        {"Tel2", "Telefón 2"},
        {"Fax", "Fax"},
        {"Mail", "E-mail"},
        {"Predcislo_u", "Predčíslie účtu"},
        {"Cislo_u", "Číslo účtu"},
        {"Banka_u", "Kód banky"},
        {"Banka2_u", "Názov banky"},
        {"SSym_u", "Špecifický symbol"},
        {"Vsym_u", "Variabilný symbol"},
        {"Ksym_u", "Konštantný symbol"},
        {"Zamestnanie", "Funkcia"},
        {"Nastup", "Dátum nástupu"},
        {"Vystup", "Dátum ukonč.prac.pomeru"},
        {"TYPZEC", "Typ vzťahu FO k zamestnávateľovi"},
        {"Fz_uvazok", "Úväzok (0-3)"},
        {"Fz_typzam", "Druh osoby (O,Z,D)"},
        {"Fz_hlavne", "Hlavný pracovný pomer"},
        {"F_doba", "Denný úväzok v hodinách"},
        {"ZPS", "Má zmenenú prac.schopnosť ZPS"},
        {"ZTP", "Zdravotne ťažko postihnutý"},
        {"Miera_poklesu", "Miera poklesu schopnosti"},
        {"VYHL", "Podpísané vyhlásenie na daň"},
        {"RZP", "Ročné zúčtovanie preddavkov dane"},
        {"Dan_zrazkou", "Daň zrážať osobitnou sadzbou dane"},
        {"Dan_nerezident", "Daňový nerezident"},
        {"U_sviatky", "Náhrada za sviatky"},
        {"MV_plat", "Dohodnutý mesačný plat"},
        {"V_sadzba", "Hodinová sadzba"},
        {"Fixny_mv_plat", "Pevná výška dohodnutého platu"},
        {"F_sadzba_premii", "Sadzba prémií"},
        {"Pouz_auto", "Používanie služobného auta"},
        {"Zvys_ostatne", "Ostatné zvýšenia"},
        {"Holiday", "Nárok na dovolenku"},
        {"Holiday_old", "Nevyčerpaná dovolenka z min.rokov"},
        {"W_holiday", "Čerpaná dovolenka"},
        {"PN_DENNE", "Denný základ pre PN"},
        {"Nc_minimum", "Nezdaniteľná časť"},
        {"Ne_zaloha", "Zrážka - záloha"},
        {"Ne_pozicky", "Zrážka - pôžičky"},
        {"Ne_odborar", "Zrážka - odbory"},
        {"Ne_poistovna", "Zrážka - poisťovňa"},
        {"Ne_exekucia", "Zrážka - exekúcia"},
        {"Spor_plat", "Sporenie - spôsob"},
        {"Sporenie", "Sporenie - suma"},
        {"N_ddp", "DDP zamestnanec - suma"},
        {"N_sadzba_ddp", "DDP zamestnanec - sadzba"},
        {"Nz_ddp", "DDP zamestnávateľ - suma"},
        {"Nz_sadzba_ddp", "DDP zamestnávateľ - sadzba"},
        {"KDP", "Kód dôchodkovej poisťovne - III.pilier"},
        {"KZP", "Kód zdrav.poisťovne"},
        {"U_zdrav", "Zdravotné poistenie"},
        {"U_nemoc", "Nemocenské poistenie"},
        {"U_dochod", "Dôchodkové poistenie"},
        {"U_fondzam", "Poistenie v nezamestnanosti"},
        {"U_invalid", "Invalidné poistenie"},
        {"U_uraz", "Úrazové poistenie"},
        {"U_rezerva", "Rezervný fond solidarity"},
        {"U_garancne", "Garančné poistenie"},
        {"U_sds", "Účasť na dôch.sporení - II.pilier"},
        {"VYNIMKA_VZ", "Výnimka výšky vymer.základu"},
    });

    TDM &dm = DM();
    // The arguments are the new field's name, type and size, the code list to read, the employee
    // field holding the key, the key column in the code list and the column whose text is shown.
    // Here `POPIS` of the `CIS11_` row whose `ID` equals `Rod_stav` is shown.
    t.addLookupField(QStringLiteral("L_ROD_STAV"), db::FieldType::String, 40, &dm.CIS11_,
                     QStringLiteral("Rod_stav"), QStringLiteral("ID"), QStringLiteral("POPIS"));
    // Citizenship and both residence states all look up the same country list `CIS6_` by its
    // `KOD3` column.
    t.addLookupField(QStringLiteral("L_STAT_OBCAN"), db::FieldType::String, 100, &dm.CIS6_,
                     QStringLiteral("Stat_obcan"), QStringLiteral("KOD3"), QStringLiteral("NAZOV"));
    t.addLookupField(QStringLiteral("L_STAT_TP"), db::FieldType::String, 100, &dm.CIS6_,
                     QStringLiteral("Stat_tp"), QStringLiteral("KOD3"), QStringLiteral("NAZOV"));
    t.addLookupField(QStringLiteral("L_STAT_PP"), db::FieldType::String, 100, &dm.CIS6_,
                     QStringLiteral("Stat_pp"), QStringLiteral("KOD3"), QStringLiteral("NAZOV"));
    t.addLookupField(QStringLiteral("L_TYPZEC"), db::FieldType::String, 40, &dm.CIS10_,
                     QStringLiteral("TYPZEC"), QStringLiteral("TYP"), QStringLiteral("POPIS"));
    // The health insurer's name comes from `CIS1_` by the `KZP` code. `beforeEmployeePost`
    // requires that code whenever health insurance is set.
    t.addLookupField(QStringLiteral("L_KZP"), db::FieldType::String, 40, &dm.CIS1_,
                     QStringLiteral("KZP"), QStringLiteral("ID"), QStringLiteral("TEXT"));
    t.addLookupField(QStringLiteral("L_VVZ"), db::FieldType::String, 255, &dm.CIS5_,
                     QStringLiteral("VYNIMKA_VZ"), QStringLiteral("ID"), QStringLiteral("TEXT"));

    using db::FieldType;
    // The values of these fields are written by `computeFields` on every calculation. `TMP` and
    // `PMT` also get their shown text from `setChecks`, which looks them up by name, so they must
    // exist before `setChecks` runs.
    t.addCalculatedField(QStringLiteral("TMP"), FieldType::String, 100).setLabel(QStringLiteral("Titul, Meno, Priezvisko"));
    t.addCalculatedField(QStringLiteral("PMT"), FieldType::String, 100).setLabel(QStringLiteral("Priezvisko, Meno, Titul"));
    // `PMT2` is twice as wide as `PMT` because it appends the end-of-employment mark and the
    // personal number to the surname-first text.
    t.addCalculatedField(QStringLiteral("PMT2"), FieldType::String, 200);
    t.addCalculatedField(QStringLiteral("CALC_SUBJ"), FieldType::String, 100);
    t.addCalculatedField(QStringLiteral("CALC_ADRESA"), FieldType::String, 100).setLabel(QStringLiteral("Kompletná adresa"));
    t.addCalculatedField(QStringLiteral("CALC_POHLAVIE"), FieldType::String, 5);
    t.addCalculatedField(QStringLiteral("CALC_FZ_UVAZOK"), FieldType::String, 30).setLabel(QStringLiteral("Druh úväzku"));
    t.addCalculatedField(QStringLiteral("CALC_FZ_TYPZAM"), FieldType::String, 30).setLabel(QStringLiteral("Druh osoby"));
    t.addCalculatedField(QStringLiteral("CALC_STREDISKO"), FieldType::String, 30).setLabel(QStringLiteral("Stredisko"));
    // `CALC_AKTROK` holds the open year as an integer, so it has no size.
    t.addCalculatedField(QStringLiteral("CALC_AKTROK"), FieldType::Integer);
    // The supplementary pension fund by its payee row ("DDP č.3 Fond"); empty when none.
    t.addCalculatedField(QStringLiteral("L_KDP"), FieldType::String, 200)
        .setLabel(QStringLiteral("Doplnková dôchodková poisťovňa"));

    // Tag 999: the internal number and the texts built only for other texts are never
    // offered to the clerk's export layouts.
    for (const char *name : {"Code_emp", "PMT2", "CALC_SUBJ", "CALC_POHLAVIE", "CALC_AKTROK"})
        t.declareField(QString::fromLatin1(name)).setTag(999);
}

// Builds the name in title, first name, surname order. `joinName` decides how empty parts are
// joined.
QString tmp(const db::DataSet &t)
{
    return joinName(t.fieldByName(QStringLiteral("Title")).asString(),
                    t.fieldByName(QStringLiteral("Name")).asString(),
                    t.fieldByName(QStringLiteral("Surname")).asString());
}

// The same three parts as `tmp`, in reverse order, for lists sorted by surname.
QString surnameFirstName(const db::DataSet &t)
{
    return joinName(t.fieldByName(QStringLiteral("Surname")).asString(),
                    t.fieldByName(QStringLiteral("Name")).asString(),
                    t.fieldByName(QStringLiteral("Title")).asString());
}

// Fills every calculated field of the current row from its stored fields. It runs through
// `onCalcFields`, so it must only read the row and write calculated fields.
void computeFields(db::DataSet &t)
{
    auto s = [&](const char *name) { return t.fieldByName(QString::fromLatin1(name)).asString().trimmed(); };
    auto set = [&](const char *name, const QVariant &v) { t.fieldByName(QString::fromLatin1(name)).setValue(v); };

    // Both texts are built once and reused below for `PMT2` and `CALC_SUBJ`.
    const QString tmpText = tmp(t);
    const QString pmtText = surnameFirstName(t);
    set("TMP", tmpText);
    set("PMT", pmtText);
    // For example, a surname-first text "A B" with `Vystup` set and `Code_numb` " 17" gives "A
    // B(zruš.),17", because `s` trims the number.
    QString pmt2 = pmtText;
    if (!t.fieldByName(QStringLiteral("Vystup")).isNull())
        pmt2 += QStringLiteral("(zruš.)");
    pmt2 += u',' + s("Code_numb");
    set("PMT2", pmt2);

    // Empty parts keep their separators, so an address with no parts becomes ", " followed by a
    // blank. The result is cut to the 100 characters declared for `CALC_ADRESA`.
    const QString adresa = s("Tp_street") + QStringLiteral(", ") + s("Tp_zip") + u' ' + s("Tp_city");
    set("CALC_ADRESA", adresa.left(100));
    set("CALC_SUBJ", (tmpText.trimmed() + QStringLiteral(", bytom ") + adresa + QStringLiteral(", nar. ")
                      + fmt::shortDate(t.fieldByName(QStringLiteral("Born_date")).asDate())
                      + QStringLiteral(", (ďalej pracovník),"))
                         .left(100));
    set("CALC_POHLAVIE", MyConsts::Text_pohlavia(MyConsts::Prvy_znak(s("Pohlavie"))));
    set("CALC_FZ_UVAZOK", MyConsts::Text_uvazku(MyConsts::Prvy_znak(s("Fz_uvazok"))));
    set("CALC_FZ_TYPZAM", MyConsts::Text_druhu_osoby(MyConsts::Prvy_znak(s("Fz_typzam"))));

    // `center` stays empty when `SID` is null. `Nazov_strediska` writes the name through its
    // second argument, and its return value is not used here.
    QString center;
    const db::Field &sid = t.fieldByName(QStringLiteral("SID"));
    if (!sid.isNull())
        DM().Nazov_strediska(sid.asInt(), center);
    set("CALC_STREDISKO", center);
    set("CALC_AKTROK", DM().Aktualny_rok());

    QString fund;
    const db::Field &kdp = t.fieldByName(QStringLiteral("KDP"));
    if (!kdp.isNull()) {
        // Looks for payee rows of kind 'Y' whose code equals `KDP`; only the first returned row is
        // used.
        const auto r = detailQuery(QStringLiteral("select prijemca from cis_bu where buid_typ = 'Y' and buid_kod = :p1"),
                             {{QStringLiteral("p1"), kdp.asInteger()}});
        // When no payee row matches, `L_KDP` stays empty even though `KDP` is set.
        if (r.rowCount() > 0)
            fund = MyConsts::Text_druhu_prijemcu(u'Y', kdp.asInt()) + u' ' + r.asString(0, QStringLiteral("prijemca"));
    }
    set("L_KDP", fund);
}

// Sets the defaults of a row being inserted. The internal number given here is only provisional;
// `beforeEmployeePost` takes it again inside the post's transaction.
void newEmployee(TDMZ &dmz, db::DataSet &t)
{
    auto set = [&](const char *name, const QVariant &v) { t.fieldByName(QString::fromLatin1(name)).setValue(v); };
    set("Code_emp", dmz.Max_kod_zamestnanca() + 1);
    set("Pohlavie", QStringLiteral("M"));
    set("Rod_stav", QStringLiteral("1"));
    set("Stat_obcan", QStringLiteral("703"));
    set("Stat_tp", QStringLiteral("703"));
    set("TYPZEC", 1);
    set("Narodnost", QStringLiteral("Slovenská"));
    set("ZPS", false);
    set("ZTP", false);
    set("Miera_poklesu", 0);
    set("VYHL", true);
    set("RZP", false);
    set("Dan_zrazkou", false);
    // The daily hours default comes from the first row of `inf`. When `inf` has no rows, the field
    // is set to null.
    const auto inf = detailQuery(QStringLiteral("select f_doba from inf"));
    set("F_doba", inf.rowCount() ? inf.value(0, QStringLiteral("f_doba")) : QVariant());
    set("Fixny_mv_plat", false);
    set("Fz_hlavne", true);
    set("U_sviatky", false);
    set("Dan_nerezident", false);
    set("PN_DENNE", 0);
    set("VYNIMKA_VZ", QStringLiteral("0"));
    set("U_sds", 0);
    // The order matters: `SID` 1 is set only when sickness benefits are not computed, and a
    // non-zero current centre then overwrites it.
    if (!DM().Pocita_nemocenske_davky())
        set("SID", 1);
    if (DM().Aktualne_stredisko() != 0)
        set("SID", DM().Aktualne_stredisko());
}

// Questions before a post, asked before its transaction begins.
void questionsBeforePost(db::DataSet &t)
{
    // Only inserts are checked, so editing an existing employee never asks about a duplicate birth
    // number.
    if (t.state() != db::DataSetState::Insert)
        return;
    // The birth number is kept without "/" and blanks; rows of older data that hold it with
    // them are found as well.
    const QString rc = MyConsts::Odstran_lomky_a_medzery(t.fieldByName(QStringLiteral("Born_numb")).asString());
    if (rc.isEmpty())
        return;
    // Both characters are removed from the stored values as well, so they compare equal with the
    // stripped `rc`. The rows are ordered by `code_numb`, so the message names the lowest personal
    // number that matches.
    const auto r = detailQuery(QStringLiteral("select code_numb, surname, name from zam z "
                                        "where replace(replace(z.born_numb, '/', ''), ' ', '') = :p1 "
                                        "order by code_numb"),
                         {{QStringLiteral("p1"), rc}});
    if (r.rowCount() > 0) {
        const QString meno = r.asString(0, QStringLiteral("surname")).trimmed() + u' '
                             + r.asString(0, QStringLiteral("name")).trimmed();
        // A no to the question, which names the number, the personal number and the name, throws
        // `EAbort` and stops the post.
        if (!MyConsts::Otazka_ano_nie(Msg(65049, rc, r.text(0, QStringLiteral("code_numb")), meno)))
            throw EAbort();
    }
}

void beforeEmployeePost(TDMZ &dmz, db::DataSet &t)
{
    if (t.state() == db::DataSetState::Insert) {
        // Another workstation may have added an employee since this one was started: the
        // number is taken again inside the post's transaction, so two employees never share it.
        db::Field &code = t.fieldByName(QStringLiteral("Code_emp"));
        // For example, a row given 42 when the form opened, after another station has saved 42,
        // gets 43. A number typed above the next free one, such as 50, is kept.
        const int next = dmz.Max_kod_zamestnanca() + 1;
        if (code.isNull() || code.asInt() < next)
            code.setValue(next);
    }
    // A non-zero health insurance setting needs an insurer code. The error names the `KZP` field.
    if (t.fieldByName(QStringLiteral("U_zdrav")).asInteger() > 0
        && t.fieldByName(QStringLiteral("KZP")).asInteger() == 0)
        throw EItemError(Msg(65031), QStringLiteral("KZP"));
    // A monthly pay and an hourly rate exclude each other: both non-zero are refused, while either
    // one at zero passes.
    if (t.fieldByName(QStringLiteral("MV_plat")).asFloat() != 0
        && t.fieldByName(QStringLiteral("V_sadzba")).asFloat() != 0)
        throw EItemError(Msg(65030), QStringLiteral("MV_plat"));
}

// Refusal and questions before a delete, asked before its transaction begins.
void questionsBeforeDelete(db::DataSet &t)
{
    // Any payroll row for the employee refuses the delete before any question is asked.
    const int code = t.fieldByName(QStringLiteral("Code_emp")).asInt();
    const auto r = detailQuery(QStringLiteral("select count(*) pocet from vyp where code_emp = :p1"),
                         {{QStringLiteral("p1"), code}});
    if (r.asInteger(0, QStringLiteral("pocet")) > 0)
        throw EMyError(Msg(65024));
    // The second question is asked only after a yes to the first. A no to either one throws
    // message 65055.
    if (!MyConsts::Otazka_ano_nie(Msg(65053)) || !MyConsts::Otazka_ano_nie(Msg(65054)))
        throw EMyError(Msg(65055));
}

void beforeEmployeeDelete(db::DataSet &t)
{
    // Inside the delete's own transaction: the rows go together with the employee or stay.
    deleteChildRecords(t.fieldByName(QStringLiteral("Code_emp")).asInt());
}

// Attaches the field validators and the shown-text handlers to the employee table. It must run
// after `setEmployeeFields`, because `findField` below expects `TMP` and `PMT` to exist.
void setChecks(db::Table &t)
{
    // `declareField` returns the field itself, so each handler is attached to the table's own
    // field.
    auto field = [&](const char *name) -> db::Field & { return t.declareField(QString::fromLatin1(name)); };

    field("Pohlavie").onValidate = [](db::Field &f) {
        const QChar c = MyConsts::Prvy_znak(f.asString());
        if (c != u'M' && c != u'Z')
            throw EMyError(Msg(65025));
    };
    // Accepts an empty value or exactly one character from 0 to 3; "4" and "12" are refused.
    field("Fz_uvazok").onValidate = [](db::Field &f) {
        const QString v = f.asString();
        if (!v.isEmpty() && !(v.size() == 1 && v[0] >= u'0' && v[0] <= u'3'))
            throw EMyError(Msg(65026));
    };
    // Accepts an empty value or exactly "O", "Z" or "D". The comparison is case-sensitive, so "o"
    // is refused.
    field("Fz_typzam").onValidate = [](db::Field &f) {
        const QString v = f.asString();
        if (!v.isEmpty() && v != QLatin1String("O") && v != QLatin1String("Z") && v != QLatin1String("D"))
            throw EMyError(Msg(65027));
    };
    // Each of these five insurance settings accepts the values 0 to 5, through `checkRange` with
    // limit 6.
    for (const char *name : {"U_zdrav", "U_nemoc", "U_dochod", "U_fondzam", "U_invalid"})
        field(name).onValidate = [](db::Field &f) { checkRange(f, 6, 65144); };
    // These three settings accept only 0 or 1.
    for (const char *name : {"U_uraz", "U_rezerva", "U_garancne"})
        field(name).onValidate = [](db::Field &f) { checkRange(f, 2, 65145); };
    // A centre number that `Nazov_strediska` does not recognise shows message 65032 through
    // `Sprava_chyba`. It then throws `EAbort` rather than `EMyError`.
    field("SID").onValidate = [](db::Field &f) {
        QString name;
        if (!DM().Nazov_strediska(f.asInt(), name)) {
            MyConsts::Sprava_chyba(Msg(65032));
            throw EAbort();
        }
    };
    field("Born_numb").onValidate = [](db::Field &f) {
        // Typed with "/" or blanks, the number is checked and kept without them, the same
        // form the duplicate check compares.
        const QString stripped = MyConsts::Odstran_lomky_a_medzery(f.asString());
        // The check is run on the stripped text, not on the text as typed.
        MyConsts::Kontrola_rodneho_cisla(stripped);
        // The value is rewritten only when stripping changed it. An empty result is stored as
        // null.
        if (stripped != f.asString())
            f.setValueSilently(stripped.isEmpty() ? QVariant() : QVariant(stripped));
    };
    // Typed text is stripped before it meets the field's size.
    field("Born_numb").onSetText = [](db::Field &f, const QString &text) {
        f.setValue(MyConsts::Odstran_lomky_a_medzery(text));
    };
    // Binds the prefix, account, bank code and specific symbol fields to one shared bank-account
    // check.
    setAccountCheck(t, QStringLiteral("Predcislo_u"), QStringLiteral("Cislo_u"),
                       QStringLiteral("Banka_u"), QStringLiteral("SSym_u"));
    // A severe disability flag needs the changed work-capacity flag `ZPS`, which is read from the
    // same row through `dataSet()`.
    field("ZTP").onValidate = [](db::Field &f) {
        if (f.asBoolean() && !f.dataSet().fieldByName(QStringLiteral("ZPS")).asBoolean())
            throw EMyError(Msg(65029));
    };

    // The shown name is always built from its parts; typed text changes none of them.
    auto builtName = [](QString (*build)(const db::DataSet &)) {
        // The returned handler ignores its third argument and the stored value; the shown text is
        // rebuilt from the row every time.
        return [build](db::Field &f, QString &text, bool) { text = build(f.dataSet()); };
    };
    t.findField(QStringLiteral("TMP"))->onGetText = builtName(&tmp);
    t.findField(QStringLiteral("PMT"))->onGetText = builtName(&surnameFirstName);
    t.findField(QStringLiteral("TMP"))->onSetText = [](db::Field &f, const QString &text) { f.setValue(text); };
}

} // namespace

// Wires every employee-table event to the functions above. The lambdas capture `dmz` by reference,
// and the table `TZAM_` is a member of `dmz`.
void setEmployeeEvents(TDMZ &dmz)
{
    db::Table &t = dmz.TZAM_;
    // Fields are added before the checks, because `setChecks` looks up the calculated `TMP` and
    // `PMT`.
    setEmployeeFields(t);
    setChecks(t);

    t.onNewRecord = [&dmz](db::DataSet &ds) { newEmployee(dmz, ds); };
    // The question handlers run before the transaction, so a dialog never holds it open.
    // `beforePost` and `beforeDelete` run inside it.
    t.beforePostQuestions = [](db::DataSet &ds) { questionsBeforePost(ds); };
    t.beforePost = [&dmz](db::DataSet &ds) { beforeEmployeePost(dmz, ds); };
    t.beforeDeleteQuestions = [](db::DataSet &ds) { questionsBeforeDelete(ds); };
    t.beforeDelete = [](db::DataSet &ds) { beforeEmployeeDelete(ds); };
    // Reloads the detail tables after the delete, because `deleteChildRecords` removed their rows
    // directly in the database.
    t.afterDelete = [&dmz](db::DataSet &) {
        // The employee's rows are gone from the database; open detail tables read again.
        for (db::Table *d : {&dmz.TDET_, &dmz.TZRZ_, &dmz.TNEP_, &dmz.TDOCH_, &dmz.TELDP_, &dmz.TZP1_,
                             &dmz.TZP2_, &dmz.TZP3_, &dmz.TZP4_, &dmz.TZP5_})
            if (d->isActive() && !d->isEditing())
                d->refresh();
        // `DMP()` is reached only when `hasDMP()` reports that it exists.
        if (hasDMP())
            if (db::Table &ppv = DMP().TPPV_; ppv.isActive() && !ppv.isEditing())
                ppv.refresh();
    };
    t.onCalcFields = [](db::DataSet &ds) { computeFields(ds); };
    // On each move to another employee, the absence and pension tables are reloaded, but only
    // while `TNEP_` is linked to `DS_ZAM1`.
    t.afterScroll = [&dmz](db::DataSet &) {
        // Absences follow the employee only while the card links them.
        if (dmz.TNEP_.masterSource() != &dmz.DS_ZAM1)
            return;
        for (db::Table *d : {&dmz.TNEP_, &dmz.TDOCH_})
            if (d->isActive() && !d->isEditing())
                d->refresh();
    };

    joinLists(dmz.DS_ZAM1, {&dmz.DS_ZGRID, &dmz.DS_ZAMF});
    // A null `field` means the current record changed; a non-null one means a value was typed.
    dmz.DS_ZAMF.onDataChange = [&dmz](db::DataSource &, db::Field *field) {
        if (field)
            return; // a field typed, not another employee
        // Each callback is optional and is called only when it is set.
        if (dmz.Zmena_udajov_zamestnanca)
            dmz.Zmena_udajov_zamestnanca();
        if (dmz.payrollEmployeeChanged)
            dmz.payrollEmployeeChanged();
    };
}

} // namespace tarix::core
