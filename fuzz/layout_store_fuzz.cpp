// The grids' layout store (components/grid/registry_ini_file), the user's registry.ini: the
// file is read as a store would find it; every value it holds is written back and committed,
// and a store made afterwards reads every value and section as before. Sections are read
// below an empty key, so that every section of the file is reachable.
#include "fuzz_support.h"

#include "components/grid/registry_ini_file.h"

#include <QDir>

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
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !section.isEmpty()) {
            const QString name = line.left(eq);
            values.append({section, name, store.readRegistryString(section, name, QStringLiteral("\x01missing"))});
            store.readRegistryInteger(section, name, 0);
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool configured = [] {
        qputenv("XDG_CONFIG_HOME", fuzz::scratchFolder().toUtf8());
        return true;
    }();
    Q_UNUSED(configured);
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeScratchFile(QStringLiteral("tarix/registry.ini"), bytes);
    fuzz::require(grid::TRegistryIniFile::storeFileName() == QDir(fuzz::scratchFolder()).filePath("tarix/registry.ini"),
                  "the store is not the scratch file");
    const QString text = QString::fromUtf8(bytes);

    const QList<Value> before = lookups(text, grid::TRegistryIniFile(QString()));
    {
        grid::TRegistryIniFile store{QString()};
        for (const Value &v : before) {
            // A CR inside a line is read as it stands, but may not be written.
            if (v.value == QStringLiteral("\x01missing") || (v.section + v.name + v.value).contains(u'\r'))
                continue;
            try {
                store.writeRegistryString(v.section, v.name, v.value);
            } catch (const std::invalid_argument &) {
                fuzz::propertyBroken("a value read cannot be written back", v.section + u'/' + v.name);
            }
        }
        store.commit();
    }
    const grid::TRegistryIniFile after{QString()};
    for (const Value &v : before) {
        // A CR inside a line is a line break to the store: it is not kept through a commit.
        if ((v.section + v.name + v.value).contains(u'\r'))
            continue;
        const QString now = after.readRegistryString(v.section, v.name, QStringLiteral("\x01missing"));
        fuzz::require(now == v.value, "a value reads otherwise after it was written back",
                      u'[' + v.section + u"] "_s + v.name + u": <"_s + v.value + u"> became <"_s + now + u'>');
        fuzz::require(after.registrySectionExists(v.section), "a section is gone after its values were written back",
                      v.section);
    }
    return 0;
}
