#include "app/MainWindow.h"
#include "controls/Cp1250Validator.h"
#include "export/ExportDialog.h"

#include "NamedChild.h"
#include "TempStartDir.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace
{

// Rower is checked; Książka's second description and both of their last two were left empty.
const char *const TwoItems = "Rower|-1\n"
                             "czerwony|2004\n"
                             " | \n"
                             "Ksi\xB9\xBFka|0\n"
                             "Lem| \n"
                             " | \n";

using Typing = QList<QPair<QString, QString>>;

// A main window started in a start directory of its own, with the export dialog as its child and
// a category to export.
struct Session {
    TempStartDir dir;
    std::unique_ptr<MainWindow> main;
    ExportDialog *dialog = nullptr;

    Session()
    {
        dir.writeCategory("Rzeczy", kwBytes(TwoItems));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        main = std::make_unique<MainWindow>();
        QDir::setCurrent(previous);
        main->ports().startScript();
        main->state().currentCategory = "Rzeczy";
        dialog = new ExportDialog(main.get(), main->state(), main->ports());
    }

    template <typename W = QWidget> W *child(const QString &name) const
    {
        return namedChild<W>(*dialog, name);
    }
    QLineEdit *edit(int number) const { return child<QLineEdit>(QStringLiteral("Edit%1").arg(number)); }
    QCheckBox *box(const QString &name) const { return child<QCheckBox>(name); }

    void click(const QString &checkBox) const
    {
        QCheckBox *b = box(checkBox);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    void type(const QString &editName, const QString &text) const
    {
        QLineEdit *e = child<QLineEdit>(editName);
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    void showModeless() const
    {
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            qFatal("export dialog not shown");
    }

    // One showing as the item menu starts it; action runs inside it. Returns whether the dialog
    // was still open after the action; "Anuluj" closes it then.
    bool showOnce(const std::function<void()> &action) const
    {
        bool leftOpen = false;
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            action();
            leftOpen = dialog->isVisible();
            if (leftOpen)
                QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
        });
        inside.start(0);
        dialog->start();
        return leftOpen;
    }

    QStringList editTexts() const
    {
        QStringList texts;
        for (int n = 1; n <= 11; ++n)
            texts.append(edit(n)->text());
        return texts;
    }

    QList<WidgetPorts::Kind> shownKinds() const
    {
        QList<WidgetPorts::Kind> kinds;
        for (const WidgetPorts::Shown &s : main->ports().shown())
            kinds.append(s.kind);
        return kinds;
    }
};

bool above(const QWidget *a, const QWidget *b, const QWidget *window)
{
    return a->mapTo(window, QPoint(0, a->height())).y() <= b->mapTo(window, QPoint()).y();
}

bool leftOf(const QWidget *a, const QWidget *b, const QWidget *window)
{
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
    const auto row = [](const char *name, const QString &text) { QTest::newRow(name) << name << text; };
    row("GroupBox1", " Opcje ");
    row("GroupBox2", " Zaznaczenie ");
    row("GroupBox3", " Dodatkowy opis ");
    row("CheckBox1", "Numeruj linie");
    row("CheckBox6", "Dodaj opis");
    row("CheckBox2", "Dodaj opis 1");
    row("CheckBox3", "Dodaj opis 2");
    row("CheckBox4", "Dodaj opis 3");
    row("CheckBox5", "Dodaj opis 4");
    row("Label1", "znak dzielący");
    row("Label2", "Opis zaznaczenia");
    row("Label3", "Zanegowany opis");
    row("Label4", "znak dzielący");
    row("Label5", "dodaj opis");
    row("Label6", "znak dzielący");
    row("Button1", "Zapisz");
    row("Button2", "Anuluj");
}

void TestExportDialog::showsItsTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Session session;
    QWidget *widget = session.child(name);
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(qobject_cast<QLabel *>(widget)->text(), text);
    QCOMPARE(session.dialog->windowTitle(), QStringLiteral("Zapisz kategorie"));
    QCOMPARE(session.dialog->size(), QSize(250, 361));
}

void TestExportDialog::controlsStandAsArranged_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sideBySide");
    const auto row = [](const char *first, const char *second, bool sideBySide) {
        QTest::newRow(QByteArray(first) + (sideBySide ? " left of " : " above ") + second)
            << first << second << sideBySide;
    };
    row("CheckBox1", "GroupBox2", false);
    row("GroupBox2", "GroupBox3", false);
    row("GroupBox1", "Button1", false);
    row("Button1", "Button2", true);
    row("Label1", "Edit11", false);
    row("Edit11", "CheckBox6", true);
    row("Edit11", "Label2", false);
    row("Label2", "Edit9", false);
    row("Label3", "Edit10", false);
    row("Edit9", "Edit10", true);
    row("Label4", "Edit1", false);
    row("Label5", "CheckBox2", false);
    row("Label6", "Edit2", false);
    row("Label4", "Label5", true);
    row("Label5", "Label6", true);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray left = "Edit" + QByteArray::number(2 * n - 1);
        const QByteArray box = "CheckBox" + QByteArray::number(n + 1);
        const QByteArray right = "Edit" + QByteArray::number(2 * n);
        row(left, box, true);
        row(box, right, true);
        if (n < 4) {
            row(left, "Edit" + QByteArray::number(2 * n + 1), false);
            row(box, "CheckBox" + QByteArray::number(n + 2), false);
            row(right, "Edit" + QByteArray::number(2 * n + 2), false);
        }
    }
}

void TestExportDialog::controlsStandAsArranged()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sideBySide);
    Session session;
    const QWidget *a = session.child(first);
    const QWidget *b = session.child(second);
    if (sideBySide) {
        QVERIFY(leftOf(a, b, session.dialog));
        QVERIFY(!above(a, b, session.dialog) && !above(b, a, session.dialog));
    } else {
        QVERIFY(above(a, b, session.dialog));
    }
}

void TestExportDialog::siblingsDoNotOverlapAndStayInside()
{
    Session session;
    const QList<QWidget *> all = session.dialog->panel()->findChildren<QWidget *>();
    for (const QWidget *widget : all) {
        if (widget->objectName().isEmpty())
            continue;
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                 qPrintable(widget->objectName()));
        for (const QWidget *other : all) {
            if (other != widget && !other->objectName().isEmpty() &&
                other->parentWidget() == widget->parentWidget())
                QVERIFY2(!widget->geometry().intersects(other->geometry()),
                         qPrintable(widget->objectName() + " overlaps " + other->objectName()));
        }
    }
}

void TestExportDialog::startsWithTheDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("enabled");
    const auto row = [](const char *name, const QVariant &value, bool enabled) {
        QTest::newRow(name) << name << value << enabled;
    };
    row("CheckBox1", true, true);
    row("CheckBox6", false, true);
    row("Edit11", " - ", false);
    row("Edit9", "", false);
    row("Edit10", "", false);
    row("Edit1", " - ", true);
    row("CheckBox2", true, true);
    row("Edit2", "", true);
    row("Edit3", "", false);
    row("CheckBox3", false, true);
    row("Edit4", "", false);
    row("Edit5", "", false);
    row("CheckBox4", false, true);
    row("Edit6", "", false);
    row("Edit7", "", false);
    row("CheckBox5", false, true);
    row("Edit8", "", false);
}

void TestExportDialog::startsWithTheDefaults()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(bool, enabled);
    Session session;
    QWidget *widget = session.child(name);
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
    QTest::addColumn<QList<int>>("governed");
    QTest::newRow("check state") << "CheckBox6" << QList<int>{9, 10, 11};
    QTest::newRow("description 1") << "CheckBox2" << QList<int>{1, 2};
    QTest::newRow("description 2") << "CheckBox3" << QList<int>{3, 4};
    QTest::newRow("description 3") << "CheckBox4" << QList<int>{5, 6};
    QTest::newRow("description 4") << "CheckBox5" << QList<int>{7, 8};
    QTest::newRow("numbering governs none") << "CheckBox1" << QList<int>{};
}

void TestExportDialog::togglingEnablesItsEdits()
{
    QFETCH(QString, box);
    QFETCH(QList<int>, governed);
    Session session;
    session.showModeless();
    const bool initiallyChecked = session.box(box)->isChecked();
    QList<bool> before;
    for (int n = 1; n <= 11; ++n)
        before.append(session.edit(n)->isEnabled());

    for (int toggle = 1; toggle <= 2; ++toggle) {
        session.click(box);
        const bool checked = session.box(box)->isChecked();
        QCOMPARE(checked, toggle == 1 ? !initiallyChecked : initiallyChecked);
        for (int n = 1; n <= 11; ++n) {
            const bool expected = governed.contains(n) ? checked : before[n - 1];
            QVERIFY2(session.edit(n)->isEnabled() == expected, qPrintable(QStringLiteral("Edit%1").arg(n)));
        }
    }
}

void TestExportDialog::keyReleaseMirrorsTheNeighbour_data()
{
    QTest::addColumn<int>("typedInto");
    QTest::addColumn<QString>("enableFirst");
    QTest::addColumn<int>("partner");
    // Edit3 is disabled at start: the text reaches it all the same.
    QTest::newRow("right 1 to left 2") << 2 << "" << 3;
    QTest::newRow("left 2 to right 1") << 3 << "CheckBox3" << 2;
    QTest::newRow("right 2 to left 3") << 4 << "CheckBox3" << 5;
    QTest::newRow("left 3 to right 2") << 5 << "CheckBox4" << 4;
    QTest::newRow("right 3 to left 4") << 6 << "CheckBox4" << 7;
    QTest::newRow("left 4 to right 3") << 7 << "CheckBox5" << 6;
    QTest::newRow("left 1 has none") << 1 << "" << 0;
    QTest::newRow("right 4 has none") << 8 << "CheckBox5" << 0;
    QTest::newRow("check separator has none") << 11 << "CheckBox6" << 0;
}

void TestExportDialog::keyReleaseMirrorsTheNeighbour()
{
    QFETCH(int, typedInto);
    QFETCH(QString, enableFirst);
    QFETCH(int, partner);
    Session session;
    session.showModeless();
    if (!enableFirst.isEmpty())
        session.click(enableFirst);
    QStringList expected = session.editTexts();

    session.type(QStringLiteral("Edit%1").arg(typedInto), "; ");

    expected[typedInto - 1] = "; ";
    if (partner)
        expected[partner - 1] = "; ";
    QCOMPARE(session.editTexts(), expected);
}

void TestExportDialog::textChangedWithoutAKeyReachesThePartnerAtTheNextKey()
{
    Session session;
    session.showModeless();
    session.edit(2)->setText(" / ");
    QCOMPARE(session.edit(3)->text(), QString());

    QTest::keyClick(session.edit(2), Qt::Key_Left);

    QCOMPARE(session.edit(3)->text(), QStringLiteral(" / "));
}

void TestExportDialog::needsACategoryToOpen()
{
    Session session;
    session.main->state().currentCategory.clear();

    bool opened = false;
    session.showOnce([&] { opened = true; });

    QVERIFY(!opened);
    QCOMPARE(session.shownKinds(), QList<WidgetPorts::Kind>{WidgetPorts::Kind::Information});
    QCOMPARE(session.main->ports().shown()[0].text, QStringLiteral("Musisz wybrać kategorię !"));
}

void TestExportDialog::optionsSurviveAnotherShowing()
{
    Session session;
    QVERIFY(session.showOnce([&] {
        session.click("CheckBox1");
        session.click("CheckBox6");
        session.type("Edit9", "tak");
        session.type("Edit2", "; ");
    }));

    bool numbering = true;
    bool checkState = false;
    bool checkedTextEnabled = false;
    QStringList texts;
    session.showOnce([&] {
        numbering = session.box("CheckBox1")->isChecked();
        checkState = session.box("CheckBox6")->isChecked();
        checkedTextEnabled = session.edit(9)->isEnabled();
        texts = session.editTexts();
    });

    QVERIFY(!numbering);
    QVERIFY(checkState);
    QVERIFY(checkedTextEnabled);
    QCOMPARE(texts, (QStringList{" - ", "; ", "; ", "", "", "", "", "", "tak", "", " - "}));
    // "Anuluj" neither exported nor asked for a file.
    QVERIFY(session.main->ports().shown().isEmpty());
}

void TestExportDialog::saveWritesWhatTheControlsChose_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("defaults") << QStringList{} << Typing{}
                              << QByteArray("1) Ksi\xC4\x85\xC5\xBC"
                                            "ka - Lem\r\n2) Rower - czerwony\r\n");
    QTest::newRow("check words and brackets")
        << QStringList{"CheckBox1", "CheckBox6"}
        << Typing{{"Edit9", "tak"}, {"Edit10", "nie"}, {"Edit1", " ("}, {"Edit2", ")"}}
        << QByteArray("Ksi\xC4\x85\xC5\xBC"
                      "ka - nie (Lem)\r\nRower - tak (czerwony)\r\n");
    QTest::newRow("shared separator typed once, written twice")
        << QStringList{"CheckBox1", "CheckBox3"} << Typing{{"Edit2", "; "}}
        << QByteArray("Ksi\xC4\x85\xC5\xBC"
                      "ka - Lem; ;  \r\nRower - czerwony; ; 2004\r\n");
}

void TestExportDialog::saveWritesWhatTheControlsChose()
{
    QFETCH(QStringList, clicks);
    QFETCH(Typing, typing);
    QFETCH(QByteArray, expected);
    Session session;
    session.main->ports().queueFile(session.dir.path() + "/lista");

    const bool leftOpen = session.showOnce([&] {
        for (const QString &box : clicks)
            session.click(box);
        for (const auto &[edit, text] : typing)
            session.type(edit, text);
        QTest::mouseClick(session.child<QPushButton>("Button1"), Qt::LeftButton);
    });

    QVERIFY(!leftOpen);
    QCOMPARE(session.dir.readFile("lista.txt"), expected);
    QCOMPARE(session.shownKinds(), QList<WidgetPorts::Kind>{WidgetPorts::Kind::SaveFile});
    QCOMPARE(session.dir.readCategory("Rzeczy"), kwBytes(TwoItems));
}

void TestExportDialog::fileThatCannotBeCreatedKeepsTheDialogOpen()
{
    Session session;
    session.main->ports().queueFile(session.dir.path() + "/brak/lista.txt");

    const bool leftOpen =
        session.showOnce([&] { QTest::mouseClick(session.child<QPushButton>("Button1"), Qt::LeftButton); });

    QVERIFY(leftOpen);
    QCOMPARE(session.shownKinds(),
             (QList<WidgetPorts::Kind>{WidgetPorts::Kind::SaveFile, WidgetPorts::Kind::Error}));
    QVERIFY(session.main->ports().shown()[1].text.startsWith("Cannot create file"));
    QVERIFY(!QFileInfo::exists(session.dir.path() + "/brak"));
}

QTEST_MAIN(TestExportDialog)
#include "test_export_dialog.moc"
