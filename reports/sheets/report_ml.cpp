// The yearly wage sheet before 2004 (TReportML): its payroll query and columns; the rest is
// the sheet from 2004 (report_ml3.cpp).
#include "reports/sheets/report_ml.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

// Passing true selects the pre-2004 setup in TReportML3's constructor: this class's payroll query,
// its columns and group captions, the "Prechodné bydlisko" caption, and a report that always
// previews and prints even when no employee qualifies.
TReportML::TReportML() : TReportML3(true) {}

// The select names the fields that these columns and TReportML3::Q1_CalcFields read, n_odstupne
// included, which Q1_CalcFields adds to the other incomes only in this mode.
// TReportML3::Otvor_data fills :obdobie1 and :obdobie2 with year*100+1 and year*100+12, e.g.
// 200301 and 200312. A month with several payrolls gives several rows, ordered by sid and then
// period.
QString TReportML::q1Sql()
{
    return u"select v_mesiac, v_den, v_sviatok, v_holiday, v_hodina, v_plat, n_priplat, n_sviatok, n_holiday, n_nahrada,\n"
           u"n_poist, n_premie, n_odmeny, n_jednoraz1, n_jednoraz2, n_socfond, n_dohody_ovp, n_dohody_opc, n_brutto,\n"
           u"n_nemohol, n_clenovia_organov, n_odstupne, n_pohotovost, n_ddp, o_zdravot, o_nemoc, o_dochod, o_fondzam,\n"
           u"dopravne, dopravne_mimoriadne, nc_minimum, nc_deti, nc_ine, d_preddavok, d_dan, d_vyrovnanie, d_ciastzd,\n"
           u"nd_materska, nd_pridavky, nd_spolu, n_doplatok, ne_pozicky, ne_odborar, n_netto, ne_exekucia, ne_zaloha,\n"
           u"ne_spolu, ne_stravne, ne_poistovna, sporenie, vyplata, n_zaklad_dp, n_zaklad_np, n_zaklad_zp, n_zaklad_fz\n"
           u"from vyp v where code_emp=:code_emp and v_obdobie  between  :obdobie1 and :obdobie2\n"
           u"order by v_mesiac, sid, v_obdobie"_s;
}

// Each entry is one column of three stacked lines, each a caption over a field. A {nullptr,
// nullptr} line leaves that slot blank, because cells and columnHeads skip it. The CALC_ fields
// are filled by TReportML3::Q1_CalcFields.
const std::vector<TReportML::ThreeLineColumn> &TReportML::sheetColumns()
{
    static const std::vector<ThreeLineColumn> k{
        {{{"Dni", "V_den"}, {"Hodiny", "V_hodina"}, {nullptr, nullptr}}},
        {{{"Základná mzda", "V_plat"}, {"Ostatné príjmy", "CALC_OSTATNE_P"}, {nullptr, nullptr}}},
        {{{"Mzdové príplatky", "N_priplat"}, {"Prémie a odmeny", "CALC_PREMIE"}, {nullptr, nullptr}}},
        {{{"Náhrady sviatky", "N_sviatok"}, {"Náhrady dovolenky", "N_holiday"}, {nullptr, nullptr}}},
        {{{"Dni sviatky", "V_sviatok"}, {"Dni dovol.", "V_holiday"}, {nullptr, nullptr}}},
        {{{"Náhrady mzdy", "CALC_NAHRADY"}, {"Sociálny fond", "N_socfond"}, {nullptr, nullptr}}},
        {{{"Dohody o vyk.práce", "N_dohody_ovp"}, {"Dohody o prac.činn.", "N_dohody_opc"}, {"Hrubá mzda", "N_brutto"}}},
        {{{"Základ ZP", "n_zaklad_zp"}, {"Základ DP,NP", "n_zaklad_dp"}, {"Základ FZ", "n_zaklad_fz"}}},
        {{{"Zdravotné", "O_zdravot"}, {"Nemoc.", "O_nemoc"}, {"Poistné spolu", "N_poist"}}},
        {{{"Dôchod- kové.", "O_dochod"}, {"Do fondu zam.", "O_fondzam"}, {"Dopln. dôch.poist.", "N_ddp"}}},
        {{{"Čiast.zákl. dane", "D_ciastzd"}, {"Nezdanit. minimum", "Nc_minimum"}, {"Vyživ. deti", "Nc_deti"}}},
        {{{"Iné odpočty", "Nc_ine"}, {"Ročné zúčt.dane", "D_vyrovnanie"}, {nullptr, nullptr}}},
        {{{"Mesačný preddav.", "D_preddavok"}, {"Zrazená daň", "D_dan"}, {nullptr, nullptr}}},
        {{{"Materský príspevok", "Nd_materska"}, {"Prídavky na deti", "Nd_pridavky"}, {nullptr, nullptr}}},
        {{{"Dávky nem.poist.", "CALC_DAVKY_NP"}, {"Doplatky", "N_doplatok"}, {nullptr, nullptr}}},
        {{{"Pôžičky", "Ne_pozicky"}, {"Sporenie", "Sporenie"}, {nullptr, nullptr}}},
        {{{"Odborársky príspevok", "Ne_odborar"}, {"Iné zrážky", "Ne_exekucia"}, {nullptr, nullptr}}},
        {{{"Stravné", "ne_stravne"}, {"Poisťovňa", "ne_poistovna"}, {nullptr, nullptr}}},
        {{{"Preddavok", "Ne_zaloha"}, {"Celkom", "N_netto"}, {nullptr, nullptr}}},
    };
    return k;
}

// Each entry is a caption, the 0-based first column and the span. For example, {"POISTNÉ", 7, 3}
// spans columns 8 to 10 and is drawn from x = 8 + 7*14.1 = 106.7 with width 42.3. The spans 7, 3,
// 3, 2, 3 and 1 cover columns 0 to 18, each once.
const std::vector<sheets::ColumnGroup> &TReportML::columnGroups()
{
    static const std::vector<sheets::ColumnGroup> k{
        {"VÝPOČET MZDY", 0, 7},     {"POISTNÉ", 7, 3},  {"NEZDANITEĽNÉ POLOŽKY  ODVODY DANE", 10, 3},
        {"OSLOBODENÉ OD DANE", 13, 2}, {"ZRÁŽKY", 15, 3}, {"MZDA", 18, 1},
    };
    return k;
}

} // namespace tarix::reports
