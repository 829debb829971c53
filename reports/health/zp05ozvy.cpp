/*
 * Prints the employer's notice of the yearly premium settlement, one page per insurer. q0Sql sums
 * the settled employees' underpayments and overpayments per insurer for the year. Q0_CalcFields
 * derives rows 24 to 27 from those sums, and Q1_ supplies the firm's identifiers and address. The
 * year helpers turn the period into the settled year used in the captions. Otvor_data sets those
 * captions and the statement-kind mark before opening both queries, and the annex report reuses
 * q0Sql for its insurer rows.
 */
#include "reports/health/zp05ozvy.h"

#include "core/session.h"
#include "platform/report/description.h"
#include "reports/filled_label.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"
#include "reports/social/social_blocks.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace tarix::reports::social;
using rpt::dbText;
using rpt::label;

namespace ZP05OZVY {

QString q0Sql()
{
    // Groups the year's 'VV' rows of zp_univ, joined to zp_znec by employee, per insurer. X1 sums
    // into the employees' balance and X2 into the employer's. old_cislo_u is the cis_bu entry of
    // type 'Z' for that insurer code, and it fills the payer-number box.
    return u"select ZNEC.kzp, count(*) pocet, sum(UNIV.X1) nedopl_znec, sum(UNIV.X2) nedopl_ztel, "
           u"(select old_cislo_u from \":tarix_data:cis_bu\" b where b.buid_typ='Z' and b.buid_kod=ZNEC.kzp) "
           u"old_cislo_u from \":tarix_data:zp_univ\" UNIV, \":tarix_data:zp_znec\" ZNEC where UNIV.v_rok=:p1 "
           u"and UNIV.typ='VV' and ZNEC.v_rok=UNIV.v_rok and ZNEC.code_emp=UNIV.code_emp group by ZNEC.kzp "
           u"having count(*)>0 order by ZNEC.kzp"_s;
}

QString statementYearText(int obdobie)
{
    // The settled year is the one before the period's year: 200503 gives 2005 - 1 = 2004.
    return u"o preplatkoch a nedoplatkoch za jednotlivých zamestnancov za rok "_s + QString::number(obdobie / 100 - 1);
}

QString unpaidLiabilitiesCaption(int obdobie)
{
    // Uses the same arithmetic as statementYearText, so the heading and row 25 name the same year.
    return u"Neuhradené záväzky zamestnávateľa za rok "_s + QString::number(obdobie / 100 - 1);
}

} // namespace ZP05OZVY

namespace {

rpt::LayoutDesc layoutZP05OZVY()
{
    rpt::LayoutDesc l;
    l.name = u"TReportZP05OZVY"_s;
    l.title = u"Oznámenie zamestnávateľa"_s;
    std::vector<rpt::LayoutItem> s{
        label(u"QRL_nadpis"_s, {0, 0, kPageWidth, 7}, u"OZNÁMENIE ZAMESTNÁVATEĽA"_s, kArial14b, Qt::AlignHCenter),
        [] {
            // An empty label tagged 1, which Otvor_data fills with statementYearText.
            rpt::ControlDesc c = label(u"QRLabel_rok"_s, {0, 8, kPageWidth, 5}, {}, kArial9b, Qt::AlignHCenter);
            c.tag = 1;
            return c;
        }(),
        label(u"QRL_riadne"_s, {30, 15, 20, 4}, u"riadne"_s, kArial8),
        rpt::rectangle(u"QRS_riadne"_s, {50, 15, 4, 4}),
        filledLabel(u"QR_RIADNE"_s, {50, 15, 4, 4}, kArial8b, Qt::AlignHCenter),
        label(u"QRL_opravne"_s, {80, 15, 20, 4}, u"opravné"_s, kArial8),
        rpt::rectangle(u"QRS_opravne"_s, {100, 15, 4, 4}),
        filledLabel(u"QR_OPRAVNE"_s, {100, 15, 4, 4}, kArial8b, Qt::AlignHCenter),
        label(u"QRL_dodatocne"_s, {130, 15, 20, 4}, u"dodatočné"_s, kArial8),
        rpt::rectangle(u"QRS_dodatocne"_s, {152, 15, 4, 4}),
        sectionRow(u"oddiel1"_s, u"I. ODDIEL - Údaje o zamestnávateľovi"_s, 22),
        fieldBox(u"01 Názov platiteľa poistného"_s, u"CALC_FIRMA"_s, 0, 29, kPageWidth),
        fieldBox(u"02 Číslo platiteľa poistného"_s, u"old_cislo_u"_s, 0, 40, 60),
        fieldBox(u"03 Rodné číslo/Číslo povolenia na pobyt"_s, u"Q1_.FO_RC"_s, 62, 40, 60),
        fieldBox(u"04 IČO"_s, u"Q1_.ICO"_s, 124, 40, 32),
        fieldBox(u"05 DIČ"_s, u"Q1_.DIC"_s, 158, 40, 32),
        label(u"QRL_sidlo"_s, {0, 51, kPageWidth, 4}, u"06 Sídlo alebo miesto podnikania na území Slovenskej republiky"_s,
              kArial7),
        fieldBox(u"Ulica"_s, u"Q1_.ADR_ULICA"_s, 0, 56, 100),
        fieldBox(u"Číslo"_s, u"Q1_.ADR_CISLO"_s, 102, 56, 30),
        fieldBox(u"PSČ"_s, u"Q1_.ADR_PSC"_s, 134, 56, 56),
        fieldBox(u"Obec"_s, u"Q1_.ADR_MESTO"_s, 0, 67, 100),
        fieldBox(u"Kód zdravotnej poisťovne"_s, u"kzp"_s, 102, 67, 88),
        fieldBox(u"Číslo telefónu"_s, u"Q1_.ADR_TELEFON"_s, 0, 78, 60),
        fieldBox(u"Číslo faxu"_s, u"Q1_.ADR_FAX"_s, 62, 78, 60),
        fieldBox(u"Email"_s, u"Q1_.ADR_EMAIL"_s, 124, 78, 66),
        sectionRow(u"oddiel2"_s, u"II. ODDIEL - Výsledok ročného zúčtovania poistného"_s, 92),
    };
    // Each entry builds one numbered boxed row: the number, a wrapped caption and a right-aligned
    // field named by pole. The calculated rows use R24 to R27 as both field and control suffix.
    const struct {
        const char16_t *number, *caption, *pole;
    } riadky[] = {
        {u"21", u"Počet zamestnancov", u"pocet"},
        {u"22", u"Výsledný nedoplatok (+) / preplatok (-) za zamestnancov", u"nedopl_znec"},
        {u"23", u"Výsledný nedoplatok (+) / preplatok (-) za zamestnávateľa", u"nedopl_ztel"},
        {u"24", u"Spolu nedoplatok (+) / preplatok (-) (p. 22 + p. 23)", u"R24"},
        {u"25", u"Neuhradené záväzky zamestnávateľa za rok", u"R25"},
        {u"26", u"Ostatné neuhradené záväzky voči zdravotnej poisťovni", u"R26"},
        {u"27", u"Spolu nedoplatok (+) / preplatok (-) po započítaní neuhradených záväzkov zamestnávateľa "
                u"(p. 24 + p. 25 + p. 23)", u"R27"},
    };
    // Rows start at y 99 and are 10 apart with 9-high boxes. After the seven rows y is 169, so the
    // band is 171 high.
    double y = 99;
    for (const auto &r : riadky) {
        const QString pole = QString::fromUtf16(r.pole);
        s.push_back(rpt::rectangle(u"QRS_"_s + pole, {0, y, kPageWidth, 9}));
        s.push_back(label(u"QRL_c"_s + pole, {1, y + 2.5, 7, 4}, QString::fromUtf16(r.number), kArial8b));
        rpt::ControlDesc p = label(u"QRL_"_s + pole, {9, y + 0.5, 138, 8}, QString::fromUtf16(r.caption), kArial8);
        p.wordWrap = true;
        s.push_back(p);
        // pocet is a count and is masked 0; all amounts use 0.00.
        s.push_back(dbText(u"QRDB_"_s + pole, {150, y + 2.5, 38, 4.5}, pole, kArial9b, Qt::AlignRight,
                           pole == u"pocet" ? u"0"_s : u"0.00"_s));
        y += 10;
    }
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail,
                                    .name = u"DetailBand1"_s,
                                    .height = y + 2,
                                    .items = std::move(s),
                                    .forceNewPage = true});
    return l;
}

} // namespace

TReportZP05OZVY::TReportZP05OZVY()
{
    m_previewMode = PreviewMode::OnlyWithData;
    m_frameWidths = kFrameWidths1And4;
    prepareQuery(Q0_, u"Q0_"_s, core::kAliasData, ZP05OZVY::q0Sql());
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    for (const char *f : {"R24", "R25", "R26", "R27"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::Float, 0);
    Q0_.onCalcFields = [this](db::DataSet &ds) { Q0_CalcFields(ds); };
    prepareQuery(Q1_, u"Q1_"_s, core::kAliasData, u"select * from inf"_s);
    m_q0Source.setDataSet(&Q0_);
    m_q1Source.setDataSet(&Q1_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
    registerDataSource(u"Q1_"_s, &m_q1Source);
    rpt::buildReportForm(*this, layoutZP05OZVY(), socialBlocks(), checkFields({{&m_q0Source, &Q0_}, {&m_q1Source, &Q1_}}));
    markFilledLabels(*this);
}

TReportZP05OZVY::~TReportZP05OZVY() = default;

void TReportZP05OZVY::Q0_CalcFields(db::DataSet &ds)
{
    ds.setValue(u"CALC_FIRMA"_s, m_request.Text_firmy);
    // Example: the employees' +120.50 and the employer's -20.00 give row 24 = 100.50. Rows 25 and
    // 26 are set to 0, and row 27 is set to row 24's value.
    const double r24 = ds.fieldByName(u"nedopl_znec"_s).asFloat() + ds.fieldByName(u"nedopl_ztel"_s).asFloat();
    ds.setValue(u"R24"_s, r24);
    ds.setValue(u"R25"_s, 0.0);
    ds.setValue(u"R26"_s, 0.0);
    ds.setValue(u"R27"_s, r24);
}

void TReportZP05OZVY::Otvor_data()
{
    // Each label lookup is checked before use, so a form without that label just skips its
    // caption.
    if (auto *l = findAs<rpt::ReportLabel>(u"QRLabel_rok"_s))
        l->caption = ZP05OZVY::statementYearText(m_request.Obdobie);
    // Row 25 names the settled year, the year before the period's.
    if (auto *l = findAs<rpt::ReportLabel>(u"QRL_R25"_s))
        l->caption = ZP05OZVY::unpaidLiabilitiesCaption(m_request.Obdobie);
    social::markStatementKind(*this, m_request.Typ_vykazu, u"QR_RIADNE"_s, u"QR_OPRAVNE"_s);
    Q1_.close();
    Q0_.close();
    // Only Q0_ takes a parameter, the year as obdobie / 100; Q1_ reads the whole inf table.
    Q0_.setParam(u"p1"_s, m_request.Obdobie / 100);
    Q0_.open();
    Q1_.open();
}

void TReportZP05OZVY::Zatvor_data()
{
    Q1_.close();
    Q0_.close();
}

} // namespace tarix::reports
