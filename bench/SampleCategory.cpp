/*
 * Builds sample categories by plain arithmetic on the record index, with no random source, so runs
 * stay comparable. fileBytes joins a name line and two description lines per record, all encoded
 * as Windows-1250. holdsSearchWord decides which records carry the search word, and
 * recordsHoldingSearchWord computes the same number without building the file, so the two must
 * change together.
 */
#include "bench/SampleCategory.h"

#include "format/Cp1250.h"
#include "format/RecordFormat.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace
{

const QStringList Adjectives = {u"Żółty"_qs,   u"Zielony"_qs, u"Łagodny"_qs, u"Ćmiący"_qs, u"Śliski"_qs,
                                u"ogromny"_qs, u"Mały"_qs,    u"Ęteczny"_qs, u"Ąsowy"_qs,  u"biały"_qs,
                                u"Czarny"_qs,  u"Nowy"_qs,    u"Źrebny"_qs};
const QStringList Nouns = {u"kałamarz"_qs, u"dzbanek"_qs, u"Słoń"_qs,  u"żuraw"_qs,   u"Ósemka"_qs,
                           u"ściana"_qs,   u"Gęś"_qs,     u"album"_qs, u"Zegarek"_qs, u"łódź"_qs,
                           u"Ćma"_qs,      u"puchar"_qs,  u"Ńerka"_qs};
const QStringList Authors = {u"Łucja Ślęzak"_qs, u"Jan Kowalski"_qs, u"Żaneta Wójcik"_qs, u"Óskar Źdźbło"_qs,
                             u"Anna Nowak"_qs};
const QStringList Places = {u"Gdańsk"_qs, u"Łódź"_qs, u"Kraków"_qs, u"Poznań"_qs, u"Zielona Góra"_qs};

// Indexes 42, 142, 242 and so on hold the search word; the offset must stay below the period, or
// no record would match.
constexpr int SearchPeriod = 100;
constexpr int SearchOffset = 42;

bool holdsSearchWord(int index)
{
    return index % SearchPeriod == SearchOffset;
}

QByteArray line(const QString &first, const QString &second)
{
    return Record::descriptionLine(Cp1250::encode(first), Cp1250::encode(second)) + "\r\n";
}

} // namespace

namespace SampleCategory
{

QByteArray name(int index)
{
    // A prime modulus makes the numbers a permutation, so names never repeat and the file order is
    // nothing like the sorted order.
    const qint64 number = (qint64(index) * 7919) % 1000003;
    const QString text = Adjectives[index % Adjectives.size()] + u' ' + Nouns[(index / 7) % Nouns.size()] +
                         u' ' + QString::number(number);
    return Cp1250::encode(text);
}

QString searchWord()
{
    return u"Źródło"_qs;
}

QString wordInEveryRecord()
{
    return u"Półka"_qs;
}

int recordsHoldingSearchWord(int items)
{
    // Counts full periods, plus one when the remainder reaches past the offset: 250 items give 2 +
    // 1 = 3, while 242 items give 2, since index 242 is then just outside the file.
    return items / SearchPeriod + (items % SearchPeriod > SearchOffset ? 1 : 0);
}

QByteArray fileBytes(int items)
{
    QByteArray file;
    // Slightly more than a record's usual size, so the array seldom has to grow; widened first so
    // that the product cannot overflow an int.
    file.reserve(qsizetype(items) * 90);
    for (int i = 0; i < items; ++i) {
        file += Record::nameLine(name(i), i % 3 == 0) + "\r\n";
        // One record in four has no author, which covers empty descriptions in the first place as
        // well as in the last.
        const QString author = i % 4 == 1 ? QString() : u"Autor: "_qs + Authors[i % Authors.size()];
        file += line(author,
                     u"Wyd. "_qs + Places[(i / 3) % Places.size()] + u' ' + QString::number(1950 + i % 70));
        const QString note = holdsSearchWord(i) ? searchWord() + u": archiwum"_qs : QString();
        file += line(wordInEveryRecord() + u' ' + QString::number(i % 40), note);
    }
    return file;
}

std::vector<QByteArray> writeCollection(const QString &kat, int categories, int itemsEach)
{
    if (!QDir().mkpath(kat))
        return {};
    // The bytes are built once and every file gets the same content, so a search finds the same
    // number of matches in each category.
    const QByteArray bytes = fileBytes(itemsEach);
    // Numbers are zero-padded to the width of the highest one, so name order equals number order:
    // with 20 categories the first is "Zbiór 01.kw".
    const int width = int(QString::number(categories).size());
    std::vector<QByteArray> files;
    for (int i = 1; i <= categories; ++i) {
        const QString name = QStringLiteral("Zbiór %1.kw").arg(i, width, 10, QLatin1Char('0'));
        QFile file(kat + u'/' + name);
        // A short write counts as failure too; files written before it stay on disk although no
        // names are returned.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        files.push_back(QFile::encodeName(name));
    }
    return files;
}

} // namespace SampleCategory
