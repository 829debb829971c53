/*
 * Builds the modal year-parameter dialog over the main data module's setup source. A header row
 * holds an edit/post/cancel navigator and a return button, above a two-page stack. ScreenBuilder
 * generates the first page from a declarative description of edits and check boxes. The second
 * page is laid out by hand, one grid row per rounding pair, each row with a position radio group
 * and a mode radio group bound to the pair's two fields. Each navigator click recomputes the item
 * states through setEditState, and MainSet::Show_FormSetup creates, pages, runs and destroys the
 * form in one call.
 */
#include "core/forms/form_setup.h"

#include "core/dm_main.h"
#include "platform/dbctrl/db_radio_group.h"
#include "platform/dbctrl/screen_builder.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace tarix::core {

using namespace dbctrl;

// Built once on the first call and returned by reference. The order of the entries is the order of
// the rows on the rounding page, and only the two sick-benefit entries (ZAOKRUH4, ZAOKRUH10) set
// the last member.
const std::vector<RoundingPair> &roundingPairs()
{
    static const std::vector<RoundingPair> pary = {
        {"Základ pre poistné", "F_ZAZAKLPOIST", "F_SMZAKLPOIST", false},
        {"Odvod na fond zam.", "F_ZAFONDZ", "F_SMFONDZ", false},
        {"Odvod poistného", "F_ZAODVOD", "F_SMODVOD", false},
        {"Nemocenské dávky jednotlivo", "ZAOKRUH4", "ZAOKRUH4SM", true},
        {"Nemocenské dávky spolu", "ZAOKRUH10", "ZAOKRUH10SM", true},
        {"Základ dane (mesačné preddavky)", "F_ZADANZP", "F_SMDANZP", false},
        {"Základ dane (ročné preddavky)", "ZAOKRUH5", "ZAOKRUH5SM", false},
        {"Preddavok na daň", "F_ZAPREDDAV", "F_SMPREDDAV", false},
        {"Hrubý príjem", "ZAOKRUH1", "ZAOKRUH1SM", false},
        {"Mesačný plat", "ZAOKRUH3", "ZAOKRUH3SM", false},
        {"Príplatky", "ZAOKRUH2", "ZAOKRUH2SM", false},
        {"Prémie", "ZAOKRUH6", "ZAOKRUH6SM", false},
        {"Sociálny fond -základ", "ZAOKRUH7", "ZAOKRUH7SM", false},
        {"Sociálny fond - odvod", "ZAOKRUH8", "ZAOKRUH8SM", false},
        {"Osobitná sadzba dane", "ZAOKRUH9", "ZAOKRUH9SM", false},
    };
    return pary;
}

// These items and the values from positionValues are parallel lists, so a change must be made to
// both at the same index. For a sick-benefit pair both gain one entry at the front, giving
// 1h,10h,1,10,100 stored as -2,-1,0,1,2; otherwise 10h,1,10,100 are stored as -1,0,1,2.
QStringList positionItems(bool davky)
{
    QStringList items{QStringLiteral("10h"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100")};
    if (davky)
        items.prepend(QStringLiteral("1h"));
    return items;
}

QStringList positionValues(bool davky)
{
    QStringList values{QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    if (davky)
        values.prepend(QStringLiteral("-2"));
    return values;
}

// Parallel to methodValues in the same way, but the sick-benefit extra is appended: nahor, nadol,
// normál and bez store 0 to 3, and "do 50h dole" stores 4.
QStringList methodItems(bool davky)
{
    QStringList items{QStringLiteral("nahor"), QStringLiteral("nadol"), QStringLiteral("normál"), QStringLiteral("bez")};
    if (davky)
        items << QStringLiteral("do 50h dole");
    return items;
}

QStringList methodValues(bool davky)
{
    QStringList values{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    if (davky)
        values << QStringLiteral("4");
    return values;
}

namespace {

// Field names are converted as Latin-1 and labels as UTF-8 because the labels carry Slovak
// diacritics; the kind and width stay at ScreenControl's defaults.
ScreenControl edit(const char *field, const char *label)
{
    return {.field = QString::fromLatin1(field), .label = QString::fromUtf8(label)};
}

// Same as edit but with the check-box kind.
ScreenControl check(const char *field, const char *label)
{
    return {.field = QString::fromLatin1(field), .label = QString::fromUtf8(label), .kind = ControlKind::CheckBox};
}

// Makes twelve month controls whose field is the month code plus the suffix, e.g. JAN with an
// empty suffix or JAN1 with suffix "1". Six columns lay them out as two rows of six, each 40 wide.
// The two arrays must stay the same length and in month order.
ScreenGroup workingDaysBox(const char *title, const char *suffix)
{
    static const char *const mesiace[] = {"JAN", "FEB", "MAR", "APR", "MAJ", "JUN",
                                          "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"};
    static const char *const nazvy[] = {"Január", "Február", "Marec",     "Apríl",   "Máj",      "Jún",
                                        "Júl",    "August",  "September", "Október", "November", "December"};
    ScreenGroup g{.title = QString::fromUtf8(title), .box = true, .columns = 6};
    for (int i = 0; i < 12; ++i)
        g.controls.push_back({.field = QString::fromLatin1(mesiace[i]) + QString::fromLatin1(suffix),
                              .label = QString::fromUtf8(nazvy[i]), .width = 40});
    return g;
}

ScreenPage workingTimePage()
{
    ScreenPage p{.name = QStringLiteral("PAGE1"), .groupsPerRow = 2, .scrolled = true};
    p.groups.push_back(workingDaysBox("Počet pracovných dní", ""));
    p.groups.push_back(workingDaysBox("Počet platených sviatkov", "1"));
    p.groups.push_back({.title = QStringLiteral("Nemocenské"), .box = true, .controls = {
        edit("F_PN1", "PN - 1. obdobie (%)"), edit("F_PN2", "PN - 2. obdobie (%)"),
        edit("F_PN_DNI", "PN - dni 1. obdobia"),
        edit("F_NEMMAX", "Max. čistá denná mzda"), edit("F_NEMMIN", "Min. čistá denná mzda")}});
    p.groups.push_back({.title = QStringLiteral("Mzda a poistné"), .box = true, .controls = {
        edit("F_MIN_MZDA", "Minimálna mzda"), edit("F_POISTMAX", "Max. vymer. základ poistného")}});
    p.groups.push_back({.title = QStringLiteral("Sadzby zamestnanca (%)"), .box = true, .columns = 2, .controls = {
        edit("F_ZDRAVOT", "Zdravotné"), edit("F_ZDRAVOT1", "Zdravotné - znížená"),
        edit("F_NEMOC", "Nemocenské"), edit("F_NEMOC1", "Nemocenské - znížená"),
        edit("F_DOCHOD", "Dôchodkové"), edit("F_DOCHOD1", "Dôchodkové - znížená"),
        edit("F_FONDZ", "Poist. v nezam."), edit("F_FONDZ1", "Poist. v nezam. - znížená"),
        edit("F_INVALID", "Invalidné")}});
    p.groups.push_back({.title = QStringLiteral("Sadzby zamestnávateľa (%)"), .box = true, .columns = 2, .controls = {
        edit("FZ_ZDRAVOT", "Zdravotné"), edit("FZ_ZDRAVOT1", "Zdravotné - znížená"),
        edit("FZ_NEMOC", "Nemocenské"), edit("FZ_NEMOC1", "Nemocenské - znížená"),
        edit("FZ_DOCHOD", "Dôchodkové"), edit("FZ_DOCHOD1", "Dôchodkové - znížená"),
        edit("FZ_FONDZ", "Poist. v nezam."), edit("FZ_FONDZ1", "Poist. v nezam. - znížená"),
        edit("FZ_INVALID", "Invalidné"), edit("FZ_URAZ", "Úrazové"),
        edit("FZ_REZERVA", "Rezervný fond"), edit("FZ_GARFOND", "Garančné"),
        edit("FZ_GARFOND1", "Garančné - znížená")}});
    // Which bases the pay of the two kinds of work agreements counts into.
    p.groups.push_back({.title = QStringLiteral("Dohody o vykonaní práce do vymer. základu"), .box = true, .columns = 2, .controls = {
        check("U_ZDRAV1", "zdravotné"), check("U_NEMOC1", "nemocenské"),
        check("U_DOCHOD1", "dôchodkové"), check("U_FONDZAM1", "poist. v nezam.")}});
    p.groups.push_back({.title = QStringLiteral("Dohody o pracovnej činnosti do vymer. základu"), .box = true, .columns = 2, .controls = {
        check("U_ZDRAV2", "zdravotné"), check("U_NEMOC2", "nemocenské"),
        check("U_DOCHOD2", "dôchodkové"), check("U_FONDZAM2", "poist. v nezam.")}});
    return p;
}

QString positionName(const QString &field) { return QStringLiteral("RG_") + field; }

} // namespace

TFormSetup::TFormSetup(QWidget *parent) : TFormMainVzor(parent)
{
    setObjectName(QStringLiteral("FormSetup"));
    // Hides the base form's insert1 and delete1; the navigator below likewise offers only Edit,
    // Post and Cancel.
    insert1->setVisible(false);
    delete1->setVisible(false);
    TDM &dm = DM();

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel_setup"));
    auto *row = new QHBoxLayout(header);
    auto *title = new QLabel(QStringLiteral("  4.01  Spoločné parametre programu"), header);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    row->addWidget(title);
    row->addStretch();
    DBN_setup = new DBNavigator(header);
    DBN_setup->setObjectName(QStringLiteral("DBN_setup"));
    DBN_setup->setVisibleButtons({NavigateButton::Edit, NavigateButton::Post, NavigateButton::Cancel});
    // The navigator, the ScreenBuilder controls and every radio group share dm.setupSource, so the
    // navigator's Edit, Post and Cancel act on the data every control shows.
    DBN_setup->setDataSource(&dm.setupSource);
    row->addWidget(DBN_setup);
    Butt_setup1_navrat = new QPushButton(QStringLiteral("&Návrat"), header);
    Butt_setup1_navrat->setObjectName(QStringLiteral("Butt_setup1_navrat"));
    row->addWidget(Butt_setup1_navrat);
    content()->addWidget(header);
    setNavigator(DBN_setup);
    connect(Butt_setup1_navrat, &QPushButton::clicked, this, [this] { navrat1Click(); });
    // Whatever button was pressed, the callback recomputes the item states through setEditState
    // from setupIsEditing.
    DBN_setup->onClick = [this](NavigateButton) { setEditState(); };

    N_SET = new QStackedWidget(this);
    N_SET->setObjectName(QStringLiteral("N_SET"));
    ScreenBuilder builder(&dm.setupSource, QStringLiteral("TSET_"));
    builder.colorRolesByKind = true;
    PAGE1 = builder.page(workingTimePage());
    N_SET->addWidget(PAGE1);

    PAGE2 = new QWidget;
    PAGE2->setObjectName(QStringLiteral("PAGE2"));
    auto *grid = new QGridLayout(PAGE2);
    // Row 0 holds the heading across all three columns, so the pair rows start at 1.
    grid->addWidget(new QLabel(QStringLiteral("Zaokrúhľovanie:"), PAGE2), 0, 0, 1, 3);
    int r = 1;
    for (const RoundingPair &p : roundingPairs()) {
        const QString poloha = QString::fromLatin1(p.positionField);
        const QString sposob = QString::fromLatin1(p.modeField);
        grid->addWidget(new QLabel(QString::fromUtf8(p.label), PAGE2), r, 0);
        auto *rgPoloha = new DBRadioGroup(PAGE2);
        // Object names are RG_ plus the field name. positionGroup and methodGroup find the groups
        // again by exactly this name, so renaming here breaks those lookups.
        rgPoloha->setObjectName(positionName(poloha));
        rgPoloha->setItems(positionItems(p.sickBenefit));
        rgPoloha->setValues(positionValues(p.sickBenefit));
        // One column per item puts each group's buttons in a single row: five for sick-benefit
        // pairs, four for the others.
        rgPoloha->setColumns(rgPoloha->items().size());
        rgPoloha->setDataSource(&dm.setupSource);
        rgPoloha->setDataField(poloha);
        grid->addWidget(rgPoloha, r, 1);
        auto *rgSposob = new DBRadioGroup(PAGE2);
        rgSposob->setObjectName(positionName(sposob));
        rgSposob->setItems(methodItems(p.sickBenefit));
        rgSposob->setValues(methodValues(p.sickBenefit));
        rgSposob->setColumns(rgSposob->items().size());
        rgSposob->setDataSource(&dm.setupSource);
        rgSposob->setDataField(sposob);
        grid->addWidget(rgSposob, r, 2);
        ++r;
    }
    // With the 15 pairs in rows 1 to 15, r ends at 16. Stretching that empty row takes the spare
    // height, so the pair rows stay packed at the top.
    grid->setRowStretch(r, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("SB_PAGE2"));
    scroll->setWidgetResizable(true);
    // PAGE2 was created without a parent, and setWidget reparents it into the scroll area. The
    // stack then holds the scroll area, not PAGE2, at index 1.
    scroll->setWidget(PAGE2);
    N_SET->addWidget(scroll);
    content()->addWidget(N_SET, 1);

    resize(900, 640);
    // Called once at the end so the initial item states match the dataset's state before any
    // navigator click.
    setEditState();
}

TFormSetup::~TFormSetup() = default;

// hasDM is checked first, so without a data module this reports false without calling DM().
bool TFormSetup::setupIsEditing() const { return hasDM() && DM().TSET_.isEditing(); }

void TFormSetup::cancelChanges()
{
    // Only an editing TSET_ is cancelled, so calling this while idle does nothing.
    if (setupIsEditing())
        DM().TSET_.cancel();
}

DBRadioGroup *TFormSetup::positionGroup(const QString &field) const
{
    // Looks up a child by the object name set in the constructor, RG_ plus the field, e.g.
    // RG_ZAOKRUH4; findChild returns null when no such group exists.
    return findChild<DBRadioGroup *>(positionName(field));
}

DBRadioGroup *TFormSetup::methodGroup(const QString &field) const
{
    // Uses the same RG_ naming as positionGroup; the mode groups carry their mode field in that
    // name, e.g. RG_ZAOKRUH4SM.
    return findChild<DBRadioGroup *>(positionName(field));
}

void TFormSetup::showSetupPage(int page)
{
    // Index 0 is PAGE1 and index 1 the scroll area around PAGE2. So 1 maps to 0, and every other
    // value, including 0 and 2, maps to 1.
    N_SET->setCurrentIndex(page == 1 ? 0 : 1);
}

void TFormSetup::setEditState() { setOperationState(*this, setupIsEditing(), Butt_setup1_navrat); }

namespace MainSet {

void Show_FormSetup(int page, QWidget *parent)
{
    // The form lives on the stack: exec blocks until the dialog closes, and the form is destroyed
    // when the function returns. Without a parent, the active window (if any) becomes its parent.
    TFormSetup form(parent ? parent : QApplication::activeWindow());
    form.showSetupPage(page);
    form.exec();
}

} // namespace MainSet

} // namespace tarix::core
