// The five payslip layouts pinned: the built form (every band and control with its
// geometry, font and text) and the plain-text export of payslips that print a value in
// every line, against the files under tests/reports/expected/. A changed layout shows as a
// difference here; the actual files are written to a temporary folder for comparison.
// And the fields a payslip prints are checked against its query when it is created.
#include "payslip_fixture.h"

#include "platform/report/description.h"
#include "platform/report/render.h"
#include "reports/dispatcher.h"
#include "reports/report.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <variant>

using namespace tarix;
using namespace tarix::reports;
using fixtures::PayslipFirm;

namespace {

// One parametrised case: the name the dispatcher must choose (which also names the stored files),
// the period of the printed records, the value written to the firm's f_odstup before printing, the
// year folder opened, and a factory that builds the form directly for the layout comparison.
struct Layout {
    const char *trieda;
    int obdobie;
    int odstup;
    int rok;
    std::function<std::unique_ptr<TReport>()> create;
};

// Returns a factory that builds a fresh R on each call and upcasts it to TReport, so differently
// typed layouts can share one array and every test gets its own form.
template <class R>
std::function<std::unique_ptr<TReport>()> make()
{
    return [] { return std::unique_ptr<TReport>(std::make_unique<R>()); };
}

const Layout kLayouts[] = {
    {"TReportVP2005A", 200703, 0, 2007, make<TReportVP2005A>()},
    {"TReportVP2005B", 200703, 1, 2007, make<TReportVP2005B>()},
    {"TReportVP2", 200403, 0, 2004, make<TReportVP2>()},
    {"TReportVP2T", 200412, 2, 2004, make<TReportVP2T>()},
    {"TReportVP", 200303, 0, 2004, make<TReportVP>()},
};

// Three fixed decimals keep the pinned geometry stable: 12.5 prints as "12.500", so a difference
// shows only from the third decimal up.
QString number(double v) { return QString::number(v, 'f', 3); }

// Right is tested before horizontal centre, so a value with both bits reads "right". Any other
// value, justify included, reads "left", and vertical bits are ignored.
QString alignmentText(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("centre");
    return QStringLiteral("left");
}

// A family Arial of size 8, bold and not italic, gives "Arial 8 bold"; " italic" would follow "
// bold".
QString fontText(const rpt::FontSpec &f)
{
    return QStringLiteral("%1 %2%3%4").arg(f.family, QString::number(f.pointSize), f.bold ? " bold" : "",
                                            f.italic ? " italic" : "");
}

// One line per band and per control, in the order the form holds them.
QString structure(const rpt::ReportForm &form)
{
    QStringList out;
    // The page line comes first, so a changed orientation, margin or title shows as a difference
    // in the first line of the stored file.
    out << QStringLiteral("page %1 margins %2 %3 %4 %5 title \"%6\"")
               .arg(form.page.orientation == rpt::Orientation::Portrait ? "portrait" : "landscape",
                    number(form.page.leftMargin), number(form.page.topMargin), number(form.page.rightMargin),
                    number(form.page.bottomMargin), form.title);
    for (const rpt::Band *b : form.bands()) {
        // The band kind is written as its enum's integer, so renumbering that enum changes every
        // stored layout file.
        out << QStringLiteral("band %1 %2 height %3%4").arg(int(b->bandKind())).arg(b->name, number(b->height),
                                                                                  b->forceNewPage ? " newpage" : "");
        for (const rpt::ReportControl *c : b->controls()) {
            QString what;
            switch (c->kind()) {
            case rpt::ElementKind::Label:
                // The static_cast is correct only while kind() reports the concrete class of the
                // control.
                what = QStringLiteral("label \"%1\"").arg(static_cast<const rpt::ReportLabel *>(c)->caption);
                break;
            case rpt::ElementKind::DBText: {
                auto *d = static_cast<const rpt::ReportDBText *>(c);
                what = QStringLiteral("data %1 mask \"%2\" %3")
                           .arg(d->field, d->mask, d->dataSource == form.mainDataSource ? "main" : "other");
                break;
            }
            case rpt::ElementKind::Shape:
                what = QStringLiteral("shape %1").arg(int(static_cast<const rpt::ReportShape *>(c)->shape));
                break;
            // Kinds without a case of their own print only their number, so any change to their
            // other properties shows only in the common fields.
            default:
                what = QStringLiteral("kind %1").arg(int(c->kind()));
                break;
            }
            // The eight strings fill %1 to %8 in one call. The tag and the frame flag go through
            // separate arg calls, and each of these replaces the lowest placeholder left, %9 and
            // then %10.
            out << QStringLiteral("  %1 %2 [%3 %4 %5 %6] %7 %8 tag %9 frame %10")
                       .arg(what, c->name, number(c->left), number(c->top), number(c->width), number(c->height),
                            fontText(c->font), alignmentText(c->alignment))
                       .arg(c->tag)
                       .arg(c->frame.any() ? "yes" : "no");
        }
    }
    // The trailing newline makes the produced text end the same way as a stored file that ends
    // with a newline.
    return out.join('\n') + '\n';
}

using fixtures::expectSameAsStored;

} // namespace

// Runs each test below once per kLayouts entry, on the demo firm of PayslipFirm.
class PayslipLayoutPinned : public PayslipFirm, public ::testing::WithParamInterface<Layout> {
protected:
    // A record whose every numeric column holds its own value, and two plain ones.
    void insertRecords(int period)
    {
        // SQLite's table_info gives one row per column, with the name in column 1 and the declared
        // type in column 2.
        const db::SqlResult cols = session.run("pragma table_info(vyp)", {}, "TARIX_DATA");
        QVariantMap full;
        // The key columns are filled by insertVyp itself. Columns starting with U_ are left at 0
        // except U_sds, which is set to 1 below.
        const QStringList skip{"code_emp", "v_obdobie", "v_rok", "v_mesiac", "sid"};
        for (int i = 0; i < cols.rowCount(); ++i) {
            const QString name = cols.value(i, 1).toString();
            const QString type = cols.value(i, 2).toString().toUpper();
            if (skip.contains(name.toLower()) || name.startsWith("U_", Qt::CaseInsensitive))
                continue;
            // Each float column gets its own amount: the column at index 4 gets 100 + 4 × 7.25 =
            // 129.00. Integer columns get i % 40, so they repeat every 40 columns and can be 0.
            // Columns of other types are not set here.
            if (type == "FLOAT" || type == "MONEY_REAL")
                full.insert(name, 100 + i * 7.25);
            else if (type == "SMALLINT" || type == "INTEGER")
                full.insert(name, i % 40);
        }
        full.insert("U_sds", 1);
        insertVyp(1, period, full);
        // Employees 3 and 5 have only a few values, so the export also holds payslips where most
        // lines are empty.
        insertVyp(3, period, {{"N_brutto", 9800.4}, {"N_netto", 8300}, {"Vyplata", 3300}});
        insertVyp(5, period, {{"N_brutto", 18500}, {"F_zdravot", 4}, {"O_zdravot", 740}});
    }
};

TEST_P(PayslipLayoutPinned, BuiltFormIsTheStoredOne)
{
    const Layout &l = GetParam();
    openYear(l.rok);
    const std::unique_ptr<TReport> form = l.create();
    // The form is built after openYear and compared line by line as UTF-8 text with the stored
    // layout.
    expectSameAsStored(QStringLiteral("payslip_%1.layout").arg(l.trieda), structure(*form).toUtf8());
}

TEST_P(PayslipLayoutPinned, PrintedTextIsTheStoredOne)
{
    const Layout &l = GetParam();
    openYear(l.rok);
    // Sets odstup, the surcharge captions with priplat3 left null, and the supplements caption.
    // These are done before rereadTables, so the report reads the changed inf row.
    setOdstup(l.odstup);
    payroll::IniSettings n;
    n.Doplatky = QStringLiteral("Doplatky z minulých období");
    payroll::setSettings(n);
    session.execute("update \":tarix_data:inf\" set f_priplat1_text='Príplatok A', f_priplat2_text='Príplatok B', "
                    "f_priplat3_text=null, f_priplat4_text='Príplatok D', f_priplat5_text='Príplatok E'");
    demo.rereadTables();
    // Payslips one after another: the band height decides where each one starts.
    MyConsts::Parametre(12).Hodnota = 1;
    insertRecords(l.obdobie);

    // Checks that the dispatcher, given the period, the odstup value and shortPayslipSwitch,
    // chooses this entry's class before the run by name prints it.
    EXPECT_EQ(chooseReport("VP", l.obdobie, shortPayslipSwitch).name, QString(l.trieda));
    ParForm::Spusti_zostavu_podla_nazvu(request(l.obdobie));
    // Any message, even one that is not an error, fails the run, and the export is then not
    // compared.
    ASSERT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join('\n').toStdString();
    ASSERT_EQ(previewHost.shownCount, 1);
    expectSameAsStored(QStringLiteral("payslip_%1.txt").arg(l.trieda), rpt::exportText(previewHost.last).toUtf8());
}

// The class name becomes the test name, so the names in kLayouts must stay distinct and must be
// valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Layouts, PayslipLayoutPinned, ::testing::ValuesIn(kLayouts),
                         [](const auto &info) { return std::string(info.param.trieda); });

// ---- the fields a layout prints ------------------------------------------------------------------

namespace {

// The layout of 2005 with one more line at the end of its first column.
class PaskaSRiadkom : public TReportPayslip {
public:
    // Starts from the 2005 layout description and appends one line, with the caption "Navyše" and
    // the given field, to the first Stack of the first band. Assembling it builds the form, and
    // this is where a field is checked against the query.
    explicit PaskaSRiadkom(const QString &pole) : TReportPayslip(payslip_layouts::Period::From2005)
    {
        rpt::LayoutDesc l = payslip_layouts::layoutVP2005A();
        auto &items = std::get<rpt::BandDesc>(l.bands.at(0)).items;
        auto it = std::find_if(items.begin(), items.end(), [](const rpt::LayoutItem &i) { return std::holds_alternative<rpt::Stack>(i); });
        std::get<rpt::Stack>(*it).lines.push_back({.block = "line", .args = {{"text", "Navyše"}, {"field", pole}}});
        assemble(l);
    }
};

} // namespace

TEST_F(PayslipFirm, AFieldTheQueryDoesNotReturnIsRefusedWhenThePayslipIsCreated)
{
    insertVyp(1, 200703, {{"N_brutto", 100}, {"V_kal_dni", 30}});
    struct Case {
        const char *pole;
        bool prints;
    } cases[] = {
        {"V_kal_dni", true},          // a column of Vyp no layout prints
        {"holiday_spolu", true},      // a column the query computes
        {"CALC_OCR", true},           // a calculated field
        {"V_kal_dnii", false},
        {"Q2_.holiday_cerpane", false},   // no source of that name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pole);
        // Messages and the preview count are reset for each case, so each case's checks see only
        // its own run.
        scripted.clearEvents();
        previewHost.shownCount = 0;
        Spusti_zostavu(request(200703), [&] { return std::unique_ptr<TReport>(std::make_unique<PaskaSRiadkom>(c.pole)); });
        if (c.prints) {
            EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join('\n').toStdString();
            ASSERT_EQ(previewHost.shownCount, 1);
            // The appended line's caption is found as QRLAB_ plus the field name.
            EXPECT_EQ(previewHost.last.pages.at(0).findText("QRLAB_" + QString(c.pole))->text(), "Navyše");
        } else {
            ASSERT_EQ(scripted.messages().size(), 1);
            EXPECT_TRUE(scripted.messages()[0].startsWith("Nastala chyba pri vytváraní tlačovej zostavy. Popis zostavy "
                                                          "TReportVP2005A: "))
                << scripted.messages()[0].toStdString();
            // section('.', 0, 0) keeps the text before the first dot: "Q2_.holiday_cerpane" gives
            // "Q2_", and a name without a dot stays whole.
            EXPECT_TRUE(scripted.messages()[0].contains(QString(c.pole).section('.', 0, 0)));
            // A refused form shows no preview at all.
            EXPECT_EQ(previewHost.shownCount, 0);
        }
    }
}
