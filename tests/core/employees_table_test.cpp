// The employee table TZAM_: defaults and internal number of a new employee, the checks of
// typed values and of a post, deleting, the name texts, the filters and the demo firm.
#include "employees_fixture.h"

#include "core/dm_all.h"
#include "core/helpers/dialogs.h"
#include "platform/db/db_error.h"

using namespace tarix;
using tarix::test::EmployeesTest;

namespace {

// Fills what a new employee needs besides the defaults.
void fillRequired(db::DataSet &t, int personalNumber)
{
    // Each insert in this file passes a different personal number (500, 501, 110), because the
    // insert itself leaves Code_numb empty and only the clerk fills it.
    t.setValue("Code_numb", personalNumber);
    t.setValue("Surname", QStringLiteral("Nový"));
    t.setValue("Name", QStringLiteral("Adam"));
    t.setValue("Zamestnanie", QStringLiteral("technik"));
    t.setValue("Nastup", QDate(2007, 1, 2));
    t.setValue("Holiday", 20);
    t.setValue("Holiday_old", 0);
    t.setValue("Spor_plat", 0);
    // KZP must not be 0 or empty while U_zdrav is 1, because post refuses that pair. So 25 lets
    // these inserts post.
    t.setValue("KZP", 25);
    // Each of the eight U_ flags gets 1. The typed-value test shows that 1 lies inside the
    // accepted range, where 6 for U_zdrav or -1 for U_invalid is refused.
    for (const char *f : {"U_zdrav", "U_nemoc", "U_dochod", "U_fondzam", "U_invalid", "U_uraz", "U_rezerva",
                          "U_garancne"})
        t.setValue(QString::fromLatin1(f), 1);
}

} // namespace

// Code_emp 11 is one above employee 10, the demo firm's highest internal number. No payroll record
// in the demo raises it further.
TEST_F(EmployeesTest, NewEmployeeGetsTheDefaultsAndTheNextInternalNumber)
{
    zam().open();
    zam().insert();
    const struct {
        const char *field;
        QVariant expected;
    } cases[] = {
        {"Code_emp", 11},          {"Pohlavie", "M"},        {"Rod_stav", "1"},
        {"Stat_obcan", "703"},     {"Stat_tp", "703"},       {"TYPZEC", 1},
        {"Narodnost", "Slovenská"}, {"ZPS", false},          {"ZTP", false},
        {"Miera_poklesu", 0.0},    {"VYHL", true},           {"RZP", false},
        {"Dan_zrazkou", false},    {"F_doba", 8.0},          {"Fixny_mv_plat", false},
        {"Fz_hlavne", true},       {"U_sviatky", false},     {"Dan_nerezident", false},
        {"PN_DENNE", 0.0},         {"VYNIMKA_VZ", "0"},      {"U_sds", 0},
        {"SID", 1}, // the demo firm does not pay sickness benefits itself
    };
    for (const auto &c : cases) {
        const QVariant v = zam().value(QString::fromLatin1(c.field));
        // Bool expectations compare through toBool. All others compare as text, so an expected 11
        // or 8.0 matches whatever numeric type the field holds.
        if (c.expected.typeId() == QMetaType::Bool)
            EXPECT_EQ(v.toBool(), c.expected.toBool()) << c.field;
        else
            EXPECT_EQ(v.toString(), c.expected.toString()) << c.field;
    }
    // An empty QVariant means the insert put no value at all into the personal number.
    EXPECT_EQ(zam().value("Code_numb"), QVariant()) << "the personal number is the clerk's";
    // The insert is cancelled so the next insert starts from a browsing dataset, not on top of an
    // unposted row.
    zam().cancel();

    // A chosen cost centre wins.
    setPeriod(2007, 1, 2);
    // After the fixture's setPeriod, the same insert gives SID 2 instead of the default 1 checked
    // above.
    zam().insert();
    EXPECT_EQ(zam().fieldByName("SID").asInt(), 2);
    zam().cancel();
}

TEST_F(EmployeesTest, InternalNumberIsNeverBelowAPayrollRecordsNumber)
{
    // Each case traces to a maximum. With no rows at all the next number is 1. Employee 40 and
    // payroll 57 give 58, because the payroll number is higher. Employee 40 and payroll 12 give
    // 41.
    const struct {
        int maxEmployee; // 0: no employee
        int maxPayroll;  // 0: no payroll record
        int expected;
    } cases[] = {{0, 0, 1}, {40, 57, 58}, {40, 12, 41}};
    for (const auto &c : cases) {
        // Both tables are emptied, so each case's maximum comes only from the rows it adds.
        session.execute(R"(delete from ":tarix_data:vyp")");
        session.execute(R"(delete from ":tarix_data:zam")");
        if (c.maxEmployee) {
            addEmployee(1, 901);
            addEmployee(c.maxEmployee, 902);
        }
        if (c.maxPayroll)
            addPayroll(c.maxPayroll, 200701);
        // Max_kod_zamestnanca already takes the payroll numbers into account, so plus one is
        // exactly what a new insert should get.
        EXPECT_EQ(dmz().Max_kod_zamestnanca() + 1, c.expected) << c.maxEmployee << "/" << c.maxPayroll;
        // Close and open make zam read the rows written through SQL before the insert computes its
        // number.
        zam().close();
        zam().open();
        zam().insert();
        EXPECT_EQ(zam().fieldByName("Code_emp").asInt(), c.expected);
        zam().cancel();
    }
}

TEST_F(EmployeesTest, PostTakesTheNumberAgainWhenAnotherWorkstationTookIt)
{
    zam().open();
    zam().insert();
    fillRequired(zam(), 500);
    // Number 11 was chosen when the insert began. The row written next claims it first, so post
    // must notice the clash and move to 12 rather than store a second employee 11.
    ASSERT_EQ(zam().fieldByName("Code_emp").asInt(), 11);
    // Meanwhile another workstation posts employee 11.
    addEmployee(11, 499);
    zam().post();
    EXPECT_EQ(zam().fieldByName("Code_emp").asInt(), 12);
    EXPECT_EQ(count(R"(select count(*) from zam where code_emp = 11)"), 1);
}

TEST_F(EmployeesTest, TypedValuesAreCheckedAndARefusalKeepsTheOldValue)
{
    openEmployee(1);
    zam().edit();
    // U_zdrav and U_invalid are refused with one composed text, U_garancne with another. Both are
    // built from two messages joined by a blank.
    const QString ins = Msg(65187) + " " + Msg(65144);
    const QString ins2 = Msg(65187) + " " + Msg(65145);
    const struct {
        const char *field;
        QVariant value;
        // The cases also show that Born_numb takes 10 or 9 digits but refuses 8. A non-digit in
        // Born_numb or any account field gets the same error.
        QString error; // empty: accepted
    } cases[] = {
        {"Pohlavie", "Z", {}},
        {"Pohlavie", "X", Msg(65025)},
        {"Pohlavie", QVariant(), Msg(65025)},
        {"Fz_uvazok", "3", {}},
        {"Fz_uvazok", QVariant(), {}},
        {"Fz_uvazok", "4", Msg(65026)},
        {"Fz_typzam", "D", {}},
        {"Fz_typzam", QVariant(), {}},
        {"Fz_typzam", "X", Msg(65027)},
        {"U_zdrav", 5, {}},
        {"U_zdrav", 6, ins},
        {"U_invalid", -1, ins},
        {"U_dochod", 0, {}},
        {"U_uraz", 1, {}},
        {"U_garancne", 2, ins2},
        {"Born_numb", "6803145129", {}},
        {"Born_numb", "680314512", {}},
        {"Born_numb", "68031451", Msg(65098)},
        {"Born_numb", "68031451x9", Msg(65194)},
        {"Predcislo_u", "19", {}},
        {"Predcislo_u", "1a", Msg(65194)},
        {"Cislo_u", "1234567890", {}}, // a wrong check digit is not refused
        {"Cislo_u", "12-345", Msg(65194)},
        {"Banka_u", "0900", {}},
        {"Banka_u", QVariant(), {}},
        {"Banka_u", "09A0", Msg(65194)},
        {"SSym_u", "123", {}},
        {"SSym_u", "1.5", Msg(65194)},
    };
    for (const auto &c : cases) {
        db::Field &f = zam().fieldByName(QString::fromLatin1(c.field));
        // The value is read before each attempt, so a refusal is checked against whatever the
        // previous accepted case left. For example, Pohlavie stays "Z" after "X" and null are
        // refused.
        const QVariant before = f.value();
        if (c.error.isEmpty()) {
            EXPECT_NO_THROW(f.setValue(c.value)) << c.field << " " << c.value.toString().toStdString();
        } else {
            expectError([&] { f.setValue(c.value); }, c.error);
            EXPECT_EQ(f.value(), before) << c.field << " keeps its value";
        }
    }
    zam().cancel();
}

TEST_F(EmployeesTest, CostCenterAndDisabilityFlagsAreChecked)
{
    openEmployee(1);
    zam().edit();
    // SID 2 is a centre the code table has, since the insert test gets 2. It is the value that the
    // refused 7 must leave in place.
    zam().setValue("SID", 2);
    // A centre missing from the code table: an error box, then the change is dropped silently.
    EXPECT_THROW(zam().setValue("SID", 7), EAbort);
    EXPECT_EQ(zam().fieldByName("SID").asInt(), 2);
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65032)});

    // ZTP can be set to true only while ZPS is true. With ZPS false the change is refused and ZTP
    // stays false. Once ZPS is true, both true and false go through.
    ASSERT_FALSE(zam().fieldByName("ZPS").asBoolean());
    expectError([&] { zam().setValue("ZTP", true); }, Msg(65029));
    EXPECT_FALSE(zam().fieldByName("ZTP").asBoolean());
    zam().setValue("ZPS", true);
    EXPECT_NO_THROW(zam().setValue("ZTP", true));
    EXPECT_NO_THROW(zam().setValue("ZTP", false));
    zam().cancel();
}

TEST_F(EmployeesTest, PostRefusesMissingInsurerAndTwoWaysOfPay)
{
    openEmployee(1);
    // A missing insurer (KZP 0 or null) is refused only while U_zdrav is 1. Monthly pay and an
    // hourly rate are each accepted alone, but together they are refused, and the error names
    // MV_plat.
    const struct {
        int uZdrav;
        QVariant kzp;
        QVariant monthly, hourly;
        QString error, field;
    } cases[] = {
        {1, 0, 20000, 0, Msg(65031), "KZP"},
        {1, QVariant(), 20000, QVariant(), Msg(65031), "KZP"},
        {0, 0, 20000, 0, {}, {}},
        {1, 25, 20000, 0, {}, {}},
        {1, 25, QVariant(), 95.5, {}, {}},
        {1, 25, 20000, 95.5, Msg(65030), "MV_plat"},
    };
    for (const auto &c : cases) {
        // Edit is called on every pass: an accepted post leaves the dataset browsing, and a
        // refused one is cancelled below.
        zam().edit();
        zam().setValue("U_zdrav", c.uZdrav);
        zam().setValue("KZP", c.kzp);
        zam().setValue("MV_plat", c.monthly);
        zam().setValue("V_sadzba", c.hourly);
        if (c.error.isEmpty()) {
            EXPECT_NO_THROW(zam().post());
            continue;
        }
        // A post that goes through here is itself the failure. EItemError carries both the text
        // and the field the clerk is sent back to.
        try {
            zam().post();
            ADD_FAILURE() << "posted: " << c.error.toStdString();
        } catch (const core::EItemError &e) {
            EXPECT_EQ(e.text(), c.error);
            EXPECT_EQ(e.faultyField(), c.field);
        }
        EXPECT_EQ(zam().state(), db::DataSetState::Edit) << "the entries stay for correction";
        zam().cancel();
    }
}

TEST_F(EmployeesTest, BirthNumberWithSlashIsStrippedAndFoundAsADuplicate)
{
    zam().open();
    zam().insert();
    fillRequired(zam(), 500);
    // Typed with "/" and blanks (longer than the field): accepted and kept as digits only;
    // assigned by code with "/", the same.
    zam().fieldByName("Born_numb").setText(QStringLiteral("680314 / 5129"));
    // setText strips both the slash and the blanks even though the typed text is longer than the
    // field: "680314 / 5129" becomes "6803145129".
    EXPECT_EQ(zam().fieldByName("Born_numb").asString(), "6803145129");
    zam().setValue("Born_numb", QStringLiteral("780101/1234"));
    EXPECT_EQ(zam().fieldByName("Born_numb").asString(), "7801011234");
    // The digits are set back to those of employee 101, so that the post below meets the duplicate
    // question.
    zam().setValue("Born_numb", QStringLiteral("680314/5129"));
    EXPECT_EQ(zam().fieldByName("Born_numb").asString(), "6803145129");

    // The same digits belong to employee 101 (Ján Hudák): asked; no keeps the insert.
    const QString question = Msg(65049, "6803145129", "101", "Hudák Ján");
    // Answering No aborts the post and keeps the row in Insert with its entries. The Yes that
    // follows writes a second row with the same digits, hence the count of 2.
    scripted.answerNo(question);
    EXPECT_THROW(zam().post(), EAbort);
    EXPECT_EQ(zam().state(), db::DataSetState::Insert);
    scripted.answerYes(question);
    zam().post();
    EXPECT_EQ(count(R"(select count(*) from zam where born_numb = '6803145129')"), 2);

    // Older data holding the number with "/" are found by the stripped form too.
    session.execute(R"(update ":tarix_data:zam" set born_numb = '755930/2311' where code_emp = 2)");
    zam().insert();
    fillRequired(zam(), 501);
    zam().setValue("Born_numb", QStringLiteral("7559302311"));
    scripted.answerNo(Msg(65049, "7559302311", "102", "Šťastná Mária"));
    EXPECT_THROW(zam().post(), EAbort);
    zam().cancel();

    // Editing an employee asks nothing.
    openEmployee(1);
    zam().edit();
    zam().setValue("Born_numb", QStringLiteral("755930/2311"));
    zam().post();
    // Three questions in all: two for 6803145129 and one for 7559302311. The edit added none,
    // although it gave employee 1 the number employee 2 holds.
    EXPECT_EQ(scripted.questions().size(), 3);
}

TEST_F(EmployeesTest, EmployeeWithPayrollRecordsCannotBeDeleted)
{
    // One payroll record for employee 3 is enough. The delete is refused before any question, and
    // both the employee and his nep row stay.
    addPayroll(3, 200701);
    openEmployee(3);
    expectError([&] { zam().deleteRecord(); }, Msg(65024));
    EXPECT_TRUE(scripted.questions().isEmpty());
    EXPECT_EQ(count("select count(*) from zam where code_emp = 3"), 1);
    EXPECT_EQ(count("select count(*) from nep where code_emp = 3"), 1);
}

TEST_F(EmployeesTest, DecliningEitherQuestionKeepsTheEmployeeAndHisRows)
{
    openEmployee(10);
    // With first false the first question is declined. With first true it is accepted and the
    // second is declined. Either way the same error follows and nothing is deleted.
    for (bool first : {false, true}) {
        scripted.answer(first, Msg(65053));
        if (first)
            scripted.answerNo(Msg(65054));
        expectError([&] { zam().deleteRecord(); }, Msg(65055));
    }
    EXPECT_EQ(count("select count(*) from zam where code_emp = 10"), 1);
    EXPECT_EQ(count("select count(*) from deti where code_emp = 10"), 1);
    EXPECT_EQ(count("select count(*) from ppv where code_emp = 10"), 1);
}

TEST_F(EmployeesTest, NewEmployeeNeverInheritsADeletedEmployeesRows)
{
    // Employee 10 has the highest internal number and rows in most detail tables.
    session.execute(R"(insert into ":tarix_data:eldp" (code_emp, datum_od, datum_do) values (10, '2007-01-15', '2007-12-31'))");
    session.execute(R"(insert into ":tarix_data:davka601" (code_emp, kod_zmeny, platnost_zmeny, datum_zmeny) values (10, '2', 'Z', '2007-01-15'))");
    session.execute(R"(insert into ":tarix_data:doch" (code_emp, typ, datum_od) values (10, 1, '2007-01-01'))");
    const QStringList tables{"deti", "zrz", "nep", "doch", "eldp", "davka601", "ppv"};
    for (const QString &t : tables)
        ASSERT_GT(count("select count(*) from " + t + " where code_emp = 10"), 0) << t.toStdString();

    openEmployee(10);
    scripted.answerYes(Msg(65053)).answerYes(Msg(65054));
    zam().deleteRecord();
    // Only employee 10's rows go. deti still holds the other employees' 6 children.
    for (const QString &t : tables)
        EXPECT_EQ(count("select count(*) from " + t + " where code_emp = 10"), 0) << t.toStdString();
    EXPECT_EQ(count("select count(*) from deti"), 6) << "other employees keep their children";

    // Number 10 is reused because it was the highest. The loop after the post proves that the new
    // employee 10 starts without the old rows.
    zam().insert();
    EXPECT_EQ(zam().fieldByName("Code_emp").asInt(), 10) << "the number is free again";
    fillRequired(zam(), 110);
    zam().post();
    for (const QString &t : tables)
        EXPECT_EQ(count("select count(*) from " + t + " where code_emp = 10"), 0) << t.toStdString();
}

TEST_F(EmployeesTest, FailedDeleteKeepsTheEmployeesRows)
{
    // A delete that fails after the questions (here the row's write) rolls the detail rows back.
    openEmployee(10);
    // The trigger makes the final delete of the zam row raise a database error, which reaches the
    // caller as db::DbError after both questions were answered yes.
    session.executeRaw("create trigger " + session.schemaOf("TARIX_DATA")
                       + ".no_delete before delete on zam begin select raise(abort, 'zakázané'); end;");
    scripted.answerYes(Msg(65053)).answerYes(Msg(65054));
    EXPECT_THROW(zam().deleteRecord(), db::DbError);
    EXPECT_EQ(count("select count(*) from zam where code_emp = 10"), 1);
    EXPECT_EQ(count("select count(*) from deti where code_emp = 10"), 1);
    EXPECT_EQ(count("select count(*) from zrz where code_emp = 10"), 1);
}

TEST_F(EmployeesTest, NameTextsAreBuiltFromTheirPartsWhenShown)
{
    openEmployee(2); // Mária Šťastná, no title
    // TMP joins title, first name and surname with blanks, so with no title it starts with a
    // blank. PMT puts the title last and ends with one. PMT2 appends the personal number, 102
    // here, after a comma.
    EXPECT_EQ(zam().fieldByName("TMP").displayText(), " Mária Šťastná");
    EXPECT_EQ(zam().fieldByName("PMT").displayText(), "Šťastná Mária ");
    EXPECT_EQ(zam().fieldByName("PMT2").asString(), "Šťastná Mária ,102");
    EXPECT_EQ(zam().fieldByName("CALC_ADRESA").asString(), "Štúrova 7, 917 01 Trnava");
    EXPECT_EQ(zam().fieldByName("CALC_SUBJ").asString(),
              "Mária Šťastná, bytom Štúrova 7, 917 01 Trnava, nar. 30.9.1975, (ďalej pracovník),");
    EXPECT_EQ(zam().fieldByName("CALC_POHLAVIE").asString(), "žena");
    EXPECT_EQ(zam().fieldByName("CALC_STREDISKO").asString(), "Centrála Trnava");
    EXPECT_EQ(zam().fieldByName("CALC_AKTROK").asInt(), 2007);
    EXPECT_EQ(zam().fieldByName("L_KZP").asString().isEmpty(), false);
    EXPECT_EQ(zam().fieldByName("L_STAT_OBCAN").asString().isEmpty(), false);

    // Typed text goes into the calculated field only; the display keeps the parts.
    zam().edit();
    // setText on TMP changes only the stored value, while displayText is rebuilt from the parts.
    // Changing Title then rebuilds the value as well, giving "Mgr. Mária Šťastná".
    zam().fieldByName("TMP").setText("Iné Meno");
    EXPECT_EQ(zam().fieldByName("TMP").asString(), "Iné Meno");
    EXPECT_EQ(zam().fieldByName("TMP").displayText(), " Mária Šťastná");
    EXPECT_EQ(zam().fieldByName("Name").asString(), "Mária");
    zam().setValue("Title", QStringLiteral("Mgr."));
    EXPECT_EQ(zam().fieldByName("TMP").asString(), "Mgr. Mária Šťastná");
    zam().cancel();

    openEmployee(6); // left on 30.4.2007
    // For someone who has left, PMT2 puts "(zruš.)" between the name and the personal number.
    EXPECT_EQ(zam().fieldByName("PMT2").asString(), "Žiak Tomáš (zruš.),106");
    openEmployee(8);
    EXPECT_EQ(zam().fieldByName("TMP").displayText(), "JUDr. Ľubomír Kováč");
    // The recipient is read from cis_bu (type Y, code 1), so the expectation follows whatever text
    // that row holds.
    EXPECT_EQ(zam().fieldByName("L_KDP").asString(), "DDP č.1 " + session.run(R"(select prijemca from ":tarix_data:cis_bu" where buid_typ='Y' and buid_kod=1)").asString(0, 0));
}

TEST_F(EmployeesTest, FindsAPersonalNumber)
{
    // Deleting 104 leaves a gap. The search then returns false but stands on 105, the next number.
    // 200 lies beyond every number and also gives false.
    session.execute(R"(delete from ":tarix_data:zam" where code_numb = 104)");
    zam().open();
    EXPECT_TRUE(dmz().Najdi_osobne_cislo(107));
    EXPECT_EQ(zam().fieldByName("Code_numb").asInt(), 107);
    EXPECT_FALSE(dmz().Najdi_osobne_cislo(104)) << "missing, while 105 exists";
    EXPECT_EQ(zam().fieldByName("Code_numb").asInt(), 105);
    EXPECT_FALSE(dmz().Najdi_osobne_cislo(200));
}

TEST_F(EmployeesTest, FilterIsSetKeptAndRestored)
{
    zam().open();
    // 8 of the demo firm's 10 employees have no Vystup date.
    dmz().Nastav_filter_zamestnancov("Vystup=null");
    EXPECT_TRUE(zam().isFiltered());
    EXPECT_EQ(zam().recordCount(), 8);
    // Uloz saves the current filter. Nastav then replaces it, and Obnov brings back the saved text
    // together with its 8 rows.
    dmz().Uloz_filter_zamestnancov();
    dmz().Nastav_filter_zamestnancov("code_emp=6");
    EXPECT_EQ(zam().recordCount(), 1);
    dmz().Obnov_filter_zamestnancov();
    EXPECT_EQ(zam().filter(), "Vystup=null");
    EXPECT_EQ(zam().recordCount(), 8);
}

TEST_F(EmployeesTest, ListsStandStillWhileAnEmployeeIsEdited)
{
    test::showScreenSources(); // as the employee screen shows them
    zam().open();
    int notices = 0;
    // The callback counts notices. Moving to another record fires it, but a field change during an
    // edit does not.
    dmz().Zmena_udajov_zamestnanca = [&] { ++notices; };
    zam().next();
    EXPECT_GE(notices, 1) << "a move to another employee is reported";
    zam().edit();
    // While zam is in Edit, the grid's and ZAMF's sources are switched off. The post switches both
    // on again.
    EXPECT_FALSE(dmz().DS_ZGRID.isEnabled());
    EXPECT_FALSE(dmz().DS_ZAMF.isEnabled());
    notices = 0;
    zam().setValue("Tel2", QStringLiteral("123"));
    EXPECT_EQ(notices, 0);
    zam().post();
    EXPECT_TRUE(dmz().DS_ZGRID.isEnabled());
    EXPECT_TRUE(dmz().DS_ZAMF.isEnabled());

    // Screens switch their sources off in any order; the card's source does not switch the
    // list back on.
    dmz().DS_ZGRID.setEnabled(false);
    dmz().DS_ZAM1.setEnabled(false);
    EXPECT_FALSE(dmz().DS_ZGRID.isEnabled());
}

TEST_F(EmployeesTest, DemoEmployeesPassTheirOwnChecks)
{
    zam().open();
    // Every demo employee gets each checked field set to its own stored value. These values must
    // pass the same checks as typed input, and the post must return the dataset to Browse.
    ASSERT_EQ(zam().recordCount(), 10);
    const QStringList checked{"Pohlavie", "Fz_uvazok", "Fz_typzam", "U_zdrav", "U_nemoc", "U_dochod",
                              "U_fondzam", "U_invalid", "U_uraz", "U_rezerva", "U_garancne", "SID",
                              "Born_numb", "Predcislo_u", "Cislo_u", "Banka_u", "SSym_u", "ZTP"};
    for (zam().first(); !zam().eof(); zam().next()) {
        const QString who = zam().fieldByName("PMT2").asString();
        zam().edit();
        for (const QString &f : checked)
            EXPECT_NO_THROW(zam().setValue(f, zam().value(f))) << who.toStdString() << " " << f.toStdString();
        EXPECT_NO_THROW(zam().post()) << who.toStdString();
        EXPECT_EQ(zam().state(), db::DataSetState::Browse) << who.toStdString();
    }
    // No recorded events means no birth-number question and no error box for any demo employee.
    EXPECT_TRUE(scripted.events().empty()) << "no question and no message";
}

TEST_F(EmployeesTest, RegistryFindsAndOpensTheModulesTablesWithTheirCodeTexts)
{
    core::TDMA registry;
    // A fresh registry must register the same 40 tables as the program's DMA(), without showing an
    // error.
    registry.Registruj_tabulky();
    // The program's modules: the core's 34 tables and the payroll module's 6, as the
    // opening registered them.
    EXPECT_EQ(registry.tables().size(), 40u);
    EXPECT_EQ(registry.tables(), core::DMA().tables());
    EXPECT_TRUE(scripted.messages(ui::MessageKind::Error).isEmpty());
    EXPECT_TRUE(registry.Otvor_tabulky());

    // The eldp row with znak X and its cis_eldz code give employee 1 an L_ZNAK text to look up.
    session.execute(R"(insert into ":tarix_data:eldp" (code_emp, datum_od, datum_do, znak) values (1, '2007-01-01', '2007-01-31', 'X'))");
    session.execute(R"(insert into ":tarix_comm:cis_eldz" (znak, popis) values ('X', 'znak X'))");
    const struct {
        db::DataSet *table;
        const char *codeEmpField;
        int codeEmp;
        QStringList texts;
    } cases[] = {
        {&zam(), "Code_emp", 7, {"L_ROD_STAV", "L_STAT_OBCAN", "L_STAT_TP", "L_TYPZEC", "L_KZP", "L_VVZ"}},
        {&dmz().TNEP_, "Code_emp", 10, {"L_TYPRL", "L_TYPRL2", "L_ZAM", "Calc_typ_nep"}},
        {&dmz().TDOCH_, "Code_emp", 5, {"L_DOCH"}},
        {&dmz().TELDP_, "Code_emp", 1, {"L_ZNAK"}},
        {&dmz().TDET_, "Code_emp", 1, {"CALC_MP"}},
    };
    for (const auto &c : cases) {
        // refresh picks up rows inserted through SQL after the tables were opened. locate then
        // stands on the employee, and each listed lookup or calculated field must give text.
        c.table->refresh();
        ASSERT_TRUE(c.table->locate(QString::fromLatin1(c.codeEmpField), {c.codeEmp})) << c.table->objectName().toStdString();
        for (const QString &f : c.texts)
            EXPECT_FALSE(c.table->fieldByName(f).asString().isEmpty())
                << c.table->objectName().toStdString() << "." << f.toStdString();
    }
    // An unknown code shows empty.
    zam().edit();
    // Unlike SID 7, the unknown TYPZEC 77 is not refused.
    zam().setValue("TYPZEC", 77);
    EXPECT_TRUE(zam().fieldByName("L_TYPZEC").asString().isEmpty());
    zam().cancel();
    // Zatvor_tabulky closes what Otvor_tabulky opened for this registry.
    registry.Zatvor_tabulky();
}
