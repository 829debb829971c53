/*
 * Builds the monthly bookkeeping-entries report. Before the query opens, updatePuCodes recomputes
 * the recapitulation under the code PU, writes it to nakl and copies the amounts into the posting
 * scheme cis_pu, all inside one transaction. TReportPU then lists the cis_pu rows, each with a
 * text composed in T0_CalcFields, the amount, and the debit and credit accounts. Otvor_data runs
 * the update before it reopens T0_, so the listing shows the amounts just written.
 */
#include "reports/recap/rexpu.h"

#include "core/helpers/periods.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/recap/recap_blocks.h"
#include "reports/recap/rexnz.h"
#include "reports/report_query.h"
#include "reports/sheet_column.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace REXPU {

void updatePuCodes(db::Session &session, const TMyReportParam &p)
{
    // Works on a copy, so the caller's request keeps its own report code.
    TMyReportParam pu = p;
    pu.Kod_zostavy = u"PU"_s;
    // Computed before anything is written: a failing statement leaves scheme and nakl as they were.
    const std::vector<REXNZ::CostLine> riadky = REXNZ::Vypocet_rekapitulacie(session, pu, false);
    // Everything from here to the commit is written together. A throwing statement skips the
    // commit.
    db::Transaction tr(&session);
    // Every amount is cleared first, so a scheme line that no statement below matches prints NULL
    // and not last month's value.
    session.execute(u"update \":tarix_data:cis_pu\" AS A set suma=null"_s);
    REXNZ::writeCost(session, riadky);
    const char *const kPrikazy[] = {
        "update \":tarix_data:cis_pu\" AS A set suma=(select suma from \":tarix_priv:nakl\" B where "
        "B.ident_symbol='+' and B.ident_cislo=A.id)",
        "update \":tarix_data:cis_pu\" AS A set suma=(select suma from \":tarix_priv:nakl\" B where "
        "B.ident_symbol='*' and B.ident_cislo=A.id * 100) where id IN (17.50)",
        "update \":tarix_data:cis_pu\" AS A set suma=(select suma from \":tarix_priv:nakl\" B where "
        "B.ident_symbol='[' and B.ident_cislo=A.cislo) where id=29",
        "update \":tarix_data:cis_pu\" AS A set suma=(select suma from \":tarix_priv:nakl\" B where "
        "B.ident_symbol=']' and B.ident_cislo=A.cislo) where id=35",
        "update \":tarix_data:cis_pu\" AS A set suma=(select suma from \":tarix_priv:nakl\" B where "
        "B.ident_symbol='(' and B.ident_cislo=A.cislo) where id=34",
        "update \":tarix_data:cis_pu\" AS A set suma=(select suma from \":tarix_priv:nakl\" B where "
        "B.ident_symbol=')' and B.ident_cislo=A.cislo) where id=43",
        "update \":tarix_data:cis_pu\" AS A set suma=(select sum(suma) from \":tarix_data:cis_pu\" B where "
        "B.id BETWEEN 1 AND 11) where id=12",
    };
    for (const char *sql : kPrikazy)
        session.execute(QString::fromLatin1(sql));
    // The scheme and nakl change only here. Until then, the report query sees the state before the
    // update.
    tr.commit();
}

QString titleHeading(int obdobie)
{
    // The period is yyyymm: 200203 gives month 3 and year 2002.
    return u"Vstupy do podvojného účtovníctva - "_s + MyConsts::Nazov_mesiaca(obdobie % 100, true) + u' '
           + QString::number(obdobie / 100);
}

} // namespace REXPU

namespace {

using namespace recap;
using rpt::label;

rpt::LayoutDesc layoutPU()
{
    rpt::LayoutDesc l;
    l.name = u"TReportPU"_s;
    l.title = u"Vstupy do podvojného účtovníctva"_s;
    // Left positions plus widths run edge to edge: 92 + 34 = 126, and the last column ends at 176
    // + 14 = 190.
    const SheetColumn columns[] = {
        {.caption = "TEXT", .field = "CALC_NAZOV", .width = 92, .left = 0},
        {.caption = "SUMA SK", .field = "SUMA", .width = 34, .left = 92},
        {.caption = "SÚ/MD", .field = "MD_SY", .width = 15, .left = 128},
        {.caption = "AÚ/MD", .field = "MD_AN", .width = 15, .left = 144},
        {.caption = "SÚ/DAL", .field = "DAL_SY", .width = 15, .left = 160},
        {.caption = "AÚ/DAL", .field = "DAL_AN", .width = 14, .left = 176},
    };
    std::vector<rpt::LayoutItem> h{
        label(u"QRL_vykaz"_s, {0, 0, 20, 5}, u"VÝKAZ:"_s, kArial9b),
        filledLabel(u"QRL_Nadpis"_s, {22, 0, 168, 5}, kArial9b),
        label(u"QRL_firma"_s, {0, 6, 20, 5}, u"FIRMA:"_s, kArial9b),
        filledLabel(u"QRL_CALC_FIRMA"_s, {22, 6, 168, 5}, kArial9),
    };
    std::vector<rpt::LayoutItem> d;
    for (const SheetColumn &s : columns) {
        const QString pole = QString::fromLatin1(s.field);
        const bool suma = pole == u"SUMA";
        h.push_back(rpt::rectangle(u"QRS_h_"_s + pole, {s.left, 12, s.width, 6}));
        h.push_back(label(u"QRL_h_"_s + pole, {s.left + 0.5, 13, s.width - 1, 4}, QString::fromUtf8(s.caption), kArial8b,
                          suma ? Qt::AlignRight : Qt::AlignLeft));
        rpt::ControlDesc c = rpt::dbText(u"QRDB_"_s + pole, {s.left + 0.5, 0.5, s.width - 1, 4.5}, pole, kArial9,
                                         suma ? Qt::AlignRight : Qt::AlignLeft);
        // Only the amount column is masked, which groups the digits and shows two decimals.
        if (suma)
            c.mask = u"### ### ### ##0.00"_s;
        d.push_back(c);
    }
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 19,
                                    .items = std::move(h)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = 5.5,
                                    .items = std::move(d)});
    return l;
}

} // namespace

TReportPU::TReportPU()
{
    m_frameWidths = kFrameWidths1And8;
    // Rows come in scheme order by id, then cislo, which puts 17.5 between 17 and 18.
    prepareQuery(T0_, u"T0_"_s, core::kAliasData, u"select * from cis_pu order by id, cislo"_s);
    T0_.addCalculatedField(u"CALC_NAZOV"_s, db::FieldType::String, 80);
    T0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    // The calculated fields are filled for each row the query reads, through T0_CalcFields.
    T0_.onCalcFields = [this](db::DataSet &ds) { T0_CalcFields(ds); };
    m_t0Source.setDataSet(&T0_);
    mainDataSource = &m_t0Source;
    registerDataSource(u"T0_"_s, &m_t0Source);
    rpt::buildReportForm(*this, layoutPU(), social::socialBlocks(), checkFields({{&m_t0Source, &T0_}}));
    social::markFilledLabels(*this);
}

TReportPU::~TReportPU() = default;

void TReportPU::T0_CalcFields(db::DataSet &ds)
{
    ds.setValue(u"CALC_FIRMA"_s, m_request.Text_firmy);
    // TEXT gets the row's number appended with no separator, when there is one.
    QString nazov = ds.fieldByName(u"TEXT"_s).asString();
    const QString cislo = ds.fieldByName(u"CISLO"_s).asString().trimmed();
    if (!cislo.isEmpty())
        nazov += cislo;
    // DOPLNOK is compared case-insensitively; any value other than Z or F adds nothing.
    const QString doplnok = ds.fieldByName(u"DOPLNOK"_s).asString().toUpper();
    if (doplnok == u"Z")
        nazov += u" - zam."_s;
    else if (doplnok == u"F")
        nazov += u" - firma "_s;
    // Cut to 80 characters, the width declared for CALC_NAZOV in the constructor.
    ds.setValue(u"CALC_NAZOV"_s, nazov.left(80));
}

void TReportPU::Otvor_data()
{
    recap::setRecapBox(*this, u"QRL_Nadpis"_s, REXPU::titleHeading(m_request.Obdobie));
    recap::setRecapBox(*this, u"QRL_CALC_FIRMA"_s, m_request.Text_firmy);
    // The update runs on T0_'s own session, so the reopened query reads what it wrote.
    REXPU::updatePuCodes(T0_.session(), m_request);
    // Closing first makes the open re-run the select even if T0_ was already open.
    T0_.close();
    T0_.open();
}

void TReportPU::Zatvor_data() { T0_.close(); }

} // namespace tarix::reports
