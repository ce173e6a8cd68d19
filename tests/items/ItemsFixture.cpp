/*
 * Writes a category file to a temporary start directory and puts a list, gauge and count beside it
 * in a session and presenter, then reads the state back in the tests' own notation. open() turns
 * its text into file bytes and passes them to openBytes(), which does the whole setup. list() and
 * window() turn the state into strings that a test can compare before and after a command.
 * FileWritesFail stands apart: it changes a limit and a signal handler of the whole process while
 * it lives.
 */
#include "ItemsFixture.h"
#include "ShownItems.h"

#include "disk/InputFile.h"
#include "format/LineBuffer.h"

#include <csignal>
#include <sys/resource.h>

QByteArray marked(QByteArray text)
{
    return text.replace('|', '\xB6');
}

ItemFields fields(const char *name, bool checked, QByteArrayList descriptions)
{
    ItemFields f;
    f.name = marked(name);
    f.checked = checked;
    // value() gives an empty array past the end, so {"1", "2"} leaves the last two descriptions
    // empty.
    for (size_t i = 0; i < 4; ++i)
        f.descriptions[i] = marked(descriptions.value(qsizetype(i)));
    return f;
}

void ItemsFixture::open(const QByteArray &file, const QByteArrayList &entries, const QByteArray &currentItem)
{
    openBytes(kwBytes(file.constData()), entries, currentItem);
}

void ItemsFixture::openBytes(const QByteArray &bytes, const QByteArrayList &entries,
                             const QByteArray &currentItem)
{
    dir.writeCategory(QStringLiteral("K"), bytes);
    session.setCategoryFile("K.kw");
    QList<QByteArray> shown;
    // The check mark moves from the end to the front: "A+" becomes "+A", and a bare "-" is an
    // unchecked entry with an empty name.
    for (const QByteArray &e : entries)
        shown.append((e.endsWith('+') ? "+" : "-") + marked(e.chopped(1)));
    // The lines are counted in the stored file, not derived from the entries, so a test may show
    // fewer entries than the file has records.
    showLoaded(presenter, shown, LineBuffer::countLines({readCategoryFile(QFile::encodeName(path()))}));
    session.setCurrentItem(marked(currentItem));
    presenter.showDescriptions({"label", "label", "label", "label"});
}

QByteArrayList ItemsFixture::list() const
{
    QByteArrayList result;
    for (qsizetype row = 0; row < presenter.itemList().count(); ++row)
        result.append(QByteArray(presenter.itemList().text(row)).replace('\xB6', '|') +
                      (presenter.itemList().isChecked(row) ? '+' : '-'));
    return result;
}

QStringList ItemsFixture::window() const
{
    QByteArrayList labels;
    for (int i = 0; i < 4; ++i)
        labels.append(presenter.label(i));
    return {QStringLiteral("list: ") + QString::fromLatin1(list().join(' ')),
            QStringLiteral("gauge: %1/%2")
                .arg(presenter.loadGauge().progress())
                .arg(presenter.loadGauge().maximum()),
            presenter.countText(), QStringLiteral("labels: ") + QString::fromLatin1(labels.join('/')),
            QStringLiteral("current: ") + QString::fromLatin1(session.currentItem())};
}

FileWritesFail::FileWritesFail()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_softLimit = limit.rlim_cur;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    // A write past the limit then fails with EFBIG instead of ending the process.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
}

FileWritesFail::~FileWritesFail()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_softLimit;
    // The limit goes back before the handler, so SIGXFSZ is still ignored as long as the limit is
    // 0.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}
