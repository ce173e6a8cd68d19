/*
 * Triggers the entries of the menu that createInfoMenu builds and checks which addresses reach the
 * desktop, without starting a browser or mail program. Around each test function and data row,
 * init() routes mailto, http and https to one recorder and empties it, and cleanup() takes the
 * routes away. The tests then read the recorder to see what an entry opened.
 */
#include "app/InfoMenu.h"
#include "TestMain.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QTest>
#include <QUrlQuery>

namespace
{

// Stands in for the desktop: records every address handed to it.
class Desktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Qt calls this by the name given in init(), so renaming it or changing its parameter breaks
    // the routing without a compile error.
    void open(const QUrl &url) { opened.append(url); }
};

const QByteArray support = KWIB_SUPPORT_EMAIL;

} // namespace

class TestInfoMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void entriesAreInPlace();
    void eachEntryHandsOverOneAddress_data();
    void eachEntryHandsOverOneAddress();
    void escapeChoosesNothing();

private:
    Desktop m_desktop;
};

void TestInfoMenu::init()
{
    for (const char *scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_desktop, "open");
    m_desktop.opened.clear();
}

void TestInfoMenu::cleanup()
{
    for (const char *scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestInfoMenu::entriesAreInPlace()
{
    QWidget window;
    QMenu *menu = createInfoMenu(&window);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions[0]->text(), QStringLiteral("Wyślij raport o błędzie"));
    QCOMPARE(actions[1]->text(), QStringLiteral("\"Zamów\" opcje"));
    QCOMPARE(actions[2]->text(), QStringLiteral("Strona Dravik'a"));
    QVERIFY(actions[3]->isSeparator());
    QVERIFY(!actions[4]->isSeparator());
    QVERIFY(!actions[4]->text().isEmpty());
    QVERIFY(!actions[4]->isEnabled());
    // Triggered from code, so the entry must lead nowhere even when no mouse or key handling holds
    // it back.
    actions[4]->trigger();
    QVERIFY(m_desktop.opened.isEmpty());
}

void TestInfoMenu::eachEntryHandsOverOneAddress_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("subject");
    // The address is compared byte for byte: spaces become %20, and ł, C5 82 in UTF-8, becomes
    // %C5%82. The subject column then checks that it decodes back.
    QTest::newRow("error report") << 0
                                  << "mailto:" + support +
                                         "?subject=Kwib%202%20-%20Raport%20o%20b%C5%82%C4%99dzie"
                                  << QStringLiteral("Kwib 2 - Raport o błędzie");
    QTest::newRow("feature request")
        << 1 << "mailto:" + support + "?subject=Kwib%202%20-%20Chc%C4%99%20zam%C3%B3wi%C4%87%20opcj%C4%99"
        << QStringLiteral("Kwib 2 - Chcę zamówić opcję");
    QTest::newRow("home page") << 2 << QByteArray(KWIB_HOME_PAGE) << QString();
}

void TestInfoMenu::eachEntryHandsOverOneAddress()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, address);
    QFETCH(QString, subject);
    QWidget window;
    QMenu *menu = createInfoMenu(&window);
    // The number is a position in the menu, in the order entriesAreInPlace() checks.
    menu->actions().at(entry)->trigger();
    QCOMPARE(m_desktop.opened.size(), 1);
    const QUrl opened = m_desktop.opened.first();
    QCOMPARE(opened.toEncoded(), address);
    // The home page row has no subject, so only its address is compared.
    if (!subject.isEmpty())
        QCOMPARE(QUrlQuery(opened).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
}

void TestInfoMenu::escapeChoosesNothing()
{
    QWidget window;
    window.show();
    QMenu *menu = createInfoMenu(&window);
    // popup() returns at once, which lets the test send Escape to the open menu.
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QVERIFY(m_desktop.opened.isEmpty());
}

KWIB_TEST_MAIN(TestInfoMenu)
#include "test_info_menu.moc"
