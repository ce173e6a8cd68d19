/*
 * Builds a fixed dark palette and measures how far two colours stand apart. The palette needs no
 * running desktop theme. contrast() calls luminance() on both colours and compares the results,
 * which ignore alpha, so a translucent colour counts as opaque.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <QColor>
#include <QPalette>

// A desktop in a dark theme, as a platform theme such as GTK's Adwaita:dark hands it to Qt.
inline QPalette darkDesktopPalette()
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor &color) {
        // All covers the active, inactive and disabled groups, so a disabled widget gets these
        // same colours.
        palette.setColor(QPalette::All, role, color);
    };
    set(QPalette::Window, {53, 53, 53});
    set(QPalette::WindowText, {238, 238, 236});
    set(QPalette::Base, {36, 36, 36});
    set(QPalette::AlternateBase, {45, 45, 45});
    set(QPalette::Text, {238, 238, 236});
    set(QPalette::Button, {60, 60, 60});
    set(QPalette::ButtonText, {238, 238, 236});
    set(QPalette::Light, {90, 90, 90});
    set(QPalette::Midlight, {75, 75, 75});
    set(QPalette::Mid, {45, 45, 45});
    set(QPalette::Dark, {30, 30, 30});
    set(QPalette::Shadow, {10, 10, 10});
    set(QPalette::Highlight, {53, 132, 228});
    set(QPalette::HighlightedText, Qt::white);
    set(QPalette::PlaceholderText, {150, 150, 150});
    return palette;
}

// The relative luminance and contrast ratio of WCAG 2.
inline double luminance(const QColor &color)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Dividing the lighter by the darker makes the argument order irrelevant. White and black give
    // 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
