/*
 * Spreads a list of records over numbered XFDF files, one per page. formDataPageCount fixes the
 * page count, and formDataPage builds one page's document between xfdfBegin and xfdfEnd.
 * writeFormDataPages checks the form and asks about an earlier run's surplus pages. It then lets
 * Kontrola_suborov decide each file, writes the allowed pages together, and only then removes the
 * surplus.
 */
#include "core/helpers/form_data_pages.h"

#include "core/helpers/dialogs.h"
#include "core/helpers/output_file.h"
#include "platform/errors.h"
#include "platform/shell/atomic_file.h"
#include "platform/shell/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>

namespace tarix::MyConsts {

int formDataPageCount(qsizetype records, int recordsPerPage)
{
    const int perPage = std::max(1, recordsPerPage);
    const int n = int(records);
    // Ceiling division: 17 records at 8 a page give (17 + 7) / 8 = 3. No records give 0, which is
    // raised to 1; a per-page count below 1 counts as 1.
    return std::max(1, (n + perPage - 1) / perPage);
}

namespace {

const QString kExtension = QStringLiteral(".xfdf");

QString namedPageFile(const FormDataPages &pages, int page)
{
    // The page number is padded with "0" to pageDigits (at least 1): stem "VP", pagePart "_str", 2
    // digits and page 3 give "VP_str03.xfdf".
    return pages.stem + pages.pagePart + QStringLiteral("%1").arg(page, std::max(1, pages.pageDigits), 10, QChar(u'0'))
           + kExtension;
}

} // namespace

QString formDataPageFile(const QString &stem, int page)
{
    return stem + QStringLiteral("_str") + QString::number(page) + kExtension;
}

QString formDataPageFile(const FormDataPages &pages, int page)
{
    // pageFile, when set, names the written files, but the search for an earlier run's pages still
    // uses stem and pagePart.
    return pages.pageFile ? pages.pageFile(page) : namedPageFile(pages, page);
}

QStringList formDataPagesBeyond(const FormDataPages &pages, int count)
{
    const QFileInfo stem(shell::fromWindowsPath(pages.stem + pages.pagePart));
    const QDir folder = stem.absoluteDir();
    const QRegularExpression page(u'^' + QRegularExpression::escape(stem.fileName()) + QStringLiteral("([0-9]+)")
                                      + QRegularExpression::escape(kExtension) + u'$',
                                  QRegularExpression::CaseInsensitiveOption);
    // Leading zeros read as the same page, so "_str03" and "_str3" are both page 3. The multimap
    // keeps both and orders everything by page number.
    std::multimap<qlonglong, QString> found;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = page.match(name);
        if (!m.hasMatch())
            continue;
        // A number too long to read is beyond every page a run writes.
        bool ok = false;
        const qlonglong n = m.captured(1).toLongLong(&ok);
        if (!ok || n > count)
            found.emplace(ok ? n : std::numeric_limits<qlonglong>::max(), folder.filePath(name));
    }
    QStringList files;
    for (const auto &[n, file] : found)
        files << file;
    return files;
}

QString earlierPagesQuestion(const QString &annexOf, int count, const QStringList &files)
{
    QStringList names;
    for (const QString &f : files)
        names << QDir::toNativeSeparators(f);
    return QStringLiteral("Vo výstupnom priečinku sú z predchádzajúceho spracovania strany prílohy %1, ktoré toto "
                          "spracovanie nevytvorí (počet strán prílohy je teraz %2):\n%3\n"
                          "Odstrániť tieto strany? Pri odpovedi Nie sa príloha nevytvorí.")
        .arg(annexOf, QString::number(count), names.join(u'\n'));
}

void xfdfBegin(XmlText &x)
{
    x.Xml_riadok(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.Xml_riadok(QStringLiteral("<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">"));
    x.Xml_zaciatok(QStringLiteral("fields"));
}

void xfdfEnd(XmlText &x, const QString &form)
{
    x.Xml_koniec(QStringLiteral("fields"));
    x.Xml_prvy_atribut(QStringLiteral("href"), form);
    x.Xml_prazdny_element(QStringLiteral("f"));
    x.Xml_koniec(QStringLiteral("xfdf"));
}

QByteArray formDataPage(const FormDataPages &pages, int page)
{
    const int perPage = std::max(1, pages.recordsPerPage);
    XmlText x;
    xfdfBegin(x);
    if (pages.pageFields)
        for (const FormField &f : pages.pageFields(page))
            x.Xml_pole(f.name, f.value);
    // Page 2 at 8 a page takes records 8 to 15 as rows 0 to 7. A field "Meno" on row 3 is written
    // "Meno3" unless fieldName names it otherwise. A page past the records gets its fixed fields
    // only.
    const qsizetype first = qsizetype(page - 1) * perPage;
    for (int row = 0; row < perPage && first + row < pages.records.size(); ++row)
        for (const FormField &f : pages.records.at(first + row))
            x.Xml_pole(pages.fieldName ? pages.fieldName(f.name, row) : f.name + QString::number(row), f.value);
    xfdfEnd(x, pages.form);
    return x.bytes();
}

FormDataPagesResult writeFormDataPages(const FormDataPages &pages)
{
    FormDataPagesResult result;
    result.pages = formDataPageCount(pages.records.size(), pages.recordsPerPage);
    std::vector<OutputFiles> files;
    files.reserve(size_t(result.pages));
    for (int page = 1; page <= result.pages; ++page)
        files.push_back({.input = pages.form, .output = formDataPageFile(pages, page)});
    // back() is safe because formDataPageCount never returns less than 1.
    result.lastFile = files.back().output;
    // A missing form stops the run before the clerk is asked about anything.
    OutputFiles form{.input = pages.form, .askOverwrite = false};
    Kontrola_suborov(form);
    // An earlier run's further pages would stand beside this run's, counted by no page.
    const QStringList earlier = formDataPagesBeyond(pages, result.pages);
    if (!earlier.isEmpty() && !Otazka_ano_nie(earlierPagesQuestion(pages.annexOf, result.pages, earlier))) {
        result.earlierRunKept = true;
        return result;
    }
    // Every page's file is checked before the first write; the loop below writes only files whose
    // writeAllowed is set after this check.
    Kontrola_suborov(files);
    shell::AtomicFileSet written;
    for (int page = 1; page <= result.pages; ++page) {
        const OutputFiles &f = files[size_t(page - 1)];
        if (!f.writeAllowed)
            continue;
        // The page's bytes are only queued here; commit writes all of them together.
        written.add(f.output, formDataPage(pages, page));
        result.written << f.output;
    }
    written.commit();
    // A run whose every page was declined leaves the earlier run's surplus pages in place.
    if (!result.written.isEmpty())
        for (const QString &file : earlier)
            if (QFile::exists(file) && !QFile::remove(file))
                throw EMyError(QStringLiteral("Stranu %1 z predchádzajúceho spracovania sa nepodarilo odstrániť.")
                                   .arg(QDir::toNativeSeparators(file)));
    return result;
}

} // namespace tarix::MyConsts
