/*
 * Builds an XML document as text in m_text, line by line with CR LF ends, and saves it in one step
 * through writeFileAtomically. Attributes are collected in m_attributes by Xml_prvy_atribut and
 * Xml_pridaj_atribut and used by the next Xml_zaciatok_s_atributmi or Xml_prazdny_element. They
 * stay in place after use until the next first attribute or clear.
 */
#include "core/helpers/xml_output.h"

#include "platform/shell/atomic_file.h"

namespace tarix::MyConsts {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// The value appended with "&", "<", ">" (and in attributes '"') as entities. The runs
// between them are appended whole: a document of thousands of fields is built without a
// temporary string per value.
void appendEscaped(QString &out, QStringView value, bool attribute)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QLatin1StringView entity;
        switch (value[i].unicode()) {
        case u'&':
            entity = QLatin1StringView("&amp;");
            break;
        case u'<':
            entity = QLatin1StringView("&lt;");
            break;
        case u'>':
            entity = QLatin1StringView("&gt;");
            break;
        case u'"':
            // Outside attributes a '"' stays as it is, and apostrophes are never escaped.
            if (attribute)
                entity = QLatin1StringView("&quot;");
            break;
        default:
            break;
        }
        // entity stays empty for ordinary characters, so only an escaped character flushes the run
        // since the last one.
        if (entity.isEmpty())
            continue;
        out += value.mid(from, i - from);
        out += entity;
        from = i + 1;
    }
    // This is the run after the last escaped character, or the whole value when nothing needed
    // escaping.
    out += value.mid(from);
}

// The parts appended one after the other, then a line end.
template <class... Parts>
void appendLine(QString &text, const Parts &...parts)
{
    ((text += parts), ...);
    text += kLineEnd;
}
} // namespace

void XmlText::Xml_novy_riadok() { m_text += kLineEnd; }

void XmlText::Xml_riadok(const QString &text) { appendLine(m_text, text); }

void XmlText::Xml_zaciatok(const QString &tag) { appendLine(m_text, u'<', tag, u'>'); }

void XmlText::Xml_koniec(const QString &tag) { appendLine(m_text, QLatin1StringView("</"), tag, u'>'); }

void XmlText::Xml_element(const QString &tag, const QString &value)
{
    m_text += u'<';
    m_text += tag;
    m_text += u'>';
    appendEscaped(m_text, value, false);
    // The value stands on the tag's own line, and Xml_koniec closes it and ends the line, e.g.
    // <a>x &amp; y</a>.
    Xml_koniec(tag);
}

void XmlText::Xml_element_neprazdny(const QString &tag, const QString &value)
{
    // A value of blanks only writes nothing, while a nonblank value is written with its blanks.
    if (!value.trimmed().isEmpty())
        Xml_element(tag, value);
}

void XmlText::Xml_prazdny_element(const QString &tag)
{
    // With no attributes collected, this gives "<tag />".
    appendLine(m_text, u'<', tag, u' ', m_attributes, QLatin1StringView("/>"));
}

void XmlText::Xml_zaciatok_s_atributmi(const QString &tag) { appendLine(m_text, u'<', tag, u' ', m_attributes, u'>'); }

void XmlText::Xml_pole(const QString &name, const QString &value)
{
    // Replaces any collected attributes, then writes <field name="...">, <value>...</value> and
    // </field> on three lines.
    Xml_prvy_atribut(QStringLiteral("name"), name);
    Xml_zaciatok_s_atributmi(QStringLiteral("field"));
    Xml_element(QStringLiteral("value"), value);
    Xml_koniec(QStringLiteral("field"));
}

void XmlText::Xml_pridaj_atribut(const QString &name, const QString &value)
{
    // Attributes are joined by a single blank: name="a" id="b".
    if (!m_attributes.isEmpty())
        m_attributes += u' ';
    m_attributes += name;
    m_attributes += QLatin1StringView("=\"");
    appendEscaped(m_attributes, value, true);
    m_attributes += u'"';
}

void XmlText::Xml_prvy_atribut(const QString &name, const QString &value)
{
    m_attributes.clear();
    Xml_pridaj_atribut(name, value);
}

void XmlText::clear()
{
    m_text.clear();
    m_attributes.clear();
}

void XmlText::Xml_uloz(const QString &path) const { shell::writeFileAtomically(path, bytes()); }

} // namespace tarix::MyConsts
