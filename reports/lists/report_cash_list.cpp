/*
 * Builds the two cash lists from one class that differs only by the Payment it was created with.
 * The constructor installs the query, two calculated text fields and a before-print hook.
 * Otvor_data finds the eleven coin labels, sets the title and reopens Q0_ with the ordering and
 * the period and centre-range parameters. computeReportFields fills the firm and name text of each
 * row, and countCoins walks the open query once before printing to fill the coin counts. Both
 * lists share one layout from cashLayout, assembled by the subclass constructors.
 */
#include "reports/lists/report_cash_list.h"

#include "core/helpers/text_routines.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace pay_lists;

TReportCashList::TReportCashList(Payment payment) : m_payment(payment)
{
    // This first SQL has no ordering; Otvor_data replaces it with the ordering line appended
    // before opening.
    Q0_.setSql(q0Sql(payment));
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_MPT"_s, db::FieldType::String, 100);
    // The two calculated fields are filled row by row through this hook, from the request and the
    // row's name columns.
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeReportFields(ds); };
    // Runs once per print run rather than per row, so each amount is counted once however many
    // pages there are.
    beforePrint = [this](rpt::ReportForm &, bool &) { countCoins(); };
}

QString TReportCashList::q0Sql(Payment payment)
{
    // The last line keeps only rows whose paid amount is above zero, so employees with nothing to
    // pay are not listed.
    return QStringList{
        u"select v.*, z.code_emp, z.surname, z.name, z.title"_s,
        u"from vyp v,zam z"_s,
        u"where v.v_obdobie = :p1 and v.sid between :p2 and :p3 and z.code_emp=v.code_emp"_s,
        payment == Payment::Vyplata ? u"and v.vyplata > 0"_s : u"and v.ne_zaloha > 0"_s,
    }.join(u'\n');
}

QString TReportCashList::sortOrderOf(bool podlaPriezviska)
{
    // code_emp breaks ties between equal names, so the order is fixed.
    return podlaPriezviska ? u"order by z.surname,z.name,z.code_emp;"_s : u"order by z.code_emp;"_s;
}

QString TReportCashList::sumField(Payment payment)
{
    // The same name serves as the layout's amount column and as the field countCoins reads, so the
    // printed sum and the coin breakdown cover the same amounts.
    return payment == Payment::Vyplata ? u"Vyplata"_s : u"Ne_zaloha"_s;
}

void TReportCashList::computeReportFields(db::DataSet &ds)
{
    const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
    ds.setValue(u"CALC_FIRMA"_s, u"FIRMA:  "_s + m_request.Text_firmy);
    // The payout list uses Spoj_tri_texty on surname, name and title; the advance list uses
    // nameSurnameTitle, with the name first.
    ds.setValue(u"CALC_MPT"_s, m_payment == Payment::Vyplata
                                   ? MyConsts::Spoj_tri_texty(txt("surname"), txt("name"), txt("title"))
                                   : nameSurnameTitle(txt("name"), txt("surname"), txt("title")));
}

void TReportCashList::countCoins()
{
    // Resetting keeps a repeated print run from adding to the previous counts.
    m_mince.reset();
    if (Q0_.isActive()) {
        const QString pole = sumField(m_payment);
        for (Q0_.first(); !Q0_.eof(); Q0_.next())
            m_mince.addAmount(Q0_.fieldByName(pole).asFloat());
        // Rewinds so the report itself starts from the first record after the count.
        Q0_.first();
    }
    // Labels not found in the layout are left null and skipped.
    for (int i = 0; i < CoinCounter::kCount; ++i)
        if (M[size_t(i)])
            M[size_t(i)]->caption = QString::number(m_mince.Pocet(i));
}

void TReportCashList::Otvor_data()
{
    // Index i holds the label M(i+1), matching denomination i of CoinCounter: M1 is 5000 and M11
    // is 1.
    for (int i = 0; i < CoinCounter::kCount; ++i)
        M[size_t(i)] = findAs<rpt::ReportLabel>(u"M%1"_s.arg(i + 1));
    if (auto *titul = findAs<rpt::ReportLabel>(u"QRLabel_titul"_s))
        titul->caption = (m_payment == Payment::Vyplata ? u"VÝPLATNÁ LISTINA K VÝPLATE V HOTOVOSTI ZA "_s
                                                  : u"ZÁLOHOVÁ LISTINA ZA "_s)
                         + monthAndYear(m_request.Obdobie, true);
    // The query is closed before its SQL and parameters change. Each open applies the current
    // request's sort choice.
    Q0_.close();
    Q0_.setSql(q0Sql(m_payment) + u'\n' + sortOrderOf(m_request.Podla_priezviska));
    Q0_.setParam(u"P1"_s, m_request.Obdobie);
    Q0_.setParam(u"P2"_s, m_request.Stredisko_od);
    Q0_.setParam(u"P3"_s, m_request.Stredisko_do);
    Q0_.open();
}

void TReportCashList::Zatvor_data() { Q0_.close(); }

namespace pay_lists {
namespace {

// The width within the margins: A4's 210 mm less 10 mm on each side gives 190.
constexpr double kPageWidth = 190;
// Text sits at 1.5 with height 4, and the signature line at 5, so both fit in the 6 mm row.
constexpr double kRowHeight = 6;   // room for a signature

rpt::LayoutDesc cashLayout(const QString &name, const QString &stlpecSumy, const QString &pole)
{
    rpt::LayoutDesc d;
    d.name = name;
    // Any name other than TReportVL2 gets the advance list's title.
    d.title = name == u"TReportVL2" ? u"Výplatná listina"_s : u"Zálohová listina"_s;
    d.page.orientation = rpt::Orientation::Portrait;
    d.page.leftMargin = d.page.rightMargin = 10;
    d.page.topMargin = d.page.bottomMargin = 10;
    d.previewZoom = 100;

    // Columns: number, name, amount, signature.
    constexpr double xMeno = 12, xSuma = 110, xPodpis = 140;
    std::vector<rpt::LayoutItem> hlavicka{
        titleBlock({0, 0, 150, 5}),
        rpt::sysData(u"QRSysData_strana"_s, {150, 0, kPageWidth - 150, 4.5}, rpt::SysDataKind::PageNumber, reportFont(8),
                     u"Strana č. "_s, Qt::AlignRight),
        rpt::dbText(u"QRDB_CALC_FIRMA"_s, {0, 6, 150, 4.5}, u"CALC_FIRMA"_s, reportFont(9)),
        rpt::horizontalLine(u"QRShape_hore"_s, {0, 12, kPageWidth, 0}),
        rpt::label(u"QRLabel_pc"_s, {0, 13, xMeno - 1, 4}, u"P.č."_s, reportFont(8, true), Qt::AlignRight),
        rpt::label(u"QRLabel_meno"_s, {xMeno + 1, 13, 90, 4}, u"MENO A PRIEZVISKO"_s, reportFont(8, true)),
        rpt::label(u"QRLabel_suma"_s, {xSuma - 10, 13, xPodpis - xSuma + 8, 4}, stlpecSumy, reportFont(8, true),
                   Qt::AlignRight),
        rpt::label(u"QRLabel_podpis"_s, {xPodpis + 2, 13, 48, 4}, u"PODPIS"_s, reportFont(8, true)),
        rpt::horizontalLine(u"QRShape_dole"_s, {0, 17.5, kPageWidth, 0}),
    };
    std::vector<rpt::LayoutItem> detail{
        rpt::sysData(u"QRSysData_pc"_s, {0, 1.5, xMeno - 1, 4}, rpt::SysDataKind::DetailNumber, reportFont(9), {},
                     Qt::AlignRight),
        rpt::dbText(u"QRDB_CALC_MPT"_s, {xMeno + 1, 1.5, xSuma - xMeno - 3, 4}, u"CALC_MPT"_s, reportFont(9)),
        rpt::dbText(u"QRDB_"_s + pole, {xSuma, 1.5, xPodpis - xSuma - 2, 4}, pole, reportFont(9), Qt::AlignRight,
                    u"0.00"_s),
        rpt::horizontalLine(u"QRShape_podpis"_s, {xPodpis + 2, kRowHeight - 1, kPageWidth - xPodpis - 4, 0}),
    };
    std::vector<rpt::LayoutItem> spolu{
        rpt::horizontalLine(u"QRShape_spolu"_s, {0, 0.5, kPageWidth, 0}),
        rpt::label(u"QRLabel_spolu"_s, {xMeno + 1, 1.5, 40, 4.5}, u"SPOLU"_s, reportFont(9, true)),
        rpt::expression(u"QRExpr_spolu"_s, {xSuma - 20, 1.5, xPodpis - xSuma + 18, 4.5}, u"SUM(Q0_."_s + pole + u')',
                        reportFont(9, true), Qt::AlignRight, u"0.00"_s),
        rpt::label(u"QRLabel_mincovka"_s, {xMeno + 1, 10, 40, 4.5}, u"MINCOVKA:"_s, reportFont(9, true)),
    };
    // The eleven denominations side by side with their counts beneath.
    const double sirkaMince = (kPageWidth - xMeno) / CoinCounter::kCount;
    // The columns share the width right of the name column: (190 - 12) / 11 ≈ 16.18 each.
    // Denomination i starts at 12 + 16.18 × i, with its value at 16 and its count at 21.
    for (int i = 0; i < CoinCounter::kCount; ++i) {
        const double x = xMeno + sirkaMince * i;
        spolu.push_back(rpt::label(u"QRLabel_minca%1"_s.arg(i + 1), {x, 16, sirkaMince - 1, 4.5},
                                   QString::number(CoinCounter::kValues[size_t(i)]), reportFont(9, true), Qt::AlignRight));
        rpt::ControlDesc m = rpt::label(u"M%1"_s.arg(i + 1), {x, 21, sirkaMince - 1, 4.5}, u"0"_s, reportFont(9),
                                        Qt::AlignRight);
        m.tag = 1;   // filled at run time: stays with "data only"
        spolu.push_back(m);
    }
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 18,
                                    .items = std::move(hlavicka)});
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = kRowHeight,
                                    .items = std::move(detail)});
    // A height of 27 holds the count labels, which end at 21 + 4.5 = 25.5.
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Summary, .name = u"SummaryBand1"_s, .height = 27,
                                    .items = std::move(spolu)});
    return d;
}

} // namespace

// The payout list shows its sum under "VÝPLATA", from the Vyplata field.
rpt::LayoutDesc layoutVL2() { return cashLayout(u"TReportVL2"_s, u"VÝPLATA"_s, u"Vyplata"_s); }
// The advance list shows its sum under "ZÁLOHA", from the Ne_zaloha field.
rpt::LayoutDesc layoutZL() { return cashLayout(u"TReportZL"_s, u"ZÁLOHA"_s, u"Ne_zaloha"_s); }

} // namespace pay_lists

TReportVL2::TReportVL2() : TReportCashList(Payment::Vyplata)
{
    assemble(pay_lists::layoutVL2(), pay_lists::noBlocks());
}

TReportZL::TReportZL() : TReportCashList(Payment::Zaloha)
{
    assemble(pay_lists::layoutZL(), pay_lists::noBlocks());
}

} // namespace tarix::reports
