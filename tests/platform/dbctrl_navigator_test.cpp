// The record navigator: buttons enabled by the dataset's state, presses calling the dataset
// (also from menus), refusals reported, delete asked first.
#include "dbctrl_fixture.h"

#include "platform/db/query.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/errors.h"

#include <QToolButton>

using namespace tarix;
using namespace tarix::dbctrl;
using namespace tarix::dbctrl::testing;

namespace {

using NB = NavigateButton;

// The enabled buttons as a string in the button order: F P N L I D E S C R ('.' disabled).
QString enabledButtons(const DBNavigator &nav)
{
    // Letter i stands for NavigateButton value i, so the string assumes the ten buttons run in
    // this order from 0 to 9.
    const char letters[] = "FPNLIDESCR";
    QString s;
    for (int i = 0; i < 10; ++i)
        s += nav.isButtonEnabled(NB(i)) ? QChar::fromLatin1(letters[i]) : QChar(u'.');
    return s;
}

class DbctrlNavigator : public CtlFixture {
protected:
    DBNavigator nav;
    void SetUp() override
    {
        zam.open();
        nav.setDataSource(&src);
    }
};

// The steps act one after another on the same dataset. For example, "editing" turns Edit off and
// Post and Cancel on, while Next and Last stay off because the last record is current.
TEST_F(DbctrlNavigator, ButtonsFollowTheState)
{
    struct Step {
        const char *what;
        std::function<void(db::DataSet &)> action;
        const char *enabled;
    };
    const Step steps[] = {
        {"opened on the first row", [](db::DataSet &) {}, "..NLIDE..R"},
        {"middle row", [](db::DataSet &d) { d.next(); }, "FPNLIDE..R"},
        {"last row", [](db::DataSet &d) { d.last(); }, "FP..IDE..R"},
        {"editing", [](db::DataSet &d) { d.edit(); }, "FP..ID.SCR"},
        {"posted", [](db::DataSet &d) { d.post(); }, "FP..IDE..R"},
        {"inserting", [](db::DataSet &d) { d.insert(); }, "FPNLID.SCR"},
        {"cancelled", [](db::DataSet &d) { d.cancel(); }, "FP..IDE..R"},
        {"empty", [](db::DataSet &d) { d.setFilter("Code_emp>10"); d.setFiltered(true); }, "....I.E..R"},
        {"closed", [](db::DataSet &d) { d.close(); }, ".........."},
    };
    for (const Step &s : steps) {
        s.action(zam);
        EXPECT_EQ(enabledButtons(nav), QString::fromLatin1(s.enabled)) << s.what;
    }
}

TEST_F(DbctrlNavigator, ReadOnlyResultsAndDisabledSources)
{
    // A disabled source turns every button off. A read-only query offers only moving forward and
    // Refresh, since it cannot insert, delete or edit.
    src.setEnabled(false);
    EXPECT_EQ(enabledButtons(nav), u"..........");
    src.setEnabled(true);
    EXPECT_EQ(enabledButtons(nav), u"..NLIDE..R");

    db::Query q(&inst.session());
    q.setDatabaseName(kAlias);
    q.setSql(QStringLiteral("select code_emp, surname from zam order by surname"));
    q.open();
    db::DataSource qs(&q);
    nav.setDataSource(&qs);
    EXPECT_EQ(enabledButtons(nav), u"..NL.....R");
}

TEST_F(DbctrlNavigator, PressesCallTheDataset)
{
    QList<NB> clicked;
    // btnClick returns true when the press succeeds. onClick sees every press, the direct click on
    // the button widget included, and no message is shown.
    nav.onClick = [&](NB b) { clicked << b; };
    EXPECT_TRUE(nav.btnClick(NB::Last));
    EXPECT_EQ(zam.recordNumber(), 3);
    EXPECT_TRUE(nav.btnClick(NB::Prior));
    EXPECT_EQ(zam.recordNumber(), 2);
    nav.button(NB::First)->click(); // the button itself
    EXPECT_EQ(zam.recordNumber(), 1);
    EXPECT_TRUE(nav.btnClick(NB::Next));
    EXPECT_EQ(zam.recordNumber(), 2);

    EXPECT_TRUE(nav.btnClick(NB::Edit));
    EXPECT_EQ(zam.state(), db::DataSetState::Edit);
    zam.setValue(QStringLiteral("Surname"), QStringLiteral("Adamová"));
    EXPECT_TRUE(nav.btnClick(NB::Post));
    EXPECT_EQ(stored(2, QStringLiteral("Surname")).toString(), u"Adamová");

    EXPECT_TRUE(nav.btnClick(NB::Insert));
    EXPECT_EQ(zam.state(), db::DataSetState::Insert);
    EXPECT_TRUE(nav.btnClick(NB::Cancel));
    EXPECT_EQ(zam.state(), db::DataSetState::Browse);

    inst.session().execute(QStringLiteral("update zam set surname='Iný' where code_emp=2"), {}, kAlias);
    EXPECT_TRUE(nav.btnClick(NB::Refresh));
    EXPECT_EQ(zam.value(QStringLiteral("Surname")).toString(), u"Iný");
    EXPECT_EQ(clicked, (QList<NB>{NB::Last, NB::Prior, NB::First, NB::Next, NB::Edit, NB::Post, NB::Insert,
                                  NB::Cancel, NB::Refresh}));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(DbctrlNavigator, DeleteAsksOnceWhetherTheTableAsksOrNot)
{
    // The navigator's own question; the table's question is a different string.
    const QString tables = QStringLiteral("Vymazať položku ?");
    const QString navigators = defaultDeleteQuestion();
    const auto tableAsks = [&](db::DataSet &) {
        if (!ui::current().askYesNo(tables))
            throw EMyError(QStringLiteral("Vymazanie položky bolo zastavené"));
    };
    struct Case {
        const char *what;
        bool tableAsks;
        bool yes;
        QString asked;
        int rowsLeft;
        int errors;
    };
    // The cases run one after another on the same records, so rowsLeft drops 3, 2, 2, 1 and errors
    // accumulate 0, 0, 1, 1. When the table asks, the navigator does not: only the table's
    // question is answered, and its refusal is shown as an error.
    const Case cases[] = {
        {"the navigator asks, no keeps the row", false, false, navigators, 3, 0},
        {"the navigator asks, yes removes the row", false, true, navigators, 2, 0},
        {"the table's own question only, no refuses with its word", true, false, tables, 2, 1},
        {"the table's own question only, yes removes the row", true, true, tables, 1, 1},
    };
    for (const Case &c : cases) {
        zam.beforeDeleteQuestions = c.tableAsks ? db::DataSet::Event(tableAsks) : nullptr;
        script.answer(c.yes, c.asked);
        EXPECT_EQ(nav.btnClick(NB::Delete), c.yes) << c.what;
        EXPECT_EQ(zam.recordCount(), c.rowsLeft) << c.what;
        EXPECT_EQ(errors().size(), c.errors) << c.what;
    }

    // A record not stored yet goes without a question; so does every row of a navigator
    // told not to ask.
    zam.beforeDeleteQuestions = nullptr;
    // An inserted record is removed without a question. With confirmDelete off, the last stored
    // row goes without one too, so the four questions counted are one per case.
    zam.insert();
    EXPECT_TRUE(nav.btnClick(NB::Delete));
    EXPECT_EQ(zam.recordCount(), 1);
    nav.confirmDelete = false;
    EXPECT_TRUE(nav.btnClick(NB::Delete));
    EXPECT_EQ(zam.recordCount(), 0);
    EXPECT_FALSE(stored(3, QStringLiteral("Surname")).isValid());
    EXPECT_EQ(script.questions().size(), 4);
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST_F(DbctrlNavigator, RefusalsAreReportedAndLeaveTheState)
{
    QList<NB> clicked;
    nav.onClick = [&](NB b) { clicked << b; };
    // A screen's own check before the press.
    nav.beforeAction = [&](NB b) {
        if (b == NB::Edit && zam.recordNumber() == 3)
            throw EMyError(QStringLiteral("Neexistuje záznam pre vykonanie opravy"));
    };
    zam.last();
    EXPECT_FALSE(nav.btnClick(NB::Edit));
    EXPECT_EQ(zam.state(), db::DataSetState::Browse);
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Neexistuje záznam pre vykonanie opravy")});

    // A dataset event refusing silently.
    zam.beforeInsert = [](db::DataSet &) { throw EAbort(); };
    EXPECT_FALSE(nav.btnClick(NB::Insert));
    EXPECT_EQ(zam.state(), db::DataSetState::Browse);
    EXPECT_EQ(errors().size(), 1);

    // A post refused by the dataset layer: the record stays in edit, post and cancel stay.
    zam.first();
    EXPECT_TRUE(nav.btnClick(NB::Edit));
    // Code 2 already exists, so the post fails with the dataset layer's key violation. The record
    // stays in Edit, and clicked lists only the presses that succeeded.
    zam.setValue(QStringLiteral("Code_emp"), 2);
    EXPECT_FALSE(nav.btnClick(NB::Post));
    EXPECT_EQ(errors().size(), 2);
    EXPECT_EQ(errors().last(), u"Key violation.");
    EXPECT_EQ(zam.state(), db::DataSetState::Edit);
    EXPECT_TRUE(nav.isButtonEnabled(NB::Post));
    EXPECT_TRUE(nav.btnClick(NB::Cancel));
    EXPECT_EQ(clicked, (QList<NB>{NB::Edit, NB::Cancel}));
}

TEST_F(DbctrlNavigator, VisibleButtonsAndHints)
{
    nav.setVisibleButtons({NB::Edit, NB::Post, NB::Cancel});
    // Hints are given by button position, so the seventh entry is Edit's. Empty entries leave a
    // button without a tooltip.
    nav.setHints({{}, {}, {}, {}, {}, {}, QStringLiteral("Oprava záznamu"), QStringLiteral("Potrvdenie zmien"),
                  QStringLiteral("Ignorovanie zmien")});
    EXPECT_EQ(nav.visibleButtons(), (QList<NB>{NB::Edit, NB::Post, NB::Cancel}));
    EXPECT_EQ(nav.button(NB::Post)->toolTip(), u"Potrvdenie zmien");
    EXPECT_EQ(nav.button(NB::First)->toolTip(), u"");
    // A hidden button can still be pressed from a menu.
    EXPECT_TRUE(nav.btnClick(NB::Last));
    EXPECT_EQ(zam.recordNumber(), 3);
}

} // namespace
