// The report parameter dialog: its lists, fill and apply, the checks of "&Spusti", the
// entry with and without the dialog, and the statement contact dialog.
#include "reports/forms/f_par_form.h"

#include "core/app_state.h"
#include "platform/format/clock.h"
#include "reports/dispatcher.h"
#include "reports/forms/form_tla1.h"
#include "reports_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace tarix;
using namespace tarix::reports;

namespace {

class ParFormTest : public fixtures::InstalledFirm {
protected:
    // Each test starts with an installed firm, employee view mode 'A' and a known contact row in
    // tlac_par. The clock member is built before SetUp runs, so any date the code stamps is
    // 15.3.2007.
    void SetUp() override
    {
        InstalledFirm::SetUp();
        // Tests that switch the mode start from 'A', and TearDown puts back kShowCurrent so later
        // fixtures see the default list mode.
        core::setEmployeeViewMode(u'A');
        // These contact values come back in the expected parameters below. The null fax is
        // expected to reach the parameters as an empty string, and den 31.1.2007 stays only where
        // no parameter form is built.
        session.execute("update \":tarix_data:tlac_par\" set vykaz_zostavil='Mária Šťastná', "
                        "kontaktna_osoba='Ján Hudák', telefon='033/5501234', fax=null, "
                        "mail='mzdy@demostav.example', den='2007-01-31', miesto='Trnava'");
    }
    void TearDown() override
    {
        // The contact table lives in the shared data module, so it is closed here to keep its open
        // state out of the next test.
        core::DM().TTLA_.close();
        core::setEmployeeViewMode(core::kShowCurrent);
        InstalledFirm::TearDown();
    }

    // Priprav_parametre_zostavy gives the defaults, then only the code and the period are
    // overridden. Periods are year*100+month, so the default 200703 is March 2007, the month of
    // the fixed clock.
    TMyReportParam request(const char *kod, int obdobie = 200703)
    {
        TMyReportParam p;
        Priprav_parametre_zostavy(p);
        p.Kod_zostavy = kod;
        p.Obdobie = obdobie;
        return p;
    }
    // Every row is returned, including row 0, "spolu celá firma".
    static QStringList items(const QComboBox *cb)
    {
        QStringList out;
        for (int i = 0; i < cb->count(); ++i)
            out << cb->itemText(i);
        return out;
    }
    // Row 0 is skipped because it stands for the whole firm and holds no employee code, so only
    // codes of real employees are returned.
    static QList<int> codes(const QComboBox *cb)
    {
        QList<int> out;
        for (int i = 1; i < cb->count(); ++i)
            out << cb->itemData(i).toInt();
        return out;
    }

    // The clock is pinned at 15.3.2007 10:00. It is the source of every expected "today" below,
    // such as Den 2007-03-15 and "15.3.2007".
    fmt::ScopedClock clock{QDateTime(QDate(2007, 3, 15), QTime(10, 0))};
    // This is the parameter object each form is built over. The tests read it back after touching
    // controls (Stredisko after a centre choice, Hodnota_ine_cislo after typing), so the form
    // writes into it.
    TMyReportParam unit;
};

} // namespace

TEST_F(ParFormTest, CreationStampsTodayAndFillsTheLists)
{
    // Only building the form stamps tlac_par.den with today, 15.3.2007, replacing the 31.1.2007
    // that SetUp wrote.
    TFParForm form(unit);
    EXPECT_EQ(session.run("select den from \":tarix_data:tlac_par\"").asDate(0, 0), QDate(2007, 3, 15));
    EXPECT_EQ(form.windowTitle(), "Parametre tlačovej zostavy");
    // The year list holds 200 rows, 1900 through 2099, and it is disabled.
    EXPECT_EQ(form.CB_rok->count(), 200);
    EXPECT_EQ(form.CB_rok->itemText(0), "1900");
    EXPECT_EQ(form.CB_rok->itemText(199), "2099");
    EXPECT_FALSE(form.CB_rok->isEnabled());
    EXPECT_EQ(form.CB_mesiac->count(), 12);
    EXPECT_EQ(form.Edit_vykaz_riadny->text(), "R");
    EXPECT_EQ(items(form.CB_stred), (QStringList{"spolu celá firma", "1 Centrála Trnava", "2 Stavby a montáže"}));
    // Every employee of centres 1..99, by surname and name, personal number padded to 7.
    ASSERT_EQ(form.CB_zam->count(), 11);
    EXPECT_EQ(form.CB_zam->itemText(0), "spolu celá firma");
    EXPECT_TRUE(items(form.CB_zam).contains("    101 Ing. Hudák Ján"));
    EXPECT_EQ(form.CB_zam->maxVisibleItems(), 20);
    EXPECT_TRUE(form.CB_zam->font().fixedPitch());
    EXPECT_TRUE(form.CB_stred->font().fixedPitch());
    // Insurers: "%2d - name", nothing chosen.
    EXPECT_GE(form.Combo_ZP->count(), 3);
    EXPECT_TRUE(items(form.Combo_ZP).contains("25 - Spoločná zdravotná poisťovňa")) << items(form.Combo_ZP).join('|').toStdString();
    // With index -1 no insurer is chosen. Kod_zp then reads 0, as the fill-and-apply test shows.
    EXPECT_EQ(form.Combo_ZP->currentIndex(), -1);
}

TEST_F(ParFormTest, EmployeeListFollowsTheCenterAndTheMainWindowsListMode)
{
    // The current employees are those employed on some day of the request's month: Žiak (6)
    // leaves on 30.4.2007, Horváthová (7) works on an agreement until 31.12.2007, Zeman (10)
    // joins on 15.1.2007. Those who left before the month are the former ones.
    struct Case {
        QChar mode;
        int obdobie;
        int centerRow; // 0 whole firm, 2 centre 2
        QList<int> employees;
    } cases[] = {
        {u'A', 200703, 2, {4, 10, 3, 6}},
        {u'S', 200703, 2, {4, 10, 3, 6}},
        {u'S', 200704, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {u'S', 200705, 0, {1, 2, 3, 4, 5, 7, 8, 9, 10}},
        {u'S', 200612, 2, {4, 3, 6}},
        {u'V', 200703, 0, {}},
        {u'V', 200705, 0, {6}},
        {u'V', 200705, 2, {6}},
        {u'X', 200705, 0, {1, 2, 3, 4, 5, 7, 8, 9, 10}}, // any other mode: the current ones
    };
    // In each case the mode is set before the form is built, so the list is read in that mode. For
    // example, 'S' in 200705 lacks 6 because Žiak left on 30.4.2007, and 200612 with centre 2
    // lacks 10 because Zeman joins on 15.1.2007.
    for (const Case &c : cases) {
        core::setEmployeeViewMode(c.mode);
        unit = request("VL", c.obdobie);
        TFParForm form(unit);
        form.CB_stred->setCurrentIndex(c.centerRow);
        // setCurrentIndex does not emit QComboBox::activated; Qt sends it only on a user choice.
        // It is emitted here by hand so the form's centre handler refills the employee list and
        // writes the centre into unit.
        emit form.CB_stred->activated(c.centerRow);
        QList<int> got = codes(form.CB_zam);
        QList<int> want = c.employees;
        // Both lists are sorted because the form orders them by surname, while the cases name
        // codes in any order.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.mode.toLatin1() << " " << c.obdobie << " row " << c.centerRow;
        // Row 0 must give Stredisko 0 with range 1..99. Row 2 must give centre 2 with the single
        // range 2..2.
        const int sid = c.centerRow == 0 ? 0 : 2;
        EXPECT_EQ(unit.Stredisko, sid);
        EXPECT_EQ(unit.Stredisko_od, sid == 0 ? 1 : 2);
        EXPECT_EQ(unit.Stredisko_do, sid == 0 ? 99 : 2);
    }
    // Sorted by surname: Čierny (3) before Chudý (4) in the Slovak order.
    core::setEmployeeViewMode(u'A');
    unit = request("VL");
    TFParForm form(unit);
    const QList<int> all = codes(form.CB_zam);
    EXPECT_LT(all.indexOf(1), all.indexOf(4)); // Hudák before Chudý ("Ch" after "H")
}

TEST_F(ParFormTest, FillAndApplyCarryTheRequestThroughTheControls)
{
    // Choosing centre 2 and employee 3 with Bez_ramcekov on checks that each field reaches its
    // control and comes back unchanged.
    TMyReportParam p = request("VL", 200503);
    p.Stredisko = p.Stredisko_od = p.Stredisko_do = 2;
    p.Zamestnanec_od = p.Zamestnanec_do = 3;
    p.Bez_ramcekov = true;
    p.Len_udaje = false;
    p.Abecedne() = false;
    unit = p;
    TFParForm form(unit);
    form.Napln_zamestnancov(); // the list of centre 2, as the entry's unit copy says
    form.Nacitaj_parametre(p);
    EXPECT_EQ(form.CB_rok->currentText(), "2005");
    EXPECT_EQ(form.CB_mesiac->currentText(), "3");
    EXPECT_EQ(form.CB_stred->currentData().toInt(), 2);
    EXPECT_EQ(form.CB_zam->currentData().toInt(), 3);
    // Both checkboxes are inverted: Bez_ramcekov true leaves Cb_ramceky unchecked, and Len_udaje
    // false leaves CB_nadpisy checked.
    EXPECT_FALSE(form.Cb_ramceky->isChecked());
    EXPECT_TRUE(form.CB_nadpisy->isChecked());
    EXPECT_FALSE(form.CB_abeceda->isChecked());

    // Index 11 is December. With year 2005 still shown, Prevezmi_parametre must give 2005*100+12 =
    // 200512.
    form.CB_mesiac->setCurrentIndex(11);
    TMyReportParam out = p;
    // The contact person is cleared first, which shows that Prevezmi_parametre refills the contact
    // fields from tlac_par rather than keeping the incoming ones.
    out.Kontaktna_osoba.clear();
    form.Prevezmi_parametre(out);
    EXPECT_EQ(out.Obdobie, 200512);
    EXPECT_EQ(out.Obdobie_text(), "DECEMBER 2005");
    EXPECT_EQ(out.Obdobie_text_male(), "december 2005");
    EXPECT_EQ(out.Stredisko, 2);
    EXPECT_EQ(out.Stredisko_od, 2);
    EXPECT_EQ(out.Stredisko_do, 2);
    EXPECT_EQ(out.Stredisko_text(), "DEMO STAV, s.r.o., stredisko: 2");
    EXPECT_EQ(out.Zamestnanec_od, 3);
    EXPECT_EQ(out.Zamestnanec_do, 3);
    EXPECT_TRUE(out.Bez_ramcekov);
    EXPECT_FALSE(out.Len_udaje);
    EXPECT_FALSE(out.Abecedne());
    EXPECT_EQ(out.Typ_vykazu, u'R');
    EXPECT_EQ(out.Kod_zp(), 0);
    // The contact data of Tlac_par, with the date stamped by the dialog.
    EXPECT_EQ(out.Kontaktna_osoba, "Ján Hudák");
    EXPECT_EQ(out.Vykaz_zostavil, "Mária Šťastná");
    EXPECT_EQ(out.Telefon, "033/5501234");
    EXPECT_EQ(out.Fax, "");
    EXPECT_EQ(out.Mail, "mzdy@demostav.example");
    EXPECT_EQ(out.Miesto, "Trnava");
    // The date is 15.3.2007, stamped when the form was built, not the 31.1.2007 written in SetUp.
    EXPECT_EQ(out.Den, QDate(2007, 3, 15));
    EXPECT_EQ(out.Den_text(), "15.3.2007");

    // The whole firm and all employees: the first rows.
    form.CB_stred->setCurrentIndex(0);
    form.CB_zam->setCurrentIndex(0);
    // Insurers are found by the code kept as item data, so choosing data 24 must give Kod_zp 24.
    form.Combo_ZP->setCurrentIndex(form.Combo_ZP->findData(24));
    form.Prevezmi_parametre(out);
    EXPECT_EQ(out.Stredisko, 0);
    EXPECT_EQ(out.Stredisko_od, 1);
    EXPECT_EQ(out.Stredisko_do, 99);
    EXPECT_EQ(out.Stredisko_text(), "DEMO STAV, s.r.o.");
    EXPECT_EQ(out.Zamestnanec_od, 1);
    EXPECT_EQ(out.Zamestnanec_do, 99999999);
    EXPECT_EQ(out.Kod_zp(), 24);
}

TEST_F(ParFormTest, ControlsShownDependOnTheCodeAndPeriod)
{
    struct Case {
        const char *kod;
        int obdobie;
        bool vyberZp;
        bool abeceda, pz, typVykazu, zam, zp;
        bool labelIne, editIne, labelIne2, editIne2;
    } cases[] = {
        {"VL", 200703, false, true, false, false, true, false, false, false, false, false},
        {"DOV", 200703, false, true, false, false, true, false, false, false, false, false},
        {"VP", 200703, false, false, false, false, true, false, false, false, false, false},
        {"SPXML", 200703, false, false, false, true, true, false, false, false, false, false},
        {"SP_PDF", 200703, false, false, false, true, true, false, false, false, false, false},
        // The newer schema carries the kind too, so a corrective statement can be filed.
        {"SPXML/2.5", 200703, false, false, false, true, true, false, false, false, false, false},
        {"ZP_RTF", 200703, true, false, false, false, false, true, false, false, false, false},
        {"PZ", 200601, false, false, true, false, true, false, false, false, true, false},
        {"PZ", 200312, false, false, true, false, true, false, true, true, false, false},
        {"PZ", 200012, false, false, true, false, true, false, true, true, true, true},
    };
    // In each case the parameters are loaded into a fresh form, and visibility is read with
    // isHidden, so the form need not be shown. The PZ rows show the period deciding which value
    // fields appear: 200012 shows all four, 200312 only the first pair, and 200601 only the
    // pointer label.
    for (const Case &c : cases) {
        TMyReportParam p = request(c.kod, c.obdobie);
        p.Vyber_zp = c.vyberZp;
        unit = p;
        TFParForm form(unit);
        form.Nacitaj_parametre(p);
        const std::string what = std::string(c.kod) + " " + std::to_string(c.obdobie);
        EXPECT_EQ(!form.CB_abeceda->isHidden(), c.abeceda) << what;
        EXPECT_EQ(form.pageVisible(form.PAGE_PZ2006), c.pz) << what;
        EXPECT_EQ(form.PageControl2->currentWidget() == form.PAGE_SPXML, c.typVykazu) << what;
        EXPECT_EQ(form.pageVisible(form.PAGE_VYBER_ZAM), c.zam) << what;
        EXPECT_EQ(form.pageVisible(form.PAGE_VYBER_ZP), c.zp) << what;
        // The third tab control must show the insurer page exactly when that page is visible, and
        // the employee page otherwise.
        EXPECT_EQ(form.Page_Control3->currentWidget(), c.zp ? form.PAGE_VYBER_ZP : form.PAGE_VYBER_ZAM) << what;
        EXPECT_EQ(!form.Label_ine->isHidden(), c.labelIne) << what;
        EXPECT_EQ(!form.Edit_ine->isHidden(), c.editIne) << what;
        EXPECT_EQ(!form.Label_ine2->isHidden(), c.labelIne2) << what;
        EXPECT_EQ(!form.Edit_ine2->isHidden(), c.editIne2) << what;
    }
}

TEST_F(ParFormTest, IndividualValuesOfThePZReport)
{
    // 2003: the child allowance value starts as 1400, and its number follows the typing.
    TMyReportParam p = request("PZ", 200312);
    unit = p;
    {
        TFParForm form(unit);
        // For PZ 200312 the first value field shows the child allowance label and starts at 1400,
        // and unit.Hodnota_ine_cislo holds the same number.
        form.Nacitaj_parametre(unit);
        EXPECT_EQ(form.Label_ine->text(), "Nezd.č.na 1 dieťa za min.rok");
        EXPECT_EQ(form.Edit_ine->text(), "1400");
        EXPECT_EQ(unit.Hodnota_ine_cislo, 1400);
        // Text that is not a number gives 0, while " 250 " gives 250 with the spaces ignored.
        // Hodnota_ine still keeps the raw text with its spaces.
        form.Edit_ine->setText("12a");
        EXPECT_EQ(unit.Hodnota_ine_cislo, 0);
        form.Edit_ine->setText(" 250 ");
        EXPECT_EQ(unit.Hodnota_ine_cislo, 250);
        form.Prevezmi_parametre(unit);
        EXPECT_EQ(unit.Hodnota_ine(), " 250 ");
        EXPECT_EQ(unit.Hodnota_ine2(), "");
    }
    // From 2005 the three values of their own page.
    unit = request("PZ", 200601);
    {
        TFParForm form(unit);
        form.Nacitaj_parametre(unit);
        EXPECT_EQ(form.Label_ine2->text(), "Individuálne hodnoty je možné nastaviť v samostatnej záložke.");
        // The own-page fields map crosswise: Edit_n_ddp goes to Hodnota_ine2, Edit_mesiace to
        // Hodnota_ine, and Edit_nz_ddp to Hodnoty()[1].
        form.Edit_n_ddp->setText("1200");
        form.Edit_mesiace->setText("1-3");
        form.Edit_nz_ddp->setText("600");
        form.Prevezmi_parametre(unit);
        EXPECT_EQ(unit.Hodnota_ine2(), "1200");
        EXPECT_EQ(unit.Hodnota_ine(), "1-3");
        EXPECT_EQ(unit.Hodnoty()[1], "600");
    }
}

TEST_F(ParFormTest, StartChecksRefuseAndKeepTheDialogOpen)
{
    struct Case {
        const char *kod;
        // Some cases change the parameters instead of a control, such as Jeden_zamestnanec or
        // Vyber_zp. The form sees those through the unit it holds, so they take effect at the next
        // click.
        std::function<void(TMyReportParam &, TFParForm &)> set;
        QString refused; // empty: the run starts
    } cases[] = {
        {"PZ", [](TMyReportParam &, TFParForm &f) { f.Edit_nz_ddp->setText("12,5"); },
         "Suma DDP musí byť číselný formát"},
        {"PZ", [](TMyReportParam &, TFParForm &f) { f.Edit_n_ddp->setText("1200"); }, ""},
        {"DPC", [](TMyReportParam &p, TFParForm &) { p.Jeden_zamestnanec = true; },
         "Pre zvolený typ tlačovej zostavy musí byť vybraný konkrétny pracovník"},
        {"DPC", [](TMyReportParam &p, TFParForm &f) {
             p.Jeden_zamestnanec = true;
             // Choosing employee 2 moves the list off row 0, which is what the one-employee check
             // requires.
             f.CB_zam->setCurrentIndex(f.CB_zam->findData(2));
         }, ""},
        {"ZP_RTF", [](TMyReportParam &p, TFParForm &) { p.Vyber_zp = true; },
         "Kód zdravotnej poisťovne musí byť vyplnený"},
        {"ZP_RTF", [](TMyReportParam &p, TFParForm &f) {
             p.Vyber_zp = true;
             // Any chosen row satisfies the insurer check; only the -1 left by construction is
             // refused.
             f.Combo_ZP->setCurrentIndex(0);
         }, ""},
        {"SPXML", [](TMyReportParam &, TFParForm &f) { f.Edit_vykaz_riadny->setText("X"); },
         "Nesprávna hodnota - položka výkaz riadny R/O."},
        {"SPXML", [](TMyReportParam &, TFParForm &f) { f.Edit_vykaz_riadny->clear(); },
         "Nesprávna hodnota - položka výkaz riadny R/O."},
        {"SPXML", [](TMyReportParam &, TFParForm &f) { f.Edit_vykaz_riadny->setText("O"); }, ""},
        {"SPXML/2.5", [](TMyReportParam &, TFParForm &f) { f.Edit_vykaz_riadny->setText("X"); },
         "Nesprávna hodnota - položka výkaz riadny R/O."},
        {"SPXML/2.5", [](TMyReportParam &, TFParForm &f) { f.Edit_vykaz_riadny->setText("O"); }, ""},
        // Only the XML statement checks the type.
        {"SP_PDF", [](TMyReportParam &, TFParForm &f) { f.Edit_vykaz_riadny->setText("X"); }, ""},
    };
    // A refusal must show exactly one error, keep the form visible and report StillOpen, and only
    // "Koniec" then closes it. An accepted start shows no message, hides the form and reports
    // Start.
    for (const Case &c : cases) {
        unit = request(c.kod);
        TFParForm form(unit);
        form.Nacitaj_parametre(unit);
        c.set(unit, form);
        // The form is shown so that isVisible after the click tells whether the click closed it.
        form.show();
        // Events are cleared so messages from earlier cases are not counted.
        scripted.clearEvents();
        form.Button1->click();
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(scripted.messages().isEmpty()) << c.kod;
            EXPECT_EQ(form.run(), TFParForm::Start) << c.kod;
            EXPECT_FALSE(form.isVisible());
        } else {
            EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{c.refused}) << c.kod;
            EXPECT_EQ(form.run(), TFParForm::StillOpen);
            EXPECT_TRUE(form.isVisible()) << c.kod;
            form.Button2->click();
            EXPECT_EQ(form.run(), TFParForm::Close);
            EXPECT_FALSE(form.isVisible());
        }
    }
}

TEST_F(ParFormTest, WithoutTheDialogTheRequestRunsAtOnce)
{
    std::vector<TMyReportParam> runs;
    // The lambda is registered under the name TReportDPC, so the run the request starts is
    // recorded in runs.
    TemporaryRegistration reg("TReportDPC", [&](const TMyReportParam &p) { runs.push_back(p); });
    TMyReportParam p = request("DPC", 200703);
    p.Bez_dialogu = true;
    p.Zamestnanec_od = p.Zamestnanec_do = 2;
    p.Rezerva1 = 17;
    p.Len_udaje = true;
    // With Bez_dialogu the call returns 0 and runs the report once, with no form shown. Rezerva1
    // 17 arrives as Kluc_zaznamu, and contact data and today's date are still filled in.
    EXPECT_EQ(ParForm::Zobraz_parametre_zostavy(p), 0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Zamestnanec_od, 2);
    EXPECT_EQ(runs[0].Zamestnanec_do, 2);
    EXPECT_EQ(runs[0].Kluc_zaznamu(), 17);
    EXPECT_TRUE(runs[0].Len_udaje);
    EXPECT_FALSE(runs[0].Bez_ramcekov);
    EXPECT_EQ(runs[0].Obdobie, 200703);
    EXPECT_EQ(runs[0].Kontaktna_osoba, "Ján Hudák");
    EXPECT_EQ(runs[0].Den, QDate(2007, 3, 15));
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_TRUE(scripted.mainWindowEnabled());

    // An employee the dialog's list lacks (he left; the main window lists current
    // employees) and a centre without a row stay as the caller named them.
    core::setEmployeeViewMode(u'S');
    p.Zamestnanec_od = p.Zamestnanec_do = 6;
    p.Stredisko = p.Stredisko_od = p.Stredisko_do = 7;
    ParForm::Zobraz_parametre_zostavy(p);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].Zamestnanec_od, 6);
    EXPECT_EQ(runs[1].Zamestnanec_do, 6);
    EXPECT_EQ(runs[1].Stredisko, 7);
    EXPECT_EQ(runs[1].Stredisko_text(), "DEMO STAV, s.r.o., stredisko: 7");

    // No checks of "&Spusti" on this road.
    p = request("SPXML", 200703);
    p.Bez_dialogu = true;
    p.Vyber_zp = true;
    // The SPXML export is reached through this registered name. A Vyber_zp without an insurer and
    // the default type R are not refused on this road.
    TemporaryRegistration xml("RexSpXml.Export_xml_vykazu", [&](const TMyReportParam &q) { runs.push_back(q); });
    ParForm::Zobraz_parametre_zostavy(p);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].Typ_vykazu, u'R');
}

TEST_F(ParFormTest, TheShownDialogRunsOnlyWhenStarted)
{
    int runs = 0;
    TMyReportParam seen;
    TemporaryRegistration reg("TReportVL", [&](const TMyReportParam &p) {
        ++runs;
        seen = p;
    });
    struct Case {
        std::function<void(TFParForm &)> act;
        int runs;
    } cases[] = {
        {[](TFParForm &f) {
             // Row 1 is February, so the run gets Obdobie 200702, and unchecking the frames
             // checkbox gives Bez_ramcekov true.
             f.CB_mesiac->setCurrentIndex(1);
             f.Cb_ramceky->setChecked(false);
             f.Button1->click();
         }, 1},
        {[](TFParForm &f) { f.Button2->click(); }, 0},
        {[](TFParForm &f) { f.close(); }, 0},   // the window's close box
        {[](TFParForm &f) { f.reject(); }, 0},  // Esc
    };
    for (const Case &c : cases) {
        // The counter is reset for each case, so each expected count covers that case alone.
        runs = 0;
        bool sawDialog = false;
        // The timer is queued before the blocking call and fires inside the modal dialog's event
        // loop. There it finds the form through activeModalWidget and acts on it.
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<TFParForm *>(QApplication::activeModalWidget());
            sawDialog = f != nullptr;
            if (f)
                c.act(*f);
        });
        ParForm::Zobraz_parametre_zostavy(request("VL", 200703));
        EXPECT_TRUE(sawDialog);
        EXPECT_EQ(runs, c.runs);
    }
    // The first case ran with the choices.
    EXPECT_EQ(seen.Obdobie, 200702);
    EXPECT_TRUE(seen.Bez_ramcekov);
    EXPECT_TRUE(scripted.messages().isEmpty());
}

TEST_F(ParFormTest, ContactDataAreCutToTheirFieldLengths)
{
    session.execute("update \":tarix_data:tlac_par\" set miesto=:p1, mail=:p2",
                    {{"p1", QString(100, u'M')}, {"p2", QString(70, u'a')}});
    // The tables are reread so the data module sees the over-long values written through the
    // session.
    demo.rereadTables();
    TMyReportParam p;
    // No form is built here, so den is not stamped and keeps 31.1.2007. Miesto is cut from 100 to
    // 66 characters and mail from 70 to 64.
    ParForm::Prevezmi_udaje_vykazu(p);
    EXPECT_EQ(p.Miesto, QString(66, u'M'));
    EXPECT_EQ(p.Mail, QString(64, u'a'));
    EXPECT_EQ(p.Den_text(), "31.1.2007");
}

TEST_F(ParFormTest, ContactDialogEditsOnlyAfterTheEditButton)
{
    core::DM().TTLA_.close();
    // The contact dialog shows the tlac_par row read-only. Edits start with the edit button and
    // are written by the post button, and "OK" is refused while an edit is pending.
    TFormTLA1 form;
    EXPECT_EQ(form.windowTitle(), "TARIX  - doplnkové údaje");
    EXPECT_EQ(form.m_placeEdit->text(), "Trnava");
    EXPECT_EQ(form.m_dateEdit->text(), "31.1.2007");
    // Without the edit button the fields do not take typing.
    EXPECT_TRUE(form.m_placeEdit->isReadOnly());
    EXPECT_FALSE(form.m_postButton->isEnabled());

    form.m_editButton->click();
    EXPECT_FALSE(form.m_placeEdit->isReadOnly());
    form.m_placeEdit->setText("Nitra");
    form.m_dateEdit->setText("1.4.2007");
    form.show();
    form.Button1->click(); // refused while the edit is pending
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error),
              QStringList{"Najskôr je potrebné dokončiť spracovanie zmien"});
    EXPECT_TRUE(form.isVisible());
    form.m_postButton->click();
    // Posting writes both fields to tlac_par. "1.4.2007" is read day first, giving 1 April 2007.
    EXPECT_EQ(session.run("select miesto, den from \":tarix_data:tlac_par\"").asString(0, 0), "Nitra");
    EXPECT_EQ(session.run("select den from \":tarix_data:tlac_par\"").asDate(0, 0), QDate(2007, 4, 1));
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());

    // A pending edit is discarded by closing the window, and by freeing the form.
    {
        TFormTLA1 again;
        again.m_editButton->click();
        again.m_placeEdit->setText("Senica");
        again.show();
        again.close();
        // Closing the window must leave the table out of edit mode, so "Senica" never reaches the
        // row.
        EXPECT_FALSE(core::DM().TTLA_.isEditing());
    }
    {
        TFormTLA1 again;
        again.m_editButton->click();
        again.m_placeEdit->setText("Senica");
    }
    // Destroying the form with an edit pending also discards it, so the row still holds "Nitra"
    // from the post above.
    EXPECT_FALSE(core::DM().TTLA_.isEditing());
    EXPECT_EQ(session.run("select miesto from \":tarix_data:tlac_par\"").asString(0, 0), "Nitra");
}

TEST_F(ParFormTest, ContactDialogGivesARowWithoutADateToday)
{
    // With an empty den, opening the dialog fills in today, 15.3.2007, and saves it at once, so no
    // edit is left pending.
    session.execute("update \":tarix_data:tlac_par\" set den=''");
    core::DM().TTLA_.close();
    TFormTLA1 form;
    EXPECT_EQ(form.m_dateEdit->text(), "15.3.2007");
    EXPECT_EQ(session.run("select den from \":tarix_data:tlac_par\"").asDate(0, 0), QDate(2007, 3, 15));
    EXPECT_FALSE(core::DM().TTLA_.isEditing());
}

TEST_F(ParFormTest, TheParameterDialogOpensTheContactDialog)
{
    unit = request("SPXML");
    TFParForm form(unit);
    bool opened = false;
    // The contact dialog opens modally from Button5. The timer confirms it and closes it with
    // Button1, so the click returns.
    QTimer::singleShot(0, [&] {
        auto *tla = qobject_cast<TFormTLA1 *>(QApplication::activeModalWidget());
        opened = tla != nullptr;
        if (tla)
            tla->Button1->click();
    });
    form.Button5->click();
    EXPECT_TRUE(opened);
}

TEST_F(ParFormTest, AFailingDialogIsShownAndRunsNothing)
{
    int runs = 0;
    TemporaryRegistration reg("TReportVL", [&](const TMyReportParam &) { ++runs; });
    db::Table &tla = core::DM().TTLA_;
    tla.close();
    // Pointing the contact table at a name that does not exist makes building the request fail,
    // with Bez_dialogu skipping the form.
    tla.setTableName("Chyba.DB");
    TMyReportParam p = request("VL");
    p.Bez_dialogu = true;
    EXPECT_NO_THROW(ParForm::Zobraz_parametre_zostavy(p));
    // The real name is restored right after the call, before any assertion can end the test, so
    // TearDown and later tests use the real table.
    tla.setTableName("Tlac_par.DB");
    EXPECT_EQ(runs, 0);
    const QStringList errors = scripted.messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The failure is caught inside Zobraz_parametre_zostavy and shown as one error. It begins with
    // the report-creation text and names the table, and the report never runs.
    EXPECT_TRUE(errors[0].startsWith("Nastala chyba pri vytváraní tlačovej zostavy. ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("Chyba.DB")) << errors[0].toStdString();
}
