/*
 * Turns the three COLOR settings into palette changes on a form's widgets, chosen by each widget's
 * colour-role property. readFormColors reads the numbers and Nastav_farby_formulara walks the form
 * and its descendants. applyColors picks the colour for one widget's role, and setBackground
 * writes it into that widget's palette.
 */
#include "core/helpers/form_colors.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QVariant>

namespace tarix::MyConsts {

namespace {

const QString kSection = QStringLiteral("COLOR");

// The design colours the roles stand for.
constexpr int kDesignPole1 = 0x008080;
// The design colours in the settings' $00BBGGRR form: kDesignPole1 is red 0x80 with green 0x80,
// kDesignPole2 green 0x80. A field's role decides which of them it starts from.
constexpr int kDesignPole2 = 0x008000;

// The widget's colour is its palette (data side: through the widget's properties).
void setBackground(QObject *w, int value, bool field)
{
    // Byte 0 is red, byte 1 green, byte 2 blue, so 0x0000FF gives pure red and 0x008000 mid green.
    const QColor colour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    QPalette palette = w->property("palette").value<QPalette>();
    if (field) {
        palette.setColor(QPalette::Base, colour);
        if (w->inherits("QComboBox"))
            palette.setColor(QPalette::Button, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        // A grid's background is that of its cells.
        if (w->inherits("QAbstractItemView"))
            palette.setColor(QPalette::Base, colour);
        // Without it the Window colour set above is not painted behind the widget.
        w->setProperty("autoFillBackground", true);
    }
    w->setProperty("palette", QVariant::fromValue(palette));
}

void applyColors(QObject *w, const FormColors &colors)
{
    const QString role = w->property(kColorRoleProperty).toString();
    if (role.isEmpty())
        return;
    int colour = -1;
    bool set = false;
    const bool field = role != QLatin1String("Pozadie");
    if (field) {
        // A Pole1 field keeps Pole1's setting only while that differs from $008000; otherwise a
        // set Pole2 replaces it below. Pole1=$008000 with Pole2=$FFFFFF makes Pole1 fields white.
        // Any role but Pole1 and Pozadie counts as Pole2.
        colour = role == QLatin1String("Pole1") ? kDesignPole1 : kDesignPole2;
        if (colors.pole1 != -1 && colour == kDesignPole1) {
            colour = colors.pole1;
            set = true;
        }
        if (colors.pole2 != -1 && colour == kDesignPole2) {
            colour = colors.pole2;
            set = true;
        }
    } else if (colors.background != -1) {
        colour = colors.background;
        set = true;
    }
    // set stays false when the role's setting is -1, so the widget keeps its design palette
    // untouched.
    if (set && colour >= 0 && colour <= 0xFFFFFF)
        setBackground(w, colour, field);
}

} // namespace

FormColors readFormColors(const ini::IniFile &ini)
{
    return {ini.readInteger(kSection, QStringLiteral("Pole1"), -1),
            ini.readInteger(kSection, QStringLiteral("Pole2"), -1),
            ini.readInteger(kSection, QStringLiteral("Pozadie"), -1)};
}

void Nastav_farby_formulara(QObject *form, const FormColors &colors)
{
    if (!form || colors == FormColors{})
        return;
    try {
        applyColors(form, colors);
        for (QObject *w : form->findChildren<QObject *>())
            applyColors(w, colors);
    } catch (...) {
        // Colours are cosmetic: the window opens with what it has.
    }
}

} // namespace tarix::MyConsts
