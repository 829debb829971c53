#pragma once
// What the four editions of the income and tax-advance certificate share: the main query
// Q0_ (one page per employee) whose calculated fields come from the figures computed for
// the whole selection before the preview, the employer header QINF_ with its address, the
// captions of the set-up, and the blocks their layouts are drawn from.
#include "platform/db/query.h"
#include "platform/report/description.h"
#include "reports/certificates/certificate_figures.h"
#include "reports/dataset_source.h"
#include "reports/report.h"
#include "reports/report_fonts.h"

#include <QStringList>

#include <map>

namespace tarix::reports {

namespace PZ {

inline constexpr double kPageWidth = 190;      // the page inside its margins
inline constexpr double kRowHeight = 8;       // one numbered row of the form
inline constexpr double kAmountColumn = 134; // where the amounts' column starts

// A numbered row: number, caption of two lines (three with `popis3`), the field in the
// amounts' column; without a field the column stays empty. `cislo` names its controls.
rpt::BlockUse numberedRow(const QString &cislo, const QString &popis1, const QString &popis2, const QString &pole,
                     double y, const QString &maska, const QString &popis3 = {});
// The height of a row: kRowHeight, or taller with a third caption line.
double rowHeight(const QString &popis3);
// A caption over a framed field, at (x, y), w wide.
rpt::BlockUse Pole(const QString &popis, const QString &pole, double x, double y, double w);
// One child's line k: name and birth date, months, amount (PZ2: the disability column).
rpt::BlockUse childRow(int k, double y, const QString &maska, bool ztp = false);

const rpt::BlockLibrary &certificateBlocks();

using LayoutItems = std::vector<rpt::LayoutItem>;
// The title "P O T V R D E N I E", the lines under it (the last one ends in the year,
// QRL_obdobie) and "(v Sk)"; returns the height taken.
double titleHeading(LayoutItems &p, const QStringList &riadky);
// The employee's name (under `popisMena`), birth number, address and postcode at y;
// returns the height taken.
double employeeHead(LayoutItems &p, double y, const QString &popisMena);
// "Vypracoval:", "Dňa:", "Číslo telefónu:" with the request's contact texts at (x, y).
void contactBlock(LayoutItems &p, double x, double y);
// The signature box at (x, y), w wide and h tall, with its caption lines at its bottom.
void signatureBlock(LayoutItems &p, double x, double y, double w, double h, const QStringList &riadky);
// The foot of the certificate from 2005 at y: the contact, the paying employer's tax number,
// name and address, his signature box, and under them the notes, `vyskaPoznamok` tall.
void payerFooter(LayoutItems &p, double y, const QString &poznamky, double vyskaPoznamok);
// Row 07's heading over the children's lines: number, caption, the months and amount columns.
void childrenHeading(LayoutItems &p, const QString &cislo, double y, double vyska, const QString &popis1,
                   const QString &popis2, const QString &stlpec1);

} // namespace PZ

class CertificateReport : public TReport {
public:
    ~CertificateReport() override;

    db::Query Q0_;
    db::Query QINF_;
    DataSetSource m_q0Source;
    DataSetSource m_headerSource;

    void Otvor_data() override;
    void Zatvor_data() override;
    bool hasData() const override;

protected:
    explicit CertificateReport(PZ::FormSheet t);
    // Builds the layout; each printed field is checked against its query.
    void assemble(const rpt::LayoutDesc &popis);
    // Sets a label's caption when the layout has it.
    void setLabelText(const QString &meno, const QString &text);
    // The employer's address of the form's foot (with the tax number and name from 2005).
    QString firmAddress(const db::DataSet &inf) const;

    PZ::FormSheet m_sheet;

private:
    void computeReportFields(db::DataSet &ds);

    // The figures of the selection, in the order of Q0_.
    std::vector<PZ::CertificateFigures> m_figures;
    std::map<int, size_t> m_indexByCode;
};

} // namespace tarix::reports
