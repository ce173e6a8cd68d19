/*
 * Gives a top-level window its palette and font and, with the first window, gives the application
 * its style sheet. Colours come from the constants in the header and reach the screen by two
 * paths: the palette set on each window, and the sheet, where they are written in as rgb() text.
 * The sheet's rules match by object name, so a control gets the flat look only beneath a widget
 * named "panel", and a menu only under one of the names listed there. The one state kept between
 * calls is the application's own style sheet.
 */
#include "controls/FlatLook.h"

#include "controls/FocusMarker.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace FlatLook
{

void installFontSubstitutions()
{
    // Qt turns to these only when the family asked for is not installed, and tries them in the
    // order given: Comic Neue first, then DejaVu Sans.
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Liberation has no black weight; DejaVu's bold is the nearest heavy face.
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("DejaVu Sans"));
}

QFont fontOf(const QString &family, int pixelSize, bool bold)
{
    // The size is set in pixels, never points: cssFont reads pixelSize(), which is -1 for a font
    // sized in points.
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont textFont()
{
    // The style sheet spells out the same family and size, so a change here has to be made there
    // too.
    return fontOf(QStringLiteral("Comic Sans MS"), 11);
}

QString cssFont(const QFont &font)
{
    // textFont() gives font: 11px "Comic Sans MS"; and a bold one has "bold " before the size. The
    // font shorthand cannot carry a strike-out, so that follows as a declaration of its own.
    QString css = QStringLiteral("font: %1%2px \"%3\";")
                      .arg(font.bold() ? QStringLiteral("bold ") : QString())
                      .arg(font.pixelSize())
                      .arg(font.family());
    if (font.strikeOut())
        css += QStringLiteral(" text-decoration: line-through;");
    return css;
}

QString cssColor(const QColor &c)
{
    // Alpha is dropped; windowColor becomes rgb(45, 107, 159).
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QString styleSheet()
{
    // Every rule reaches only the controls on a window's panel, and the program's own menus: message
    // boxes and file dialogs belong to a window without being on its panel, so they keep the
    // desktop's palette and font, light or dark. Fonts go into the sheet too: a window's own font
    // does not reach children a sheet styles.
    const QString sheet = QStringLiteral(R"(
#panel QLabel, #panel QPushButton, #panel QLineEdit, #panel QCheckBox, #panel QListView, #panel QGroupBox,
#panel QTableView, #panel QHeaderView, #itemMenu, #categoryMenu, #infoMenu { font-family: "Comic Sans MS"; font-size: 11px; }
#panel QPushButton { background: %window%; color: black; border: 1px solid %border%; padding: 0px; }
#panel QPushButton:hover, #panel QPushButton:focus { background: %focus%; }
#panel QPushButton:pressed { background: %pressed%; }
#panel QLineEdit { background: %window%; color: white; border: 1px solid %border%; padding: 0px 2px; }
#panel QLineEdit:focus { background: %focus%; }
#panel QLineEdit:disabled { color: %gray%; border-color: %gray%; }
#panel QCheckBox { color: black; }
#panel QCheckBox::indicator { width: 11px; height: 11px; border: 1px solid %border%; background: %window%; }
#panel QCheckBox::indicator:hover, #panel QCheckBox::indicator:focus { background: %focus%; }
#panel QCheckBox::indicator:checked { background: white; image: url(:/controls/check.png); }
#panel QListView { background: %window%; color: white; border: 1px solid %border%; outline: none; }
#panel QTableView { background: %window%; color: white; border: 1px solid %border%; gridline-color: %border%; outline: none; }
#panel QHeaderView::section { background: %window%; color: black; border: none; border-right: 1px solid %border%; border-bottom: 1px solid %border%; padding: 0px 3px; }
#panel QGroupBox { color: black; border: 1px solid %border%; margin-top: 6px; }
#panel QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0px 2px; }
#panel QLabel { color: black; background: transparent; }
#panel QLabel:disabled { color: %gray%; }
#panel QLabel[readout="true"] { color: white; border: 1px solid black; }
#panel { border: 1px solid black; }
)");
    // A marker added to the sheet needs its own replacement here, or it stays in the text and
    // breaks its rule.
    QString result = sheet;
    result.replace(QStringLiteral("%window%"), cssColor(windowColor));
    result.replace(QStringLiteral("%focus%"), cssColor(focusColor));
    result.replace(QStringLiteral("%pressed%"), cssColor(pressedColor));
    result.replace(QStringLiteral("%border%"), cssColor(borderColor));
    result.replace(QStringLiteral("%gray%"), cssColor(grayTextColor));
    return result;
}

void showAsReadout(QLabel *label)
{
    // The sheet's QLabel[readout="true"] rule matches this property and, being more specific,
    // overrides the black text of other panel labels. Qt matches it when the label is polished, so
    // setting it later changes nothing by itself.
    label->setProperty("readout", true);
}

void apply(QWidget *window)
{
    QPalette palette = window->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, windowColor);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // setColor without a group fills every group, so the disabled greys have to come after the
    // white set above.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grayTextColor);
    palette.setColor(QPalette::Disabled, QPalette::Text, grayTextColor);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFont(textFont());
    // One sheet for all windows, read once: the application takes it with the first window, before
    // that window has children to restyle.
    if (qApp->styleSheet().isEmpty()) {
        // A non-empty application sheet is the sign that these steps have run; one set elsewhere
        // before the first window would skip all three.
        installFontSubstitutions();
        qApp->setStyleSheet(styleSheet());
        FocusMarker::followFocus();
    }
}

} // namespace FlatLook
