#pragma once
// The employer's yearly report on withheld tax advances and the tax bonus from 2004, parts
// I ("Vyúčtovanie dane") and II ("Výpočet odvodovej povinnosti"): the rows computed over
// the payroll records of the whole firm's year, printed (code "DNS3" from 200401) or
// written as the form-data file of the tax office's PDF form (code "VD_A_PDF").
#include "reports/report.h"

#include <QByteArray>
#include <QDate>
#include <vector>

namespace tarix::db {
class Session;
}

namespace tarix::reports {

namespace VD2005A {

// One month of the year's payroll records: Σ d_vyrovnanie, Σ d_preddavok, Σ d_bonus_cerpany.
struct MonthSums {
    double settlement = 0;
    double advances = 0;
    double bonus = 0;
};

// What the yearly sums give.
struct Input {
    double advances = 0;    // Σ d_preddavok
    double bonus = 0;       // Σ d_bonus_cerpany
    double grossIncome = 0; // Σ (d_ciastzd + n_poist)
    std::vector<MonthSums> months;
    int employees = 0;      // employees listed in part III
    int bonusEmployees = 0; // of them, those paid a bonus
};

// The rows of parts I and II.
struct Statement {
    double grossIncome = 0; // row 0
    double R1 = 0, R2 = 0, R3 = 0, R5 = 0, R6 = 0, R7 = 0, R10 = 0, R11 = 0;
    // Rows A = bonus, B = bonus - employerBonus, C = D = employerBonus: the bonus beyond
    // the months' own advances came from the employer's money.
    double bonus = 0, employerBonus = 0;
    double d1 = 0, d2 = 0, balance = 0; // part II: rows 1 and 2 and their difference
    int employees = 0, bonusEmployees = 0, partThreePages = 1;
};

// Pages of part III, four employees a page: (n - 1) div 4 + 1, so none gives one page.
int pageCount(int n);
// The rows from the sums.
Statement computeFigures(const Input &v);
// The sums of the year's payroll records.
Input loadInput(db::Session &session, int rok);

// The employer's data the form-data file names.
struct VdHeading {
    QString DIC, DANOVY_URAD, TYP_ZEL, FO_Surname, FO_Name, FO_Titul_pred, NAZOV, ADR_ULICA, ADR_CISLO, ADR_PSC,
        ADR_MESTO, ADR_TELEFON, ADR_FAX;
    QDate DATUM_RZP;
};
VdHeading loadHeading(db::Session &session);

// The form-data document for the PDF form `sablona`.
QByteArray vdXfdf(int rok, const Statement &v, const VdHeading &h, const TMyReportParam &p, const QString &sablona);
// "RH1_" + year + ".xfdf" in the firm's output folder.
QString xfdfName(int rok);
// The form "rh2004.pdf" in the installation's frm folder.
QString pdfTemplate();

// Form-data run (code "VD_A_PDF").
void Export_xfdf(const TMyReportParam &p);

} // namespace VD2005A

class TReportVD2005A : public TReport {
public:
    TReportVD2005A();
    VD2005A::Statement Vysledok;

    // The computation and the captions.
    void Priprav_zostavu();
    void Otvor_data() override { Priprav_zostavu(); }
    bool hasData() const override { return true; }
};

} // namespace tarix::reports
