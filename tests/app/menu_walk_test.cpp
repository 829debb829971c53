// Every item of the main menu as a clerk reaches it, on both backends: the program started
// with its own wiring, the demo firm (with its payrolls of January to March 2007) opened for
// March from the firm menu, each item triggered through its action with the clerk answering
// (menu_walk.h). At each item the clerk sees what the firm's tables hold: grids with as many
// rows as the tables give (counted here by SQL), previews with pages, files written; never a
// database's own text; and the firm is still open at the end.
#include "menu_walk.h"

#include "core/commands.h"
#include "core/dm_zam.h"
#include "core/firm_opening.h"
#include "core/forms/main_menu.h"
#include "core/helpers/dialogs.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/dispatcher.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

using namespace tarix;
using namespace tarix::apptest;

namespace {

using What = ItemExpected::What;

// Items the walk leaves alone, and why. (The firm menus' items, opening and deleting a
// firm, are never walked: they close the firm the walk looks at.)
const std::vector<ItemSkipped> kSkipped = {};

// Counts of the firm's tables, with :od and :do the first and last day of March 2007.
#define ZAM "\":tarix_data:zam\""
#define VYP_MARCH "\":tarix_data:vyp\" where v_obdobie = 200703"
const char *const kEmployedInMarch = "select count(*) from " ZAM " where nastup <= :do and (vystup is null or vystup >= :od)";

// What each item shows on the demo firm in March 2007. A preview's `count` is the rows its
// report prints from: with none, an empty preview or a message is right too.
const std::vector<ItemExpected> kExpected = {
    // Systém: each question answered No, the firm stays open.
    {"mnu_pridanie_firmy", What::Quiet},
    {"Koniec", What::Quiet},
    // Menu
    {"mnu_zamestnanci", What::Rows, "DBG_ZAM_PRAVY", kEmployedInMarch},
    // The employee list they filter shows on the card's page only (the card's item counts it).
    {"mnu_zobr_s", What::Quiet},
    {"mnu_zobr_v", What::Quiet},
    {"mnu_zobr_a", What::Quiet},
    {"mnu_vyplaty", What::Rows, "DBG_zamf", kEmployedInMarch},
    {"mnu_rz_vypocet", What::Rows, "RZP2005_DBG_RGRID", "select count(*) from \":tarix_data:rzp\" where v_rok = 2007"},
    {"mnu_rz_zauctovanie", What::Quiet},
    {"mnu_rz_zp_zauctovanie", What::Quiet},
    // Bulk entry of the month kept in its period dialog: a row per employee of the month.
    {"mnu_hsv", What::Rows, "DBGrid_HSV", kEmployedInMarch},
    {"mnu_import_anketari", What::Quiet},
    {"mnu_garpoist", What::Quiet},
    {"mnu_zefir1", What::Quiet},
    {"mnu_novy_rok_db", What::Quiet},
    {"mnu_cista_denna_mzda", What::Quiet},
    {"mnu_zalohovanie", What::Quiet},
    {"mnu_obnova", What::Quiet}, // the archive to restore is not chosen
    {"mnu_rozdelenie_dane", What::Quiet},
    {"mnu_prepocet", What::Quiet},
    {"mnu_zmena_strediska", What::Seen},
    {"mnu_zmena_obdobia", What::Seen},
    // Tlačové zostavy: Sociálna poisťovňa (the official PDF forms stand in the test's frm/)
    {"tlac_sp_pdf", What::File},
    {"tlac_sp_pdf_pr", What::File},
    {"tlac_sp_xml25", What::File},
    {"sp_reglisty", What::Rows, "DBG1", "select count(*) from \":tarix_data:nep\" where typrl >= 'AA' and typrl <= 'ZZ'"},
    {"tlac_sp_xml_k", What::Quiet}, // the statement to check is not chosen
    {"tlac_sp_prihlas", What::File},
    {"tlac_sp1pxls", What::File},
    {"tlac_eldz1", What::Preview},
    // Zdravotné poisťovne
    {"tlac_zp_rtf", What::File},
    {"tlac_zp2005pr", What::Preview},
    {"tlac_zptxt", What::File},
    {"tlac_zp601", What::Quiet}, // no changes of insured persons in March
    // Daňový úrad
    {"tlac_dns2", What::Preview},
    {"tlac_dns3", What::Preview},
    {"tlac_vd2", What::Preview},
    {"tlac_vd_a_pdf", What::File},
    {"tlac_vd_b_pdf", What::File},
    {"tlac_pz", What::Preview},
    {"tlac_bo", What::Preview},
    // Ročné zúčtovanie: nothing settled yet
    {"tlac_rz", What::Preview, nullptr, "select count(*) from \":tarix_data:rzp\""},
    {"tlac_rz2004b", What::Preview, nullptr, "select count(*) from \":tarix_data:rzp\""},
    {"tlac_rz2", What::Preview, nullptr, "select count(*) from \":tarix_data:rzp\""},
    {"tlac_nezisk1", What::Preview, nullptr, "select count(*) from \":tarix_data:rzp\""},
    {"tlac_nezisk2", What::Preview, nullptr, "select count(*) from \":tarix_data:rzp\""},
    {"tlac_zdr_doklad", What::Preview, nullptr, "select count(*) from \":tarix_data:zp_univ\""},
    {"tlac_zp05ozvy", What::Preview, nullptr, "select count(*) from \":tarix_data:zp_univ\""},
    {"tlac_zp05ozpr", What::Preview, nullptr, "select count(*) from \":tarix_data:zp_univ\""},
    // Zamestnanci
    {"tlac_dov", What::Preview},
    {"tlac_ml", What::Preview},
    {"tlac_ml2", What::Preview},
    {"tlac_pp2", What::Preview},
    {"tlac_vz", What::Preview},
    // The export window: every layout, and the first layout's fields (none before
    // "Inicializácia").
    {"mnu_csv1", What::Rows, "DBG_TL1", "select count(*) from \":tarix_comm:tlac1\""},
    // Výplaty
    {"tlac_zl", What::Preview, nullptr, "select count(*) from " VYP_MARCH " and ne_zaloha <> 0"},
    {"tlac_vl", What::Preview},
    {"tlac_vl2", What::Preview},
    {"tlac_vlnd", What::Preview, nullptr, "select count(*) from " VYP_MARCH " and nd_spolu <> 0"},
    {"tlac_zraz", What::Preview},
    {"tlac_vyk", What::Preview, nullptr, "select count(*) from \":tarix_data:zam_uk\""},
    {"tlac_vp", What::Preview},
    {"mnu_hp1", What::Rows, "DBG1", "select count(*) from \":tarix_data:hp1\""},
    {"tlac_nz", What::Preview},
    {"tlac_vl3_mesiac", What::Preview},
    {"tlac_vl3_rok", What::Preview},
    {"tlac_en", What::Preview, nullptr, "select count(*) from \":tarix_data:nep\" where v_obdobie = 200703"},
    {"tlac_pu", What::Preview},
    {"tlac_odv", What::Preview},
    {"tlac_odvzp", What::Preview},
    {"tlac_odvdp", What::Preview},
    // The layouts before 2004 and 2007, for the same month
    {"tlac_fz1", What::Preview},
    {"tlac_fz2", What::Preview},
    {"tlac_poi", What::Preview},
    {"tlac_pp", What::Preview},
    {"tlac_sp1", What::Preview},
    {"tlac_sp1p", What::Preview},
    {"tlac_spxml", What::File},
    // Nastavenia
    {"mnu_setup1", What::Seen},
    {"mnu_setup2", What::Seen},
    {"mnu_inf", What::Seen},
    {"mnu_dzp", What::Rows, "DBG_dzp", "select count(*) from \":tarix_comm:dzp\""},
    {"mnu_cis_par", What::Rows, "DBGrid1", "select count(*) from \":tarix_comm:cis_par\""},
    {"mnu_cis_vm1", What::Rows, "DBGrid1", "select count(*) from \":tarix_data:cis_vm\""},
    {"mnu_cis_zp", What::Rows, "DBGrid1", "select count(*) from \":tarix_comm:cis_zp\""},
    {"mnu_cis_banky", What::Rows, "DBGrid1", "select count(*) from \":tarix_data:cis_bu\""},
    {"mnu_cis_uk", What::Rows, "DBGrid1", "select count(*) from \":tarix_data:cis_uk\""},
    {"mnu_cis_vynimky", What::Rows, "DBGrid1", "select count(*) from \":tarix_comm:cis_vvz\""},
    {"mnu_cis_pu", What::Rows, "DBGrid1", "select count(*) from \":tarix_data:cis_pu\""},
    // Pomoc
    {"PopisZmien", What::Quiet},
    {"Kalkulacka", What::Seen},
    {"PopisSkratiek", What::Seen},
    {"VyberTlacovehoSuboru", What::Quiet}, // the file to print is not chosen
    {"OPrograme", What::Seen},
};

class MenuWalk : public MenuWalkTest {
protected:
    void SetUp() override
    {
        MenuWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The official forms the statements are filled into are not shipped with the
        // program; a clerk puts them into frm/.
        for (const char *form : {"MesVykPCB_web.pdf", "file_ext_document_278.pdf", "rh2004.pdf", "rh2004_3.pdf"}) {
            QFile f(installed->filePath(QStringLiteral("frm/") + QLatin1String(form)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << form;
            f.write("%PDF-1.4\n");
        }
    }

    QStringList faultsOf(const std::vector<ItemSeen> &seen)
    {
        return walkFaults(seen, kExpected, [this](const QString &sql) {
            return core::session().run(sql, {{QStringLiteral("od"), QDate(2007, 3, 1)}, {QStringLiteral("do"), QDate(2007, 3, 31)}}).asInteger(0, 0);
        });
    }
};

} // namespace

TEST_P(MenuWalk, EveryItemShowsWhatTheFirmsTablesHold)
{
    const std::vector<ItemSeen> seen = walk(kSkipped);
    EXPECT_GT(seen.size(), 90u);
    const QStringList faults = faultsOf(seen);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_EQ(core::openedFirm().firm, 1);
    EXPECT_TRUE(scripted.failures().isEmpty()) << scripted.failures().join(u'\n').toStdString();
}


// The walk's checks do find what a clerk would meet: a window whose data source is left
// switched off, a menu command replaced by one that does nothing, a report that prints
// nothing from the month's payrolls, and one that shows the database's own text.
TEST_P(MenuWalk, FindsAPlantedFault)
{
    core::DMZ().DS_ZAMF.setEnabled(false);
    const core::Command *codeList = core::mainMenuCommands().find(QStringLiteral("mnu_cis_vm1"));
    ASSERT_NE(codeList, nullptr);
    core::mainMenuCommands().add(QStringLiteral("mnu_cis_vm1"), [](const core::CommandContext &) {}, codeList->enabled);
    reports::reportRegister().registerReport(QStringLiteral("TReportVL"), [](const reports::TMyReportParam &) {});
    reports::reportRegister().registerReport(QStringLiteral("TReportZraz"), [](const reports::TMyReportParam &) {
        MyConsts::Sprava_chyba(QStringLiteral("Nastala chyba pri vytváraní tlačovej zostavy. ERROR: column \"z.code_numb\" "
                                              "must appear in the GROUP BY clause"));
    });

    const QStringList planted = {"mnu_vyplaty", "mnu_cis_vm1", "tlac_vl", "tlac_zraz"};
    const std::vector<ItemSeen> seen = walk({}, planted);
    ASSERT_EQ(seen.size(), size_t(planted.size()));
    const QStringList faults = faultsOf(seen);
    int attributed = 0;
    for (const QString &item : planted) {
        const qsizetype found = faults.filter(QRegularExpression(u'^' + item + u' ')).size();
        EXPECT_GE(found, 1) << item.toStdString() << "\n" << faults.join(u'\n').toStdString();
        attributed += int(found);
    }
    EXPECT_EQ(attributed, faults.size()) << faults.join(u'\n').toStdString();
    EXPECT_EQ(core::openedFirm().firm, 1);
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(MenuWalk);
