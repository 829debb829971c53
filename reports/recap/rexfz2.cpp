/*
 * Prints the collective notification as one detail line per pay record of the month that has a
 * contribution code. Q0_ joins the month's pay records to the employees and drives the detail
 * band, and its calculated fields prepare the base and the ten birth-number characters of each
 * row. T0_ supplies only the header's variable symbol, name and address, which Otvor_data sets
 * once before reopening Q0_ with the period and the centre range. The page header repeats the firm
 * header, the month, the page number and the column heads.
 */
#include "reports/recap/rexfz2.h"

#include "core/helpers/address.h"
#include "core/session.h"
#include "platform/format/number_format.h"
#include "reports/recap/recap_blocks.h"
#include "reports/report_query.h"
#include "reports/sheet_column.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace REXFZ2 {

// For example, "755101/1234" becomes "7551011234", and "12 34/5" becomes "12345", which leaves the
// last five boxes empty.
QString birthNumberInBoxes(const QString &rodneCislo)
{
    QString t = rodneCislo;
    t.remove(u'/');
    t.remove(u' ');
    return t.left(10);
}

} // namespace REXFZ2

namespace {

using namespace recap;
using rpt::label;

rpt::LayoutDesc layoutFZ2()
{
    rpt::LayoutDesc l;
    l.name = u"TReportFZ2"_s;
    l.title = u"Hromadné oznámenie o platiteľoch príspevku na poistenie v nezamestnanosti"_s;
    l.previewZoom = 80;

    std::vector<rpt::LayoutItem> h{
        label(u"QRL_oddiel"_s, {0, 0, 40, 5}, u"II.ODDIEL"_s, kArial9b),
        label(u"QRL_nadpis1"_s, {0, 6, kPageWidth, 6},
              u"HROMADNÉ OZNÁMENIE O PLATITEĽOCH PRÍSPEVKU NA POISTENIE V NEZAMESTNANOSTI"_s,
              rpt::FontSpec{u"Arial"_s, 11, true},
              Qt::AlignHCenter),
        label(u"QRL_nadpis2"_s, {0, 12, kPageWidth, 5}, u"(ZAMESTNANCOCH)"_s, kArial9b, Qt::AlignHCenter),
        rpt::rectangle(u"QRS_firma"_s, {0, 19, kPageWidth, 26}),
        label(u"QRL_firma"_s, {2, 20, 100, 4}, u"Odvádzateľ príspevku (zamestnávateľ)"_s, kArial8b),
        label(u"QRL_vs"_s, {2, 25, 50, 4}, u"Číslo variabilného symbolu"_s, kArial8),
        label(u"QRL_vs2"_s, {2, 29, 60, 4}, u"(toto číslo sa uvádza tiež na príkaze na úhr.)"_s, kArial7),
    };
    // The variable symbol fills twelve 6-wide boxes from x 66 to 138.
    boxFields(h, u"VS"_s, 12, 66, 25, 6);
    h.push_back(label(u"QRL_nazov"_s, {2, 34, 16, 4}, u"Názov"_s, kArial8));
    h.push_back(filledLabel(u"CALC_NAZOVADRESA"_s, {20, 34, 168, 4.5}, kArial9));
    h.push_back(label(u"QRL_mesiac"_s, {2, 40, 20, 4}, u"Za mesiac"_s, kArial8));
    h.push_back(filledLabel(u"CALC_MESIAC"_s, {22, 40, 30, 4.5}, kArial9));
    h.push_back(label(u"QRL_list"_s, {120, 40, 14, 4}, u"List č."_s, kArial8));
    h.push_back(rpt::sysData(u"QRSD_strana"_s, {134, 40, 12, 4.5}, rpt::SysDataKind::PageNumber, kArial9));
    h.push_back(label(u"QRL_listov"_s, {150, 40, 24, 4}, u"Počet listov"_s, kArial8));
    // Column heads.
    const SheetColumn columns[] = {
        {.caption = "P.č.", .width = 10, .left = 0, .name = "c"},
        {.caption = "Kód zmeny", .width = 16, .left = 10, .name = "kod"},
        {.caption = "Rodné číslo zamestnanca", .width = 60, .left = 26, .name = "rc"},
        {.caption = "Vymeriavací základ", .width = 30, .left = 86, .name = "zaklad"},
        {.caption = "Typ", .width = 12, .left = 116, .name = "typ"},
        {.caption = "Úväzok", .width = 14, .left = 128, .name = "uvazok"},
        {.caption = "Dochádzka", .width = 20, .left = 142, .name = "doch"},
        {.caption = "Dátum zmeny", .width = 28, .left = 162, .name = "datum"},
    };
    for (const SheetColumn &s : columns) {
        h.push_back(rpt::rectangle(u"QRS_h_"_s + QString::fromLatin1(s.name), {s.left, 47, s.width, 8}));
        h.push_back(label(u"QRL_h_"_s + QString::fromLatin1(s.name), {s.left + 0.5, 49, s.width - 1, 4},
                          QString::fromUtf8(s.caption), kArial7, Qt::AlignHCenter));
    }

    std::vector<rpt::LayoutItem> d;
    for (const SheetColumn &s : columns)
        d.push_back(rpt::rectangle(u"QRS_d_"_s + QString::fromLatin1(s.name), {s.left, 0, s.width, 6}));
    // The first column shows the running number of the detail line.
    d.push_back(rpt::sysData(u"QRSD_cislo"_s, {0.5, 1, 9, 4.5}, rpt::SysDataKind::DetailNumber, kArial9));
    // Ten 6-wide boxes from x 26 end at 86, exactly filling the 60-wide birth-number column. Each
    // box shows the one-character field of the same name.
    for (int i = 1; i <= 10; ++i)
        d.push_back(rpt::dbText(u"RC"_s + QString::number(i), {26 + (i - 1) * 6 + 0.5, 1, 5, 4.5},
                                u"RC"_s + QString::number(i), kArial9, Qt::AlignHCenter));
    d.push_back(rpt::dbText(u"QRDB_CALC_ZAKLAD"_s, {87, 1, 28, 4.5}, u"CALC_ZAKLAD"_s, kArial9, Qt::AlignRight));
    d.push_back(rpt::dbText(u"QRDB_fz_typzam"_s, {117, 1, 10, 4.5}, u"fz_typzam"_s, kArial9, Qt::AlignHCenter));
    d.push_back(rpt::dbText(u"QRDB_fz_uvazok"_s, {129, 1, 12, 4.5}, u"fz_uvazok"_s, kArial9, Qt::AlignHCenter));

    // Height 56 covers the column heads, which end at 47+8=55.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 56,
                                    .items = std::move(h)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = 6,
                                    .items = std::move(d)});
    return l;
}

} // namespace

TReportFZ2::TReportFZ2()
{
    m_frameWidths = kFrameWidths1And5;
    // Only records with u_fondzam above 0 are read. They are sorted by name, with code_emp last so
    // that employees of the same name keep their records together.
    prepareQuery(Q0_, u"Q0_"_s, core::kAliasData,
                  u"select z.surname, z.name, z.title, z.born_numb, z.fz_uvazok, z.fz_typzam, v.n_zaklad_fz, v.v_rok, "
                  "v.v_mesiac, v.u_fondzam, v.u_fondzam1, v.u_fondzam2 from vyp v,zam z where v.v_obdobie=:p1 "
                  "and v.sid between :p2 and :p3 and v.u_fondzam>0 and z.code_emp=v.code_emp "
                  "order by z.surname, z.name, v.code_emp"_s);
    Q0_.addCalculatedField(u"CALC_MESIAC"_s, db::FieldType::String, 50);
    Q0_.addCalculatedField(u"CALC_ZAKLAD"_s, db::FieldType::String, 20);
    // There is one single-character field per birth-number box, RC1..RC10.
    for (int i = 1; i <= 10; ++i)
        Q0_.addCalculatedField(u"RC"_s + QString::number(i), db::FieldType::String, 1);
    Q0_.onCalcFields = [this](db::DataSet &ds) { Q0_CalcFields(ds); };
    recap::prepareInformation(T0_);
    m_q0Source.setDataSet(&Q0_);
    m_t0Source.setDataSet(&T0_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
    registerDataSource(u"T0_"_s, &m_t0Source);
    rpt::buildReportForm(*this, layoutFZ2(), social::socialBlocks(), checkFields({{&m_q0Source, &Q0_}, {&m_t0Source, &T0_}}));
    social::markFilledLabels(*this);
}

TReportFZ2::~TReportFZ2() = default;

void TReportFZ2::Q0_CalcFields(db::DataSet &ds)
{
    ds.setValue(u"CALC_MESIAC"_s, recap::trimmedField(ds, "v_mesiac") + u" / "_s + recap::trimmedField(ds, "v_rok"));
    const auto kod = [&](const char *f) { return ds.fieldByName(QString::fromLatin1(f)).asInteger() == 1; };
    // The base is printed only when at least one of the three codes is exactly 1; otherwise the
    // format prints 0. For example, u_fondzam 3 with u_fondzam1 1 shows the base.
    const double zaklad = kod("u_fondzam") || kod("u_fondzam1") || kod("u_fondzam2")
                              ? ds.fieldByName(u"n_zaklad_fz"_s).asFloat()
                              : 0.0;
    ds.setValue(u"CALC_ZAKLAD"_s, fmt::formatFloat(u"### ##0", zaklad));
    const QString rc = REXFZ2::birthNumberInBoxes(ds.fieldByName(u"born_numb"_s).asString());
    // Positions past the end of the number are cleared, so a short number cannot leave text from
    // the previous row.
    for (int i = 1; i <= 10; ++i)
        ds.setValue(u"RC"_s + QString::number(i), i <= rc.size() ? rc.mid(i - 1, 1) : QString());
}

void TReportFZ2::Otvor_data()
{
    T0_.close();
    T0_.open();
    // The variable symbol, name and address are set only when inf has a record.
    if (!T0_.isEmpty()) {
        recap::fillBoxes(*this, u"VS"_s, 12, recap::trimmedField(T0_, "FZ_VS"));
        recap::setRecapBox(*this, u"CALC_NAZOVADRESA"_s,
                      recap::trimmedField(T0_, "NAZOV") + u", "_s
                          + MyConsts::Text_adresy(recap::trimmedField(T0_, "ADR_ULICA"), recap::trimmedField(T0_, "ADR_CISLO"),
                                                  recap::trimmedField(T0_, "ADR_PSC"), recap::trimmedField(T0_, "ADR_MESTO")));
    }
    // The month is not zero-padded: period 200103 prints "3 / 2001".
    recap::setRecapBox(*this, u"CALC_MESIAC"_s,
                  QString::number(m_request.Obdobie % 100) + u" / "_s + QString::number(m_request.Obdobie / 100));
    // Q0_ is closed before the parameters change, so the open that follows reads this request's
    // period and centre range.
    Q0_.close();
    Q0_.setParam(u"p1"_s, m_request.Obdobie);
    Q0_.setParam(u"p2"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_do);
    Q0_.open();
}

void TReportFZ2::Zatvor_data()
{
    Q0_.close();
    T0_.close();
}

} // namespace tarix::reports
