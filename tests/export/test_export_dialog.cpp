/*
 * These tests check the export dialog from its look to the file it writes. Each test makes its own
 * OpenedDialog, a main window in a temporary start directory with a category chosen, so nothing
 * carries over from one test to the next. Controls are reached by object name. Tests of drawing
 * and typing show the dialog modeless and act on it directly; tests of opening, cancelling and
 * saving go through showOnce(), which acts from inside the blocking start() call. The separator
 * edits are linked in pairs across neighbouring descriptions, which several expected texts depend
 * on.
 */
#include "app/MainWindow.h"
#include "controls/Cp1250Validator.h"
#include "controls/FlatLook.h"
#include "export/ExportDialog.h"
#include "TestMain.h"

#include "NamedChild.h"
#include "TempStartDir.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{

// Rower is checked; Książka's second description and both of their last two were left empty.
const char *const DialogTwoItems = "Rower|-1\n"
                             "czerwony|2004\n"
                             " | \n"
                             "Ksi\xB9\xBFka|0\n"
                             "Lem| \n"
                             " | \n";

using Typing = QList<QPair<QString, QString>>;

// The object name of one of description n's controls: "Box", "LeftSeparator" or "RightSeparator".
QString description(int n, const char *control)
{
    return QStringLiteral("description%1").arg(n) + QLatin1String(control);
}

// Every edit of the dialog, in the order editTexts() lists their texts.
QStringList editNames()
{
    // The order is a contract: editTexts() and editTextsOf() return lists parallel to this one,
    // and the mirroring test turns a name into an index. Description 1's separators are at 3 and
    // 4, description 2's at 5 and 6.
    QStringList names{"checkSeparator", "checkedText", "uncheckedText"};
    for (int n = 1; n <= 4; ++n)
        names << description(n, "LeftSeparator") << description(n, "RightSeparator");
    return names;
}

// What editTexts() gives when the named edits hold these texts and every other edit is empty.
QStringList editTextsOf(const QMap<QString, QString> &texts)
{
    QStringList list;
    // value() gives an empty string for a name that is not in the map, so callers list only the
    // edits that hold text.
    for (const QString &name : editNames())
        list.append(texts.value(name));
    return list;
}

// A main window started in a start directory of its own, with the export dialog as its child and
// a category to export.
struct OpenedDialog {
    TempStartDir dir;
    // Declared after dir, so the window is destroyed while its start directory still exists.
    std::unique_ptr<MainWindow> main;
    ExportDialog *dialog = nullptr;

    OpenedDialog()
    {
        dir.writeCategory("Rzeczy", kwBytes(DialogTwoItems));
        // The main window takes the current directory as its start directory, so the switch has to
        // surround its construction. It is undone at once because the current directory belongs to
        // the whole process.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        main = std::make_unique<MainWindow>();
        QDir::setCurrent(previous);
        main->ports().startScript();
        // Without a chosen category the dialog refuses to open, as needsACategoryToOpen() checks.
        main->session().setCategoryFile("Rzeczy.kw");
        dialog = new ExportDialog(main.get(), main->session(), main->ports());
    }

    template <typename W = QWidget> W *child(const QString &name) const
    {
        return namedChild<W>(*dialog, name);
    }
    QLineEdit *edit(const QString &name) const { return child<QLineEdit>(name); }
    QCheckBox *box(const QString &name) const { return child<QCheckBox>(name); }

    void click(const QString &checkBox) const
    {
        QCheckBox *b = box(checkBox);
        // A check box takes clicks only over its mark and text, so the point lies 6 pixels from
        // the left edge instead of in the middle, which can be blank in a wide box.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    void type(const QString &editName, const QString &text) const
    {
        QLineEdit *e = child<QLineEdit>(editName);
        // Selecting first makes the typed text replace the old one. Keys are sent instead of
        // calling setText() because the dialog copies text to a partner edit when a key is
        // released.
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    void showModeless() const
    {
        dialog->show();
        // Ends the whole run: a QVERIFY in this helper would only return to the test, which would
        // go on with a dialog that is not on screen.
        if (!QTest::qWaitForWindowExposed(dialog))
            qFatal("export dialog not shown");
    }

    // One showing as the item menu starts it; action runs inside it. Returns whether the dialog
    // was still open after the action; "Anuluj" closes it then.
    bool showOnce(const std::function<void()> &action) const
    {
        // start() blocks until the dialog closes, so the action is put on a timer that fires in
        // the dialog's own event loop. If start() returns without opening, the timer dies with
        // this call and the action never runs, which needsACategoryToOpen() relies on.
        bool leftOpen = false;
        QTimer inside;
        // A repeating zero timer could run the action again and again while the dialog stays open.
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            action();
            // Read before "Anuluj" is clicked, since that closes the dialog and would hide how the
            // action left it.
            leftOpen = dialog->isVisible();
            if (leftOpen)
                QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
        });
        inside.start(0);
        dialog->start();
        return leftOpen;
    }

    QStringList editTexts() const
    {
        QStringList texts;
        for (const QString &name : editNames())
            texts.append(edit(name)->text());
        return texts;
    }

    QList<WidgetPorts::Kind> shownKinds() const
    {
        QList<WidgetPorts::Kind> kinds;
        // File choices are listed with the messages, in the order they came up, so a test can pin
        // the whole exchange.
        for (const WidgetPorts::Shown &s : main->ports().shown())
            kinds.append(s.kind);
        return kinds;
    }
};

bool above(const QWidget *a, const QWidget *b, const QWidget *window)
{
    // Both points are mapped to the window because the controls can lie in different group boxes.
    // Edges that touch count as above: a control at y 10 with height 20 ends at 30, and one
    // starting at 30 is below it.
    return a->mapTo(window, QPoint(0, a->height())).y() <= b->mapTo(window, QPoint()).y();
}

// The spans, in logical pixels, of text drawn dark on the window colour in the rows top to bottom
// of widget, between its borders; ink closer than a word's gap is one span.
QList<QPair<int, int>> inkSpans(QWidget *widget, int top, int bottom)
{
    // The picture is in device pixels while the caller's rows and the widget's width are logical,
    // hence the ratio below.
    const QImage shown = widget->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    QList<QPair<int, int>> spans;
    const int wordGap = 8;
    // A pixel counts as ink only when it is more than 20 grey levels darker than the window
    // colour, which leaves out the background and the faintest edge smoothing.
    const int inkBelow = qGray(FlatLook::windowColor.rgb()) - 20;
    for (int x = 1; x < widget->width() - 1; ++x) {
        bool ink = false;
        // bottom is included: at ratio 2, rows 10 to 20 are read as device rows 20 to 41.
        for (int y = int(top * ratio); y < int((bottom + 1) * ratio) && !ink; ++y) {
            for (int dx = 0; dx < int(ratio) && !ink; ++dx)
                ink = qGray(shown.pixel(int(x * ratio) + dx, y)) < inkBelow;
        }
        if (!ink)
            continue;
        // With the last ink at 20, ink at 28 extends the span and ink at 29 starts a new one, so
        // the words of one caption stay together.
        if (!spans.isEmpty() && x - spans.last().second <= wordGap)
            spans.last().second = x;
        else
            spans.append({x, x});
    }
    return spans;
}

// The brightest pixel of what the widget shows.
int brightest(QWidget *widget)
{
    const QImage shown = widget->grab().toImage();
    int most = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            most = std::max(most, qGray(shown.pixel(x, y)));
    return most;
}

bool leftOf(const QWidget *a, const QWidget *b, const QWidget *window)
{
    // The sideways twin of above(): a's right edge may touch b's left edge but not pass it.
    return a->mapTo(window, QPoint(a->width(), 0)).x() <= b->mapTo(window, QPoint()).x();
}

} // namespace

class TestExportDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsItsTexts_data();
    void showsItsTexts();
    void controlsStandAsArranged_data();
    void controlsStandAsArranged();
    void siblingsDoNotOverlapAndStayInside();
    void headersStandOverTheirColumnsApart();
    void disabledEditsLookDisabled();
    void startsWithTheDefaults_data();
    void startsWithTheDefaults();
    void togglingEnablesItsEdits_data();
    void togglingEnablesItsEdits();
    void keyReleaseMirrorsTheNeighbour_data();
    void keyReleaseMirrorsTheNeighbour();
    void textChangedWithoutAKeyReachesThePartnerAtTheNextKey();
    void needsACategoryToOpen();
    void optionsSurviveAnotherShowing();
    void saveWritesWhatTheControlsChose_data();
    void saveWritesWhatTheControlsChose();
    void fileThatCannotBeCreatedKeepsTheDialogOpen();
};

void TestExportDialog::showsItsTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const auto row = [](const QString &name, const QString &text) {
        QTest::newRow(qPrintable(name)) << name << text;
    };
    row("optionsGroup", " Opcje ");
    row("checkStateGroup", " Zaznaczenie ");
    row("descriptionsGroup", " Dodatkowy opis ");
    row("numberingBox", "Numeruj linie");
    row("checkStateBox", "Dodaj opis");
    row(description(1, "Box"), "Dodaj opis 1");
    row(description(2, "Box"), "Dodaj opis 2");
    row(description(3, "Box"), "Dodaj opis 3");
    row(description(4, "Box"), "Dodaj opis 4");
    row("checkSeparatorCaption", "znak dzielący");
    row("checkedTextCaption", "Opis zaznaczenia");
    row("uncheckedTextCaption", "Zanegowany opis");
    row("leftSeparatorCaption", "znak dzielący");
    row("descriptionCaption", "dodaj opis");
    row("rightSeparatorCaption", "znak dzielący");
    row("saveButton", "Zapisz");
    row("cancelButton", "Anuluj");
}

void TestExportDialog::showsItsTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    OpenedDialog fixture;
    QWidget *widget = fixture.child(name);
    // Each kind keeps its text elsewhere. Push buttons and check boxes are both caught by
    // QAbstractButton, and whatever is left has to be a label.
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(qobject_cast<QLabel *>(widget)->text(), text);
    QCOMPARE(fixture.dialog->windowTitle(), QStringLiteral("Zapisz kategorie"));
    QCOMPARE(fixture.dialog->size(), QSize(250, 361));
}

void TestExportDialog::controlsStandAsArranged_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sideBySide");
    const auto row = [](const QString &first, const QString &second, bool sideBySide) {
        QTest::newRow(qPrintable(first + (sideBySide ? " left of " : " above ") + second))
            << first << second << sideBySide;
    };
    row("numberingBox", "checkStateGroup", false);
    row("checkStateGroup", "descriptionsGroup", false);
    row("optionsGroup", "saveButton", false);
    row("saveButton", "cancelButton", true);
    row("checkSeparatorCaption", "checkSeparator", false);
    row("checkSeparator", "checkStateBox", true);
    row("checkSeparator", "checkedTextCaption", false);
    row("checkedTextCaption", "checkedText", false);
    row("uncheckedTextCaption", "uncheckedText", false);
    row("checkedText", "uncheckedText", true);
    row("leftSeparatorCaption", description(1, "LeftSeparator"), false);
    row("descriptionCaption", description(1, "Box"), false);
    row("rightSeparatorCaption", description(1, "RightSeparator"), false);
    row("leftSeparatorCaption", "descriptionCaption", true);
    row("descriptionCaption", "rightSeparatorCaption", true);
    for (int n = 1; n <= 4; ++n) {
        row(description(n, "LeftSeparator"), description(n, "Box"), true);
        row(description(n, "Box"), description(n, "RightSeparator"), true);
        if (n < 4) {
            for (const char *control : {"LeftSeparator", "Box", "RightSeparator"})
                row(description(n, control), description(n + 1, control), false);
        }
    }
}

void TestExportDialog::controlsStandAsArranged()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sideBySide);
    OpenedDialog fixture;
    const QWidget *a = fixture.child(first);
    const QWidget *b = fixture.child(second);
    if (sideBySide) {
        QVERIFY(leftOf(a, b, fixture.dialog));
        // Being left of b is not enough: a control in another row would pass too. Neither may lie
        // wholly above the other, so the two share some rows.
        QVERIFY(!above(a, b, fixture.dialog) && !above(b, a, fixture.dialog));
    } else {
        QVERIFY(above(a, b, fixture.dialog));
    }
}

void TestExportDialog::siblingsDoNotOverlapAndStayInside()
{
    OpenedDialog fixture;
    const QList<QWidget *> all = fixture.dialog->panel()->findChildren<QWidget *>();
    for (const QWidget *widget : all) {
        if (widget->objectName().isEmpty())
            continue;
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                 qPrintable(widget->objectName()));
        for (const QWidget *other : all) {
            // geometry() is relative to the parent, so two rectangles can be compared only if the
            // widgets share one.
            if (other != widget && !other->objectName().isEmpty() &&
                other->parentWidget() == widget->parentWidget())
                QVERIFY2(!widget->geometry().intersects(other->geometry()),
                         qPrintable(widget->objectName() + " overlaps " + other->objectName()));
        }
    }
}

// What is drawn, not where the labels' boxes are: each header's text over its column, with room
// between them and before the group's border, at whatever scale the test runs.
void TestExportDialog::headersStandOverTheirColumnsApart()
{
    OpenedDialog fixture;
    fixture.showModeless();
    auto *group = fixture.child<QGroupBox>("descriptionsGroup");
    const QStringList headers{"leftSeparatorCaption", "descriptionCaption", "rightSeparatorCaption"};
    const QStringList columns{description(1, "LeftSeparator"), description(1, "Box"),
                              description(1, "RightSeparator")};
    const QWidget *first = fixture.child(headers[0]);
    // The strip is as tall as the left header, with its rows taken in the group's own coordinates;
    // one strip is expected to catch all three headers.
    const QList<QPair<int, int>> spans = inkSpans(group, first->y(), first->geometry().bottom());
    // More than three would mean a caption broken apart, fewer that two headers run into one
    // another or one is not drawn.
    QCOMPARE(spans.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto *header = fixture.child<QLabel>(headers[i]);
        QVERIFY2(header->width() >= header->sizeHint().width(), qPrintable(headers[i] + " is cut"));
        const QRect column = fixture.child(columns[i])->geometry();
        // A text drawn from 12 to 58 has its middle at 35, and that point has to fall within the
        // column's control.
        const int middle = (spans[i].first + spans[i].second) / 2;
        QVERIFY2(middle >= column.left() && middle <= column.right(), qPrintable(headers[i]));
    }
    // inkSpans() already parts texts that are 9 or more apart; the limit here asks for one pixel
    // more.
    QVERIFY2(spans[1].first - spans[0].second >= 10, "left and middle headers run together");
    QVERIFY2(spans[2].first - spans[1].second >= 10, "middle and right headers run together");
    QVERIFY2(spans[0].first >= 4, "left header touches the border");
    // width() - 1 is the last column, so this mirrors the left check: in a group 200 wide the text
    // may end at 195.
    QVERIFY2(group->width() - 1 - spans[2].second >= 4, "right header touches the border");
}

// A disabled edit shows its text and frame grey, an enabled one white text in the flat frame.
void TestExportDialog::disabledEditsLookDisabled()
{
    OpenedDialog fixture;
    fixture.showModeless();
    QLineEdit *disabled = fixture.edit("checkSeparator");
    // These two start out with the same text, " - ", one disabled and one enabled, so only the
    // state can make them look different.
    QLineEdit *enabled = fixture.edit(description(1, "LeftSeparator"));
    QVERIFY(!disabled->isEnabled() && enabled->isEnabled());
    QCOMPARE(disabled->text(), enabled->text());
    // A brightness from 160 to 200 fails both checks, so the two looks have to be clearly apart.
    QVERIFY(brightest(enabled) > 200);
    QVERIFY(brightest(disabled) < 160);
    // Column 0 at half height is on the left frame, clear of the text and the corners. At a larger
    // scale the point still falls in that first column, so it is not scaled.
    const QPoint onFrame(0, enabled->height() / 2);
    QVERIFY(disabled->grab().toImage().pixelColor(onFrame) != enabled->grab().toImage().pixelColor(onFrame));
}

void TestExportDialog::startsWithTheDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("enabled");
    const auto row = [](const QString &name, const QVariant &value, bool enabled) {
        QTest::newRow(qPrintable(name)) << name << value << enabled;
    };
    row("numberingBox", true, true);
    row("checkStateBox", false, true);
    row("checkSeparator", " - ", false);
    row("checkedText", "", false);
    row("uncheckedText", "", false);
    // Description 1 is the only one switched on, so its two separators are the only ones enabled.
    row(description(1, "LeftSeparator"), " - ", true);
    row(description(1, "Box"), true, true);
    row(description(1, "RightSeparator"), "", true);
    row(description(2, "LeftSeparator"), "", false);
    row(description(2, "Box"), false, true);
    row(description(2, "RightSeparator"), "", false);
    row(description(3, "LeftSeparator"), "", false);
    row(description(3, "Box"), false, true);
    row(description(3, "RightSeparator"), "", false);
    row(description(4, "LeftSeparator"), "", false);
    row(description(4, "Box"), false, true);
    row(description(4, "RightSeparator"), "", false);
}

void TestExportDialog::startsWithTheDefaults()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(bool, enabled);
    OpenedDialog fixture;
    QWidget *widget = fixture.child(name);
    QCOMPARE(widget->isEnabled(), enabled);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->text(), value.toString());
        QCOMPARE(edit->maxLength(), 40);
        QVERIFY(qobject_cast<const Cp1250Validator *>(edit->validator()));
    } else {
        QCOMPARE(qobject_cast<QCheckBox *>(widget)->isChecked(), value.toBool());
    }
}

void TestExportDialog::togglingEnablesItsEdits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("governed");
    const auto separators = [](int n) {
        return QStringList{description(n, "LeftSeparator"), description(n, "RightSeparator")};
    };
    QTest::newRow("check state") << "checkStateBox"
                                 << QStringList{"checkedText", "uncheckedText", "checkSeparator"};
    QTest::newRow("description 1") << description(1, "Box") << separators(1);
    QTest::newRow("description 2") << description(2, "Box") << separators(2);
    QTest::newRow("description 3") << description(3, "Box") << separators(3);
    QTest::newRow("description 4") << description(4, "Box") << separators(4);
    // An empty list makes the test demand that no edit changes.
    QTest::newRow("numbering governs none") << "numberingBox" << QStringList{};
}

void TestExportDialog::togglingEnablesItsEdits()
{
    QFETCH(QString, box);
    QFETCH(QStringList, governed);
    OpenedDialog fixture;
    fixture.showModeless();
    const bool initiallyChecked = fixture.box(box)->isChecked();
    QMap<QString, bool> before;
    for (const QString &name : editNames())
        before[name] = fixture.edit(name)->isEnabled();

    // Two clicks cover both directions whatever the box started as. Description 1 starts checked,
    // so its edits go off and come back; the check state box starts clear, so its edits come on
    // and go off.
    for (int toggle = 1; toggle <= 2; ++toggle) {
        fixture.click(box);
        const bool checked = fixture.box(box)->isChecked();
        QCOMPARE(checked, toggle == 1 ? !initiallyChecked : initiallyChecked);
        for (const QString &name : editNames()) {
            const bool expected = governed.contains(name) ? checked : before[name];
            QVERIFY2(fixture.edit(name)->isEnabled() == expected, qPrintable(name));
        }
    }
}

void TestExportDialog::keyReleaseMirrorsTheNeighbour_data()
{
    QTest::addColumn<QString>("typedInto");
    // A disabled edit takes no keys, so its box is clicked first. Empty means the edit is enabled
    // from the start.
    QTest::addColumn<QString>("enableFirst");
    QTest::addColumn<QString>("partner");
    const auto left = [](int n) { return description(n, "LeftSeparator"); };
    const auto right = [](int n) { return description(n, "RightSeparator"); };
    const auto box = [](int n) { return description(n, "Box"); };
    const QString none;
    // Description 2's left separator is disabled at start: the text reaches it all the same.
    QTest::newRow("right 1 to left 2") << right(1) << "" << left(2);
    QTest::newRow("left 2 to right 1") << left(2) << box(2) << right(1);
    QTest::newRow("right 2 to left 3") << right(2) << box(2) << left(3);
    QTest::newRow("left 3 to right 2") << left(3) << box(3) << right(2);
    QTest::newRow("right 3 to left 4") << right(3) << box(3) << left(4);
    QTest::newRow("left 4 to right 3") << left(4) << box(4) << right(3);
    // Each right separator is paired with the next description's left one, so the two at the ends
    // have no partner.
    QTest::newRow("left 1 has none") << left(1) << "" << none;
    QTest::newRow("right 4 has none") << right(4) << box(4) << none;
    QTest::newRow("check separator has none") << QStringLiteral("checkSeparator") << "checkStateBox" << none;
}

void TestExportDialog::keyReleaseMirrorsTheNeighbour()
{
    QFETCH(QString, typedInto);
    QFETCH(QString, enableFirst);
    QFETCH(QString, partner);
    OpenedDialog fixture;
    fixture.showModeless();
    if (!enableFirst.isEmpty())
        fixture.click(enableFirst);
    QStringList expected = fixture.editTexts();

    fixture.type(typedInto, "; ");

    // Typing "; " into description 1's right separator changes entries 4 and 5 of the list.
    // Comparing the whole list also shows that no third edit was touched.
    expected[editNames().indexOf(typedInto)] = "; ";
    if (!partner.isEmpty())
        expected[editNames().indexOf(partner)] = "; ";
    QCOMPARE(fixture.editTexts(), expected);
}

void TestExportDialog::textChangedWithoutAKeyReachesThePartnerAtTheNextKey()
{
    OpenedDialog fixture;
    fixture.showModeless();
    QLineEdit *right1 = fixture.edit(description(1, "RightSeparator"));
    QLineEdit *left2 = fixture.edit(description(2, "LeftSeparator"));
    // setText() sends no key event, so the partner stays empty here.
    right1->setText(" / ");
    QCOMPARE(left2->text(), QString());

    // The arrow key alters no text. Its release still copies the whole text, so the link passes on
    // what the edit holds and not the key pressed.
    QTest::keyClick(right1, Qt::Key_Left);

    QCOMPARE(left2->text(), QStringLiteral(" / "));
}

void TestExportDialog::needsACategoryToOpen()
{
    OpenedDialog fixture;
    fixture.main->session().clearCategory();

    bool opened = false;
    fixture.showOnce([&] { opened = true; });

    QVERIFY(!opened);
    QCOMPARE(fixture.shownKinds(), QList<WidgetPorts::Kind>{WidgetPorts::Kind::Information});
    QCOMPARE(fixture.main->ports().shown()[0].text, QStringLiteral("Musisz wybrać kategorię !"));
}

void TestExportDialog::optionsSurviveAnotherShowing()
{
    OpenedDialog fixture;
    QVERIFY(fixture.showOnce([&] {
        fixture.click("numberingBox");
        fixture.click("checkStateBox");
        fixture.type("checkedText", "tak");
        fixture.type(description(1, "RightSeparator"), "; ");
    }));

    // Each starts as the opposite of what is expected, so the checks fail if the second showing
    // never runs the action.
    bool numbering = true;
    bool checkState = false;
    bool checkedTextEnabled = false;
    QStringList texts;
    fixture.showOnce([&] {
        numbering = fixture.box("numberingBox")->isChecked();
        checkState = fixture.box("checkStateBox")->isChecked();
        checkedTextEnabled = fixture.edit("checkedText")->isEnabled();
        texts = fixture.editTexts();
    });

    QVERIFY(!numbering);
    QVERIFY(checkState);
    QVERIFY(checkedTextEnabled);
    // Description 2's left separator holds "; " though nobody typed there: it came from
    // description 1's right one.
    QCOMPARE(texts, editTextsOf({{"checkSeparator", " - "},
                                 {"checkedText", "tak"},
                                 {description(1, "LeftSeparator"), " - "},
                                 {description(1, "RightSeparator"), "; "},
                                 {description(2, "LeftSeparator"), "; "}}));
    // "Anuluj" neither exported nor asked for a file.
    QVERIFY(fixture.main->ports().shown().isEmpty());
}

void TestExportDialog::saveWritesWhatTheControlsChose_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QByteArray>("expected");
    // The items come out in name order, not in the file's order, and the text is UTF-8 with CR LF
    // although the category holds one byte per letter. Only the first description is written.
    QTest::newRow("defaults") << QStringList{} << Typing{}
                              << QByteArray("1) Ksi\xC4\x85\xC5\xBC"
                                            "ka - Lem\r\n2) Rower - czerwony\r\n");
    // The first click turns numbering off, since it is on by default. Książka's line is built from
    // the name, " - ", "nie", " (", "Lem" and ")".
    QTest::newRow("check words and brackets") << QStringList{"numberingBox", "checkStateBox"}
                                              << Typing{{"checkedText", "tak"},
                                                        {"uncheckedText", "nie"},
                                                        {description(1, "LeftSeparator"), " ("},
                                                        {description(1, "RightSeparator"), ")"}}
                                              << QByteArray("Ksi\xC4\x85\xC5\xBC"
                                                            "ka - nie (Lem)\r\nRower - tak (czerwony)\r\n");
    // Description 1's right separator and description 2's left one both hold "; ", so it appears
    // twice. Książka's empty second description is a single space, which makes the two spaces at
    // the end of its line.
    QTest::newRow("shared separator typed once, written twice")
        << QStringList{"numberingBox", description(2, "Box")}
        << Typing{{description(1, "RightSeparator"), "; "}}
        << QByteArray("Ksi\xC4\x85\xC5\xBC"
                      "ka - Lem; ;  \r\nRower - czerwony; ; 2004\r\n");
}

void TestExportDialog::saveWritesWhatTheControlsChose()
{
    QFETCH(QStringList, clicks);
    QFETCH(Typing, typing);
    QFETCH(QByteArray, expected);
    OpenedDialog fixture;
    // Queued without a suffix; the file is then looked for as lista.txt, so the export has to add
    // it.
    fixture.main->ports().queueFile(fixture.dir.path() + "/lista");

    const bool leftOpen = fixture.showOnce([&] {
        // Clicks come before typing, because some edits are enabled only by their box.
        for (const QString &box : clicks)
            fixture.click(box);
        for (const auto &[edit, text] : typing)
            fixture.type(edit, text);
        QTest::mouseClick(fixture.child<QPushButton>("saveButton"), Qt::LeftButton);
    });

    QVERIFY(!leftOpen);
    QCOMPARE(fixture.dir.readFile("lista.txt"), expected);
    // Success is silent: a choice of file and no message. The category itself must come through
    // unchanged.
    QCOMPARE(fixture.shownKinds(), QList<WidgetPorts::Kind>{WidgetPorts::Kind::SaveFile});
    QCOMPARE(fixture.dir.readCategory("Rzeczy"), kwBytes(DialogTwoItems));
}

void TestExportDialog::fileThatCannotBeCreatedKeepsTheDialogOpen()
{
    OpenedDialog fixture;
    // The folder brak does not exist, so creating the file fails.
    fixture.main->ports().queueFile(fixture.dir.path() + "/brak/lista.txt");

    const bool leftOpen = fixture.showOnce(
        [&] { QTest::mouseClick(fixture.child<QPushButton>("saveButton"), Qt::LeftButton); });

    QVERIFY(leftOpen);
    QCOMPARE(fixture.shownKinds(),
             (QList<WidgetPorts::Kind>{WidgetPorts::Kind::SaveFile, WidgetPorts::Kind::Error}));
    QVERIFY(fixture.main->ports().shown()[1].text.startsWith("Cannot create file"));
    // A failed export must not leave the missing folder behind.
    QVERIFY(!QFileInfo::exists(fixture.dir.path() + "/brak"));
}

KWIB_TEST_MAIN(TestExportDialog)
#include "test_export_dialog.moc"
