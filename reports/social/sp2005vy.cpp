/*
 * Sums the month's payroll records per cost centre and fund, then either prints the one-page
 * statement or writes its form-data file. Both paths go through computeTotals. q0Sql picks the
 * kFunds columns, each record adds to its centre's slot, and slot 0 then takes the column sums and
 * the premium total. Export_xfdf adds the firm header from loadHeading and the annex page count,
 * and statementXfdf writes the heading fields followed by the slot-0 sums. For the printed report,
 * Priprav_vykaz fills the period and kind labels, computes the same totals, copies them into named
 * labels through fillTotals and reopens the firm header.
 */
#include "reports/social/sp2005vy.h"

#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/form_data_pages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"
#include "core/helpers/xml_output.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/format_pattern.h"
#include "platform/report/description.h"
#include "platform/shell/atomic_file.h"
#include "reports/dispatcher.h"
#include "reports/number_texts.h"
#include "reports/report_query.h"
#include "reports/social/social_blocks.h"
#include "reports/social/sp2005pr.h"

namespace tarix::reports {

namespace SP2005VY {

// Zeroes all columns of all kSlotCount slots, including the columns no fund writes.
void Sucty::Vynuluj_sucty()
{
    for (auto &slot : m_s)
        slot.fill(0);
}

namespace {

// The columns of a payroll record each fund adds: the insured flag (counted), the
// employee's premium (none for the funds only the employer pays) and the employer's.
struct FundPremiums {
    const char *participation;
    const char *employee;
    const char *employer;
    // countColumn is the fund's count column. The employee share follows at +1 and the employer
    // share at +2, or the employer share sits at +1 when employee is null, as StatementColumn lays
    // them out.
    int countColumn;
};
// computeTotals pairs entry k of this table with the k-th FundColumns it builds, so an entry's
// position ties it to its looked-up columns.
constexpr FundPremiums kFunds[] = {
    {"u_nemoc", "o_nemoc", "oz_nemoc", kSicknessCount},
    {"u_dochod", "o_dochod", "oz_dochod", kOldAgeCount},
    {"u_invalid", "o_invalid", "oz_invalid", kDisabilityCount},
    {"u_fondzam", "o_fondzam", "oz_fondzam", kUnemploymentCount},
    {"u_uraz", nullptr, "oz_uraz", kAccidentCount},
    {"u_garancne", nullptr, "oz_garancne", kGuaranteeCount},
    {"u_rezerva", nullptr, "oz_rezerva", kReserveFundCount},
};

// Gives "sid" and then, per fund in table order, participation, employee (when given) and
// employer: sid,u_nemoc,o_nemoc,oz_nemoc,...,u_uraz,oz_uraz,... The :p1 parameter is the period,
// and :p2 to :p3 is the inclusive centre range of BETWEEN.
QString q0Sql()
{
    QStringList stlpce{QStringLiteral("sid")};
    for (const FundPremiums &f : kFunds) {
        stlpce << QString::fromLatin1(f.participation);
        if (f.employee)
            stlpce << QString::fromLatin1(f.employee);
        stlpce << QString::fromLatin1(f.employer);
    }
    return QStringLiteral("select %1 from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3")
        .arg(stlpce.join(u','));
}

// Trims the three parts, joins the first two with MyConsts::Spoj_s_pomlckou, and appends " / " and
// the third. The printed CALC_CISLO_UCTU and the form data share this text.
QString accountNumber(const QString &predcislo, const QString &cislo, const QString &banka)
{
    return MyConsts::Spoj_s_pomlckou(predcislo.trimmed(), cislo.trimmed()) + QStringLiteral(" / ") + banka.trimmed();
}

} // namespace

Sucty computeTotals(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    Sucty s;
    s.Vynuluj_sucty();
    const db::SqlResult r = session.run(q0Sql(), {{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}});
    // Each fund's columns, taken by name once.
    struct FundColumns {
        int participation, employee, employer;
    };
    // Each column is looked up once by name before the row loop. A fund without an employee share
    // gets index -1, which is never read.
    const auto column = [&](const char *meno) { return r.requireColumn(QString::fromLatin1(meno)); };
    const int cSid = column("sid");
    std::vector<FundColumns> stlpce;
    for (const FundPremiums &f : kFunds)
        stlpce.push_back({column(f.participation), f.employee ? column(f.employee) : -1, column(f.employer)});
    for (int i = 0; i < r.rowCount(); ++i) {
        const qint64 sid = db::variantToInteger(r.value(i, cSid));
        // Slot 0 holds the totals and there are kSlotCount = 100 slots, so only centres 1 to 99
        // can be stored. Any other centre raises EMyError and no totals are returned.
        if (sid < 1 || sid >= kSlotCount)
            throw EMyError(QStringLiteral("Výplata v stredisku %1: výkaz sčíta len strediská 1 až 99.").arg(sid));
        for (size_t k = 0; k < stlpce.size(); ++k) {
            const FundPremiums &f = kFunds[k];
            const FundColumns &c = stlpce[k];
            // Any non-zero participation value counts the employee once for that fund, while the
            // amounts are added whatever the flag. Example: centre 3 with u_nemoc 1, o_nemoc 140
            // and oz_nemoc 140 adds 1 to s(3,0), 140 to s(3,1) and 140 to s(3,2).
            if (db::variantToInteger(r.value(i, c.participation)) != 0)
                s(int(sid), f.countColumn) += 1;
            if (f.employee)
                s(int(sid), f.countColumn + 1) += r.asFloat(i, c.employee);
            // A fund without an employee share puts the employer amount right after its count:
            // accident has count 12 and employer 13.
            s(int(sid), f.employee ? f.countColumn + 2 : f.countColumn + 1) += r.asFloat(i, c.employer);
        }
    }
    // Slot 0 becomes the sum of slots 1 to 99 for columns 0 to 17 only; columns 18 to 37 are not
    // rolled up.
    for (int slot = 1; slot < kSlotCount; ++slot)
        for (int c = 0; c <= kReserveFundEmployer; ++c)
            s(0, c) += s(slot, c);
    double spolu = 0;
    // The total adds the eleven premium columns of slot 0 (four employee and seven employer
    // shares); the insured counts are left out.
    for (int c : {kSicknessEmployee, kOldAgeEmployee, kDisabilityEmployee, kUnemploymentEmployee, kSicknessEmployer,
                  kOldAgeEmployer, kDisabilityEmployer, kUnemploymentEmployer, kAccidentEmployer, kGuaranteeEmployer,
                  kReserveFundEmployer})
        spolu += s(0, c);
    s(0, kTotal) = spolu;
    return s;
}

Heading loadHeading(db::Session &session)
{
    // Reads the whole inf table but uses only its first row. With no rows, every Heading field
    // stays empty.
    const db::SqlResult r = session.run(QStringLiteral("select * from \":tarix_data:inf\""));
    Heading h;
    if (r.rowCount() == 0)
        return h;
    const auto t = [&](const char *pole) { return db::variantToString(r.value(0, QString::fromLatin1(pole))).trimmed(); };
    h.NAZOV = t("NAZOV");
    h.ICZ = t("ICZ");
    h.ICO = t("ICO");
    h.CALC_CISLO_UCTU = accountNumber(t("PREDCISLO_U"), t("CISLO_U"), t("BANKA_U"));
    h.NAZOV_BANKY = t("NAZOV_BANKY");
    h.ADR_MESTO = t("ADR_MESTO");
    h.ADR_PSC = t("ADR_PSC");
    h.ADR_ULICA = t("ADR_ULICA");
    h.ADR_CISLO = t("ADR_CISLO");
    h.ADR_TELEFON = t("ADR_TELEFON");
    h.ADR_FAX = t("ADR_FAX");
    h.ADR_EMAIL = t("ADR_EMAIL");
    return h;
}

// Fields are appended in a fixed order. The second and third name lines and the country are always
// empty, PocStr is annexPages as a decimal, and the date and compiler come from the request
// unchanged.
MyConsts::FormFields headingFields(const TMyReportParam &p, const Heading &h, int annexPages)
{
    MyConsts::FormFields f;
    const auto pole = [&](const char *meno, const QString &hodnota) { f.append({QString::fromLatin1(meno), hodnota}); };
    pole("b12c96nfobdobie", MyConsts::Text_obdobia(p.Obdobie));
    pole("b12c96nfZamNaz", h.NAZOV);
    pole("b12c96nfZamNaz_2", {});
    pole("b12c96nfZamNaz_3", {});
    pole("b12c96nfick", h.ICZ);
    pole("b12c96nfidentifikator", h.ICO);
    pole("b12c96nfcislo_kod_uctu", h.CALC_CISLO_UCTU);
    pole("b12c96nfnazovSidloBanky", h.NAZOV_BANKY);
    pole("b12c96nfobec", h.ADR_MESTO);
    pole("b12c96nfPocStr", QString::number(annexPages));
    pole("b12c96nfpsc", h.ADR_PSC);
    pole("b12c96nfstat", {});
    pole("b12c96nftypVykazu", QString(p.Typ_vykazu));
    pole("b12c96nfulica", h.ADR_ULICA);
    pole("b12c96nfsupCislo_oCislo", h.ADR_CISLO);
    pole("b12c96nftel", h.ADR_TELEFON);
    pole("b12c96nffax", h.ADR_FAX);
    pole("b12c96nfmail", h.ADR_EMAIL);
    pole("b12c96nfDatVyp", p.Den_textom);
    pole("b12c96nfFormVyp", p.Vykaz_zostavil);
    return f;
}

// Writes the heading fields first, then slot 0 as whole-number texts: the premiums per fund, the
// insured counts and kTotal. sablona goes to xfdfEnd as the PDF form the data fills.
QByteArray statementXfdf(const TMyReportParam &p, const Sucty &s, const Heading &h, int annexPages,
                       const QString &sablona)
{
    MyConsts::XmlText x;
    MyConsts::xfdfBegin(x);
    for (const MyConsts::FormField &f : headingFields(p, h, annexPages))
        x.Xml_pole(f.name, f.value);
    const auto suma = [&](const char *meno, int column) { x.Xml_pole(QString::fromLatin1(meno), wholeNumberText(s(0, column))); };
    suma("b12c96nfnpZamnec", kSicknessEmployee);
    suma("b12c96nfnpZamtel", kSicknessEmployer);
    suma("b12c96nfspZamnec", kOldAgeEmployee);
    suma("b12c96nfspZamtel", kOldAgeEmployer);
    suma("b12c96nfipZamnec", kDisabilityEmployee);
    suma("b12c96nfipZamtel", kDisabilityEmployer);
    suma("b12c96nfpvnZamnec", kUnemploymentEmployee);
    suma("b12c96nfpvnZamtel", kUnemploymentEmployer);
    suma("b12c96nfupZamtel", kAccidentEmployer);
    suma("b12c96nfgpZamtel", kGuaranteeEmployer);
    suma("b12c96nfpdrfZamtel", kReserveFundEmployer);
    suma("b12c96nfpocZamGP", kGuaranteeCount);
    suma("b12c96nfpocZamIP", kDisabilityCount);
    suma("b12c96nfpocZamNP", kSicknessCount);
    suma("b12c96nfpocZamPdRF", kReserveFundCount);
    suma("b12c96nfpocZamPvN", kUnemploymentCount);
    suma("b12c96nfpocZamSP", kOldAgeCount);
    suma("b12c96nfpocZamUP", kAccidentCount);
    suma("b12c96nfspoluPoistne", kTotal);
    MyConsts::xfdfEnd(x, sablona);
    return x.bytes();
}

QString xfdfName(int obdobie)
{
    // For period 200503 this gives the firm's output folder + "MesVykPCB_200503.xfdf".
    return MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs) + QStringLiteral("MesVykPCB_")
           + QString::number(obdobie) + QStringLiteral(".xfdf");
}

QString pdfTemplate()
{
    return core::Priecinok_formularov(core::appPaths().networkRoot) + QStringLiteral("MesVykPCB_web.pdf");
}

// Pattern "%10.0n": width 10, no decimal places. Used for every total label of the printed form.
QString sumLabel(double v) { return fmt::format(u"%10.0n", {v}); }

// For period 200503 this gives "3 / 2005".
QString statementPeriodText(int obdobie)
{
    return QString::number(MyConsts::Mesiac_obdobia(obdobie)) + QStringLiteral(" / ")
           + QString::number(MyConsts::Rok_obdobia(obdobie));
}

void Spusti_zostavu(const TMyReportParam &p) { reports::Spusti_zostavu<TReportSP2005VY>(p); }

void Export_xfdf(const TMyReportParam &p)
{
    // An exception from computeTotals (a centre outside 1..99 or a failing query) leaves the
    // lambda before the file check, so nothing is written.
    runGuarded([&] {
        db::Session &session = *db::Session::defaultSession();
        const Sucty s = computeTotals(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do);
        const Heading h = loadHeading(session);
        // The statement states how many pages its annex of the same month has.
        const int annexPages = SP2005PR::annexPageCount(
            REXSP1P::attachmentRows(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do).size());
        // Kontrola_suborov decides writeAllowed for this input/output pair. The document is
        // written atomically only when it is allowed, yet Otvor_vytvoreny_subor is called for the
        // output path either way.
        MyConsts::OutputFiles subory{.input = pdfTemplate(), .output = xfdfName(p.Obdobie)};
        MyConsts::Kontrola_suborov(subory);
        if (subory.writeAllowed)
            shell::writeFileAtomically(subory.output, statementXfdf(p, s, h, annexPages, subory.input));
        MyConsts::Otvor_vytvoreny_subor(subory.output);
    });
}

} // namespace SP2005VY

// ---- the printed form ---------------------------------------------------------------------------

TReportSP2005VY::TReportSP2005VY()
{
    // Previews only when the firm header has rows (see hasData); the layout's printIfEmpty is
    // false as well.
    m_previewMode = PreviewMode::OnlyWithData;
    m_frameWidths = kFrameWidths1And5;

    prepareQuery(Q1_, QStringLiteral("Q1_"), core::kAliasData, QStringLiteral("select * from inf;"));
    // Three calculated string fields of length 100, filled per row by computeStatementFields.
    for (const char *f : {"CALC_FIRMA", "CALC_OBDOBIE", "CALC_CISLO_UCTU"})
        Q1_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q1_.onCalcFields = [this](db::DataSet &ds) { computeStatementFields(ds); };
    m_q1Source.setDataSet(&Q1_);
    mainDataSource = &m_q1Source;
    registerDataSource(QStringLiteral("Q1_"), &m_q1Source);

    // Builds the form from layoutSP2005VY with the social blocks, and checkFields gets Q1_ as the
    // only source, which matches the bare field names the layout uses.
    rpt::buildReportForm(*this, SP2005VY::layoutSP2005VY(), social::socialBlocks(), checkFields({{&m_q1Source, &Q1_}}));
    social::markFilledLabels(*this);
}

TReportSP2005VY::~TReportSP2005VY() = default;

void TReportSP2005VY::computeStatementFields(db::DataSet &ds)
{
    const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString(); };
    // CALC_FIRMA prefixes the request's firm text with "FIRMA: ". CALC_OBDOBIE uses
    // social::Text_obdobia, and CALC_CISLO_UCTU uses the same account text as the form data.
    ds.setValue(QStringLiteral("CALC_FIRMA"), QStringLiteral("FIRMA: ") + m_request.Text_firmy);
    ds.setValue(QStringLiteral("CALC_OBDOBIE"), social::Text_obdobia(m_request.Obdobie));
    ds.setValue(QStringLiteral("CALC_CISLO_UCTU"), SP2005VY::accountNumber(t("PREDCISLO_U"), t("CISLO_U"), t("BANKA_U")));
}

void TReportSP2005VY::Priprav_vykaz()
{
    // Labels are found by name, and a missing one is skipped.
    if (auto *l = findAs<rpt::ReportLabel>(QStringLiteral("QR_OBDOBIE")))
        l->caption = SP2005VY::statementPeriodText(m_request.Obdobie);
    social::markStatementKind(*this, m_request.Typ_vykazu, QStringLiteral("QR_RIADNY"), QStringLiteral("QR_OPRAVNY"));
    // Totals use Q1_'s session with the request's period and centre range. An exception here
    // leaves the header unopened.
    Sucty = SP2005VY::computeTotals(Q1_.session(), m_request.Obdobie, m_request.Stredisko_od, m_request.Stredisko_do);
    fillTotals();
    // Closing before opening makes the header be read again even when Q1_ was already open, so the
    // calculated fields are computed with this request's values.
    Q1_.close();
    Q1_.open();
}

void TReportSP2005VY::fillTotals()
{
    using namespace SP2005VY;
    const struct {
        const char *name;
        int column;
    } polia[] = {
        {"LO_NEMOC", kSicknessEmployee},     {"LZ_NEMOC", kSicknessEmployer},   {"LP_NEMOC", kSicknessCount},
        {"LO_DOCHOD", kOldAgeEmployee},    {"LZ_DOCHOD", kOldAgeEmployer},  {"LP_DOCHOD", kOldAgeCount},
        {"LO_INVALID", kDisabilityEmployee},   {"LZ_INVALID", kDisabilityEmployer}, {"LP_INVALID", kDisabilityCount},
        {"LO_FONDZAM", kUnemploymentEmployee},  {"LZ_FONDZAM", kUnemploymentEmployer}, {"LP_FONDZAM", kUnemploymentCount},
        {"LZ_URAZ", kAccidentEmployer},    {"LP_URAZ", kAccidentCount},             {"LZ_GARANCNE", kGuaranteeEmployer},
        {"LP_GARANCNE", kGuaranteeCount},         {"LZ_REZERVA", kReserveFundEmployer}, {"LP_REZERVA", kReserveFundCount},
        {"LP_SPOLU", kTotal},
    };
    // Each label takes sumLabel of slot 0: LO_ for employee shares (four funds only), LZ_ for
    // employer shares, LP_ for counts and LP_SPOLU for the total. A name with no label is skipped.
    for (const auto &p : polia)
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(p.name)))
            l->caption = sumLabel(Sucty(0, p.column));
}

void TReportSP2005VY::Zatvor_data() { Q1_.close(); }

// No data when Q1_ is closed or inf has no rows, which under PreviewMode::OnlyWithData suppresses
// the preview.
bool TReportSP2005VY::hasData() const { return Q1_.isActive() && !Q1_.isEmpty(); }

} // namespace tarix::reports
