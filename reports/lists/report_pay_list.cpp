// The summary payroll list: the query and calculated fields, then the two layouts, column by
// column, each column's caption rows over its value rows.
#include "reports/lists/report_pay_list.h"

#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace pay_lists;

// od2004 picks the query's extra column, the formulas of the calculated fields and the sort order;
// the layout comes from the subclass.
TReportPayList::TReportPayList(bool od2004) : m_from2004(od2004)
{
    // This SQL has no order by. Otvor_data replaces it with the same text plus the chosen order
    // before each open.
    Q0_.setSql(q0Sql(od2004));
    using db::FieldType;
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_MPT"_s, FieldType::String, 100);
    // Money fields with a 0.00 format; the layouts' SUM expressions over Q0_.CALC_* add up these
    // per-row values.
    for (const char *f : {"CALC_PREMIE", "CALC_NAHRADY", "CALC_DAVKY_NP", "CALC_OSTATNE_P", "CALC_OSTATNE_Z"})
        Q0_.addCalculatedField(QString::fromLatin1(f), FieldType::Money, 0).setDisplayFormat(u"0.00"_s);
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeReportFields(ds); };
}

QString TReportPayList::q0Sql(bool od2004)
{
    // v.* brings every payroll column, and n_jednoraz adds the two one-off columns. z.code_numb is
    // selected only for od2004, matching sortOrderOf's code_numb order.
    return QStringList{
        u"select v.*, v.n_jednoraz1+v.n_jednoraz2 n_jednoraz, z.code_emp,"_s + (od2004 ? u" z.code_numb,"_s : QString()),
        u"z.surname, z.name, z.title"_s,
        u"from vyp v,zam z"_s,
        u"where v.v_obdobie = :p1 and v.sid between :p2 and :p3 and v.code_emp=z.code_emp"_s,
    }.join(u'\n');
}

QString TReportPayList::sortOrderOf(bool od2004, bool podlaPriezviska)
{
    // Surname order wins whatever od2004 is. Otherwise od2004 sorts by code_numb then code_emp,
    // and the older list by v.code_emp alone.
    if (podlaPriezviska)
        return u"order by z.surname,z.name,z.code_emp"_s;
    return od2004 ? u"order by z.code_numb,z.code_emp"_s : u"order by v.code_emp"_s;
}

// Fills one row's calculated fields. CALC_DAVKY_NP is Nd_spolu less the three benefit columns
// printed beside it. For example, Nd_spolu 100 with Nd_materska 40, Nd_pridavky 30 and Nd_ine 10
// gives 20, so the four printed values add back to Nd_spolu.
void TReportPayList::computeReportFields(db::DataSet &ds)
{
    // num reads a column as a float, txt reads it as text, and set writes a value, all through
    // m_fields.
    const auto num = [&](const char *name) { return m_fields(ds, name).asFloat(); };
    const auto txt = [&](const char *name) { return m_fields(ds, name).asString(); };
    const auto set = [&](const char *name, const QVariant &v) { m_fields(ds, name).setValue(v); };

    set("CALC_FIRMA", u"FIRMA: "_s + m_request.Text_firmy);
    set("CALC_PREMIE", num("N_premie") + num("N_odmeny") + num("n_jednoraz"));
    set("CALC_DAVKY_NP", num("Nd_spolu") - num("Nd_materska") - num("Nd_pridavky") - num("Nd_ine"));
    set("CALC_OSTATNE_P", num("N_socfond") + num("N_clenovia_organov") + num("N_pohotovost") + num("N_odstupne"));
    // The two lists build the name differently: od2004 joins surname, name and title with
    // Spoj_tri_texty, while the older list uses nameSurnameTitle's name-first order. The older
    // CALC_NAHRADY also adds N_sviatok and N_holiday, and its CALC_OSTATNE_Z adds Ne_stravne. The
    // 2004 layout prints those three in their own columns instead.
    if (m_from2004) {
        set("CALC_MPT", MyConsts::Spoj_tri_texty(txt("surname"), txt("name"), txt("title")));
        set("CALC_NAHRADY", num("N_nahrada") + num("N_nemohol"));
        // Every deduction of the record has its column: the insurer's deduction goes with
        // the other deductions, so that each row adds up to its savings and payout.
        set("CALC_OSTATNE_Z", num("Ne_exekucia") + num("Ne_poistovna"));
    } else {
        set("CALC_MPT", nameSurnameTitle(txt("name"), txt("surname"), txt("title")));
        set("CALC_NAHRADY", num("N_nahrada") + num("N_sviatok") + num("N_holiday") + num("N_nemohol"));
        set("CALC_OSTATNE_Z", num("Ne_exekucia") + num("Ne_stravne") + num("Ne_poistovna"));
    }
}

void TReportPayList::Otvor_data()
{
    if (auto *titul = findAs<rpt::ReportLabel>(u"QRLabel_titul"_s))
        titul->caption = u"Výplatná listina súhrnná za "_s + monthAndYear(m_request.Obdobie, false);
    Q0_.close();
    // The SQL is rebuilt on every open because the order depends on the current request's
    // Podla_priezviska.
    Q0_.setSql(q0Sql(m_from2004) + u'\n' + sortOrderOf(m_from2004, m_request.Podla_priezviska));
    Q0_.setParam(u"P1"_s, m_request.Obdobie);
    Q0_.setParam(u"P2"_s, m_request.Stredisko_od);
    Q0_.setParam(u"P3"_s, m_request.Stredisko_do);
    Q0_.open();
}

void TReportPayList::Zatvor_data() { Q0_.close(); }

namespace pay_lists {
namespace {

// Geometry (millimetres) of the landscape page inside its margins.
constexpr double kPageWidth = 277;
constexpr double kNumberWidth = 7;     // running number
constexpr double kRowHeight = 3.1;     // one value row
constexpr double kCaptionHeight = 3;   // one caption row
constexpr double kCaptionTop = 7;      // top of the caption rows

// Mask for amounts; day and hour columns use "0.0" instead.
const QString kAmountMask = u"0.00"_s;

// One column: its caption and value in each row. An entry of `sumExpressions` replaces
// the sum of that row in the SPOLU block (for a row that only the SPOLU block prints).
struct StackedColumn {
    double width;
    // captions and fields are indexed by row. A list shorter than the layout's row count leaves
    // the remaining rows blank.
    std::vector<QString> captions;
    std::vector<QString> fields;
    bool days = false;           // days and hours: "0.0"
    // Indexed by value row; an empty or absent entry falls back to SUM of that row's field.
    std::vector<QString> sumExpressions{};
};

rpt::ControlDesc valueControl(const QString &name, rpt::Box box, const QString &pole, const QString &mask)
{
    return rpt::dbText(name, box, pole, narrowFont(7), Qt::AlignRight, mask);
}

// Column indexes in groupSums and groups count from 0 in columns.
struct PayListLayout {
    QString name;
    std::vector<QString> nameCaptions;   // caption rows over the running number and the name
    std::vector<StackedColumn> columns;
    // Bounds the rows read from each column's fields; extra fields beyond it are not printed.
    int valueRows;                       // value rows per employee
    int captionRows;                     // caption rows
    double nameWidth;
    // Extra SPOLU row of group sums: (first column, last column, expression).
    std::vector<std::tuple<int, int, QString>> groupSums{};
    // Heads over groups of columns: (first column, last column, text).
    std::vector<std::tuple<int, int, QString>> groups{};
};

// The three bands a list is drawn in, and where its caption rows lie.
struct PayListBands {
    std::vector<rpt::LayoutItem> heading;
    std::vector<rpt::LayoutItem> detail;
    std::vector<rpt::LayoutItem> totals;
    double captionTop = 0;      // the first caption row, below the group heads
    double headingHeight = 0;
};

// Inside a group of columns the rule stops below the group's head.
bool insideGroup(const PayListLayout &l, size_t c)
{
    // Column c is inside a group when it lies after the group's first column, up to its last. A
    // group's first column is not inside, so its rule runs full height and separates it from the
    // previous group. For example, group {1, 4} puts columns 2, 3 and 4 inside.
    bool inside = false;
    for (const auto &[first, last, text] : l.groups)
        inside = inside || (int(c) > first && int(c) <= last);
    return inside;
}

// The running number and the name: their captions, values and the SPOLU caption.
void placeNameColumn(const PayListLayout &l, PayListBands &b)
{
    // The name captions stack from captionTop, and "P.č." is placed only alongside the first row.
    for (size_t r = 0; r < l.nameCaptions.size(); ++r) {
        if (r == 0)
            b.heading.push_back(rpt::label(u"QRLabel_pc"_s, {0, b.captionTop, kNumberWidth, kCaptionHeight}, u"P.č."_s,
                                           narrowFont(6, true)));
        b.heading.push_back(rpt::label(u"QRLabel_meno%1"_s.arg(r + 1),
                                       {kNumberWidth, b.captionTop + kCaptionHeight * double(r), l.nameWidth - 1,
                                        kCaptionHeight},
                                       l.nameCaptions[r], narrowFont(6, true)));
    }
    // The running number is the report's detail count, not a database column.
    b.detail.push_back(rpt::sysData(u"QRSysData_pc"_s, {0, 0.3, kNumberWidth - 1, kRowHeight},
                                    rpt::SysDataKind::DetailNumber, narrowFont(7), {}, Qt::AlignRight));
    // The box is two rows tall and wraps words, so a long CALC_MPT can continue onto the second
    // value row.
    rpt::ControlDesc meno = rpt::dbText(u"QRDB_CALC_MPT"_s, {kNumberWidth, 0.3, l.nameWidth - 1, 2 * kRowHeight},
                                        u"CALC_MPT"_s, narrowFont(7));
    meno.wordWrap = true;
    b.detail.push_back(meno);
}

// Column `c` from `x`: its rule and captions, its value rows and their sums.
void placeColumn(const PayListLayout &l, size_t c, double x, PayListBands &b)
{
    const StackedColumn &s = l.columns[c];
    const QString mask = s.days ? u"0.0"_s : kAmountMask;
    // Rules inside a group start just above the caption rows, below the group head. The others
    // start on the top line at kCaptionTop − 0.5. All of them end on the bottom line, 0.3 above
    // the heading's height.
    const double hore = insideGroup(l, c) ? b.captionTop - 0.2 : kCaptionTop - 0.5;
    b.heading.push_back(rpt::verticalLine(u"QRShape_st%1"_s.arg(c + 1), {x, hore, 0, b.headingHeight - hore - 0.3}));
    // Empty captions are skipped, so a column with fewer captions leaves its lower caption rows
    // blank.
    for (size_t r = 0; r < s.captions.size(); ++r)
        if (!s.captions[r].isEmpty())
            b.heading.push_back(rpt::label(u"QRLabel_%1_%2"_s.arg(c + 1).arg(r + 1),
                                           {x + 0.4, b.captionTop + kCaptionHeight * double(r), s.width - 0.8,
                                            kCaptionHeight},
                                           s.captions[r], narrowFont(5.5), Qt::AlignRight));
    for (size_t r = 0; r < size_t(l.valueRows); ++r) {
        // A row beyond fields gets no value control but can still get a SPOLU sum from
        // sumExpressions.
        const QString pole = r < s.fields.size() ? s.fields[r] : QString();
        const rpt::Box box{x + 0.4, 0.3 + kRowHeight * double(r), s.width - 0.8, kRowHeight};
        if (!pole.isEmpty())
            b.detail.push_back(valueControl(u"QRDB_"_s + pole, box, pole, mask));
        // Precedence is an explicit expression, then SUM(Q0_.<field>), then nothing. For example,
        // VL's benefits column has two fields and a third-row expression, so its detail prints two
        // values while SPOLU prints three sums.
        QString suma = r < s.sumExpressions.size() && !s.sumExpressions[r].isEmpty() ? s.sumExpressions[r]
                       : pole.isEmpty()                                              ? QString()
                                                                                     : u"SUM(Q0_."_s + pole + u')';
        if (!suma.isEmpty())
            b.totals.push_back(rpt::expression(u"QRExpr_%1_%2"_s.arg(c + 1).arg(r + 1),
                                               {box.left, 0.6 + kRowHeight * double(r), box.width, kRowHeight}, suma,
                                               narrowFont(7, true), Qt::AlignRight, mask));
    }
}

// The left and right edge of the columns first..last; `end` is the right edge of the last column.
std::pair<double, double> groupSpan(const std::vector<double> &starts, int first, int last, double end)
{
    // Group {14, 15} in VLOLD ends at the last column, so its right edge is end. Group {5, 7} ends
    // where column 8 starts.
    const double x1 = size_t(last) + 1 < starts.size() ? starts[size_t(last) + 1] : end;
    return {starts[size_t(first)], x1};
}

rpt::LayoutDesc listLayout(const PayListLayout &l)
{
    rpt::LayoutDesc d;
    d.name = l.name;
    d.title = u"Výplatná listina"_s;
    d.page.orientation = rpt::Orientation::Landscape;
    d.page.leftMargin = d.page.rightMargin = 10;
    d.page.topMargin = d.page.bottomMargin = 10;
    d.previewZoom = 80;

    PayListBands b;
    // Group heads take one caption row at kCaptionTop, which pushes the caption rows down by
    // kCaptionHeight.
    b.captionTop = kCaptionTop + (l.groups.empty() ? 0 : kCaptionHeight);
    // VL has no groups and 3 rows: 7 + 9 + 1 = 17. VLOLD has groups and 2 rows: 10 + 6 + 1 = 17.
    b.headingHeight = b.captionTop + kCaptionHeight * double(l.captionRows) + 1;
    b.heading = {
        rpt::dbText(u"QRDB_CALC_FIRMA"_s, {0, 0, 95, 4.5}, u"CALC_FIRMA"_s, reportFont(8)),
        titleBlock({95, 0, 120, 5}, Qt::AlignHCenter),
        rpt::sysData(u"QRSysData_strana"_s, {kPageWidth - 35, 0, 35, 4.5}, rpt::SysDataKind::PageNumber, reportFont(8),
                     u"Strana č. "_s, Qt::AlignRight),
        rpt::horizontalLine(u"QRShape_hore"_s, {0, kCaptionTop - 0.5, kPageWidth, 0}),
        rpt::horizontalLine(u"QRShape_dole"_s, {0, b.headingHeight - 0.3, kPageWidth, 0}),
    };
    b.totals = {
        rpt::horizontalLine(u"QRShape_spolu"_s, {0, 0.2, kPageWidth, 0}),
        rpt::label(u"QRLabel_spolu"_s, {kNumberWidth, 0.6, l.nameWidth - 1, kRowHeight}, u"SPOLU"_s, reportFont(8, true)),
    };
    placeNameColumn(l, b);

    // In VL, 7 + 36.5 = 43.5, and 12.5 + 13 × 15.3 + 22 = 233.4 brings x to 276.9, inside
    // kPageWidth 277. VLOLD ends at 47 + 16 × 14.3 = 275.8.
    double x = kNumberWidth + l.nameWidth;
    std::vector<double> zaciatky;
    for (size_t c = 0; c < l.columns.size(); ++c) {
        // zaciatky records each column's left edge for groupSpan, which takes the final x as the
        // last right edge.
        zaciatky.push_back(x);
        placeColumn(l, c, x, b);
        x += l.columns[c].width;
    }
    for (const auto &[od, po, text] : l.groups) {
        const auto [x0, x1] = groupSpan(zaciatky, od, po, x);
        // Group heads sit on the row at kCaptionTop and span their columns less the 0.4 insets.
        b.heading.push_back(rpt::label(u"QRLabel_skupina%1"_s.arg(od + 1), {x0 + 0.4, kCaptionTop, x1 - x0 - 0.8, kCaptionHeight},
                                       text, narrowFont(6, true), Qt::AlignHCenter));
    }
    // For VL, 0.6 + 3.1 × 3 + 0.8 = 10.7. The group-sum row adds 3.1, so VLOLD gives 0.6 + 6.2 +
    // 0.8 + 3.1 = 10.7.
    double vyskaSpolu = 0.6 + kRowHeight * l.valueRows + 0.8;
    if (!l.groupSums.empty()) {
        for (const auto &[od, po, text] : l.groupSums) {
            const auto [x0, x1] = groupSpan(zaciatky, od, po, x);
            // Group sums sit one row below the last per-row sum, spanning their columns.
            b.totals.push_back(rpt::expression(u"QRExpr_skupina%1"_s.arg(od + 1),
                                               {x0 + 0.4, 0.6 + kRowHeight * l.valueRows, x1 - x0 - 0.8, kRowHeight}, text,
                                               narrowFont(7, true), Qt::AlignRight, kAmountMask));
        }
        vyskaSpolu += kRowHeight;
    }
    // The separator under each employee lies 0.2 below the last value row, inside the detail
    // band's 0.5 margin.
    b.detail.push_back(rpt::horizontalLine(u"QRShape_riadok"_s, {0, 0.3 + kRowHeight * l.valueRows + 0.2, kPageWidth, 0}));

    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s,
                                    .height = b.headingHeight, .items = std::move(b.heading)});
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s,
                                    .height = 0.3 + kRowHeight * l.valueRows + 0.5, .items = std::move(b.detail)});
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Summary, .name = u"SummaryBand1"_s, .height = vyskaSpolu,
                                    .items = std::move(b.totals)});
    return d;
}

} // namespace

// The from-2004 list has three value rows per employee and no group heads. Its benefits column
// prints in the third SPOLU row the sum of the four benefit columns.
rpt::LayoutDesc layoutVL()
{
    constexpr double w = 15.3;
    return listLayout({
        .name = u"TReportVL"_s,
        .nameCaptions = {u"MENO A PRIEZVISKO"_s, u"ZAMESTNANCA"_s},
        .columns =
            {
                {12.5, {u"Dni a hodiny"_s}, {u"V_den"_s, u"V_hodina"_s}, true},
                {w, {u"Základná mzda"_s, u"Mzdové príplatky"_s}, {u"V_plat"_s, u"N_priplat"_s}},
                {w, {u"Dohody o prac.č."_s, u"Dohody o vyk.pr."_s, u"Náhrady PN 1-10"_s},
                 {u"N_dohody_opc"_s, u"N_dohody_ovp"_s, u"N_nahrada_pn"_s}},
                {w, {u"Prémie a odmeny"_s, u"Ostatné príjmy"_s}, {u"CALC_PREMIE"_s, u"CALC_OSTATNE_P"_s}},
                {w, {u"Náhr. za dovolenku"_s, u"Náhrada za sviatok"_s, u"Iné náhrady"_s},
                 {u"N_holiday"_s, u"N_sviatok"_s, u"CALC_NAHRADY"_s}},
                {w, {u"Doplatky"_s, u"Príj.mimo poistné"_s, u"Ročné zúčt. ZP"_s},
                 {u"N_doplatok"_s, u"N_mimo_poistne"_s, u"Vyrovnanie_zp"_s}},
                {w, {u"Poistné NP"_s, u"Poistné IP"_s, u"Poistné ZP"_s}, {u"O_nemoc"_s, u"O_invalid"_s, u"O_zdravot"_s}},
                {w, {u"Poistné SP"_s, u"Poistné PvN"_s, u"Poistné spolu"_s}, {u"O_dochod"_s, u"O_fondzam"_s, u"N_poist"_s}},
                {w, {u"DDP osoba"_s, u"DDP firma"_s, u"Ročné zúčt.dane"_s}, {u"N_ddp"_s, u"Nz_ddp"_s, u"D_vyrovnanie"_s}},
                {w, {u"Daň preddav."_s, u"Daň zrážky"_s, u"Daň bonus"_s},
                 {u"D_preddavok"_s, u"D_dan"_s, u"D_bonus_cerpany"_s}},
                {22, {u"Materský prísp."_s, u"Prídavky na deti"_s, u"Ost.pol.zvyš. zákl. dane"_s},
                 {u"Nd_materska"_s, u"Nd_pridavky"_s, u"Zvys_ostatne"_s}},
                {w, {u"Dáv.nem. poist."_s, u"Iné výplaty"_s}, {u"CALC_DAVKY_NP"_s, u"Nd_ine"_s}, false,
                 {{}, {}, u"SUM(Q0_.Nd_materska+Q0_.Nd_pridavky+Q0_.CALC_DAVKY_NP+Q0_.Nd_ine)"_s}},
                {w, {u"Pôžičky"_s, u"Sporenie"_s, u"Stravné"_s}, {u"Ne_pozicky"_s, u"Sporenie"_s, u"Ne_stravne"_s}},
                {w, {u"Odborársky prísp."_s, u"Iné zrážky"_s, u"Záloha"_s}, {u"Ne_odborar"_s, u"CALC_OSTATNE_Z"_s, u"Ne_zaloha"_s}},
                {w, {u"Hrubá mzda"_s, u"Čistá mzda"_s, u"K výplate"_s}, {u"N_brutto"_s, u"N_netto"_s, u"Vyplata"_s}},
            },
        .valueRows = 3,
        .captionRows = 3,
        .nameWidth = 36.5,
    });
}

// The older list has two rows per employee, group heads and a row of group sums. Indexes count
// from 0, so {10, 11} covers the Materský and Dáv.nem. columns, whose four fields that expression
// adds.
rpt::LayoutDesc layoutVLOLD()
{
    constexpr double w = 14.3;
    return listLayout({
        .name = u"TReportVLOLD"_s,
        .nameCaptions = {u"MENO A PRIEZVISKO"_s, u"ZAMESTNANCA"_s},
        .columns =
            {
                {w, {u"Dni"_s, u"Hodiny"_s}, {u"V_den"_s, u"V_hodina"_s}, true},
                {w, {u"Základná mzda"_s, u"Mzdové príplatky"_s}, {u"V_plat"_s, u"N_priplat"_s}},
                {w, {u"Dohody o prac.č."_s, u"Dohody o vyk.pr."_s}, {u"N_dohody_opc"_s, u"N_dohody_ovp"_s}},
                {w, {u"Ostatné príjmy"_s, u"Náhrady miezd"_s}, {u"CALC_OSTATNE_P"_s, u"CALC_NAHRADY"_s}},
                {w, {u"Prémie a odmeny"_s, u"Hrubá mzda"_s}, {u"CALC_PREMIE"_s, u"N_brutto"_s}},
                {w, {u"zdravot- né"_s, u"nemoc."_s}, {u"O_zdravot"_s, u"O_nemoc"_s}},
                {w, {u"dôchod- kové."_s, u"Do fondu zam."_s}, {u"O_dochod"_s, u"O_fondzam"_s}},
                {w, {u"DDP osoba"_s, u"DDP firma"_s}, {u"N_ddp"_s, u"Nz_ddp"_s}},
                {w, {u"Mesačný preddav."_s, u"Iná daň"_s}, {u"D_preddavok"_s, u"D_dan"_s}},
                {w, {u"Doplatky"_s, u"Ročné zúčt.dane"_s}, {u"N_doplatok"_s, u"D_vyrovnanie"_s}},
                {w, {u"Materský prísp."_s, u"Prídavky na deti"_s}, {u"Nd_materska"_s, u"Nd_pridavky"_s}},
                {w, {u"Dáv.nem. poist."_s, u"Iné výplaty"_s}, {u"CALC_DAVKY_NP"_s, u"Nd_ine"_s}},
                {w, {u"Pôžičky"_s, u"Sporenie"_s}, {u"Ne_pozicky"_s, u"Sporenie"_s}},
                {w, {u"Odborársky prísp."_s, u"Iné zrážky"_s}, {u"Ne_odborar"_s, u"CALC_OSTATNE_Z"_s}},
                {w, {u"Celkom"_s, u"Záloha"_s}, {u"N_netto"_s, u"Ne_zaloha"_s}},
                {w, {u"K výplate"_s}, {u"Vyplata"_s}},
            },
        .valueRows = 2,
        .captionRows = 2,
        .nameWidth = 40,
        .groupSums =
            {
                {5, 7, u"SUM(Q0_.O_zdravot+Q0_.O_nemoc+Q0_.O_dochod+Q0_.O_fondzam)"_s},
                {8, 8, u"SUM(Q0_.D_preddavok+Q0_.D_dan)"_s},
                {10, 11, u"SUM(Q0_.Nd_materska+Q0_.Nd_pridavky+Q0_.Calc_davky_np+Q0_.Nd_ine)"_s},
                {12, 13, u"SUM(Q0_.Ne_pozicky+Q0_.Sporenie+Q0_.Ne_odborar+Q0_.Calc_ostatne_z)"_s},
            },
        .groups =
            {
                {0, 0, u"Dni a hodiny"_s},
                {1, 4, u"VÝPOČET MZDY"_s},
                {5, 7, u"POISTNÉ"_s},
                {8, 8, u"DAŇ"_s},
                {9, 9, u"OSTAT. PRÍJMY"_s},
                {10, 11, u"OSLOBODENÉ OD DANE"_s},
                {12, 13, u"ZRÁŽKY"_s},
                {14, 15, u"MZDA"_s},
            },
    });
}

} // namespace pay_lists

// true picks the from-2004 query and formulas. assemble runs after the base constructor has added
// the calculated fields the layout prints.
TReportVL::TReportVL() : TReportPayList(true)
{
    assemble(pay_lists::layoutVL(), pay_lists::noBlocks());
}

// false picks the older query, formulas and sort by v.code_emp.
TReportVLOLD::TReportVLOLD() : TReportPayList(false)
{
    assemble(pay_lists::layoutVLOLD(), pay_lists::noBlocks());
}

} // namespace tarix::reports
