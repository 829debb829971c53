// The hand-written year of the calculation tests is the year the program reads from the
// folder it ships: the same Setup row, the same parameter slots after an opening, the same
// tax bands. A value changed on one side only shows here, naming the field.
#include "support/demo_context.h"
#include "support/installation.h"
#include "support/scripted_test.h"
#include "support/setup_failure.h"
#include "support/statutory_year.h"

#include "payroll/dm_vyp_context.h"

#include <gtest/gtest.h>

using namespace tarix;

namespace {

class StatutoryYearTest : public test::ScriptedTest<> {
protected:
    // Every year the program ships; the demo firm without its payrolls.
    void SetUp() override { inst.install({true, 2004, 2008, false}); }
    void TearDown() override
    {
        demo.close();
        test::ScriptedTest<>::TearDown();
    }

    test::Installation inst;
    test::DemoContext demo{inst};
};

TEST_F(StatutoryYearTest, EveryYearIsTheOneTheProgramReadsFromItsShippedFolder)
{
    for (const test::StatutoryYear &y : test::statutoryYears()) {
        SCOPED_TRACE(y.year);
        test::DemoOptions o = test::programOpening(1);
        o.year = y.year;
        demo.open(inst, o);

        payroll::CalcContext written;
        test::setStatutoryYear(written, y.year);

        const payroll::YearSetup shipped = payroll::loadYearSettings(demo.session());
        for (const auto &field : payroll::YearSetup::fields()) {
            const QString name = QString::fromLatin1(field.name);
            EXPECT_EQ(written.setup.value(name), shipped.value(name)) << "Setup." << field.name;
        }
        EXPECT_TRUE(written.setup == shipped);

        const payroll::StatutoryParams loaded = payroll::statutoryParameters();
        for (int id = 1; id <= 99; ++id) {
            EXPECT_EQ(written.params.entries[id].Id, loaded.entries[id].Id) << "slot " << id;
            EXPECT_DOUBLE_EQ(written.params.value(id), loaded.value(id)) << "slot " << id;
        }

        const payroll::TaxBands bands = payroll::Nacitaj_danove_pasma(demo.session());
        ASSERT_EQ(written.taxBands.size(), bands.size());
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(written.taxBands[i].D_od, bands[i].D_od);
            EXPECT_EQ(written.taxBands[i].D_sadzba, bands[i].D_sadzba);
            EXPECT_EQ(written.taxBands[i].D_sumaplus, bands[i].D_sumaplus);
            EXPECT_EQ(written.taxBands[i].D_presah, bands[i].D_presah);
        }
        demo.close();
    }
}

TEST(StatutoryYear, AYearNotHeldStopsTheSetUpWithItsName)
{
    payroll::CalcContext c;
    try {
        test::setStatutoryYear(c, 2009);
        ADD_FAILURE() << "no failure";
    } catch (const test::SetupFailure &e) {
        EXPECT_NE(std::string(e.what()).find("2009"), std::string::npos) << e.what();
    }
}

} // namespace
