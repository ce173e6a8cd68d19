/*
 * Checks how errors and copied texts pass through the ports, and how a progress gauge keeps its
 * two numbers in step. FakePorts records what it is told, so the tests read back its texts and
 * clipboard instead of facing dialogs. The gauge tests set the maximum and progress in turn, then
 * check the clamped values and the number of change signals.
 */
#include "core/Gauge.h"
#include "core/Guarded.h"
#include "disk/KwibError.h"
#include "FakePorts.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QTest>

class TestPortsAndGauge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void errorReportEndsInAFullStop_data();
    void errorReportEndsInAFullStop();
    void guardedStepStopsAtItsError();
    void emptyCopyLeavesTheClipboard();
    void gaugeStaysWithinItsRange_data();
    void gaugeStaysWithinItsRange();
    void gaugeTellsOnlyOfChanges();
};

// The rows fit one rule: a full stop is added when the last character has a higher code than the
// full stop itself (0x2E). So ! (0x21) and ) (0x29) stay as they are, while : (0x3A) gets one, and
// an empty message stays empty.
void TestPortsAndGauge::errorReportEndsInAFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Cannot open file a.kw"
                           << "Cannot open file a.kw.";
    QTest::newRow("full stop kept") << "Gotowe."
                                    << "Gotowe.";
    QTest::newRow("bang sorts before it") << "Błąd !"
                                          << "Błąd !";
    QTest::newRow("bracket sorts before it") << "Brak (x)"
                                             << "Brak (x)";
    QTest::newRow("colon sorts after it") << "Powód:"
                                          << "Powód:.";
    QTest::newRow("Polish letter") << "Brak miejsca na dysku ą"
                                   << "Brak miejsca na dysku ą.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPortsAndGauge::errorReportEndsInAFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    FakePorts ports;
    ports.reportError(message);
    QCOMPARE(ports.texts(FakePorts::Kind::Error), QStringList{shown});
}

void TestPortsAndGauge::guardedStepStopsAtItsError()
{
    FakePorts ports;
    // The thrown KwibError must not get past guarded(): it becomes a false result and one reported
    // text, which gains its full stop on the way.
    const bool ran = guarded(ports, [] { throw KwibError(QStringLiteral("Cannot create file x")); });
    QVERIFY(!ran);
    QCOMPARE(ports.texts(), QStringList{"Cannot create file x."});
    QVERIFY(guarded(ports, [] {}));
    // Still one text, so a step that succeeds reports nothing.
    QCOMPARE(ports.texts().size(), 1);
}

void TestPortsAndGauge::emptyCopyLeavesTheClipboard()
{
    FakePorts ports;
    ports.copyText(QStringLiteral("Łódka"));
    ports.copyText(QString());
    QCOMPARE(ports.clipboard, QStringLiteral("Łódka"));
    // The count shows that the empty copy caused no write at all, not merely that the old text is
    // still there.
    QCOMPARE(ports.clipboardWrites, 1);
}

void TestPortsAndGauge::gaugeStaysWithinItsRange_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("laterMaximum");
    QTest::addColumn<int>("shownMaximum");
    QTest::addColumn<int>("shownProgress");
    QTest::newRow("within") << 10 << 4 << 10 << 10 << 4;
    QTest::newRow("past the end") << 10 << 11 << 10 << 10 << 10;
    QTest::newRow("below zero") << 10 << -3 << 10 << 10 << 0;
    // Lowering the maximum from 10 to 5 pulls the progress of 8 down to 5 with it.
    QTest::newRow("maximum lowered under progress") << 10 << 8 << 5 << 5 << 5;
    // A maximum of -2 counts as 0, which leaves 0 as the only possible progress.
    QTest::newRow("negative maximum") << 10 << 8 << -2 << 0 << 0;
}

void TestPortsAndGauge::gaugeStaysWithinItsRange()
{
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(int, laterMaximum);
    QFETCH(int, shownMaximum);
    QFETCH(int, shownProgress);
    Gauge gauge;
    gauge.setMaximum(maximum);
    gauge.setProgress(progress);
    gauge.setMaximum(laterMaximum);
    QCOMPARE(gauge.maximum(), shownMaximum);
    QCOMPARE(gauge.progress(), shownProgress);
}

void TestPortsAndGauge::gaugeTellsOnlyOfChanges()
{
    Gauge gauge;
    QSignalSpy changed(&gauge, &Gauge::changed);
    gauge.setMaximum(5);
    gauge.setProgress(5);
    QCOMPARE(changed.count(), 2);
    // Progress 9 is capped at the maximum of 5, the value it already has, and the maximum below is
    // also unchanged, so neither call may signal.
    gauge.setProgress(9);
    gauge.setMaximum(5);
    QCOMPARE(changed.count(), 2);
    // Maximum and progress both drop from 5 to 3 here, yet one signal covers the two.
    gauge.setMaximum(3);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(gauge.progress(), 3);
}

KWIB_TEST_MAIN(TestPortsAndGauge)
#include "test_ports_and_gauge.moc"
