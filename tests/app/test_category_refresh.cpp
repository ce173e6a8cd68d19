#include "StartedProgram.h"
#include "TestMain.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace
{

const QByteArray twoItems = kwBytes("Album|-1\n | \n | \nMapa|0\n | \n | \n");

struct RefreshedProgram : StartedProgram {
    RefreshedProgram()
        : StartedProgram({{QStringLiteral("Zbiory"), twoItems}, {QStringLiteral("Inne"), twoItems}})
    {
        openCategory(QStringLiteral("Zbiory"));
        // The key belongs to the main window, so it works once that is the active one.
        window().activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &window(); }))
            qFatal("main window not active");
    }

    QStringList categories()
    {
        QStringList names;
        for (qsizetype row = 0; row < session().categoryList().count(); ++row)
            names.append(session().categoryList().displayText(row));
        return names;
    }

    QStringList highlighted()
    {
        QStringList names;
        for (const QModelIndex &index : window().categoryListView()->selectionModel()->selectedIndexes())
            names.append(session().categoryList().displayText(index.row()));
        return names;
    }

    void openCategory(const QString &name)
    {
        click(window().categoryListView(), int(categories().indexOf(name)));
    }
};

} // namespace

class TestCategoryRefresh : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void f5ReadsTheListAfreshAndOpensTheCategoryAgain();
    void f5LeavesTheItemsOfACategoryThatIsGone();
    void theListFollowsTheCategoryDirectory();
    void aCategoryFileFromOutsideOpensAsAClickDoes();
};

void TestCategoryRefresh::f5ReadsTheListAfreshAndOpensTheCategoryAgain()
{
    RefreshedProgram program;
    program.presenter().viewedItemList().setChecked(1, true);
    program.dir.writeCategory(QStringLiteral("Zbiory"), kwBytes("Album|0\n | \n | \nZnaczek|-1\n | \n | \n"));
    program.dir.writeCategory(QStringLiteral("Alfa"), twoItems);

    QTest::keyClick(program.window().searchBox(), Qt::Key_F5);
    QCOMPARE(program.categories(), QStringList({"Alfa", "Inne", "Zbiory"}));
    QCOMPARE(program.highlighted(), QStringList{"Zbiory"});
    QCOMPARE(program.items(), QStringList({"-Album", "+Znaczek"}));
}

// The list drops it; the item list keeps what it showed, as a click on an entry whose file is gone
// leaves it.
void TestCategoryRefresh::f5LeavesTheItemsOfACategoryThatIsGone()
{
    RefreshedProgram program;
    QVERIFY(QFile::remove(program.dir.categoryFile(QStringLiteral("Zbiory"))));
    QTest::keyClick(program.window().itemListView(), Qt::Key_F5);
    QCOMPARE(program.categories(), QStringList{"Inne"});
    QCOMPARE(program.highlighted(), QStringList());
    QCOMPARE(program.items(), QStringList({"+Album", "-Mapa"}));
}

// Categories that other programs add, restore or remove come and go by themselves; the current one
// stays highlighted, and its items are not read again.
void TestCategoryRefresh::theListFollowsTheCategoryDirectory()
{
    RefreshedProgram program;
    program.presenter().viewedItemList().setChecked(1, true);
    program.dir.writeCategory(QStringLiteral("Alfa"), twoItems);
    QTRY_COMPARE(program.categories(), QStringList({"Alfa", "Inne", "Zbiory"}));
    QCOMPARE(program.highlighted(), QStringList{"Zbiory"});
    QVERIFY(QFile::remove(program.dir.categoryFile(QStringLiteral("Inne"))));
    QTRY_COMPARE(program.categories(), QStringList({"Alfa", "Zbiory"}));
    QCOMPARE(program.highlighted(), QStringList{"Zbiory"});
    QCOMPARE(program.items(), QStringList({"+Album", "+Mapa"}));

    // Also when the category directory itself goes and comes back.
    QVERIFY(QDir(program.dir.katPath()).removeRecursively());
    QTRY_COMPARE(program.categories(), QStringList());
    program.dir.writeCategory(QStringLiteral("Zbiory"), twoItems);
    QTRY_COMPARE(program.categories(), QStringList{"Zbiory"});
    QCOMPARE(program.highlighted(), QStringList());
}

// As a file manager asks, through the command line or another copy: a file of this copy's category
// directory, even one made a moment ago, opens as a click on it does; another collection's is
// refused with a word.
void TestCategoryRefresh::aCategoryFileFromOutsideOpensAsAClickDoes()
{
    RefreshedProgram program;
    program.dir.writeCategory(QStringLiteral("Nowa"), kwBytes("Znaczek|-1\n | \n | \n"));
    program.windows->openCategoryFileAt(QFile::encodeName(program.dir.categoryFile(QStringLiteral("Nowa"))));
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Nowa"));
    QCOMPARE(program.highlighted(), QStringList{"Nowa"});
    QCOMPARE(program.items(), QStringList{"+Znaczek"});

    TempStartDir other;
    other.writeCategory(QStringLiteral("Obca"), twoItems);
    program.windows->openCategoryFileAt(QFile::encodeName(other.categoryFile(QStringLiteral("Obca"))));
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Nowa"));
    QStringList told;
    for (const WidgetPorts::Shown &shown : program.window().ports().shown())
        told.append(shown.text);
    QCOMPARE(told,
             QStringList{QStringLiteral("Kategoria \"Obca\" jest w innym katalogu niż otwarte kategorie: %1")
                             .arg(other.categoryFile(QStringLiteral("Obca")))});
}

KWIB_TEST_MAIN(TestCategoryRefresh)
#include "test_category_refresh.moc"
