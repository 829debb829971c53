// The plug-in registry: the start-up tables, look-up by name, refusals, capacity, the name
// swap through the owning grid or section, invalidate locks and listeners.
#include "components/grid/plugin/grid_suite.h"
#include "components/grid/plugin/suite_standard.h"
#include "components/grid/plugin/suite_state.h"
#include "components/test_host_grid.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace tarix::grid::testing {
namespace {

QStringList classNames(const auto &table)
{
    QStringList names;
    for (const auto *cls : table)
        names << cls->className;
    return names;
}

DesignerClass designerClass(const QString &className, const QString &name)
{
    DesignerClass c;
    c.className = className;
    c.name = name;
    c.create = [](HostGrid *grid) { return std::make_unique<TGridDesigner>(grid); };
    return c;
}

VisioClass visioClass(const QString &className, const QString &name)
{
    VisioClass c;
    c.className = className;
    c.name = name;
    c.create = [](GridSection &s) { return std::make_unique<TSectionVisio>(s); };
    return c;
}

class GridRegistryTest : public ::testing::Test {
protected:
    GridSuite suite;
    TGPGlobal &registry = *GPGlobal();
};

// Start-up fills the two tables in a fixed order. The base TGridDesigner stands last among the
// designers, and the base TSectionVisio stands first among the visios.
TEST_F(GridRegistryTest, StartUpRegistersTheSuitesInOrderAndShutDownFreesTheRegistry)
{
    EXPECT_EQ(classNames(registry.designers()),
              QStringList({"TStandardDesigner", "TGridDesigner"}));
    EXPECT_EQ(classNames(registry.visios()),
              QStringList({"TSectionVisio", "TOwnerDrawVisio", "TIStateVisio", "TSStateVisio",
                           "TBStateVisio", "TStandardVisio", "TVLookupVisio", "TIndicatorVisio"}));
    // After stopGridSuite, GPGlobal returns nullptr, so the registry is freed rather than just
    // emptied.
    stopGridSuite();
    EXPECT_EQ(GPGlobal(), nullptr);
    startGridSuite(); // the fixture's stop finds a registry again
    // Starting again rebuilds the same eight visios instead of adding to the old ones, which
    // confirms that stopping discarded them.
    EXPECT_EQ(GPGlobal()->visios().size(), 8u);
}

// This plain test has no fixture, so no suite runs at its start; the first assertion makes that a
// precondition.
TEST(GridSuiteTest, TheProgramsRegistrationStartsTheSuite)
{
    ASSERT_EQ(GPGlobal(), nullptr);
    core::StartupHooks hooks;
    // Registering the subsystem with the start-up hooks starts the suite directly, since GPGlobal
    // is non-null right after the call.
    grid::registerSubsystem(hooks);
    ASSERT_NE(GPGlobal(), nullptr);
    EXPECT_EQ(GPGlobal()->FindDesignerClass("Standard"), &TStandardDesigner::staticClass());
    // Nothing else stops the suite here, so the test stops it itself, leaving the registry freed
    // for later tests.
    stopGridSuite();
    EXPECT_EQ(GPGlobal(), nullptr);
}

// Look-up by name ignores letter case, and the name "Undefined" maps to the two base classes.
// Designers and visios are searched separately, so "I-State", a visio's name, is not found among
// the designers.
TEST_F(GridRegistryTest, LookUpIgnoresLetterCaseAndFindsTheBasesAsUndefined)
{
    EXPECT_EQ(registry.FindDesignerClass("standard"), &TStandardDesigner::staticClass());
    EXPECT_EQ(registry.FindVisioClass("STANDARD"), &TStandardVisio::staticClass());
    EXPECT_EQ(registry.FindVisioClass("i-state"), &TIStateVisio::staticClass());
    EXPECT_EQ(registry.FindDesignerClass("Undefined"), &TGridDesigner::staticClass());
    EXPECT_EQ(registry.FindVisioClass("undefined"), &TSectionVisio::staticClass());
    EXPECT_EQ(registry.FindDesignerClass("I-State"), nullptr);
    EXPECT_EQ(registry.FindVisioClass("Fancy"), nullptr);
}

// Each case must raise EGridPlugIn with exactly its text and leave both tables as they were.
// Duplicates are found by name without case ("STANDARD", "b-state") and not by class name. The
// message quotes the refused class's className.
TEST_F(GridRegistryTest, RegistrationRefusesDuplicatesAndBasesAndKeepsTheTables)
{
    const DesignerClass dupDesigner = designerClass("TMyDesigner", "STANDARD");
    const VisioClass dupVisio = visioClass("TMyVisio", "b-state");
    const VisioClass unknown = visioClass("TMyVisio", "Fancy");
    const auto designersBefore = registry.designers();
    const auto visiosBefore = registry.visios();

    const struct {
        const char *what;
        std::function<void()> call;
        QString message;
    } cases[] = {
        {"duplicate designer", [&] { registry.RegisterDesigner(dupDesigner); },
         "Designer \"TMyDesigner\" already registered"},
        {"duplicate visio", [&] { registry.RegisterVisio(dupVisio); },
         "Visio \"TMyVisio\" already registered"},
        {"base designer", [&] { registry.UnregisterDesigner(TGridDesigner::staticClass()); },
         "Unable to unregister Designer \"TGridDesigner\""},
        {"base visio", [&] { registry.UnregisterVisio(TSectionVisio::staticClass()); },
         "Unable to unregister Visio \"TSectionVisio\""},
        {"unknown visio", [&] { registry.UnregisterVisio(unknown); },
         "Unable to unregister Visio \"TMyVisio\""},
    };
    // When a call returns without raising, ADD_FAILURE records that case. The tables are compared
    // after every case, whether or not it raised.
    for (const auto &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const EGridPlugIn &e) {
            EXPECT_EQ(e.text(), c.message) << c.what;
        }
        EXPECT_EQ(registry.designers(), designersBefore) << c.what;
        EXPECT_EQ(registry.visios(), visiosBefore) << c.what;
    }
}

// A new designer goes in just before the base, so the order becomes Standard, Mine, TGridDesigner.
TEST_F(GridRegistryTest, NewDesignersStandBeforeTheBaseAndUnregisterByName)
{
    const DesignerClass mine = designerClass("TMyDesigner", "Mine");
    registry.RegisterDesigner(mine);
    EXPECT_EQ(classNames(registry.designers()),
              QStringList({"TStandardDesigner", "TMyDesigner", "TGridDesigner"}));
    // Removal matches by name without case: a different class object named "MINE" still removes
    // TMyDesigner.
    registry.UnregisterDesigner(designerClass("TOther", "MINE"));
    EXPECT_EQ(classNames(registry.designers()), QStringList({"TStandardDesigner", "TGridDesigner"}));
}

// One more class is built than the tables can hold. After start-up, registering kMax - 2 designers
// and kMax - 8 visios fills the tables exactly. The never-registered last element (index kMax - 1)
// is then refused, and the sizes and the bases' places stay unchanged.
TEST_F(GridRegistryTest, AFullTableRefusesTheNextClass)
{
    std::vector<DesignerClass> designers;
    std::vector<VisioClass> visios;
    for (int i = 0; i < TGPGlobal::kMaxDesigners; ++i)
        designers.push_back(designerClass(QStringLiteral("TD%1").arg(i), QStringLiteral("D%1").arg(i)));
    for (int i = 0; i < TGPGlobal::kMaxVisios; ++i)
        visios.push_back(visioClass(QStringLiteral("TV%1").arg(i), QStringLiteral("V%1").arg(i)));

    // Two designers and eight visios are there after start-up.
    for (int i = 0; i < TGPGlobal::kMaxDesigners - 2; ++i)
        registry.RegisterDesigner(designers[size_t(i)]);
    for (int i = 0; i < TGPGlobal::kMaxVisios - 8; ++i)
        registry.RegisterVisio(visios[size_t(i)]);
    EXPECT_THROW(registry.RegisterDesigner(designers.back()), EGridPlugIn);
    EXPECT_THROW(registry.RegisterVisio(visios.back()), EGridPlugIn);
    EXPECT_EQ(int(registry.designers().size()), TGPGlobal::kMaxDesigners);
    EXPECT_EQ(int(registry.visios().size()), TGPGlobal::kMaxVisios);
    EXPECT_EQ(registry.designers().back(), &TGridDesigner::staticClass());
    EXPECT_EQ(registry.visios().front(), &TSectionVisio::staticClass());

    // The added classes are removed again, so the registry holds only the start-up tables when the
    // fixture ends.
    for (int i = 0; i < TGPGlobal::kMaxDesigners - 2; ++i)
        registry.UnregisterDesigner(designers[size_t(i)]);
    for (int i = 0; i < TGPGlobal::kMaxVisios - 8; ++i)
        registry.UnregisterVisio(visios[size_t(i)]);
}

// The getInfo codes are checked, including code 6, which answers "*unknown*", and the base visio's
// placeholder version and empty suite. Display names join the owning grid's name, the column and
// section path, and the className.
TEST_F(GridRegistryTest, ClassInformationAndDisplayNames)
{
    const GridPlugInClass &standard = TStandardDesigner::staticClass();
    EXPECT_EQ(standard.getInfo(InfoName), "Standard");
    EXPECT_EQ(standard.getInfo(InfoComment), "The Standard designer for common applications.");
    EXPECT_EQ(standard.getInfo(InfoVersion), "1.3");
    EXPECT_FALSE(standard.getInfo(InfoCopyright).isEmpty());
    EXPECT_EQ(standard.getInfo(6), "*unknown*");
    EXPECT_EQ(TSectionVisio::staticClass().getInfo(InfoVersion), "x.x");
    EXPECT_EQ(TSectionVisio::staticClass().getInfo(InfoSuite), "");

    TestHostGrid grid;
    GridSection &section = grid.addColumn().addSection();
    EXPECT_EQ(grid.designer()->GetDisplayName(), "Grid1.TGridDesigner");
    EXPECT_EQ(section.visio()->GetDisplayName(), "Grid1.Columns[0].Sections[0].TSectionVisio");
    // With a null grid there is no owner, so the display name is the bare className.
    TStandardDesigner orphan(nullptr);
    EXPECT_EQ(orphan.GetDisplayName(), "TStandardDesigner");
    orphan.setName("Undefined"); // no owner: nothing to swap
    // The name stays "Standard": without an owner, setName changes nothing.
    EXPECT_EQ(orphan.Name(), "Standard");
}

// A designer that remembers what it took over from the one it replaced.
class TakingDesigner : public TGridDesigner {
public:
    // It passes its own class record to the base constructor, so the object reports
    // TTakingDesigner and not the base class.
    explicit TakingDesigner(HostGrid *grid) : TGridDesigner(grid, staticClass()) {}
    static const DesignerClass &staticClass()
    {
        // A function-local static is built once on first call, so registering and unregistering
        // both see the same object address. It copies designerClass's record and replaces create
        // so that the factory makes a TakingDesigner.
        static const DesignerClass cls = [] {
            DesignerClass c = designerClass("TTakingDesigner", "Taking");
            c.create = [](HostGrid *grid) { return std::make_unique<TakingDesigner>(grid); };
            return c;
        }();
        return cls;
    }
    // Called during the swap with the designer being replaced, it records that designer's name and
    // Tag; for example, "Undefined" and 7 give "Undefined7".
    void TakeOverFrom(TGridPlugIn &old) override { tookOver = old.Name() + QString::number(old.Tag); }
    QString tookOver;
};

TEST_F(GridRegistryTest, TheNameSwapReplacesTheDesignerThroughItsGrid)
{
    TestHostGrid grid;
    grid.addColumn().addSection();
    std::vector<std::pair<int, QString>> events;
    // The listener hears only code 2, which is sent when a designer is destroyed; it records the
    // dying designer's class name. The returned id is needed to remove the listener at the end.
    const int listener = registry.addListener(
        [&](int code, TGridPlugIn *p) { events.emplace_back(code, p->designerClassName()); }, {2});

    // The Tag is set on the old designer so that TakeOverFrom can show it was read before the old
    // object went away.
    grid.designer()->Tag = 7;
    registry.RegisterDesigner(TakingDesigner::staticClass());
    // Calling setName on the grid's designer, in lower case, makes the grid build and install a
    // TakingDesigner. The old object is destroyed, so grid.designer() must be read again.
    grid.designer()->setName("taking");
    auto *taking = dynamic_cast<TakingDesigner *>(grid.designer());
    ASSERT_NE(taking, nullptr);
    EXPECT_EQ(taking->tookOver, "Undefined7");
    // Exactly one destruction is heard, and it is the replaced TGridDesigner's.
    EXPECT_EQ(events, (std::vector<std::pair<int, QString>>{{2, "TGridDesigner"}}));
    // The new designer's layout was computed and the grid invalidated.
    EXPECT_TRUE(grid.calls.contains("invalidate (0,0,300,200)")) << grid.calls.join('\n').toStdString();

    // "OGP" is read as "Standard".
    grid.designer()->setName("OGP");
    EXPECT_EQ(grid.designer()->designerClassName(), "TStandardDesigner");
    // The grid now holds a TStandardDesigner, so unregistering TTakingDesigner removes a class no
    // live designer uses.
    registry.UnregisterDesigner(TakingDesigner::staticClass());

    // Its own name: the same object stays and nobody hears of a destruction.
    TGridDesigner *before = grid.designer();
    events.clear();
    // Setting the designer's own name keeps the same object, so no code 2 event is sent.
    before->setName("Standard");
    EXPECT_EQ(grid.designer(), before);
    EXPECT_TRUE(events.empty());

    // An unknown name raises and keeps the designer.
    try {
        before->setName("Fancy");
        ADD_FAILURE() << "no exception";
    } catch (const EGridPlugIn &e) {
        // The message names the missing plug-in, two carriage returns, and the raising class and
        // method in brackets.
        EXPECT_EQ(e.text(), "PlugIn \"Fancy\" was not found.\r\r[TStandardDesigner.SetName]");
    }
    EXPECT_EQ(grid.designer(), before);
    EXPECT_TRUE(events.empty());
    // The listener is removed because it captures events by reference, and events goes out of
    // scope when the test ends.
    registry.removeListener(listener);
}

TEST_F(GridRegistryTest, TheNameSwapReplacesAVisioThroughItsSection)
{
    TestHostGrid grid;
    // The standard designer is installed first because its margins enter the row heights checked
    // below.
    grid.replaceDesigner(std::make_unique<TStandardDesigner>(&grid));
    // Two columns, 80 and 50 pixels wide, let the test show that invalidation covers only the
    // first column.
    GridSection &section = grid.addColumn(80).addSection();
    grid.addColumn(50).addSection();
    // The section's visio is swapped by name, and the new visio's sectionAt still refers to the
    // same section.
    section.visio()->setName("I-State");
    EXPECT_EQ(section.visio()->designerClassName(), "TIStateVisio");
    EXPECT_EQ(&section.visio()->sectionAt(), &section);
    // The state visio measures the grid's fonts (a line and 2 pixels); the standard
    // designer's margins add 1 + 1 to a section and 1 + 2 to a title.
    const int line = QFontMetrics(grid.font()).height() + 2;
    // The first number is the title height (line + 3) and the second the section height (line +
    // 2). For a font 13 pixels high, line is 15, giving "rowHeights 18 17".
    EXPECT_TRUE(grid.calls.contains(QStringLiteral("rowHeights %1 %2").arg(line + 3).arg(line + 2)))
        << grid.calls.join('\n').toStdString();
    // The visio invalidates only its column.
    EXPECT_TRUE(grid.calls.contains("invalidate (0,0,80,200)")) << grid.calls.join('\n').toStdString();

    // An unknown visio name raises with the current visio's class in brackets and leaves that
    // visio in place.
    try {
        section.visio()->setName("Fancy");
        ADD_FAILURE() << "no exception";
    } catch (const EGridPlugIn &e) {
        EXPECT_EQ(e.text(), "PlugIn \"Fancy\" was not found.\r\r[TIStateVisio.SetName]");
    }
    EXPECT_EQ(section.visio()->designerClassName(), "TIStateVisio");
    // Column 2 does not exist among the two columns, and column 0 has only section 0, so both
    // look-ups raise.
    EXPECT_THROW(grid.column(2), EGridPlugIn);
    EXPECT_THROW(grid.column(0).section(1), EGridPlugIn);
}

// Unlocking at count zero raises and leaves the count at zero.
TEST_F(GridRegistryTest, InvalidateLocksCountAndAnUnlockWithoutLockRaises)
{
    TestHostGrid grid;
    TGridDesigner &designer = *grid.designer();
    try {
        designer.UnlockInvalidate();
        ADD_FAILURE() << "no exception";
    } catch (const EGridPlugIn &e) {
        EXPECT_EQ(e.text(), "Unable to unlock Invalidate method due to it did not lock");
    }
    EXPECT_EQ(designer.invalidateLockCount(), 0);

    // The locks count: two locks need two unlocks, and Invalidate does nothing while the count is
    // above zero.
    designer.LockInvalidate();
    designer.LockInvalidate();
    designer.Invalidate();
    designer.UnlockInvalidate();
    designer.Invalidate();
    // Invalidates suppressed under a lock are not replayed when it is released; the host has
    // recorded no calls.
    EXPECT_TRUE(grid.calls.isEmpty());
    designer.UnlockInvalidate();
    // A grid that is loading, or under an update lock, also swallows the invalidate.
    grid.loading = true;
    designer.Invalidate();
    grid.loading = false;
    grid.updateLock = true;
    designer.Invalidate();
    grid.updateLock = false;
    EXPECT_TRUE(grid.calls.isEmpty());
    designer.Invalidate();
    // Only the unhindered call reaches the host, covering the grid's full 300 by 200 area.
    EXPECT_EQ(grid.calls, QStringList({"invalidate (0,0,300,200)"}));
}

TEST_F(GridRegistryTest, ListenersHearOnlyTheirCodes)
{
    QList<int> heard;
    // This listener asks for codes 0, 2 and 7, so codes 1, 8 and -1 are dropped.
    const int a = registry.addListener([&](int code, TGridPlugIn *) { heard << code; }, {0, 2, 7});
    registry.NotifyListeners(1, nullptr);
    registry.NotifyListeners(7, nullptr);
    registry.NotifyListeners(8, nullptr);
    registry.NotifyListeners(-1, nullptr);
    {
        // The designer is destroyed at the end of this block, which sends code 2 and appends it
        // after the 7.
        TStandardDesigner gone(nullptr);
    }
    EXPECT_EQ(heard, QList<int>({7, 2}));
    registry.removeListener(a);
    // After removeListener, a code the listener asked for (0) is no longer heard.
    registry.NotifyListeners(0, nullptr);
    EXPECT_EQ(heard, QList<int>({7, 2}));
}

} // namespace
} // namespace tarix::grid::testing
