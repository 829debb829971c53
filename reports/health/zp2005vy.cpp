/*
 * Computes the monthly statement of health-insurance advances for one insurer and fills an RTF
 * template with it. computeFigures reads the period's insured payroll records, adds each one to
 * its centre's row of a HealthSums per insurer through Pripocitaj_zaznam, and closeStatement
 * totals row 0 and rounds the employer advances. Export_rtf checks that the requested insurer
 * (p.Cislo) has records, computes its sums, checks the template and output files, and fills the
 * template with the figures, the setup rates and the firm's data. It then opens the written file.
 */
#include "reports/health/zp2005vy.h"

#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/periods.h"
#include "core/helpers/rounding.h"
#include "core/helpers/template_output.h"
#include "payroll/dm_v.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/format_pattern.h"
#include "reports/number_texts.h"
#include "reports/report.h"

#include <map>
#include <optional>

namespace tarix::reports::ZP2005VY {

namespace {

// With jednaPoistovna the query also needs :p4, which computeFigures binds only in that case.
QString recordsText(bool jednaPoistovna)
{
    return QStringLiteral(
               "select kzp, sid, u_zdrav, ztp, miera_poklesu, v_obdobie, n_zaklad_zp, o_zdravot, oz_zdravot, "
               "coalesce(v_kal_dni,0)-coalesce(v_nepoist_zp,0) dni_poist, n_prijem_zp "
               "from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3 and kzp<>0 and u_zdrav>0")
           + (jednaPoistovna ? QStringLiteral(" and kzp=:p4") : QString())
           // The order of the month's index: no sort, and each centre's rows are added by personal number.
           + QStringLiteral(" order by sid, code_emp");
}

// The columns of recordsText's rows, taken by name once per result.
struct RecordColumns {
    // Each column index is resolved once per result, not once per row.
    explicit RecordColumns(const db::SqlResult &r)
        : kzp(r.requireColumn(QStringLiteral("kzp"))), sid(r.requireColumn(QStringLiteral("sid"))),
          u_zdrav(r.requireColumn(QStringLiteral("u_zdrav"))), ztp(r.requireColumn(QStringLiteral("ztp"))),
          Miera_poklesu(r.requireColumn(QStringLiteral("miera_poklesu"))),
          obdobie(r.requireColumn(QStringLiteral("v_obdobie"))), n_zaklad_zp(r.requireColumn(QStringLiteral("n_zaklad_zp"))),
          o_zdravot(r.requireColumn(QStringLiteral("o_zdravot"))), oz_zdravot(r.requireColumn(QStringLiteral("oz_zdravot"))),
          dni_poist(r.requireColumn(QStringLiteral("dni_poist"))), n_prijem_zp(r.requireColumn(QStringLiteral("n_prijem_zp")))
    {
    }
    int kzp, sid, u_zdrav, ztp, Miera_poklesu, obdobie, n_zaklad_zp, o_zdravot, oz_zdravot, dni_poist, n_prijem_zp;
};

// One payroll record into its centre's row.
void Pripocitaj_zaznam(HealthSums &s, const db::SqlResult &r, const RecordColumns &c, int i)
{
    // Records with u_zdrav outside 1..5 add nothing, not even to the counts.
    const qint64 u = r.asInteger(i, c.u_zdrav);
    if (u < 1 || u > 5)
        return;
    Suma_ZP &row = s.centerRow(r.asInteger(i, c.sid));
    // b chooses the _b sums when Znizena_sadzba_zp holds for the period, ztp flag and
    // Miera_poklesu, and the _a sums otherwise.
    const bool b = payroll::DMV().Znizena_sadzba_zp(int(r.asInteger(i, c.obdobie)), r.asBoolean(i, c.ztp),
                                                     r.asFloat(i, c.Miera_poklesu));
    const double zaklad = r.asFloat(i, c.n_zaklad_zp);
    (b ? row.Zaklad_b : row.Zaklad_a) += zaklad;
    // The employee advance counts for every u_zdrav except 3. The employer advance and its base
    // count only for 1 and 3. So u_zdrav 3 adds base, employer advance and employer base; u_zdrav
    // 2 adds base and employee advance.
    if (u != 3)
        (b ? row.O_zdravot_b : row.O_zdravot_a) += r.asFloat(i, c.o_zdravot);
    if (u == 1 || u == 3) {
        (b ? row.Oz_zdravot_b : row.Oz_zdravot_a) += r.asFloat(i, c.oz_zdravot);
        (b ? row.Zaklad_oz_b : row.Zaklad_oz_a) += zaklad;
    }
    (b ? row.Pocet_b : row.Pocet_a) += 1;
    // Pocet counts every accepted record. Platiaci, days and income count only records with a
    // positive base.
    if (zaklad > 0) {
        (b ? row.Platiaci_b : row.Platiaci_a) += 1;
        (b ? row.Dni_b : row.Dni_a) += int(r.asInteger(i, c.dni_poist));
        (b ? row.Prijem_b : row.Prijem_a) += r.asFloat(i, c.n_prijem_zp);
    }
}

// The employer advances are rounded only in Sumy[0], after sumRow0 has filled it, and not in the
// centre rows.
void closeStatement(HealthSums &s)
{
    s.sumRow0();
    s.Sumy[0].Oz_zdravot_a = employerAdvance(s.Sumy[0].Oz_zdravot_a);
    s.Sumy[0].Oz_zdravot_b = employerAdvance(s.Sumy[0].Oz_zdravot_b);
}

// The std::map keeps insurers in ascending kzp order and creates each insurer's sums on its first
// record, so the result is sorted by insurer.
std::vector<HealthSums> computeFigures(db::Session &session, int obdobie, int sidOd, int sidDo, std::optional<int> kzp)
{
    db::Params params{{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}};
    // p4 is added exactly when recordsText adds kzp=:p4.
    if (kzp)
        params.set(QStringLiteral("p4"), *kzp);
    const db::SqlResult r = session.run(recordsText(kzp.has_value()), params);
    const RecordColumns c(r);
    std::map<int, HealthSums> byInsurer;
    for (int i = 0; i < r.rowCount(); ++i) {
        const int k = int(r.asInteger(i, c.kzp));
        HealthSums &s = byInsurer[k];
        s.kzp = k;
        Pripocitaj_zaznam(s, r, c, i);
    }
    std::vector<HealthSums> out;
    out.reserve(byInsurer.size());
    for (auto &[kzp, s] : byInsurer) {
        closeStatement(s);
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

// Lists the distinct insurers that have at least one insured record under the same filter as
// recordsText, in ascending order.
QList<int> insurerRows(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    const db::SqlResult r = session.run(
        QStringLiteral("select kzp from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3 "
                       "and kzp<>0 and u_zdrav>0 group by kzp order by kzp"),
        {{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}});
    QList<int> out;
    const int cKzp = r.requireColumn(QStringLiteral("kzp"));
    for (int i = 0; i < r.rowCount(); ++i)
        out << int(r.asInteger(i, cKzp));
    return out;
}

std::vector<HealthSums> computeStatements(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    return computeFigures(session, obdobie, sidOd, sidDo, std::nullopt);
}

// With the kzp filter the result holds at most one entry. If the insurer has no records, zero sums
// carrying its kzp are returned.
HealthSums Spocitaj_poistovnu(db::Session &session, int obdobie, int sidOd, int sidDo, int kzp)
{
    std::vector<HealthSums> v = computeFigures(session, obdobie, sidOd, sidDo, kzp);
    if (v.empty()) {
        HealthSums s;
        s.kzp = kzp;
        return s;
    }
    return v.front();
}

// Rounds down at precision -2 and then up at precision 0, both through MyConsts::Zaokruhli_sumu.
double employerAdvance(double suma)
{
    return MyConsts::Zaokruhli_sumu(0, MyConsts::Up, MyConsts::Zaokruhli_sumu(-2, MyConsts::Down, suma));
}

// Reads the first setup row and throws if setup has none. The fields are read in the order
// FZ_ZDRAVOT, F_ZDRAVOT, FZ_ZDRAVOT1, F_ZDRAVOT1.
Rates loadRates(db::Session &session)
{
    const db::SqlResult r =
        session.run(QStringLiteral("select fz_zdravot, f_zdravot, fz_zdravot1, f_zdravot1 from \":tarix_comm:setup\""));
    if (r.rowCount() == 0)
        throw EMyError(QStringLiteral("Parametre roka nie sú vyplnené."));
    return {r.asFloat(0, QStringLiteral("fz_zdravot")), r.asFloat(0, QStringLiteral("f_zdravot")),
            r.asFloat(0, QStringLiteral("fz_zdravot1")), r.asFloat(0, QStringLiteral("f_zdravot1"))};
}

// Returns day fzDen of the period one after obdobie. addValues prints an empty date when the
// result is not valid.
QDate payDay(int obdobie, int fzDen)
{
    const int dalsie = MyConsts::Posun_obdobie(obdobie, 1);
    return MyConsts::Zostav_datum(MyConsts::Rok_obdobia(dalsie), MyConsts::Mesiac_obdobia(dalsie), fzDen);
}

// Each of the three lookups is optional. A missing inf, cis_zp or cis_bu row leaves its fields at
// RtfData's defaults. The legal form is the typzel description matching inf.typ_zel.
RtfData loadData(db::Session &session, int kzp)
{
    RtfData u;
    u.kzp = kzp;
    const db::SqlResult inf = session.run(QStringLiteral(
        "select inf.*, (select popis from \":tarix_comm:typzel\" t where t.typ=inf.typ_zel) l_prav_forma "
        "from \":tarix_data:inf\" inf"));
    if (inf.rowCount() > 0) {
        const auto t = [&](const char *pole) { return inf.asString(0, QString::fromLatin1(pole)); };
        u.legalForm = t("l_prav_forma");
        u.FO_RC = t("FO_RC");
        u.FO_CPP = t("FO_CPP");
        u.ICO = t("ICO");
        u.DIC = t("DIC");
        u.ADR_MESTO = t("ADR_MESTO");
        u.ADR_ULICA = t("ADR_ULICA");
        u.ADR_PSC = t("ADR_PSC");
        u.ADR_CISLO = t("ADR_CISLO");
        u.ADR_EMAIL = t("ADR_EMAIL");
        u.ADR_TELEFON = t("ADR_TELEFON");
        u.ADR_FAX = t("ADR_FAX");
        u.NAZOV_BANKY = t("NAZOV_BANKY");
        u.PREDCISLO_U = t("PREDCISLO_U");
        u.CISLO_U = t("CISLO_U");
        u.BANKA_U = t("BANKA_U");
        u.FZ_DEN = int(inf.asInteger(0, QStringLiteral("FZ_DEN")));
    }
    const db::SqlResult zp =
        session.run(QStringLiteral("select text from \":tarix_comm:cis_zp\" where id=:p1"), {{"p1", kzp}});
    if (zp.rowCount() > 0)
        u.insurerName = zp.asString(0, QStringLiteral("text"));
    // The payer number comes from the cis_bu entry of type 'Z' for this insurer.
    const db::SqlResult bu = session.run(
        QStringLiteral("select old_cislo_u from \":tarix_data:cis_bu\" where buid_typ='Z' and buid_kod=:p1"),
        {{"p1", kzp}});
    if (bu.rowCount() > 0)
        u.payerNumber = bu.asString(0, QStringLiteral("old_cislo_u"));
    return u;
}

// The template's keys are cleared first, so values from a previous call are not kept. The third
// argument of add is the width passed to Sablona_pridaj; 0 when not given. All row figures come
// from grandTotal.
void addValues(MyConsts::TemplateText &t, const TMyReportParam &p, const HealthSums &s, const Rates &sadzby,
                    const RtfData &u)
{
    const Suma_ZP &r = s.grandTotal();
    const auto add = [&](const char *kluc, const QString &hodnota, int sirka = 0) {
        t.Sablona_pridaj(QString::fromLatin1(kluc), hodnota, sirka);
    };
    const auto cislo = [](int v) { return QString::number(v); };
    t.Sablona_vymaz();
    add("$KZP", cislo(u.kzp));
    add("$NAZOV_ZP", u.insurerName);
    const QDate den = payDay(p.Obdobie, u.FZ_DEN);
    add("$DEN_VYP", den.isValid() ? den.toString(QStringLiteral("d.M.yyyy")) : QString());
    add("$PRAV_FORMA", u.legalForm);
    add("$RODNE_CISLO", u.FO_RC);
    add("$CPP", u.FO_CPP);
    add("$CIS_PLAT", u.payerNumber);
    add("$ICO", u.ICO, 48);
    add("$DIC", u.DIC, 48);
    add("$SIDLO_OBEC", u.ADR_MESTO, 48);
    add("$SIDLO_ULICA", u.ADR_ULICA, 48);
    add("$SIDLO_PSC", u.ADR_PSC, 48);
    add("$SIDLO_STAT", QStringLiteral("Slovensko"), 48);
    add("$SIDLO_CISLO", u.ADR_CISLO, 48);
    add("$F_EMAIL", u.ADR_EMAIL, 48);
    add("$F_TELEFON", u.ADR_TELEFON, 48);
    add("$F_FAX", u.ADR_FAX, 48);
    add("$F_NAZOV_BANKY", u.NAZOV_BANKY, 48);
    add("$F_PREDC_U", u.PREDCISLO_U, 48);
    add("$F_CISLO_U", u.CISLO_U, 48);
    add("$F_BANKA_U", u.BANKA_U, 48);
    add("$POC", QStringLiteral("1"), 48);
    add("$OBDOBIE", MyConsts::Text_obdobia(p.Obdobie));
    add("$F_MENO", p.Text_firmy, 48);
    add("$PSC", u.ADR_PSC, 48);
    // Row 1 counts both groups: Pocet_a 10 and Pocet_b 2 give "12".
    add("$RR01", cislo(r.Pocet_a + r.Pocet_b));
    add("$RR02", cislo(r.Pocet_a));
    add("$RR03", cislo(r.Platiaci_a));
    add("$RR04", cislo(r.Dni_a));
    // Row 5 has its own key in the template.
    add("$RRRR", wholeNumberText(r.Prijem_a));
    add("$RR06", wholeNumberText(r.Zaklad_a));
    // Rows 7A and 8A print the rates with wholeNumberText, while rows 15A and 16A use the format
    // pattern "%2.0n".
    add("$RR07A", wholeNumberText(sadzby.FZ_ZDRAVOT));
    add("$RR07B", wholeNumberText(r.Oz_zdravot_a));
    add("$RR08A", wholeNumberText(sadzby.F_ZDRAVOT));
    add("$RR08B", wholeNumberText(r.O_zdravot_a));
    // Row 9 adds the employer's and employee's _a advances, and row 17 does the same for _b.
    add("$RR09", wholeNumberText(r.Oz_zdravot_a + r.O_zdravot_a));
    add("$RR10", cislo(r.Pocet_b));
    add("$RR11", cislo(r.Platiaci_b));
    add("$RR12", cislo(r.Dni_b));
    add("$RR13", wholeNumberText(r.Prijem_b));
    add("$RR14", wholeNumberText(r.Zaklad_b));
    add("$RR15A", fmt::format(u"%2.0n", {sadzby.FZ_ZDRAVOT1}));
    add("$RR15B", wholeNumberText(r.Oz_zdravot_b));
    add("$RR16A", fmt::format(u"%2.0n", {sadzby.F_ZDRAVOT1}));
    add("$RR16B", wholeNumberText(r.O_zdravot_b));
    add("$RR17", wholeNumberText(r.Oz_zdravot_b + r.O_zdravot_b));
    add("$RR18", wholeNumberText(r.grandTotal()));
    add("$TELEFON", p.Telefon, 42);
    add("$VYPLNIL", p.Vykaz_zostavil, 42);
    add("$DNA", p.Den_textom, 24);
}

QString rtfTemplate()
{
    return core::Priecinok_formularov(core::appPaths().networkRoot) + QStringLiteral("Vykaz_preddavky_zam.rtf");
}

// For example, kzp 25 and period 200501 give "zp25_vykaz_200501.rtf" in the firm's output folder.
QString rtfName(int kzp, int obdobie)
{
    return MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs) + QStringLiteral("zp") + QString::number(kzp)
           + QStringLiteral("_vykaz_") + QString::number(obdobie) + QStringLiteral(".rtf");
}

void Spusti_zostavu(const TMyReportParam &) {}

void Export_rtf(const TMyReportParam &p)
{
    // The whole export runs inside runGuarded, including the EMyError thrown for an unknown
    // insurer or a missing setup row.
    runGuarded([&] {
        db::Session &session = *db::Session::defaultSession();
        // p.Cislo is the insurer. If it has no insured records in the period and centres, message
        // 65099 is raised and no file is written.
        if (!insurerRows(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do).contains(p.Cislo))
            throw EMyError(Msg(65099, p.Cislo));
        const HealthSums s = Spocitaj_poistovnu(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do, p.Cislo);
        MyConsts::OutputFiles subory{.input = rtfTemplate(), .output = rtfName(p.Cislo, p.Obdobie)};
        MyConsts::Kontrola_suborov(subory);
        // When Kontrola_suborov does not allow writing, the export stops silently after the sums
        // have been computed.
        if (!subory.writeAllowed)
            return;
        MyConsts::TemplateText t(MyConsts::TemplateText::Format::Rtf);
        // The rates and firm data are loaded only after the file check has passed.
        addValues(t, p, s, loadRates(session), loadData(session, p.Cislo));
        t.Sablona_vypln(subory.input, subory.output);
        MyConsts::Otvor_vytvoreny_subor(subory.output);
    });
}

} // namespace tarix::reports::ZP2005VY
