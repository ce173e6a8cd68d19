/*
 * Opens message boxes and file dialogs over two of the program's windows, under a dark and a light
 * desktop palette, and judges them by the pixels they paint. The palette is set first, then the
 * windows are built from a temporary start directory, then the box is shown over one of them.
 * textsOf() gathers the controls that show text, and textOnScreen() reduces the picture of each to
 * a background and a contrast, which the test holds against its limits along with the font.
 */
#include "app/ProgramWindows.h"
#include "controls/FlatLook.h"
#include "DesktopLook.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>

namespace
{

// How one text shows on screen: the colour it stands on (the commonest) and how far its ink, the
// pixel that stands out most, stands out.
struct TextOnScreen {
    QColor background;
    double contrast = 0;
};

// Counts the colours in the widget's picture; the commonest is taken as the background, and each
// other colour is compared with it. The widget must be visible and larger than twice the inset.
TextOnScreen textOnScreen(QWidget *widget, int inset)
{
    // Taken from the whole window, so a control that leaves its background to its parent shows it.
    QWidget *window = widget->window();
    const QImage whole = window->grab(QRect(widget->mapTo(window, QPoint()), widget->size())).toImage();
    // The inset is in logical pixels but the image in device pixels: an inset of 3 at a ratio of 2
    // cuts off 6 on each side, which keeps the frame out of the count.
    const int margin = int(inset * whole.devicePixelRatio());
    const QImage shown = whole.copy(whole.rect().adjusted(margin, margin, -margin, -margin));
    QHash<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ++counts[shown.pixel(x, y)];
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    }
    // Starts at 1, so a picture of a single colour, where no text can be seen, stays at 1 and
    // fails the test's limit of 4.5.
    TextOnScreen text{QColor(commonest), 1};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        text.contrast = std::max(text.contrast, contrast(text.background, QColor(it.key())));
    return text;
}

// Every control of the box that shows a text, with what it is drawn on and the margin of its frame.
QList<std::pair<QWidget *, int>> textsOf(QWidget *box)
{
    // The box must already be shown, since invisible controls are left out. Each widget is listed
    // at most once, under the first type that fits. The edit inside a combo box is passed over
    // because the combo is measured as a whole, and a view counts only when it has rows to paint.
    QList<std::pair<QWidget *, int>> texts;
    for (QWidget *w : box->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->width() < 8 || w->height() < 8)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty())
            texts.append({label, 0});
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            texts.append({button, 3});
        else if (auto *edit = qobject_cast<QLineEdit *>(w);
                 edit && !edit->text().isEmpty() && !qobject_cast<QComboBox *>(edit->parentWidget()))
            texts.append({edit, 3});
        else if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->currentText().isEmpty())
            texts.append({combo, 3});
        else if (auto *view = qobject_cast<QAbstractItemView *>(w);
                 view && view->model() && view->model()->rowCount(view->rootIndex()) > 0)
            texts.append({view->viewport(), 0});
    }
    return texts;
}

} // namespace

class TestStandardBoxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void followTheDesktopWhateverWindowTheyBelongTo_data();
    void followTheDesktopWhateverWindowTheyBelongTo();
};

void TestStandardBoxes::cleanup()
{
    // Runs after every data row, failed ones too, so a dark palette does not leak into the next.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestStandardBoxes::followTheDesktopWhateverWindowTheyBelongTo_data()
{
    using K = WidgetPorts::Kind;
    QTest::addColumn<bool>("dark");
    QTest::addColumn<K>("kind");
    QTest::addColumn<QString>("owner");
    // Two palettes, six kinds and two owners make 24 rows.
    for (const bool dark : {true, false}) {
        for (const K kind : {K::Information, K::Confirm, K::YesAbort, K::Error, K::OpenFile, K::SaveFile}) {
            for (const char *owner : {"mainWindow", "exportDialog"}) {
                QTest::addRow("%s, kind %d, over %s", dark ? "dark" : "light", int(kind), owner)
                    << dark << kind << QString::fromLatin1(owner);
            }
        }
    }
}

// The boxes and file dialogs stand over the program's own windows but are the desktop's: its
// colours, its font, and every text on them readable.
void TestStandardBoxes::followTheDesktopWhateverWindowTheyBelongTo()
{
    QFETCH(bool, dark);
    QFETCH(WidgetPorts::Kind, kind);
    QFETCH(QString, owner);
    const QPalette desktop = dark ? darkDesktopPalette() : QApplication::style()->standardPalette();
    // Set before any window exists, so that the windows and boxes are built under it.
    QApplication::setPalette(desktop);

    TempStartDir dir;
    dir.writeCategory(QStringLiteral("Zbiory"), kwBytes("A|0\n \n \n"));
    dir.writeFile(QStringLiteral("Kat/lista.txt"), "Zbiory\r\n");
    const QString previous = QDir::currentPath();
    // The program's windows are built while the temporary directory is current; the old directory
    // comes back right after, so the rest of the test does not depend on it.
    QDir::setCurrent(dir.path());
    ProgramWindows windows;
    QDir::setCurrent(previous);
    // Has the window's own ports answer from a script instead of opening boxes. The box under test
    // comes straight from the make functions and is shown all the same.
    windows.mainWindow.ports().startScript();
    windows.mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.mainWindow));
    QWidget *parent = owner == u"mainWindow" ? static_cast<QWidget *>(&windows.mainWindow)
                                             : static_cast<QWidget *>(&windows.exportDialog);
    if (parent != &windows.mainWindow) {
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent));
    }

    // Declared after the windows, so it is destroyed before them. A box that outlived its parent
    // would be deleted twice, once by the parent and once here.
    std::unique_ptr<QDialog> box;
    if (kind == WidgetPorts::Kind::OpenFile || kind == WidgetPorts::Kind::SaveFile) {
        auto dialog = WidgetPorts::makeFileDialog(kind, QStringLiteral("plik tekstowy|*.txt"), parent,
                                                  HiddenFiles::PlatformDefault);
        dialog->setDirectory(dir.katPath());
        dialog->selectFile(QStringLiteral("lista.txt"));
        box = std::move(dialog);
    } else {
        box = WidgetPorts::makeMessageBox(kind, QStringLiteral("Potwierdź usunięcie pozycji \"Płyta\""),
                                          parent);
    }
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // The name of the file list in Qt's own file dialog; message boxes have none and skip this.
    // The list fills in the background, hence the wait for rows, and selections are cleared
    // because selected rows are painted in other colours.
    if (auto *files = box->findChild<QAbstractItemView *>(QStringLiteral("listView"))) {
        QTRY_VERIFY(files->model()->rowCount(files->rootIndex()) > 0);
        for (QAbstractItemView *view : box->findChildren<QAbstractItemView *>())
            view->selectionModel()->clear();
    }

    // A selected text is drawn in the desktop's selection colours, which are not ours to judge.
    for (QLineEdit *edit : box->findChildren<QLineEdit *>())
        edit->deselect();
    const QList<std::pair<QWidget *, int>> texts = textsOf(box.get());
    // Keeps the loop from passing because nothing was found; a message box already has its text
    // and a button.
    QVERIFY(texts.size() >= 2);
    for (const auto &[widget, inset] : texts) {
        const QString name = QStringLiteral("%1 %2").arg(
            QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        const TextOnScreen shown = textOnScreen(widget, inset);
        QVERIFY2(shown.contrast >= 4.5,
                 qPrintable(name + QStringLiteral(": contrast %1").arg(shown.contrast)));
        QVERIFY2(shown.background != FlatLook::windowColor,
                 qPrintable(name + QStringLiteral(" on the program's blue")));
        if (dark)
            QVERIFY2(luminance(shown.background) < 0.2,
                     qPrintable(name + QStringLiteral(" not on the dark desktop")));
        QVERIFY2(widget->font().family() != FlatLook::textFont().family(),
                 qPrintable(name + QStringLiteral(" in the program's font")));
    }
}

KWIB_TEST_MAIN(TestStandardBoxes)
#include "test_standard_boxes.moc"
