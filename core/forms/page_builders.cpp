/*
 * Builds three widget sets for the main window: the employee list panel, the employee choice page
 * and the tax-band page. Each is returned as a plain struct of its parts so the caller can place
 * the widgets and wire their signals. Grids, navigators and forms come from the shared buildGrid,
 * buildNavigator and buildForm helpers, bound to datasets of the two data modules. The small panel
 * and button helpers here give each widget its object name.
 */
#include "core/forms/page_builders.h"

#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/forms/card_fields.h"
#include "core/forms/page_ids.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_navigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tarix::core {

using namespace dbctrl;

namespace {

// Makes a bold label with a raised panel frame and a height of at least 22 pixels, used for page
// headings and the two text panels of the choice page.
QLabel *panel(const QString &text, QWidget *parent, const QString &name)
{
    auto *p = new QLabel(text, parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setMinimumHeight(22);
    return p;
}

QPushButton *button(const QString &text, QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

EmployeeList buildEmployeeList(QWidget *parent)
{
    EmployeeList z;
    z.panel = new QWidget(parent);
    z.panel->setObjectName(QStringLiteral("SB_ZAM_PRAVY"));
    auto *layout = new QVBoxLayout(z.panel);
    layout->setContentsMargins(2, 2, 2, 2);
    // Each column triple is field, title and width; the request column is given width 0.
    z.grid = buildGrid(z.panel, &DMZ().DS_ZGRID, QStringLiteral("DBG_ZAM_PRAVY"),
                               {{"RZP", "Žiadosť", 0}, {"Code_numb", "Os.číslo", 60}, {"PMT", "Priezvisko a meno", 150}});
    layout->addWidget(z.grid, 1);
    z.returnButton = button(QStringLiteral("&Návrat"), z.panel, QStringLiteral("Butt_zam_pravy_navrat"));
    layout->addWidget(z.returnButton);
    // As wide as the list's columns, the request's among them, so that no name is cut; the
    // names take the room the request leaves where it is not shown.
    z.panel->setFixedWidth(std::max(260, z.grid->widthForAllColumns() + 4));
    // The width set above is at least 260: columns measuring 214 give max(260, 218) = 260, and 300
    // give 304. Stretching the last section is switched on only after that measurement.
    z.grid->horizontalHeader()->setStretchLastSection(true);
    return z;
}

EmployeeChoice buildEmployeeChoice(QWidget *parent)
{
    EmployeeChoice v;
    v.pageNamed = new QWidget(parent);
    v.pageNamed->setObjectName(kPageEmployeeChoice);
    auto *layout = new QVBoxLayout(v.pageNamed);
    // Both panels start with empty text, and Panel_hotova is also hidden until the caller shows
    // it.
    v.panel = panel(QString(), v.pageNamed, QStringLiteral("Panel_zamf"));
    layout->addWidget(v.panel);
    v.grid = buildGrid(v.pageNamed, &DMZ().DS_ZAMF, QStringLiteral("DBG_zamf"),
                               {{"Code_numb", "Os.číslo", 60}, {"PMT", "Priezvisko a meno", 220}, {"Nastup", "Nástup", 80},
                                {"Vystup", "Výstup", 80}});
    layout->addWidget(v.grid, 1);
    v.doneLabel = panel(QString(), v.pageNamed, QStringLiteral("Panel_hotova"));
    v.doneLabel->hide();
    layout->addWidget(v.doneLabel);
    auto *row = new QHBoxLayout;
    v.chooseButton = button(QStringLiteral("&Výber"), v.pageNamed, QStringLiteral("Butt_zamf_vyber"));
    v.returnButton = button(QStringLiteral("&Návrat"), v.pageNamed, QStringLiteral("Butt_zamf_navrat"));
    row->addWidget(v.chooseButton);
    row->addWidget(v.returnButton);
    // The stretch after the two buttons keeps them at the left.
    row->addStretch();
    layout->addLayout(row);
    return v;
}

DzpPage buildDzpPage(QWidget *parent)
{
    TDM &dm = DM();
    DzpPage s;
    s.pageNamed = new QWidget(parent);
    s.pageNamed->setObjectName(kPageTaxBands);
    auto *layout = new QVBoxLayout(s.pageNamed);
    layout->addWidget(panel(QStringLiteral("  4.03  Daň z príjmu - ročná tabuľka"), s.pageNamed, QStringLiteral("Panel_dzp")));
    // The navigator and the form below work on DS_DZP while the grid shows DS_DZPG, so browsing
    // and editing go through two different data sources.
    s.navigator = buildNavigator(s.pageNamed, &dm.DS_DZP, QStringLiteral("DBN_dzp"), true);
    // Ten buttons are shown, from browsing through insert, delete, edit, post and cancel to
    // refresh.
    s.navigator->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                    NavigateButton::Last, NavigateButton::Insert, NavigateButton::Delete,
                                    NavigateButton::Edit, NavigateButton::Post, NavigateButton::Cancel,
                                    NavigateButton::Refresh});
    auto *row = new QHBoxLayout;
    row->addWidget(s.navigator);
    row->addStretch();
    s.returnButton = button(QStringLiteral("&Návrat"), s.pageNamed, QStringLiteral("Butt_dzp_navrat1"));
    row->addWidget(s.returnButton);
    layout->addLayout(row);
    s.grid = buildGrid(s.pageNamed, &dm.DS_DZPG, QStringLiteral("DBG_dzp"),
                               {{"D_od", "Základ od", 100},
                                {"D_sadzba", "Sadzba %", 70},
                                {"D_sumaplus", "Suma plus", 100},
                                {"D_presah", "Presah", 100}});
    // Stretch factor 1 gives the grid the spare height, while the navigator row and the form keep
    // their natural size.
    layout->addWidget(s.grid, 1);
    layout->addWidget(buildForm(s.pageNamed, &dm.DS_DZP, QStringLiteral("TDZP_"),
                                      {{"D_od", "Základ dane od"},
                                       {"D_sadzba", "Sadzba dane v %"},
                                       {"D_sumaplus", "Suma plus"},
                                       {"D_presah", "Presah"}}));
    return s;
}

} // namespace tarix::core
