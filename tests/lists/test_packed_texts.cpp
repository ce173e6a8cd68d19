/*
 * Checks that texts packed into one block are read back unchanged through the small references
 * handed out for them. A reference is made either for a range already in the block or by appending
 * a new text, and it can carry a mark. The lengths tested lie around the point where a reference
 * can no longer hold the length itself.
 */
#include "lists/PackedTexts.h"
#include "TestMain.h"

#include <QTest>

namespace
{

// The length a reference holds itself; from here on it is kept aside.
constexpr qsizetype Kept = (qsizetype(1) << 23) - 1;

// The last byte differs from the rest, so a text that comes back shifted or one byte short cannot
// pass for the right one. An empty text has no last byte to set.
QByteArray textOf(qsizetype length, char fill)
{
    QByteArray text(length, fill);
    if (length > 0)
        text.back() = 'z';
    return text;
}

} // namespace

class TestPackedTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void givesEveryTextBackWhole_data();
    void givesEveryTextBackWhole();
    void shrinkingKeepsTheTextsBefore();
};

void TestPackedTexts::givesEveryTextBackWhole_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("a name") << qsizetype(25);
    QTest::newRow("the longest length a reference holds") << Kept - 1;
    QTest::newRow("one byte more") << Kept;
    QTest::newRow("longer still") << Kept + 2;
}

// Texts met in a block and texts appended after it, with their marks, around a long one.
void TestPackedTexts::givesEveryTextBackWhole()
{
    QFETCH(qsizetype, length);
    const QByteArray long1 = textOf(length, 'a');
    PackedTexts texts(QByteArray("xx") + long1 + "yy");
    // The long text starts at offset 2, behind "xx". The short texts referred to and appended
    // after it show that its length, even when kept aside, does not disturb theirs.
    const PackedTexts::Ref inBlock = texts.refer(2, length, true);
    const PackedTexts::Ref before = texts.refer(0, 2);
    const PackedTexts::Ref appended = texts.append(textOf(length, 'b'), false);
    const PackedTexts::Ref after = texts.append("last", true);

    QCOMPARE(texts.text(inBlock).toByteArray(), long1);
    QVERIFY(inBlock.mark);
    QCOMPARE(texts.text(before).toByteArray(), QByteArray("xx"));
    QCOMPARE(texts.text(appended).toByteArray(), textOf(length, 'b'));
    QVERIFY(!appended.mark);
    QCOMPARE(texts.text(after).toByteArray(), QByteArray("last"));
    QVERIFY(after.mark);
}

void TestPackedTexts::shrinkingKeepsTheTextsBefore()
{
    PackedTexts texts(QByteArray("alfa") + QByteArray(1 << 20, 'x'));
    const PackedTexts::Ref alfa = texts.refer(0, 4);
    // Drops the megabyte of filler, after which "beta" is appended behind the four bytes kept. The
    // reference taken before the shrinking must still read "alfa".
    texts.shrinkTo(4);
    QCOMPARE(texts.size(), 4);
    const PackedTexts::Ref beta = texts.append("beta");
    QCOMPARE(texts.text(alfa).toByteArray(), QByteArray("alfa"));
    QCOMPARE(texts.text(beta).toByteArray(), QByteArray("beta"));
}

KWIB_TEST_GUILESS_MAIN(TestPackedTexts)
#include "test_packed_texts.moc"
