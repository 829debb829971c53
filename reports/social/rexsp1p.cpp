/*
 * Lists the employees behind the premium statement, one line per payroll record. q0Sql selects the
 * month's payrolls of a cost-centre range that have at least one of five participation flags set,
 * joined with the employee. TReportSP1P prints them in landscape through Q0_, with the firm's name
 * and IČO from T0_ in the page header, and computeStatementFields fills five display fields per
 * record. attachmentRows runs the same query without a report and builds AnnexRow values, deriving
 * the flag fields the same way. Otvor_data must bind the period and centre range before printing.
 */
#include "reports/social/rexsp1p.h"

#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/report/description.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"
#include "reports/sheet_column.h"
#include "reports/social/social_blocks.h"

namespace tarix::reports {

namespace {

using namespace Qt::Literals::StringLiterals;
using rpt::dbText;
using rpt::label;

// Height of a header caption and of a detail cell. The detail band adds 0.6 to it as spacing
// between lines.
constexpr double kLineHeight = 4.2;

// The columns of the annex.
constexpr SheetColumn kAnnexColumns[] = {
    {.caption = "Rodné číslo", .field = "CALC_BORN_NUMB", .width = 22, .alignment = Qt::AlignLeft, .left = 10},
    {.caption = "Meno, priezvisko, titul", .field = "CALC_MPT", .width = 62, .alignment = Qt::AlignLeft, .left = 33},
    {.caption = "Mesiac", .field = "CALC_MESIAC", .width = 16, .alignment = Qt::AlignLeft, .left = 96},
    {.caption = "Dni", .field = "v_dni", .width = 10, .alignment = Qt::AlignRight, .mask = "0", .left = 113},
    {.caption = "Základ NP", .field = "n_zaklad_np", .width = 20, .alignment = Qt::AlignRight, .mask = "0", .left = 124},
    {.caption = "Základ SP", .field = "n_zaklad_dp", .width = 20, .alignment = Qt::AlignRight, .mask = "0", .left = 145},
    {.caption = "Základ IP", .field = "n_zaklad_ip", .width = 20, .alignment = Qt::AlignRight, .mask = "0", .left = 166},
    {.caption = "Základ UP", .field = "n_zaklad_up", .width = 20, .alignment = Qt::AlignRight, .mask = "0", .left = 187},
    {.caption = "Základ GP", .field = "n_zaklad_gp", .width = 20, .alignment = Qt::AlignRight, .mask = "0", .left = 208},
    {.caption = "Rozsah poistenia", .field = "CALC_ROZSAH_SP", .width = 26, .alignment = Qt::AlignLeft, .left = 230},
    {.caption = "Bez IP", .field = "CALC_U_INVALID", .width = 12, .alignment = Qt::AlignLeft, .left = 258},
};

// Each annex column yields a header caption QRL_<field> and a detail cell QRDB_<field> at the same
// left and width, so header and data stay aligned.
rpt::LayoutDesc layoutSP1P()
{
    rpt::LayoutDesc l;
    l.name = u"TReportSP1P"_s;
    l.title = u"Príloha k mesačnému výkazu poistného"_s;
    // Landscape gives room for the 277-wide rules; the last column ends at 258 + 12 = 270.
    l.page.orientation = rpt::Orientation::Landscape;

    std::vector<rpt::LayoutItem> hlava{
        label(u"QRL_nadpis"_s, {0, 0, 200, 5.5}, u"PRÍLOHA K MESAČNÉMU VÝKAZU POISTNÉHO"_s, kArial11b),
        rpt::sysData(u"QRSysData1"_s, {237, 0, 40, 4}, rpt::SysDataKind::PageNumber, kNarrow8, u"Strana č. "_s,
                     Qt::AlignRight),
        dbText(u"QRDB_NAZOV"_s, {0, 6.5, 150, 4.5}, u"T0_.NAZOV"_s, kArial8b),
        dbText(u"QRDB_ICO"_s, {160, 6.5, 60, 4.5}, u"T0_.ICO"_s, kArial8b),
        rpt::horizontalLine(u"QRS_hore"_s, {0, 12, 277, 0}),
        label(u"QRL_pc"_s, {0, 13, 9, kLineHeight}, u"P.č."_s, kNarrow8b, Qt::AlignRight),
        rpt::horizontalLine(u"QRS_dole"_s, {0, 17.8, 277, 0}),
    };
    // The first detail item is the running line number under the "P.č." caption.
    std::vector<rpt::LayoutItem> riadok{
        rpt::sysData(u"QRSysData2"_s, {0, 0.3, 9, kLineHeight}, rpt::SysDataKind::DetailNumber, kNarrow8, {}, Qt::AlignRight),
    };
    // A field named here must exist in Q0_, either as a query column or as one of the calculated
    // fields; v_dni is the alias computed in q0Sql.
    for (const SheetColumn &s : kAnnexColumns) {
        const QString pole = QString::fromLatin1(s.field);
        hlava.push_back(label(u"QRL_"_s + pole, {s.left, 13, s.width, kLineHeight}, QString::fromUtf8(s.caption), kNarrow8b,
                              s.alignment));
        riadok.push_back(dbText(u"QRDB_"_s + pole, {s.left, 0.3, s.width, kLineHeight}, pole, kNarrow8, s.alignment,
                                QString::fromLatin1(s.mask)));
    }
    // The page header repeats on every page, so the captions and the firm's name print above each
    // page of lines.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 19,
                                    .items = std::move(hlava)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = kLineHeight + 0.6,
                                    .items = std::move(riadok)});
    return l;
}

} // namespace

TReportSP1P::TReportSP1P()
{
    prepareQuery(Q0_, QStringLiteral("Q0_"), QString::fromLatin1(core::kAliasData), q0Sql());
    // These five calculated fields are the ones the columns show beyond the raw query columns.
    for (const char *f : {"CALC_MESIAC", "CALC_MPT", "CALC_U_INVALID", "CALC_BORN_NUMB", "CALC_ROZSAH_SP"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeStatementFields(ds); };
    // T0_ supplies only the page header's NAZOV and ICO.
    prepareQuery(T0_, QStringLiteral("T0_"), QString::fromLatin1(core::kAliasData),
                  QStringLiteral("select * from inf"));
    m_q0Source.setDataSet(&Q0_);
    m_t0Source.setDataSet(&T0_);
    // Q0_ drives the detail band: one line per selected payroll, in code_emp order.
    mainDataSource = &m_q0Source;
    registerDataSource(QStringLiteral("Q0_"), &m_q0Source);
    registerDataSource(QStringLiteral("T0_"), &m_t0Source);
    rpt::buildReportForm(*this, layoutSP1P(), social::socialBlocks(),
                         checkFields({{&m_q0Source, &Q0_}, {&m_t0Source, &T0_}}));
}

TReportSP1P::~TReportSP1P() = default;

// The query is shared with attachmentRows, so the printed annex and the rows read without printing
// select the same records. The filter tests only u_nemoc, u_dochod, u_invalid, u_fondzam and
// u_uraz. A payroll whose only nonzero flags are u_garancne or u_rezerva is therefore left out.
// v_dni is v_kal_dni less v_nepoisteny, e.g. 31 - 5 = 26.
QString TReportSP1P::q0Sql()
{
    // The employees drive the join: zam has no index on code_emp alone, so with the month's
    // payrolls outside every payroll would scan all employees, while each employee finds
    // his payroll of the month through the payroll table's key (code_emp, v_obdobie).
    return QStringLiteral(
        "select z.code_emp, z.surname, z.name, z.title, z.born_numb, z.fz_uvazok, z.fz_typzam, v.v_rok, v.v_mesiac, "
        "v.n_zaklad_np, v.n_zaklad_dp, v.n_zaklad_ip, v.n_zaklad_up, v.n_zaklad_gp, v.poc_nezaop_deti, v.o_nemoc, "
        "v.o_dochod, v.o_invalid, v.o_fondzam, v.oz_nemoc, v.oz_dochod, v.oz_invalid, v.oz_fondzam, v.oz_uraz, "
        "v.u_nemoc, v.u_dochod, v.u_invalid, v.u_fondzam, v.u_uraz, v.u_garancne, v.u_rezerva, v.rezerva1, "
        "v.vynimka_vz, v.v_kal_dni-v.v_nepoisteny v_dni\n"
        "from zam z cross join vyp v\n"
        "where v.v_obdobie=:p1 and v.sid between :p2 and :p3 and (v.u_nemoc<>0 or v.u_dochod<>0 or v.u_invalid<>0 "
        "or v.u_fondzam<>0 or v.u_uraz<>0) and z.code_emp=v.code_emp\n"
        "order by z.code_emp");
}

// Returns one character per value in the given order: '1' for nonzero, '0' for zero. Example: {1,
// 1, 0, 1, 1, 2500, 0} gives "1101110".
QString TReportSP1P::insuranceRange(const std::array<double, 7> &hodnoty)
{
    QString s;
    for (double h : hodnoty)
        s += h != 0 ? u'1' : u'0';
    return s;
}

// Runs for each record of Q0_ as it is calculated. Text fields are trimmed first, so padding in
// the columns does not reach the printed values.
void TReportSP1P::computeStatementFields(db::DataSet &ds)
{
    const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString().trimmed(); };
    const auto n = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asFloat(); };
    // Example: v_mesiac 3 and v_rok 2004 give "3 / 2004".
    ds.setValue(QStringLiteral("CALC_MESIAC"), t("v_mesiac") + QStringLiteral(" / ") + t("v_rok"));
    ds.setValue(QStringLiteral("CALC_MPT"), MyConsts::Cele_meno(t("name"), t("surname"), t("title")));
    // The "Bez IP" column shows X exactly when the u_invalid flag is zero.
    ds.setValue(QStringLiteral("CALC_U_INVALID"), n("u_invalid") == 0 ? QStringLiteral("X") : QString());
    ds.setValue(QStringLiteral("CALC_BORN_NUMB"), MyConsts::Odstran_lomky_a_medzery(t("born_numb")));
    // The sixth position comes from the GP assessment base n_zaklad_gp, not from u_garancne, so it
    // reads 1 whenever that base is nonzero.
    ds.setValue(QStringLiteral("CALC_ROZSAH_SP"),
                insuranceRange({n("u_nemoc"), n("u_dochod"), n("u_invalid"), n("u_fondzam"), n("u_uraz"),
                                  n("n_zaklad_gp"), n("u_rezerva")}));
}

namespace REXSP1P {

// Builds the annex rows without a report: same SQL, same parameters, rows in the query's code_emp
// order. CALC_BORN_NUMB, CALC_U_INVALID and CALC_ROZSAH_SP are derived as computeStatementFields
// does. Name, surname and title stay separate instead of forming CALC_MPT, and no month text is
// built.
std::vector<AnnexRow> attachmentRows(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    const db::SqlResult r =
        session.run(TReportSP1P::q0Sql(), {{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}}, QString::fromLatin1(core::kAliasData));
    std::vector<AnnexRow> riadky;
    // There is exactly one row per result record, so reserving once avoids regrowth.
    riadky.reserve(size_t(r.rowCount()));
    const auto idx = [&](const char *meno) { return r.requireColumn(QString::fromLatin1(meno)); };
    const int iCode = idx("code_emp"), iSurname = idx("surname"), iName = idx("name"), iTitle = idx("title"),
              iBorn = idx("born_numb"), iRok = idx("v_rok"), iMesiac = idx("v_mesiac"), iNp = idx("n_zaklad_np"),
              iDp = idx("n_zaklad_dp"), iIp = idx("n_zaklad_ip"), iUp = idx("n_zaklad_up"), iGp = idx("n_zaklad_gp"),
              iDeti = idx("poc_nezaop_deti"), iONemoc = idx("o_nemoc"), iODochod = idx("o_dochod"),
              iOInvalid = idx("o_invalid"), iOFondzam = idx("o_fondzam"), iOzNemoc = idx("oz_nemoc"),
              iOzDochod = idx("oz_dochod"), iOzInvalid = idx("oz_invalid"), iOzFondzam = idx("oz_fondzam"),
              iOzUraz = idx("oz_uraz"), iUNemoc = idx("u_nemoc"), iUDochod = idx("u_dochod"),
              iUInvalid = idx("u_invalid"), iUFondzam = idx("u_fondzam"), iUUraz = idx("u_uraz"),
              iUGarancne = idx("u_garancne"), iURezerva = idx("u_rezerva"), iVynimka = idx("vynimka_vz"),
              iDni = idx("v_dni");
    for (int i = 0; i < r.rowCount(); ++i) {
        AnnexRow z;
        z.code_emp = r.asInteger(i, iCode);
        z.surname = r.asString(i, iSurname).trimmed();
        z.name = r.asString(i, iName).trimmed();
        z.title = r.asString(i, iTitle).trimmed();
        // The born number is trimmed and passed through the same helper the printed column uses.
        z.CALC_BORN_NUMB = MyConsts::Odstran_lomky_a_medzery(r.asString(i, iBorn).trimmed());
        z.v_rok = int(r.asInteger(i, iRok));
        z.v_mesiac = int(r.asInteger(i, iMesiac));
        z.n_zaklad_np = r.asFloat(i, iNp);
        z.n_zaklad_dp = r.asFloat(i, iDp);
        z.n_zaklad_ip = r.asFloat(i, iIp);
        z.n_zaklad_up = r.asFloat(i, iUp);
        z.n_zaklad_gp = r.asFloat(i, iGp);
        z.poc_nezaop_deti = int(r.asInteger(i, iDeti));
        z.o_nemoc = r.asFloat(i, iONemoc);
        z.o_dochod = r.asFloat(i, iODochod);
        z.o_invalid = r.asFloat(i, iOInvalid);
        z.o_fondzam = r.asFloat(i, iOFondzam);
        z.oz_nemoc = r.asFloat(i, iOzNemoc);
        z.oz_dochod = r.asFloat(i, iOzDochod);
        z.oz_invalid = r.asFloat(i, iOzInvalid);
        z.oz_fondzam = r.asFloat(i, iOzFondzam);
        z.oz_uraz = r.asFloat(i, iOzUraz);
        // Flags are read as integers and handed to insuranceRange as doubles, so integral flags
        // give the same zero/nonzero pattern as the printed column.
        z.u_nemoc = int(r.asInteger(i, iUNemoc));
        z.u_dochod = int(r.asInteger(i, iUDochod));
        z.u_invalid = int(r.asInteger(i, iUInvalid));
        z.u_fondzam = int(r.asInteger(i, iUFondzam));
        z.u_uraz = int(r.asInteger(i, iUUraz));
        z.u_garancne = int(r.asInteger(i, iUGarancne));
        z.u_rezerva = int(r.asInteger(i, iURezerva));
        // vynimka_vz is kept untrimmed, unlike the name fields.
        z.vynimka_vz = r.asString(i, iVynimka);
        z.v_dni = int(r.asInteger(i, iDni));
        z.CALC_U_INVALID = z.u_invalid == 0 ? QStringLiteral("X") : QString();
        z.CALC_ROZSAH_SP = TReportSP1P::insuranceRange({double(z.u_nemoc), double(z.u_dochod), double(z.u_invalid),
                                                          double(z.u_fondzam), double(z.u_uraz), z.n_zaklad_gp,
                                                          double(z.u_rezerva)});
        riadky.push_back(std::move(z));
    }
    return riadky;
}

} // namespace REXSP1P

void TReportSP1P::Otvor_data()
{
    // Q0_ is closed before its parameters change, so the next open runs with the request's period
    // and centre range.
    Q0_.close();
    Q0_.setParam(QStringLiteral("P1"), m_request.Obdobie);
    Q0_.setParam(QStringLiteral("P2"), m_request.Stredisko_od);
    Q0_.setParam(QStringLiteral("P3"), m_request.Stredisko_do);
    Q0_.open();
    // T0_ is reopened so the page header reads inf afresh.
    T0_.close();
    T0_.open();
}

void TReportSP1P::Zatvor_data()
{
    T0_.close();
    Q0_.close();
}

} // namespace tarix::reports
