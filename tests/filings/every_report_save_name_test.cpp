// Every report the clerk can preview, on the firm of every case (every_report_walk.h) and on
// both backends: "Uložiť PDF…", the text export, saving the prepared report and printing to a
// file all start in the firm's output folder with a name of the layout printed, the period
// asked for and, for a report of one employee, his personal number.
#include "every_report_walk.h"

#include "core/firm_opening.h"
#include "core/session.h"
#include "platform/report/prepared_file.h"
#include "support/both_backends.h"
#include "reports/forms/f_par_form.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/preview_proposals.h"
#include "support/widgets/program_on_backend.h"

#include <QComboBox>
#include <QPushButton>

#include <QDir>

#include <map>
#include <string>

using namespace tarix;
using namespace tarix::reports;
using namespace Qt::StringLiterals;
using filings::fixtures::CaseOutcome;
using filings::fixtures::WalkCase;

namespace {

// The name each case's preview proposes: the layout printed ("VP2005A" for the payslip of
// 2007, "ML3" for the yearly sheet after 2003), the month (the first and last of a report
// over several; a settlement's year alone) and, for a report of one employee, his personal
// number (the fixture's employees have it 100 above their key). Written out, so that a
// change of the program's naming rule shows here as a change of names.
const std::map<std::string, QString> &expectedNames()
{
    static const std::map<std::string, QString> names{
        {"tlac_dov_DOV_200704", u"DOV_200704"_s},
        {"ppv_tlac_DPC_200704", u"DPC_200704"_s},
        {"ppv_tlac_DPC2_200704", u"DPC2_200704"_s},
        {"ppv_tlac_DVP_200704", u"DVP_200704"_s},
        {"ppv_tlac_DVP2_200704", u"DVP2_200704"_s},
        {"ppv_tlac_DBPS_200704", u"DBPS_200704"_s},
        {"tlac_eldz1_ELDZ1_200704", u"ELDZ1_200704"_s},
        {"tlac_en_EN_200704", u"EN_200704"_s},
        {"tlac_fz1_FZ1_200704", u"FZ1_200704"_s},
        {"kod_FZ1A_200704", u"FZ1A_200704"_s},
        {"tlac_fz2_FZ2_200704", u"FZ2_200704"_s},
        {"tlac_hp_HP_200704", u"HP_200704"_s},
        {"kod_HP1_200704", u"HP1_200704"_s},
        {"kod_HP2_200704", u"HP2_200704"_s},
        {"tlac_ml_ML_200312", u"ML_200312"_s},
        {"zam_tlac_ml_ML_200312", u"ML_200312_101"_s},
        {"tlac_ml_ML_200704", u"ML3_200704"_s},
        {"zam_tlac_ml_ML_200704", u"ML3_200704_101"_s},
        {"tlac_ml2_ML2_200704", u"ML2_200704"_s},
        {"zam_tlac_ml2_ML2_200704", u"ML2_200704_101"_s},
        {"tlac_nz_NZ_200312", u"NZOLD_200312"_s},
        {"tlac_nz_NZ_200704", u"NZ_200704"_s},
        {"tlac_odv_ODV_200704", u"Odv_200704"_s},
        {"kod_ODV2_200704", u"Odv2_200704"_s},
        {"tlac_odvzp_ODVZP_200704", u"OdvZp_200704"_s},
        {"tlac_odvdp_ODVDP_200704", u"OdvDp_200704"_s},
        {"tlac_zraz_ZRAZ_200704", u"Zraz_200704"_s},
        {"tlac_poi_POI_200112", u"POI_200112"_s},
        {"tlac_poi_POI_200706", u"POI2_200706"_s},
        {"tlac_pp_PP_200704", u"PP_200704"_s},
        {"tlac_vz_VZ_200704", u"VZ_200704"_s},
        {"tlac_pp2_PP2_200704", u"PP2_200704"_s},
        {"zam_tlac_pp2_PP2_200704", u"PP2_200704_101"_s},
        {"tlac_pu_PU_200704", u"PU_200704"_s},
        {"tlac_bo_BO_200704", u"BO2005_200704"_s},
        {"tlac_pz_PZ_200704", u"PZ2006_200704"_s},
        {"zam_tlac_pz_PZ_200704", u"PZ2006_200704_101"_s},
        {"tlac_pz_PZ_200512", u"PZ2005_200512"_s},
        {"zam_tlac_pz_PZ_200512", u"PZ2005_200512_101"_s},
        {"tlac_pz_PZ_200412", u"PZ3_200412"_s},
        {"zam_tlac_pz_PZ_200412", u"PZ3_200412_101"_s},
        {"tlac_pz_PZ_200312", u"PZ2_200312"_s},
        {"zam_tlac_pz_PZ_200312", u"PZ2_200312_101"_s},
        {"tlac_pz_PZ_200012", u"PZ_200012"_s},
        {"zam_tlac_pz_PZ_200012", u"PZ_200012_101"_s},
        {"tlac_rz_RZ_200012", u"RZ_2000"_s},
        {"zam_tlac_rz_RZ_200012", u"RZ_2000_101"_s},
        {"rzp_tlac_rz_RZ_200012", u"RZ_2000_108"_s},
        {"tlac_rz_RZ_200112", u"RZ_2001"_s},
        {"zam_tlac_rz_RZ_200112", u"RZ_2001_101"_s},
        {"rzp_tlac_rz_RZ_200112", u"RZ_2001_108"_s},
        {"tlac_rz_RZ_200312", u"RZ_2003"_s},
        {"zam_tlac_rz_RZ_200312", u"RZ_2003_101"_s},
        {"rzp_tlac_rz_RZ_200312", u"RZ_2003_108"_s},
        {"tlac_rz_RZ_200412", u"RZ_2004"_s},
        {"zam_tlac_rz_RZ_200412", u"RZ_2004_101"_s},
        {"rzp_tlac_rz_RZ_200412", u"RZ_2004_108"_s},
        {"tlac_rz_RZ_200704", u"RZ_2007"_s},
        {"zam_tlac_rz_RZ_200704", u"RZ_2007_101"_s},
        {"rzp_tlac_rz_RZ_200704", u"RZ_2007_108"_s},
        {"tlac_rz2004b_RZ2004B_200704", u"RZ2004B_2007"_s},
        {"rzp_tlac_rz2004b_RZ2004B_200704", u"RZ2004B_2007_108"_s},
        {"tlac_rz2_RZ2_200704", u"RZ2_2007"_s},
        {"tlac_sp1_SP_200704", u"SP2005VY_200704"_s},
        {"tlac_sp1_SP_200412", u"SP1_200412"_s},
        {"tlac_sp1_SP_200312", u"SP_200312"_s},
        {"tlac_spv1_SPV_200704", u"SP2005VY_200704"_s},
        {"tlac_spv1_SPV_200412", u"SP1_200412"_s},
        {"tlac_spv1_SPV_200312", u"SPV_200312"_s},
        {"kod_SP1_200704", u"SP1_200704"_s},
        {"tlac_sp1p_SP1P_200704", u"SP2005PR_200704"_s},
        {"tlac_sp1p_SP1P_200412", u"SP1P_200412"_s},
        {"tlac_vl_VL_200704", u"VL_200704"_s},
        {"tlac_vl_VL_200312", u"VLOLD_200312"_s},
        {"tlac_vl2_VL2_200704", u"VL2_200704"_s},
        {"tlac_vl3_mesiac_VL3_200704", u"VL3_200704"_s},
        {"tlac_vl3_rok_VL3_200704", u"VL3_200701-200712"_s},
        {"tlac_vlnd_VLND_200412", u"VLND_200412"_s},
        {"tlac_vp_VP_200704", u"VP2005A_200704"_s},
        {"tlac_vp_VP_200704_short", u"VP2005B_200704"_s},
        {"tlac_vp_VP_200412", u"VP2_200412"_s},
        {"tlac_vp_VP_200412_short", u"VP2T_200412"_s},
        {"tlac_vp_VP_200312", u"VP_200312"_s},
        {"tlac_vyk_VYK_200704", u"VYK_200704"_s},
        {"tlac_zl_ZL_200704", u"ZL_200704"_s},
        {"ppv_tlac_ZML_200704", u"ZML_200704"_s},
        {"ppv_tlac_ZML2_200704", u"ZML2_200704"_s},
        {"ppv_tlac_ZMLD_200704", u"ZML2_200704"_s},
        {"kod_ZP_200412", u"ZP_200412"_s},
        {"tlac_zp2005pr_ZP2005PR_200704", u"ZP2005PR_200704"_s},
        {"tlac_dns2_DNS2_200704", u"PR2007_200704"_s},
        {"tlac_dns2_DNS2_200612", u"DNS2A_200612"_s},
        {"tlac_dns2_DNS2_200312", u"DNS2_200312"_s},
        {"tlac_dns3_DNS3_200312", u"VD_200312"_s},
        {"tlac_dns3_DNS3_200704", u"VD2005A_200704"_s},
        {"tlac_vd2_VD2_200312", u"VD2_200312"_s},
        {"tlac_vd2_VD2_200704", u"VD2005B_200704"_s},
        {"tlac_zp05ozvy_ZP05OZVY_200704", u"ZP05OZVY_200704"_s},
        {"tlac_zp05ozpr_ZP05OZPR_200704", u"ZP05OZPR_200704"_s},
    };
    return names;
}

class EveryPreviewSaveName : public filings::fixtures::EveryReportRun,
                             public ::testing::WithParamInterface<test::Backend> {
protected:
    EveryPreviewSaveName() : EveryReportRun(GetParam()) {}
};

TEST_P(EveryPreviewSaveName, ProposesTheOutputFolderWithTheLayoutAndPeriod)
{
    const QDir folder(core::firmOutputFolder(root(), 1, 2007));
    int previews = 0;
    for (const WalkCase &c : filings::fixtures::walkCases()) {
        SCOPED_TRACE(c.name);
        const CaseOutcome out = runCase(c);
        if (!out.shown)
            continue; // a report that only writes its files names them itself
        ++previews;
        const auto known = expectedNames().find(c.name);
        if (known == expectedNames().end()) {
            ADD_FAILURE() << "no expected name for the case " << c.name;
            continue;
        }
        const QString expected = folder.filePath(known->second);
        rpt::PreviewDialog preview(*out.shown);
        const test::PreviewProposals proposed = test::previewProposals(preview);
        EXPECT_EQ(proposed.pdf.toStdString(), (expected + QStringLiteral(".pdf")).toStdString());
        EXPECT_EQ(proposed.text.toStdString(), (expected + QStringLiteral(".txt")).toStdString());
        EXPECT_EQ(proposed.prepared.toStdString(),
                  (expected + u'.' + QLatin1String(rpt::kPreparedFileSuffix)).toStdString());
        EXPECT_EQ(QDir::cleanPath(proposed.print).toStdString(), (expected + QStringLiteral(".pdf")).toStdString());
    }
    // Every name written out belongs to a preview the walk shows.
    EXPECT_EQ(previews, int(expectedNames().size()));
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(EveryPreviewSaveName);

// The name a preview proposes after the report dialog, on the program started with its own
// wiring: an employee chosen in the dialog names a report only when the report prints him
// alone; a settlement is named by the year it settles, not by its form's.
class SaveNameOfTheDialogsChoice : public test::ProgramOnBackend<> {};

TEST_P(SaveNameOfTheDialogsChoice, AWholeFirmRunCarriesNoNumberAndASettlementItsYear)
{
    const struct {
        const char *action;
        bool employeeChosen;
        const char *name; // "%1": the chosen employee's personal number
    } cases[] = {
        {"tlac_zp2005pr", true, "ZP2005PR_200703"}, // every insurer's insured of the firm
        {"tlac_vl", true, "VL_200703"},
        {"tlac_ml2", true, "ML2_200703_%1"},
        {"tlac_rz", true, "RZ_2007_%1"},
        {"tlac_rz", false, "RZ_2007"},
    };
    // The employee chosen, with a settlement of the open year to print.
    const int chosen = int(countOf("select min(code_emp) from \":tarix_data:zam\""));
    core::session().execute(QStringLiteral("insert into \":tarix_data:rzp\" (code_emp, v_rok) values (%1, 2007)").arg(chosen));
    const QString number =
        QString::number(countOf(QStringLiteral("select code_numb from \":tarix_data:zam\" where code_emp = %1").arg(chosen)));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.employeeChosen ? " one employee" : ""));
        scripted.clearEvents();
        const size_t before = preview.shown.size();
        test::whileDialogs([&] { choose(c.action); },
                           [&](QWidget *w) {
                               auto *form = qobject_cast<TFParForm *>(w);
                               if (!form) {
                                   test::dismiss(w);
                                   return;
                               }
                               if (c.employeeChosen)
                                   form->CB_zam->setCurrentIndex(form->CB_zam->findData(chosen));
                               form->Button1->click();
                           });
        ASSERT_EQ(preview.shown.size(), before + 1) << errors().join(u'\n').toStdString();
        EXPECT_EQ(preview.shown.back().saveBaseName, QString::fromLatin1(c.name).replace(u"%1"_s, number));
    }
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(SaveNameOfTheDialogsChoice);

} // namespace
