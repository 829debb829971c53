/*
 * Shows one code table in a modal dialog for browsing, editing and CSV export. prepareCodeTable
 * binds the table to the member data source DS1, which feeds the grid and both navigators. Every
 * menu item and button goes through operationClicked, which either presses the matching button of
 * DBN1 or closes the dialog. setEditState runs after each state change of DS1 and whenever the
 * menu opens, so record commands and post/cancel are never enabled together. Closing by any route
 * first cancels a pending edit through canClose.
 */
#include "core/forms/form_cis.h"

#include "core/app_ini.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/file_choice.h"
#include "platform/ui/qt/named_widgets.h"
#include "platform/db/table.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/dbctrl/screen_builder.h"
#include "platform/errors.h"
#include "platform/shell/launcher.h"
#include "platform/ui/user_interface.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tarix::core {

using dbctrl::NavigateButton;

namespace {

// Captions for the letters of institutionKinds, in the same order; they are shown only for the
// CIS4_ table.
const char *const kLegend[] = {
    "D - Daňový úrad - celkom",       "E - Daňový úrad - preddavky",
    "F - Daňový úrad - zrážky",       "P - Zákonné poistenie za škodu",
    "S - Sociálna poisťovňa",         "U - Úrad práce",
    "X - Sociálny fond",              "Y - Doplnková dôchodková poisťovňa",
    "Z - Zdravotná poisťovňa",
};

// A cell editor offering the pick list; the cell still takes what is typed.
class PickListDelegate : public QStyledItemDelegate {
public:
    // Keeps its own copy of the list, taken by value, so later changes to the form's m_pickList do
    // not reach an existing delegate.
    PickListDelegate(QStringList items, QObject *parent) : QStyledItemDelegate(parent), m_items(std::move(items)) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        // Editable, so a value outside the list can still be typed; setModelData stores the combo
        // text, typed or picked, as the cell's edit value.
        combo->setEditable(true);
        combo->addItems(m_items);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList m_items;
};

QAction *addMenuItem(QMenu *menu, const char *name, const char *caption)
{
    return ui::namedAction(menu, name, QString::fromUtf8(caption));
}

// Reduces a table path to its bare file name, e.g. "C:\data\CIS4_.DB" gives "CIS4_". A name whose
// only dot is its first character, such as ".DB", is kept whole because the dot must lie past
// position 0.
QString nameWithoutExtension(const QString &tableName)
{
    const QString name = QDir::fromNativeSeparators(tableName).section(u'/', -1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

// The nine valid first-column codes of the CIS4_ table, matching the letters of kLegend.
QStringList institutionKinds()
{
    return {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("S"),
            QStringLiteral("U"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
}

TFormCis::TFormCis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCis"));
    setWindowTitle(QStringLiteral("Správa číselníkov"));
    auto *layout = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    layout->setMenuBar(MainMenu1);
    Mnu_operacie = MainMenu1->addMenu(QStringLiteral("&Operácie"));
    Mnu_operacie->setObjectName(QStringLiteral("Mnu_operacie"));
    Mnu_insert = addMenuItem(Mnu_operacie, "Mnu_insert", "&Nový záznam");
    Mnu_edit = addMenuItem(Mnu_operacie, "Mnu_edit", "&Oprava záznamu");
    Mnu_delete = addMenuItem(Mnu_operacie, "Mnu_delete", "&Vymazanie záznamu");
    Mnu_post = addMenuItem(Mnu_operacie, "Mnu_post", "&Potvrdenie zmien");
    Mnu_cancel = addMenuItem(Mnu_operacie, "Mnu_cancel", "&Ignorovanie zmien");
    Mnu_operacie->addSeparator();
    Mnu_navrat = addMenuItem(Mnu_operacie, "Mnu_navrat", "&Návrat");
    // Each action passes itself, so operationClicked can dispatch on the action's object name.
    for (QAction *a : {Mnu_insert, Mnu_edit, Mnu_delete, Mnu_post, Mnu_cancel, Mnu_navrat})
        connect(a, &QAction::triggered, this, [this, a] { operationClicked(a); });
    connect(Mnu_operacie, &QMenu::aboutToShow, this, [this] { setEditState(); });

    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    Panel0 = new QLabel(QStringLiteral(" 3.00 Správa číselníkov"), header);
    Panel0->setObjectName(QStringLiteral("Panel0"));
    QFont f = Panel0->font();
    f.setBold(true);
    Panel0->setFont(f);
    row->addWidget(Panel0, 1);
    DBN1 = new dbctrl::DBNavigator(header);
    DBN1->setObjectName(QStringLiteral("DBN1"));
    // The two navigators split the commands: DBN1 moves and starts edits, while DBN2 only posts or
    // cancels, so setEditState can enable one or the other.
    DBN1->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last,
                             NavigateButton::Insert, NavigateButton::Delete, NavigateButton::Edit});
    DBN1->setDataSource(&DS1);
    row->addWidget(DBN1);
    DBN2 = new dbctrl::DBNavigator(header);
    DBN2->setObjectName(QStringLiteral("DBN2"));
    DBN2->setVisibleButtons({NavigateButton::Post, NavigateButton::Cancel});
    DBN2->setDataSource(&DS1);
    row->addWidget(DBN2);
    Button1 = new QPushButton(QStringLiteral("&Exp.XLS"), header);
    Button1->setObjectName(QStringLiteral("Button1"));
    row->addWidget(Button1);
    Btn_navrat = new QPushButton(QStringLiteral("&Návrat"), header);
    Btn_navrat->setObjectName(QStringLiteral("Btn_navrat"));
    row->addWidget(Btn_navrat);
    layout->addWidget(header);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Routed like the Návrat menu item, so it also ends in reject and cancels a pending edit
    // before closing.
    connect(Btn_navrat, &QPushButton::clicked, this, [this] { operationClicked(Mnu_navrat); });

    DBGrid1 = new dbctrl::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    dbctrl::setColorRole(DBGrid1, dbctrl::ColorRole::Pozadie);
    layout->addWidget(DBGrid1, 1);

    PanelLegenda1 = new QWidget(this);
    PanelLegenda1->setObjectName(QStringLiteral("PanelLegenda1"));
    auto *legenda = new QVBoxLayout(PanelLegenda1);
    for (const char *line : kLegend)
        legenda->addWidget(new QLabel(QString::fromUtf8(line), PanelLegenda1));
    layout->addWidget(PanelLegenda1);

    // The export separates fields with semicolons; the data set it reads is set later in
    // prepareCodeTable.
    PgCSV1.Seprator = u';';
    PgCSV1.Delimiter = u';';
    PgCSV1.FieldIndicator = QChar(0);
    PgCSV1.EmptyTable = true;

    DS1.onStateChange = [this](db::DataSource &) { setEditState(); };
    resize(800, 560);
}

TFormCis::~TFormCis()
{
    // The grid and navigators are child widgets that the QDialog destructor deletes only after the
    // member DS1 is destroyed. They are detached here, and the callback is cleared, so they cannot
    // reach a destroyed data source.
    DBGrid1->setDataSource(nullptr);
    DBN1->setDataSource(nullptr);
    DBN2->setDataSource(nullptr);
    DS1.onStateChange = nullptr;
}

// Must run before the dialog is shown. The title uses the company name from TINF_, left empty when
// the data module is missing, closed or empty. The export name comes from the table name, e.g.
// "CIS4_.DB" gives "CIS4_.CSV" in the output folder.
void TFormCis::prepareCodeTable(const QString &title, db::Table &table)
{
    QString firm;
    if (hasDM() && DM().TINF_.isActive() && !DM().TINF_.isEmpty())
        firm = DM().TINF_.fieldByName(QStringLiteral("NAZOV")).asString();
    setWindowTitle(QStringLiteral("TARIX - Firma: ") + firm);
    Panel0->setText(title);
    DS1.setDataSet(&table);
    DBGrid1->setDataSource(&DS1);

    m_saveFolder = MyConsts::outputFolderOrDefault();
    m_saveFileName = nameWithoutExtension(table.tableName()) + QStringLiteral(".CSV");
    PgCSV1.Dataset = &table;

    // Only the table whose object name is CIS4_, in any letter case, gets the code pick list in
    // column 0 and the legend. For any other table, column 0's delegate is cleared, which returns
    // it to the grid's default editor.
    const bool platitelia = table.objectName().compare(QStringLiteral("CIS4_"), Qt::CaseInsensitive) == 0;
    if (platitelia) {
        m_pickList = institutionKinds();
        DBGrid1->setItemDelegateForColumn(0, new PickListDelegate(m_pickList, DBGrid1));
        DBGrid1->setColumnWidth(0, 50);
    } else {
        m_pickList.clear();
        DBGrid1->setItemDelegateForColumn(0, nullptr);
    }
    PanelLegenda1->setVisible(platitelia);
    setEditState();
    Nastav_farby_formulara(this);
}

void TFormCis::Zobraz_ciselnik(const QString &title, db::Table &table)
{
    prepareCodeTable(title, table);
    exec();
}

bool TFormCis::isEditingRecord() const { return DS1.dataSet() && DS1.dataSet()->isEditing(); }

void TFormCis::setEditState()
{
    // While a record is being edited, only post and cancel are enabled; otherwise only navigation,
    // insert, edit, delete and return are.
    const bool e = isEditingRecord();
    for (QAction *a : {Mnu_insert, Mnu_edit, Mnu_delete, Mnu_navrat})
        a->setEnabled(!e);
    Btn_navrat->setEnabled(!e);
    Mnu_post->setEnabled(e);
    Mnu_cancel->setEnabled(e);
    DBN1->setEnabled(!e);
    DBN2->setEnabled(e);
}

void TFormCis::operationClicked(QAction *item)
{
    db::DataSet *ds = DS1.dataSet();
    const QString name = item ? item->objectName() : QString();
    // Every command is pressed on DBN1, so it behaves like the navigator's own click. Post and
    // Cancel are pressed there too, though they are not among DBN1's visible buttons.
    auto press = [this](NavigateButton b) { DBN1->btnClick(b); };
    // Návrat, a null item, an unknown name and any command without a bound data set all fall
    // through to reject, which closes the dialog.
    if (ds && name == QLatin1String("Mnu_insert"))
        press(NavigateButton::Insert);
    else if (ds && name == QLatin1String("Mnu_edit"))
        press(NavigateButton::Edit);
    else if (ds && name == QLatin1String("Mnu_delete"))
        press(NavigateButton::Delete);
    else if (ds && name == QLatin1String("Mnu_post"))
        press(NavigateButton::Post);
    else if (ds && name == QLatin1String("Mnu_cancel"))
        press(NavigateButton::Cancel);
    else
        reject();
    setEditState();
}

void TFormCis::Button1Click()
{
    ui::FileDialogRequest request;
    request.caption = QStringLiteral("Export do CSV súboru");
    request.initialFolder = m_saveFolder;
    request.fileName = m_saveFileName;
    request.filter = QStringLiteral("CSV Files|*.csv");
    int filter = 0;
    const QString file = ui::current().chooseSaveFile(request, &filter);
    // Nothing is exported when the user cancels or when the dialog reports any filter index but 1.
    if (file.isEmpty() || filter != 1)
        return;
    PgCSV1.CSVFile = file;
    // An EMyError is shown with its own text, and any other standard exception is reported with
    // the file name; in both cases the file is not opened afterwards.
    try {
        PgCSV1.DataSetToCSV();
    } catch (const EMyError &e) {
        MyConsts::Sprava_chyba(e.text());
        return;
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QStringLiteral("Súbor %1 nebol vytvorený: %2").arg(file, QString::fromUtf8(e.what())));
        return;
    }
    ShellUtils::ShellOpenFile(file);
}

bool TFormCis::canClose()
{
    // A pending edit is dropped as the grid drops it when it is left.
    if (isEditingRecord()) {
        try {
            DS1.dataSet()->cancel();
        } catch (const std::exception &) {
        }
    }
    // Always true, since a failing cancel is swallowed, so closing is never refused.
    return true;
}

void TFormCis::closeEvent(QCloseEvent *event)
{
    // The result is ignored; the window closes even in the middle of an edit, which canClose has
    // already cancelled.
    canClose();
    event->accept();
}

void TFormCis::reject()
{
    if (canClose())
        QDialog::reject();
}

void Zobraz_ciselnik(const QString &title, db::Table &table, QWidget *parent)
{
    // Falls back to the active window as parent; the form lives on the stack and is destroyed once
    // the modal run returns.
    TFormCis form(parent ? parent : QApplication::activeWindow());
    form.Zobraz_ciselnik(title, table);
}

} // namespace tarix::core
