#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The look every window of the program shares: its colours, fonts and flat controls. A colour the
// look gives as -1 (panel shadows, gauge and search box borders) is drawn black, as the desktop
// the program was made for resolved it.
namespace FlatLook
{

inline const QColor windowColor{45, 107, 159};
inline const QColor focusColor{47, 110, 166};
inline const QColor pressedColor{45, 106, 159};
inline const QColor borderColor{26, 62, 93};
inline const QColor inactiveCaptionColor{162, 154, 130};
inline const QColor gaugeBarColor{0, 128, 192};
inline const QColor importGaugeColor{51, 102, 153};
// What a disabled caption is drawn in, as the desktop's grey text.
inline const QColor grayTextColor{128, 128, 128};

// Maps the font names the windows ask for to fonts a Debian desktop ships. Safe to call again.
void installFontSubstitutions();

// "Comic Sans MS", 11 pixels: the text of every window.
QFont textFont();
QFont fontOf(const QString &family, int pixelSize, bool bold = false);

// Colours, fonts and flat controls for one top-level window and everything in it. The style sheet
// goes on the application, once, with the first window.
void apply(QWidget *window);

// A label that reads out a figure for its window (a count, a summary): white text in a black frame.
// Call before the label is first shown.
void showAsReadout(QLabel *label);

QString styleSheet();
QString cssColor(const QColor &color);
// A pixel-sized font as a style sheet declaration.
QString cssFont(const QFont &font);

} // namespace FlatLook
