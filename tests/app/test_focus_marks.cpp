#include "DesktopLook.h"
#include "StartedProgram.h"
#include "TestMain.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

namespace
{

const QByteArray records = kwBytes("Album|-1\n | \n | \nMapa|0\n | \n | \nZnaczek|0\n | \n | \n");

// The sides of rect along which some pixel within depth of the edge changed from before to after by
// at least 3:1.
QStringList markedSides(const QImage &before, const QImage &after, const QRect &rect, int depth)
{
    const auto marked = [&](int x0, int y0, int dx, int dy, int length, int inX, int inY) {
        for (int d = 0; d < depth; ++d) {
            for (int i = 0; i < length; ++i) {
                const QPoint p(x0 + dx * i + inX * d, y0 + dy * i + inY * d);
                if (before.rect().contains(p) && contrast(before.pixelColor(p), after.pixelColor(p)) >= 3)
                    return true;
            }
        }
        return false;
    };
    QStringList sides;
    if (marked(rect.left(), rect.top(), 1, 0, rect.width(), 0, 1))
        sides.append(QStringLiteral("top"));
    if (marked(rect.left(), rect.bottom(), 1, 0, rect.width(), 0, -1))
        sides.append(QStringLiteral("bottom"));
    if (marked(rect.left(), rect.top(), 0, 1, rect.height(), 1, 0))
        sides.append(QStringLiteral("left"));
    if (marked(rect.right(), rect.top(), 0, 1, rect.height(), -1, 0))
        sides.append(QStringLiteral("right"));
    return sides;
}

const QStringList allSides{QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"),
                           QStringLiteral("right")};

// The window as it is drawn, in its own pixels.
QImage shot(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The program with a category open, its boxes scripted, on a light or dark desktop.
struct FocusedProgram : StartedProgram {
    explicit FocusedProgram(bool dark)
        : StartedProgram({{QStringLiteral("Zbiory"), records}, {QStringLiteral("Inne"), records}})
    {
        QApplication::setPalette(dark ? darkDesktopPalette() : QApplication::style()->standardPalette());
        click(window().categoryListView(), 1);
    }
    ~FocusedProgram() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    QWidget *shown(const QString &name)
    {
        QWidget *w =
            name == u"mainWindow" ? static_cast<QWidget *>(&window()) : window().findChild<QWidget *>(name);
        if (!w)
            qFatal("no window %s", qPrintable(name));
        w->show();
        w->activateWindow();
        // Qt counts a window active before the platform has said so to the application.
        if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
            qFatal("%s not active", qPrintable(name));
        return w;
    }
};

} // namespace

class TestFocusMarks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyControlShowsTheKeyboard_data();
    void everyControlShowsTheKeyboard();
    void theEntryWithTheKeyboardIsMarked();
};

void TestFocusMarks::everyControlShowsTheKeyboard_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("window");
    for (const bool dark : {false, true}) {
        for (const char *window :
             {"mainWindow", "addCategoryDialog", "addItemDialog", "changeItemDialog", "exportDialog",
              "renameCategoryDialog", "importDialog", "collectionSearchDialog", "tableWindow"}) {
            QTest::addRow("%s, %s desktop", window, dark ? "dark" : "light")
                << dark << QString::fromLatin1(window);
        }
    }
}

// Each control that takes the keyboard, given it, draws a mark along all four of its sides that
// stands out from what was there by 3:1 or more.
void TestFocusMarks::everyControlShowsTheKeyboard()
{
    QFETCH(bool, dark);
    QFETCH(QString, window);
    FocusedProgram program(dark);
    QWidget *shown = program.shown(window);
    int controls = 0;
    for (QWidget *control : shown->findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisible() || !control->isEnabled() ||
            control->window() != shown)
            continue;
        ++controls;
        shown->setFocus();
        const QImage before = shot(shown);
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        const QImage after = shot(shown);
        const QRect rect(control->mapTo(shown, QPoint()), control->size());
        QCOMPARE(markedSides(before, after, rect, 3), allSides);
        // The mark goes with the keyboard.
        shown->setFocus();
        QCOMPARE(markedSides(before, shot(shown), rect, 3), QStringList());
    }
    QVERIFY(controls >= 2);
}

// In the list with the keyboard, the current entry is marked whether it is highlighted or not.
void TestFocusMarks::theEntryWithTheKeyboardIsMarked()
{
    FocusedProgram program(false);
    MainWindow &window = program.window();
    program.shown(QStringLiteral("mainWindow"));
    FlatListView *items = window.itemListView();
    items->setFocus();
    program.click(items, 0);
    const auto entryRect = [&](int row) {
        return QRect(
            items->viewport()->mapTo(&window, items->visualRect(items->model()->index(row, 0)).topLeft()),
            items->visualRect(items->model()->index(row, 0)).size());
    };
    const QImage chosen = shot(&window);
    items->selectionModel()->setCurrentIndex(items->model()->index(2, 0), QItemSelectionModel::NoUpdate);
    const QImage moved = shot(&window);
    QCOMPARE(items->selectionModel()->selectedIndexes(), QModelIndexList({items->model()->index(0, 0)}));
    QCOMPARE(markedSides(chosen, moved, entryRect(2), 2), allSides);
    // The highlighted entry, no longer current, keeps its highlight without the mark.
    QCOMPARE(markedSides(moved, chosen, entryRect(0), 2), allSides);
    // The other list, without the keyboard, marks none of its entries.
    FlatListView *categories = window.categoryListView();
    const QRect current(
        categories->viewport()->mapTo(&window, categories->visualRect(categories->currentIndex()).topLeft()),
        categories->visualRect(categories->currentIndex()).size());
    categories->setFocus();
    const QImage categoriesFocused = shot(&window);
    items->setFocus();
    QCOMPARE(markedSides(categoriesFocused, shot(&window), current, 2), allSides);
}

KWIB_TEST_MAIN(TestFocusMarks)
#include "test_focus_marks.moc"
