// Laying a long report out and writing it to PDF on several threads: the same pages and the
// same bytes as on one thread, whatever the handlers change between rows; and the PDF of
// our own writer as a reader sees it: the texts where the pages put them, findable, in
// their own letters.
#include <gtest/gtest.h>
#include "platform/format/clock.h"
#include "platform/report/layout.h"
#include "platform/report/prepared.h"
#include "platform/report/render.h"
#include "platform/report/worker_group.h"
#include "support/pdf_text.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tarix;
using namespace tarix::rpt;

namespace {

// Threads as the test sets them; the machine's again afterwards.
class ReportThreads : public ::testing::Test {
protected:
    // Runs in TearDown, so the thread count is reset even when an assertion ends the test early.
    void TearDown() override { setReportThreads(0); }

    // Writes into memory. EXPECT records a failed write without aborting, so a caller still gets
    // whatever bytes were produced.
    static QByteArray pdfOf(const PreparedReport &r)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        EXPECT_TRUE(writePdf(r, &buffer, &error)) << error.toStdString();
        return buffer.data();
    }

    // Fixes the program clock for every test of the fixture. The PDF creation date, and with it
    // the file's bytes, then stays the same from run to run.
    fmt::ScopedClock clock{QDateTime(QDate(2007, 4, 2), QTime(10, 30))};
};

// Employees' blocks of rows that run over page breaks: a group per employee with its
// header and total, rows of different heights (a note that wraps and stretches its band),
// a handler that changes a caption and hides a rule row by row, page numbers, aggregates.
struct EmployeeBlocks {
    ReportForm form;
    MemoryDataSource rows;
    // Counts beforePrint calls. prepare() resets it so every preparation numbers its rows from 1.
    int printed = 0;

    explicit EmployeeBlocks(int employees)
    {
        std::vector<QVariantMap> data;
        // Employee e gets 2 + e % 5 rows, from 2 to 6. For 60 employees that is 60 × 2 + 12 ×
        // (0+1+2+3+4) = 240 rows.
        for (int e = 1; e <= employees; ++e)
            for (int k = 1; k <= 2 + e % 5; ++k) {
                QVariantMap m;
                m.insert(QStringLiteral("EMP"), e);
                m.insert(QStringLiteral("NAME"), QStringLiteral("Ľubomír Šťastný-Žilinský %1").arg(e));
                m.insert(QStringLiteral("ITEM"), QStringLiteral("Položka č. %1").arg(k));
                m.insert(QStringLiteral("AMOUNT"), e * 100.0 + k + 0.25);
                // A note appears where e + k is a multiple of 7. For example, employee 3 has 5
                // rows and gets one on row 4.
                m.insert(QStringLiteral("NOTE"), (e + k) % 7 == 0 ? QStringLiteral("Náhrada príjmu pri dočasnej "
                                                                                   "pracovnej neschopnosti za dni "
                                                                                   "ôsmy až desiaty, ďalej dávka")
                                                                 : QString());
                data.push_back(m);
            }
        rows.setRows(std::move(data));
        form.mainDataSource = &rows;
        // Registered as "Q" so the group and summary expressions can refer to Q.AMOUNT.
        form.registerDataSource(QStringLiteral("Q"), &rows);

        Band *head = form.addBand(BandKind::PageHeader, 10);
        head->addLabel(0, 0, 100, 5, QStringLiteral("Výplatná listina"), QStringLiteral("TITLE"));
        head->addSysData(150, 0, 40, 5, SysDataKind::PageNumber, QStringLiteral("Strana "), QStringLiteral("PAGE"));
        Band *group = form.addGroup(QStringLiteral("EMP"), 8, 7);
        group->addDBText(0, 1, 120, 5, &rows, QStringLiteral("NAME"), {}, QStringLiteral("NAME"));
        auto *total = group->footer->addExpr(120, 1, 40, 5, QStringLiteral("SUM(Q.AMOUNT)"), QStringLiteral("0.00"),
                                             QStringLiteral("TOTAL"));
        total->alignment = Qt::AlignRight;
        // Only the group total resets after printing. The summary's sum runs over every row, as
        // the first test checks against the data.
        total->resetAfterPrint = true;

        Band *detail = form.addBand(BandKind::Detail, 6);
        detail->addDBText(5, 0.5, 40, 5, &rows, QStringLiteral("ITEM"), {}, QStringLiteral("ITEM"));
        auto *amount = detail->addDBText(120, 0.5, 40, 5, &rows, QStringLiteral("AMOUNT"), QStringLiteral("0.00"),
                                         QStringLiteral("AMOUNT"));
        amount->alignment = Qt::AlignRight;
        auto *note = detail->addDBText(50, 0.5, 65, 5, &rows, QStringLiteral("NOTE"), {}, QStringLiteral("NOTE"));
        note->wordWrap = true;
        note->autoStretch = true;
        note->font = FontSpec{QStringLiteral("Arial Narrow"), 8};
        auto *row = detail->addLabel(165, 0.5, 25, 5, {}, QStringLiteral("ROW"));
        auto *rule = detail->addShape(0, 5.8, 190, 0.2, ShapeType::HorizontalLine, QStringLiteral("RULE"));
        // Runs once per detail row in print order: it numbers the row's caption and disables every
        // third rule. With 240 rows, 80 rules are hidden and 160 remain.
        detail->beforePrint = [this, row, rule](Band &, bool &) {
            ++printed;
            row->caption = QStringLiteral("riadok %1").arg(printed);
            rule->enabled = printed % 3 != 0;
        };

        Band *foot = form.addBand(BandKind::PageFooter, 6);
        foot->addSysData(0, 0, 40, 5, SysDataKind::PageNumber, QStringLiteral("- "), QStringLiteral("FOOT"));
        Band *summary = form.addBand(BandKind::Summary, 8);
        auto *all = summary->addExpr(120, 1, 40, 5, QStringLiteral("SUM(Q.AMOUNT)"), QStringLiteral("0.00"),
                                     QStringLiteral("ALL"));
        all->alignment = Qt::AlignRight;
        form.setShapePenWidths(1, 6);
    }

    PreparedReport prepare()
    {
        printed = 0;
        return form.prepare();
    }
};

QStringList textsNamed(const PreparedReport &r, const QString &name)
{
    // Collects the texts with the given name page by page, in page and item order.
    QStringList out;
    for (const PreparedPage &p : r.pages)
        for (const PreparedItem *t : p.texts())
            if (t->name == name)
                out << t->text();
    return out;
}

} // namespace

TEST_F(ReportThreads, PagesAreTheSameOnOneThreadAndOnMany)
{
    EmployeeBlocks blocks(60);
    setReportThreads(1);
    const PreparedReport one = blocks.prepare();
    setReportThreads(8);
    const PreparedReport many = blocks.prepare();
    ASSERT_GT(one.pageCount(), 3);
    // One thread and eight must give equal pages, so laying out on several threads changes no
    // item.
    EXPECT_EQ(one.pages, many.pages);

    // Some employee's block runs over a page break: a page whose body starts with a row.
    int continued = 0;
    // On each page, the first NAME, ITEM or ALL item decides. An ITEM first means the page body
    // opens mid-block with a detail row.
    for (const PreparedPage &p : many.pages)
        for (const PreparedItem &it : p.items)
            if (it.name == u"NAME" || it.name == u"ITEM" || it.name == u"ALL") {
                continued += it.name == u"ITEM";
                break;
            }
    EXPECT_GT(continued, 0);

    // Each row shows what the handler set for it, and its rule as the handler left it.
    const QStringList rows = textsNamed(many, QStringLiteral("ROW"));
    // Eight threads still see the handler called once per row and in order: the captions run 1, 2,
    // 3… without gaps.
    ASSERT_EQ(rows.size(), blocks.printed);
    for (int i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], QStringLiteral("riadok %1").arg(i + 1));
    int rules = 0;
    for (const PreparedPage &p : many.pages)
        rules += int(p.itemsNamed(QStringLiteral("RULE")).size());
    EXPECT_EQ(rules, blocks.printed - blocks.printed / 3);
    // Pages are numbered in order, the total covers every row.
    const QStringList pages = textsNamed(many, QStringLiteral("PAGE"));
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], QStringLiteral("Strana %1").arg(i + 1));
    double sum = 0;
    for (const QVariantMap &m : blocks.rows.allRows())
        sum += m.value(QStringLiteral("AMOUNT")).toDouble();
    // The summary appears once and shows the sum over all rows with two decimals and a decimal
    // comma.
    EXPECT_EQ(textsNamed(many, QStringLiteral("ALL")), QStringList{QString::number(sum, 'f', 2).replace('.', ',')});
}

TEST_F(ReportThreads, PdfBytesAreTheSameOnOneThreadAndOnMany)
{
    EmployeeBlocks blocks(60);
    const PreparedReport r = blocks.prepare();
    setReportThreads(1);
    const QByteArray one = pdfOf(r);
    setReportThreads(8);
    const QByteArray many = pdfOf(r);
    // A third write after switching threads must match too, so nothing left from an earlier write
    // changes the bytes.
    EXPECT_EQ(one, many);
    EXPECT_EQ(pdfOf(r), many);
    // The creation date is the program clock's.
    EXPECT_TRUE(many.contains("/CreationDate (D:20070402103000")) << many.left(2000).toStdString();
}

TEST_F(ReportThreads, PdfTextsStandWhereThePagesPutThem)
{
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfToText.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ReportForm form;
    Band *d = form.addBand(BandKind::Detail, 40);
    auto *left = d->addLabel(12.5, 5, 60, 6, QStringLiteral("Žltučký"), QStringLiteral("L"));
    left->font.pointSize = 12;
    auto *right = d->addLabel(80, 15, 60.3, 5, QStringLiteral("12345,67"), QStringLiteral("R"));
    right->alignment = Qt::AlignRight;
    right->font = FontSpec{QStringLiteral("Arial Narrow"), 7};
    auto *center = d->addLabel(0, 25, 190, 5, QStringLiteral("ďalší"), QStringLiteral("C"));
    center->alignment = Qt::AlignHCenter;
    center->font.bold = true;
    form.page.orientation = Orientation::Landscape;
    const PreparedReport r = form.prepare();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("miesta.pdf"));
    ASSERT_TRUE(writePdf(r, file));

    QProcess p;
    // With -bbox, pdftotext prints each word with its box in points. A landscape A4 page measures
    // 842 × 595 points.
    p.start(pdfToText, {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(html.contains(QStringLiteral("width=\"842.000000\" height=\"595.000000\""))) << html.toStdString();
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QHash<QString, QRectF> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Words are keyed by their text, so the three labels need distinct single-word texts.
        words.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    // Points per millimetre: 72 / 25.4 ≈ 2.835.
    const double pt = 72 / 25.4;
    for (const QString &name : {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C")}) {
        const PreparedItem *t = r.pages[0].findText(name);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(words.contains(t->text())) << t->text().toStdString() << " not found in\n" << html.toStdString();
        const QRectF w = words.value(t->text());
        // The expected left edge follows the alignment: the box's right edge minus the measured
        // line width, or half the spare width in from the left when centred.
        double x = t->rect.left();
        if (t->alignment & Qt::AlignRight)
            x = t->rect.right() - t->lineWidths[0];
        else if (t->alignment & Qt::AlignHCenter)
            x = t->rect.left() + (t->rect.width() - t->lineWidths[0]) / 2;
        EXPECT_NEAR(w.left(), x * pt, 0.05) << name.toStdString();
        EXPECT_NEAR(w.right(), (x + t->lineWidths[0]) * pt, 0.1) << name.toStdString();
        // The prepared baseline is the box's top plus the font ascent. It must fall between the
        // top and the bottom of the word's box.
        const double baseline = (t->rect.top() + t->ascent) * pt;
        EXPECT_LT(w.top(), baseline) << name.toStdString();
        EXPECT_GT(w.bottom(), baseline) << name.toStdString();
    }
}

TEST_F(ReportThreads, PdfKeepsEveryLetterFindable)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Slovak letters from the layout's faces; a sign they have not (a snowman) from the face
    // Qt falls back to, and a letter written with a combining accent.
    const QString slovak = QStringLiteral("Ľuboš Šťastný: áäčďéíĺľňóôŕšťúýž ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");
    const QString other = QStringLiteral("snehuliak ☃ a Rene\u0301");
    ReportForm form;
    Band *d = form.addBand(BandKind::Detail, 40);
    d->addLabel(0, 0, 190, 6, slovak);
    d->addLabel(0, 10, 190, 6, other)->font = FontSpec{QStringLiteral("Times New Roman"), 11};
    const PreparedReport r = form.prepare();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pismena.pdf"));
    ASSERT_TRUE(writePdf(r, file));
    // Both sides are brought to composed form, so "e" with a combining acute and a precomposed "é"
    // compare equal, whichever the reader extracts.
    const QString text = test::pdfText(file).normalized(QString::NormalizationForm_C);
    EXPECT_TRUE(text.contains(slovak)) << text.toStdString();
    EXPECT_TRUE(text.contains(other.normalized(QString::NormalizationForm_C))) << text.toStdString();
}
