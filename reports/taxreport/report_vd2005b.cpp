/*
 * Produces part III of the employer's yearly tax report, one block per employee, from the payroll
 * records vyp and the employee table zam. For print, Priprav_zostavu loads all blocks through
 * printBlocks, and the report's moreData hands them out two to a detail band, filling columns A
 * and B through fillColumn. For the form-data files, Export_xfdf first lets fillHLD rebuild the
 * private scratch table hld from the year's sums. employeeFields then reads hld joined with zam,
 * and xfdfPages lays those records out four to a page for writeFormDataPages. Because
 * employeeFields sees only what fillHLD left in hld, the calls must come in that order.
 */
#include "reports/taxreport/report_vd2005b.h"

#include "core/firm_opening.h"
#include "core/helpers/address.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/text_routines.h"
#include "core/helpers/xml_output.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/format.h"
#include "platform/shell/atomic_file.h"
#include "reports/number_texts.h"
#include "reports/taxreport/report_vd2005a.h"
#include "reports/taxreport/tax_blocks.h"
#include "reports/taxreport/xfdf_text.h"

#include <utility>

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace VD2005B {

namespace {

// A field's plain text: empty for a null value, a number in its general form.
QString numberText(const QVariant &v) { return v.isValid() ? tax_blocks::sumLabel(db::variantToDouble(v)) : QString(); }

// The country's name from the year's code list.
QString countryName(db::Session &session, const QString &kod)
{
    // A blank code skips the lookup; the code is trimmed both for this test and for the query.
    if (kod.trimmed().isEmpty())
        return {};
    // Looks up kod3 through the kAliasComm alias, not the firm's data alias; a code that is not
    // found gives an empty name.
    const db::SqlResult r =
        session.run(u"select nazov from cis_stat where kod3 = :k"_s, {{u"k"_s, kod.trimmed()}}, core::kAliasComm);
    return r.rowCount() ? r.asString(0, u"nazov"_s).trimmed() : QString();
}

} // namespace

// Builds the settled-months line that the block prints in Courier under its month header. A null
// first month (no records) gives an empty string, and a whole year from 1 to 12 gives the single
// mark "--X--". Otherwise "----" is followed by one three-character cell per month, "-X-" inside
// od..po and "---" outside; for example od 3 and po 5 mark cells three to five. Months between od
// and po without records are marked too, because only the minimum and maximum are known.
QString calcSettled(const QVariant &zac, const QVariant &kon)
{
    if (!zac.isValid())
        return {};
    const qint64 od = db::variantToInteger(zac);
    const qint64 po = db::variantToInteger(kon);
    if (od == 1 && po == 12)
        return u"--X--"_s;
    QString s = u"----"_s;
    for (int m = 1; m <= 12; ++m)
        s += od <= m && m <= po ? u"-X-"_s : u"---"_s;
    return s;
}

// Sums each employee's records for v_obdobie from rok*100+1 to rok*100+12 (200401 to 200412 for
// 2004), with no dan_vyrovnana condition, one row per code_emp in code order.
std::vector<VdBlock> printBlocks(db::Session &session, int rok)
{
    const db::SqlResult q0 = session.run(
        u"select code_emp, sum(d_ciastzd+n_poist) n_brutto, sum(d_ciastzd1) d_ciastzd, sum(d_preddavok1) d_preddavky, "
        "min(v_mesiac) zuct_zac, max(v_mesiac) zuct_kon, sum(d_bonus_cerpany) d_bonus_cerpany, "
        "max(poc_nezaop_deti) poc_deti from vyp where v_obdobie between :p1 and :p2 group by code_emp "
        "order by code_emp"_s,
        {{u"p1"_s, rok * 100 + 1}, {u"p2"_s, rok * 100 + 12}}, core::kAliasData);
    const int cCodeEmp = q0.requireColumn(u"code_emp"_s), cBrutto = q0.requireColumn(u"n_brutto"_s),
              cCiastzd = q0.requireColumn(u"d_ciastzd"_s), cPreddavky = q0.requireColumn(u"d_preddavky"_s),
              cZac = q0.requireColumn(u"zuct_zac"_s), cKon = q0.requireColumn(u"zuct_kon"_s),
              cBonus = q0.requireColumn(u"d_bonus_cerpany"_s), cDeti = q0.requireColumn(u"poc_deti"_s);
    std::vector<VdBlock> out;
    for (int i = 0; i < q0.rowCount(); ++i) {
        // An employee whose d_ciastzd1 sum and bonus sum are both zero gets no block, even with
        // income or advances.
        if (q0.asFloat(i, cCiastzd) == 0 && q0.asFloat(i, cBonus) == 0)
            continue;
        VdBlock b;
        b.code_emp = int(q0.asInteger(i, cCodeEmp));
        b.income = numberText(q0.value(i, cBrutto));
        b.taxBase = numberText(q0.value(i, cCiastzd));
        b.advances = numberText(q0.value(i, cPreddavky));
        b.settledMonths = calcSettled(q0.value(i, cZac), q0.value(i, cKon));
        b.bonus = numberText(q0.value(i, cBonus));
        b.childCount = numberText(q0.value(i, cDeti));
        // One zam query per employee. Without a zam row the personal fields stay empty, but the
        // block is still printed.
        const db::SqlResult z = session.run(
            u"select code_emp, born_date, born_numb, surname,name, title, tp_street, tp_city, tp_zip, stat_tp from zam "
            "where code_emp=:code_emp"_s,
            {{u"code_emp"_s, b.code_emp}}, core::kAliasData);
        if (z.rowCount()) {
            const auto t = [&](const QString &c) { return z.asString(0, c).trimmed(); };
            // A null born_date prints as empty rather than as a date.
            b.birthDate = z.isNull(0, u"born_date"_s) ? QString() : fmt::shortDate(z.asDate(0, u"born_date"_s));
            b.birthNumber = t(u"born_numb"_s);
            b.surname = t(u"surname"_s);
            b.name = t(u"name"_s);
            // Ulica_a_cislo splits tp_street into a street and a number, which the block prints in
            // separate boxes.
            const MyConsts::StreetAndNumber u = MyConsts::Ulica_a_cislo(t(u"tp_street"_s));
            b.street = u.street;
            b.number = u.number;
            b.town = t(u"tp_city"_s);
            b.postcode = t(u"tp_zip"_s);
            b.country = countryName(session, t(u"stat_tp"_s));
        }
        out.push_back(std::move(b));
    }
    return out;
}

// ---- the form-data files -------------------------------------------------------------------------

QString Mesiace(const QList<int> &mesiace)
{
    // Position 0 is the whole-year flag and positions 1 to 12 are the months. Months {1, 2, 3}
    // give "0111000000000", and all twelve give "1111111111111". Values outside 1..12 are ignored,
    // and a repeated month changes nothing.
    QString s(13, u'0');
    for (int m : mesiace)
        if (m >= 1 && m <= 12)
            s[m] = u'1';
    if (s.count(u'1') == 12)
        s[0] = u'1';
    return s;
}

// Counts only records with dan_vyrovnana = 0, and only employees whose sums show a tax base, bonus
// or advance above zero. pocet_deti counts the employee's deti rows with dan_bonus set, with no
// year condition.
void fillHLD(db::Session &session, int rok)
{
    const db::Params p{{u"rok"_s, rok}};
    const db::SqlResult sumy = session.run(
        u"select code_emp, sum(d_ciastzd) d_ciastzd, sum(d_preddavok) d_preddavok, sum(d_ciastzd+n_poist) n_brutto, "
        "sum(d_ciastzd2) d_osobitna, sum(d_dan) d_dan, sum(d_bonus_predpis) d_bonus_narok, "
        "sum(d_bonus_cerpany) d_bonus_cerpany, sum(pouz_auto+zvys_ostatne) nepenazny_prijem, "
        "(select count(*) from deti where code_emp=vyp.code_emp and dan_bonus=true) pocet_deti from vyp "
        "where v_obdobie between :rok * 100 + 1 and :rok * 100 + 12 and dan_vyrovnana=0 group by code_emp "
        "having sum(d_ciastzd)>0 or sum(d_bonus_cerpany)>0 or sum(d_preddavok)>0 order by code_emp"_s,
        p, core::kAliasData);
    // Months are read in a second query and grouped in memory by code_emp, so each Mesiace string
    // marks every month with a record. Employees that the HAVING clause drops still get entries
    // here, which are never looked up; an employee without entries gets all zeros.
    const db::SqlResult mesiace = session.run(
        u"select code_emp, v_mesiac from vyp where v_obdobie between :rok * 100 + 1 and :rok * 100 + 12 and "
        "dan_vyrovnana=0"_s,
        p, core::kAliasData);
    QHash<qint64, QList<int>> mesiaceZamestnanca;
    const int cMesiacEmp = mesiace.requireColumn(u"code_emp"_s), cMesiac = mesiace.requireColumn(u"v_mesiac"_s);
    for (int i = 0; i < mesiace.rowCount(); ++i)
        mesiaceZamestnanca[mesiace.asInteger(i, cMesiacEmp)] << int(mesiace.asInteger(i, cMesiac));
    const int cCodeEmp = sumy.requireColumn(u"code_emp"_s), cBrutto = sumy.requireColumn(u"n_brutto"_s),
              cCiastzd = sumy.requireColumn(u"d_ciastzd"_s), cPreddavok = sumy.requireColumn(u"d_preddavok"_s),
              cNepenazny = sumy.requireColumn(u"nepenazny_prijem"_s),
              cBonus = sumy.requireColumn(u"d_bonus_cerpany"_s), cDeti = sumy.requireColumn(u"pocet_deti"_s);

    // The scratch rows are the year's or none: a failure leaves the earlier rows.
    db::Transaction t(&session);
    // hld is emptied before the inserts, so rows of an earlier year or run never mix with this
    // year's.
    session.execute(u"delete from \":tarix_priv:hld\""_s);
    for (int i = 0; i < sumy.rowCount(); ++i) {
        const qint64 kod = sumy.asInteger(i, cCodeEmp);
        // Prijmy gets the income with insurance (n_brutto), while Zaklad_dane gets d_ciastzd
        // alone.
        session.execute(u"insert into \":tarix_priv:hld\" (Code_emp, Prijmy, Zaklad_dane, Preddavky, "
                        "Prijmy_nepenazne, Vyplateny_bonus, Pocet_deti, Mesiace) values (:c, :pr, :zd, :pd, :np, :vb, "
                        ":pdt, :m)"_s,
                        {{u"c"_s, kod},
                         {u"pr"_s, sumy.asFloat(i, cBrutto)},
                         {u"zd"_s, sumy.asFloat(i, cCiastzd)},
                         {u"pd"_s, sumy.asFloat(i, cPreddavok)},
                         {u"np"_s, sumy.asFloat(i, cNepenazny)},
                         {u"vb"_s, sumy.asFloat(i, cBonus)},
                         {u"pdt"_s, sumy.asInteger(i, cDeti)},
                         {u"m"_s, Mesiace(mesiaceZamestnanca.value(kod))}});
    }
    t.commit();
}

// The join with zam leaves out any hld row without a zam row. The order by surname, name and
// code_emp fixes which employee lands on which page and in which block. Each FormFields list is
// one employee's record, and its field names are not yet numbered by block.
QList<MyConsts::FormFields> employeeFields(db::Session &session)
{
    const db::SqlResult r = session.run(
        u"select h.code_emp, h.prijmy, h.zaklad_dane, h.preddavky, h.prijmy_nepenazne, h.vyplateny_bonus, "
        "h.pocet_deti, h.mesiace, z.born_numb, z.born_date, z.surname, z.name, z.tp_street, z.tp_city, z.tp_zip, "
        "z.stat_tp from \":tarix_priv:hld\" h,\":tarix_data:zam\" z where h.code_emp=z.code_emp "
        "order by z.surname,z.name,z.code_emp"_s);
    const int cPrijmy = r.requireColumn(u"prijmy"_s), cZaklad = r.requireColumn(u"zaklad_dane"_s),
              cPreddavky = r.requireColumn(u"preddavky"_s), cNepenazne = r.requireColumn(u"prijmy_nepenazne"_s),
              cBonus = r.requireColumn(u"vyplateny_bonus"_s), cDeti = r.requireColumn(u"pocet_deti"_s),
              cMesiace = r.requireColumn(u"mesiace"_s), cBornNumb = r.requireColumn(u"born_numb"_s),
              cBornDate = r.requireColumn(u"born_date"_s), cSurname = r.requireColumn(u"surname"_s),
              cName = r.requireColumn(u"name"_s), cStreet = r.requireColumn(u"tp_street"_s),
              cCity = r.requireColumn(u"tp_city"_s), cZip = r.requireColumn(u"tp_zip"_s),
              cStat = r.requireColumn(u"stat_tp"_s);
    QList<MyConsts::FormFields> out;
    for (int i = 0; i < r.rowCount(); ++i) {
        const auto t = [&](int c) { return r.asString(i, c).trimmed(); };
        MyConsts::FormFields f;
        const auto pole = [&](const char *meno, const QString &hodnota) { f.append({QString::fromLatin1(meno), hodnota}); };
        // Slashes and spaces are removed so the number splits by position: its first six
        // characters and the next four.
        const QString rc = MyConsts::Odstran_lomky_a_medzery(t(cBornNumb));
        pole("RC-a", rc.left(6));
        pole("RC-b", rc.mid(6, 4));
        // Without a birth number (a foreigner) the form asks for the date of birth.
        if (rc.isEmpty()) {
            const QDate d = r.asDate(i, cBornDate);
            pole("DN-den", d.isValid() ? fmt::formatDate(d, u"dd") : QString());
            pole("DN-mes", d.isValid() ? fmt::formatDate(d, u"MM") : QString());
            pole("DN-rok", d.isValid() ? fmt::formatDate(d, u"yyyy") : QString());
        }
        pole("Priezvisko", t(cSurname));
        pole("Meno", t(cName));
        const MyConsts::StreetAndNumber u = MyConsts::Ulica_a_cislo(t(cStreet));
        pole("Ulica", u.street);
        pole("Cislo", u.number);
        pole("Obec", t(cCity));
        pole("PSC", t(cZip));
        pole("Stat", MyConsts::Prazdny_na_nahradny_text(countryName(session, t(cStat)), u"Slovensko"_s));
        pole("UhrnPrijmov", wholeNumberText(r.asFloat(i, cPrijmy)));
        // leftJustified pads a shorter stored string with '0' to 13 characters, so every index up
        // to 12 stays in range. A set whole-year flag writes only M-1-12; otherwise each month
        // gets M-01 to M-12 with X or a space.
        const QString mesiace = t(cMesiace).leftJustified(13, u'0');
        if (mesiace[0] == u'1') {
            pole("M-1-12", u"1"_s);
        } else {
            for (int m = 1; m <= 12; ++m)
                f.append({u"M-"_s + MyConsts::Dopln_zlava(QString::number(m), 2, u'0'),
                          mesiace[m] == u'1' ? u"X"_s : u" "_s});
        }
        pole("ZakladDane", wholeNumberText(r.asFloat(i, cZaklad)));
        pole("ZrazenePreddavky", wholeNumberText(r.asFloat(i, cPreddavky)));
        // The Nedoplatok field is given the paid bonus sum.
        pole("Nedoplatok", wholeNumberText(r.asFloat(i, cBonus)));
        pole("Preddavky-N", {});
        // Preddavky-N is always empty, and Preddavky-NP is marked only when non-cash income is
        // above zero.
        pole("Preddavky-NP", r.asFloat(i, cNepenazne) > 0 ? u"X"_s : QString());
        pole("PocetDeti", QString::number(r.asInteger(i, cDeti)));
        out.append(std::move(f));
    }
    return out;
}

namespace {

// The pages' names without the form and its records: "RH3_" + year + "_" + page as three
// digits + ".xfdf" in the firm's output folder.
MyConsts::FormDataPages namedPages(int rok)
{
    MyConsts::FormDataPages strany;
    strany.stem = MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs) + u"RH3_"_s + QString::number(rok);
    strany.pagePart = u"_"_s;
    strany.pageDigits = 3;
    strany.annexOf = u"hlásenia za rok %1"_s.arg(rok);
    return strany;
}

} // namespace

// With namedPages, page 2 for 2004 is the file RH3_2004_002.xfdf in the firm's output folder.
QString xfdfName(int rok, int strana) { return MyConsts::formDataPageFile(namedPages(rok), strana); }

QString pdfTemplate() { return core::Priecinok_formularov(core::appPaths().networkRoot) + u"rh2004_3.pdf"_s; }

// The page count uses VD2005A::pageCount on this list's size, so 9 employees give 8/4 + 1 = 3
// pages holding 4, 4 and 1.
MyConsts::FormDataPages xfdfPages(int rok, const QString &dic, const QList<MyConsts::FormFields> &zamestnanci,
                                    const QString &sablona)
{
    const int pocet = int(zamestnanci.size());
    const int stran = VD2005A::pageCount(pocet);
    MyConsts::FormDataPages strany = namedPages(rok);
    strany.form = sablona;
    strany.recordsPerPage = 4;
    strany.records = zamestnanci;
    // Every page repeats the DIC, its own number, the total employee count and the page count. The
    // lambda captures by value, so it still works after this function returns.
    strany.pageFields = [=](int strana) {
        return MyConsts::FormFields{{u"DIC"_s, dic},
                                    {u"1.Strana"_s, QString::number(strana)},
                                    {u"pocet"_s, QString::number(pocet)},
                                    {u"PocetStran"_s, QString::number(stran)}};
    };
    // The form numbers the four blocks of a page 1 to 4 before the field's name.
    strany.fieldName = [](const QString &meno, int riadok) {
        // riadok is the record's place on its page counted from 0, so the second block's Meno
        // becomes "1.2.Meno".
        return u"1."_s + QString::number(riadok + 1) + u'.' + meno;
    };
    return strany;
}

void Export_xfdf(const TMyReportParam &p)
{
    runGuarded([&] {
        // The progress dialog closes however the run ends, before the closing message.
        struct ProgressDisplay {
            bool isOpen = true;
            void close()
            {
                // std::exchange lets close act only once, so the destructor's call after the
                // explicit close does nothing.
                if (std::exchange(isOpen, false))
                    MyConsts::Zobraz_priebeh(100);
            }
            // On an early return or an exception the destructor still closes the display, going
            // through closeWithoutThrowing.
            ~ProgressDisplay() { closeWithoutThrowing("The progress display was not closed", [this] { close(); }); }
        } progress;
        db::Session &session = *db::Session::defaultSession();
        const int rok = p.Obdobie / 100;
        MyConsts::Zobraz_priebeh(0);
        // fillHLD must finish before employeeFields, which reads only hld.
        fillHLD(session, rok);
        const QList<MyConsts::FormFields> zamestnanci = employeeFields(session);
        MyConsts::Zobraz_priebeh(50);
        // Without employees there is no page to file.
        QStringList zapisane;
        // With no employees writeFormDataPages is never called, so no page file is written.
        if (!zamestnanci.isEmpty()) {
            const MyConsts::FormDataPagesResult r = MyConsts::writeFormDataPages(
                xfdfPages(rok, VD2005A::loadHeading(session).DIC, zamestnanci, pdfTemplate()));
            // The clerk kept an earlier run's pages: the run ends as it was asked, writing nothing.
            if (r.earlierRunKept)
                return;
            zapisane = r.written;
        }
        progress.close();
        const QString priecinok = MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs);
        // An empty list has two causes, which the message tells apart: the year has no employees,
        // or every page already existed and was left unchanged.
        if (zapisane.isEmpty())
            MyConsts::reportNothingWritten(zamestnanci.isEmpty()
                                               ? u"Za rok %1 nie sú žiadni zamestnanci pre prílohu hlásenia."_s.arg(rok)
                                               : u"Všetky strany prílohy hlásenia už existovali a ostali bez zmeny."_s);
        else
            MyConsts::reportFilesWritten(Msg(65102, int(zapisane.size()), u"RH3_*.XFDF"_s, priecinok), zapisane);
        // The file chooser opens on the output folder whether or not anything was written.
        MyConsts::Vyber_a_otvor_subor(MyConsts::outputFolderOrDefault(), u"*.*"_s);
    });
}

} // namespace VD2005B

// ---- the printed form ---------------------------------------------------------------------------

namespace {

using namespace tax_blocks;
using rpt::label;

constexpr double kBlockWidth = 94; // one employee's block
constexpr double kBlockHeight = 112;  // two bands a page

// One employee's block, its value labels named {s}_....
rpt::Block employeeBlock()
{
    // Each frame's name carries its top y, which keeps the names distinct within a block. The {s}
    // in every name is replaced per use of the block, giving A_ and B_ names.
    const auto riadok = [](double y, double h) { return rpt::rectangle(u"QRS_{s}_%1"_s.arg(int(y)), {0, y, kBlockWidth, h}); };
    const auto popis = [](const QString &meno, double x, double y, double w, const QString &text) {
        return wrappedCaption(u"QRL_{s}_"_s + meno, {x, y, w, 7}, text, kArial6);
    };
    const auto hodnota = [](const QString &meno, double x, double y, double w) {
        return filledLabel(u"{s}_"_s + meno, {x, y, w, 4.5}, kArial9);
    };
    // The settled months and their header both use Courier New, so calcSettled's three-character
    // cells stand in line under the month numbers.
    rpt::ControlDesc settledMonths =
        filledLabel(u"{s}_ZUCTOVANE"_s, {32, 83.5, 60, 4}, {QStringLiteral("Courier New"), 7});
    rpt::ControlDesc hlavicka = label(u"QRL_{s}_mesiace"_s, {32, 79.5, 60, 4},
                                      u"1-12|1  2  3  4  5  6  7  8  9 10 11 12"_s, {QStringLiteral("Courier New"), 7});
    return {.name = u"zamestnanec"_s,
            .width = kBlockWidth,
            .height = 0,
            .items = {
                riadok(0, 9), popis(u"1"_s, 1, 0.5, 30, u"1 Rodné číslo"_s), hodnota(u"RC"_s, 32, 2.5, 60),
                riadok(9, 9), popis(u"2"_s, 1, 9.5, 30, u"2 Dátum narodenia"_s), hodnota(u"DN"_s, 32, 11.5, 60),
                riadok(18, 18), popis(u"3a"_s, 1, 18.5, 30, u"3 Priezvisko"_s), hodnota(u"PRIEZVISKO"_s, 32, 20.5, 60),
                popis(u"3b"_s, 1, 27.5, 30, u"Meno"_s), hodnota(u"MENO"_s, 32, 29.5, 60),
                riadok(36, 36), popis(u"3c"_s, 1, 36.5, 12, u"Trv.\npobyt"_s),
                popis(u"3d"_s, 14, 36.5, 17, u"Ulica"_s), hodnota(u"ULICA"_s, 32, 37.5, 60),
                popis(u"3e"_s, 14, 45.5, 17, u"Číslo, PSČ"_s), hodnota(u"CISLO"_s, 32, 46.5, 28),
                hodnota(u"PSC"_s, 62, 46.5, 30), popis(u"3f"_s, 14, 54.5, 17, u"Obec"_s),
                hodnota(u"OBEC"_s, 32, 55.5, 60), popis(u"3g"_s, 14, 63.5, 17, u"Štát"_s),
                hodnota(u"STAT"_s, 32, 64.5, 60),
                riadok(72, 7), popis(u"4"_s, 1, 72.3, 30, u"4 Úhrn príjmov\n(v Sk)"_s),
                hodnota(u"PRIJMY"_s, 32, 73.3, 60),
                riadok(79, 9), popis(u"5"_s, 1, 79.5, 30, u"5 Zúčtované\nv mesiacoch"_s), hlavicka, settledMonths,
                riadok(88, 7), popis(u"6"_s, 1, 88.3, 30, u"6 Základ dane\nv Sk"_s), hodnota(u"ZD"_s, 32, 89.3, 60),
                riadok(95, 7), popis(u"7"_s, 1, 95.3, 30, u"7 Zrazené preddavky \nna daň  (v Sk)"_s),
                hodnota(u"PREDDAVKY"_s, 32, 96.3, 60),
                riadok(102, 7), popis(u"8a"_s, 1, 102.3, 30, u"8 Celková suma vypla-\nteného daň. bonusu"_s),
                hodnota(u"BONUS"_s, 32, 103.3, 30), popis(u"8b"_s, 64, 102.3, 12, u"Počet\ndetí"_s),
                hodnota(u"DETI"_s, 78, 103.3, 14),
                rpt::verticalLine(u"QRS_{s}_deli"_s, {31, 0, 0, 109}),
            }};
}

// Adds the employee block to the tax blocks so that the detail band's BlockUse entries can name
// "zamestnanec".
rpt::BlockLibrary library()
{
    rpt::BlockLibrary k = taxBlocks();
    k.blocks.push_back(employeeBlock());
    return k;
}

rpt::LayoutDesc layoutVD2005B()
{
    rpt::LayoutDesc l;
    l.name = u"TReportVD2005B"_s;
    l.title = u"Hlásenie o vyúčtovaní dane - časť III."_s;
    l.previewZoom = 80;

    std::vector<rpt::LayoutItem> hlava{
        rpt::sysData(u"QRSD_strana"_s, {0, 0, 40, 4.5}, rpt::SysDataKind::PageNumber, kArial9, u"Strana č. "_s),
        label(u"QRL_DIC"_s, {60, 0, 10, 4.5}, u"DIČ"_s, kArial9b),
        filledLabel(u"QR_DIC"_s, {71, 0, 50, 4.5}, kArial9),
        label(u"QRL_za_rok"_s, {140, 0, 16, 4.5}, u"za rok "_s, kArial9b),
        filledLabel(u"QR_ROK"_s, {156, 0, 20, 4.5}, kArial9b),
        rpt::rectangle(u"QRS_nadpis"_s, {0, 6, kPageWidth, 14}),
        wrappedCaption(u"QRM_nadpis"_s, {1, 6.8, 188, 12.5},
              u"Časť III. - Úhrn príjmov poskytnutých jednotlivým zamestnancom v peňažnej aj v nepeňažnej forme za "
              "zdaňovacie obdobie, za ktoré sa hlásenie podáva, úhrn zrazených preddavkov na daň z týchto príjmov a "
              "vyplatený daňový bonus"_s,
              kArial9b),
    };
    // Column A sits at the left edge and column B at kPageWidth - 94. The arg s = A or B names
    // their labels A_RC, B_RC and so on, which is how fillColumn finds them.
    std::vector<rpt::LayoutItem> detail{
        rpt::BlockUse{.block = u"zamestnanec"_s, .place = {0, 2, 0, 0}, .args = {{u"s"_s, u"A"_s}}},
        rpt::BlockUse{.block = u"zamestnanec"_s, .place = {kPageWidth - kBlockWidth, 2, 0, 0}, .args = {{u"s"_s, u"B"_s}}},
    };
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 22,
                                    .items = std::move(hlava)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = kBlockHeight,
                                    .items = std::move(detail)});
    return l;
}

// This order must match the hodnoty array in fillColumn entry by entry; both hold fifteen values,
// from RC to DETI.
const char *const kBlockFields[] = {"RC", "DN", "PRIEZVISKO", "MENO", "ULICA", "CISLO", "PSC", "OBEC",
                              "STAT", "PRIJMY", "ZUCTOVANE", "ZD", "PREDDAVKY", "BONUS", "DETI"};

} // namespace

TReportVD2005B::TReportVD2005B()
{
    // The preview opens only with data, in step with beforePrint refusing to print an empty list.
    m_previewMode = PreviewMode::OnlyWithData;
    m_frameWidths = kFrameWidths1And8;
    rpt::buildReportForm(*this, layoutVD2005B(), library());
    tax_blocks::markFilledLabels(*this);
    // Every print starts again at the first block, and an empty list cancels printing.
    beforePrint = [this](rpt::ReportForm &, bool &tlacit) {
        m_nextBlock = 0;
        tlacit = !m_blocks.empty();
    };
    // Two employees a band: column A, then B when one remains.
    moreData = [this](rpt::ReportForm &) {
        // Both columns are cleared first so that an odd count leaves the last B empty. Three
        // blocks give band 1 with blocks 0 and 1, band 2 with block 2 and an empty B, and then
        // false.
        for (const char *s : {"A", "B"})
            fillColumn(QString::fromLatin1(s), nullptr);
        if (m_nextBlock >= m_blocks.size())
            return false;
        fillColumn(u"A"_s, &m_blocks[m_nextBlock++]);
        if (m_nextBlock < m_blocks.size())
            fillColumn(u"B"_s, &m_blocks[m_nextBlock++]);
        return true;
    };
}

// A null b clears the column. Otherwise each value goes to the label named column + '_' + field,
// e.g. A_PRIEZVISKO.
void TReportVD2005B::fillColumn(const QString &stlpec, const VD2005B::VdBlock *b)
{
    const QString hodnoty[] = {
        b ? b->birthNumber : QString(),        b ? b->birthDate : QString(), b ? b->surname : QString(),
        b ? b->name : QString(),      b ? b->street : QString(),           b ? b->number : QString(),
        b ? b->postcode : QString(),       b ? b->town : QString(),            b ? b->country : QString(),
        b ? b->income : QString(),    b ? b->settledMonths : QString(),       b ? b->taxBase : QString(),
        b ? b->advances : QString(), b ? b->bonus : QString(),           b ? b->childCount : QString(),
    };
    for (size_t i = 0; i < std::size(kBlockFields); ++i)
        tax_blocks::setBlock(*this, stlpec + u'_' + QString::fromLatin1(kBlockFields[i]), hodnoty[i]);
}

// Loads the DIC, the year and all blocks up front. m_nextBlock is reset later by beforePrint, not
// here.
void TReportVD2005B::Priprav_zostavu()
{
    const int rok = m_request.Obdobie / 100;
    db::Session &session = *db::Session::defaultSession();
    tax_blocks::setBlock(*this, u"QR_DIC"_s, VD2005A::loadHeading(session).DIC);
    tax_blocks::setBlock(*this, u"QR_ROK"_s, QString::number(rok));
    m_blocks = VD2005B::printBlocks(session, rok);
}

} // namespace tarix::reports
