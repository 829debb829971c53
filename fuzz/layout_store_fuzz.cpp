// The grids' layout store (components/grid/registry_ini_file), the user's registry.ini: the
// file is read as a store would find it; no value read holds a CR or LF, every value it holds
// is written back and committed, and a store made afterwards reads every value and section as
// before, each section holding as many values as before (what bounds a layout's "Count").
// Sections are read below an empty key, so that every section of the file is reachable. A
// grid restoring its layout from a section (the first sections of the file) takes no more
// columns than the section holds values, however large its "Count".
#include "fuzz_support.h"

#include "components/grid/grid_layout.h"
#include "components/grid/registry_ini_file.h"
#include "platform/dbctrl/db_grid.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

#include <stdexcept>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Value {
    QString section, name, value;
};

// The (section, name) pairs the file's lines offer to look up, each with the value the store
// reads for it.
QList<Value> lookups(const QString &text, const grid::TRegistryIniFile &store)
{
    QList<Value> values;
    QString section;
    // Any CR or LF ends a line.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    for (const QString &line : text.split(lineEnd, Qt::SkipEmptyParts)) {
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !section.isEmpty() && !line.startsWith(u'[')) {
            const QString name = line.left(eq);
            values.append({section, name, store.readRegistryString(section, name, QStringLiteral("\x01missing"))});
            store.readRegistryInteger(section, name, 0);
            fuzz::require(!values.back().value.contains(u'\r') && !values.back().value.contains(u'\n'),
                          "a value read holds a line break", section + u'/' + name);
        }
    }
    return values;
}

// "Obnoviť rozloženie" of a plain grid from each of the first sections.
void restoreLayouts(const QList<Value> &values, const grid::TRegistryIniFile &store)
{
    constexpr int kSections = 8;
    QStringList sections;
    for (const Value &v : values)
        if (!sections.contains(v.section) && sections.size() < kSections)
            sections.append(v.section);
    for (const QString &section : sections) {
        dbctrl::DBGrid grid;
        grid::LoadLayout(grid, QString(), section);
        fuzz::require(grid.gridModel()->columnCount() <= store.registryValueCount(section),
                      "a layout restored more columns than its section holds values", section);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool configured = [] {
        qputenv("XDG_CONFIG_HOME", fuzz::scratchFolder().toUtf8());
        static int argc = 1;
        static char name[] = "fuzz_layout_store";
        static char *argv[] = {name, nullptr};
        static QApplication app(argc, argv);   // the grids are widgets
        return true;
    }();
    Q_UNUSED(configured);
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeScratchFile(QStringLiteral("tarix/registry.ini"), bytes);
    fuzz::require(grid::TRegistryIniFile::storeFileName() == QDir(fuzz::scratchFolder()).filePath("tarix/registry.ini"),
                  "the store is not the scratch file");
    const QString text = QString::fromUtf8(bytes);

    const grid::TRegistryIniFile original{QString()};
    const QList<Value> before = lookups(text, original);
    {
        grid::TRegistryIniFile store{QString()};
        for (const Value &v : before) {
            if (v.value == QStringLiteral("\x01missing"))
                continue;
            try {
                store.writeRegistryString(v.section, v.name, v.value);
            } catch (const std::invalid_argument &) {
                fuzz::propertyBroken("a value read cannot be written back", v.section + u'/' + v.name);
            }
        }
        store.commit();
    }
    restoreLayouts(before, original);
    const grid::TRegistryIniFile after{QString()};
    for (const Value &v : before) {
        const QString now = after.readRegistryString(v.section, v.name, QStringLiteral("\x01missing"));
        fuzz::require(now == v.value, "a value reads otherwise after it was written back",
                      u'[' + v.section + u"] "_s + v.name + u": <"_s + v.value + u"> became <"_s + now + u'>');
        fuzz::require(after.registrySectionExists(v.section), "a section is gone after its values were written back",
                      v.section);
        fuzz::require(after.registryValueCount(v.section) == original.registryValueCount(v.section),
                      "a section holds another number of values after its values were written back", v.section);
    }
    return 0;
}
