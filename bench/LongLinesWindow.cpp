/*
 * Times the browsing controls and the change dialog on items with very long texts, in a process of
 * its own. report writes two one-record categories and starts this same program again with
 * ChildFlag; isChildCall recognises that start and runChild does the measuring. There the session,
 * the presenter and a BrowsingView are built once and shared by all runs. The 10 MB item is
 * opened, clicked and painted first, and the dialog measurements follow on the item this leaves
 * current, then on one from the second category.
 */
#include "bench/LongLinesWindow.h"

#include "bench/BenchPorts.h"
#include "bench/Floors.h"
#include "bench/LongFieldsDialog.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "browse/ItemDetails.h"
#include "browse/LoadCategory.h"
#include "controls/DescriptionLabel.h"
#include "controls/FlatListView.h"
#include "controls/FlatLook.h"
#include "controls/StoredTextEdit.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "disk/FileSystem.h"
#include "format/Cp1250.h"
#include "format/RecordFormat.h"
#include "lists/ShownText.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QWidget>

namespace
{

const char ChildFlag[] = "--long-lines-window";
const QString Category = QStringLiteral("Długie wiersze");
const QString LongestWholeCategory = QStringLiteral("Najdłuższe całe");
// 10,485,760 bytes, used both to write the item and to check that exactly this much was chosen and
// shown.
constexpr qsizetype LongTextBytes = 10 * 1024 * 1024;

// Ends the process with code 1, which in the child makes the parent's check of the exit code fail
// as well.
void require(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "kwib-bench: open-long-lines: %s\n", what);
    std::exit(1);
}

// Words with Polish letters and spaces, as a text pasted in from elsewhere might hold.
QByteArray longText(qsizetype bytes)
{
    const QByteArray words = Cp1250::encode(u"Zażółć gęślą jaźń, pchnąć w tę łódź jeża. ");
    QByteArray text;
    // The loop may run past bytes by less than one round of words, and this leaves room for that.
    text.reserve(bytes + words.size());
    while (text.size() < bytes)
        text += words;
    text.truncate(bytes);
    return text;
}

// Two fields are long, the name and the first description, so the file is larger than twice
// LongTextBytes. The floor's check in runChild rests on this.
QByteArray fileBytes()
{
    const QByteArray text = longText(LongTextBytes);
    return Record::nameLine(text, true) + "\r\n" + Record::descriptionLine(text, "koniec") + "\r\n" +
           Record::descriptionLine({}, {}) + "\r\n";
}

// The name and all four descriptions have exactly the length the dialog still shows whole.
QByteArray longestWholeFileBytes()
{
    const QByteArray text = longText(StoredTextEdit::LongestShownWhole);
    return Record::nameLine(text, true) + "\r\n" + Record::descriptionLine(text, text) + "\r\n" +
           Record::descriptionLine(text, text) + "\r\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "cannot write a category");
}

void click(QWidget *widget, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The held buttons are those after the event, so a release reports none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The controls of the main window that show an item, at their sizes there, wired to the session and
// the presenter the way the window wires them: the item list on the presenter's model, a chosen entry
// showing its details, the description labels mirroring the presenter's labels.
class BrowsingView : public QWidget
{
public:
    BrowsingView(Session &session, ItemListPresenter &presenter, Ports &ports)
    {
        resize(563, 401);
        m_list = new FlatListView(this);
        m_list->setGeometry(8, 27, 313, 233);
        m_list->setModel(&presenter.viewedItemList());
        connect(m_list, &FlatListView::chosen, this,
                [&session, &presenter, &ports](const QModelIndex &index) {
                    showItemDetails(session, presenter, ports, index.row());
                });
        for (int i = 0; i < 4; ++i) {
            m_labels[size_t(i)] = new DescriptionLabel(QStringLiteral("Opis %1").arg(i + 1), this);
            // The labels stand 16 pixels apart, from y = 324 for the first to y = 372 for the
            // last.
            m_labels[size_t(i)]->setGeometry(48, 324 + 16 * i, 481, 15);
        }
        connect(&presenter, &ItemListPresenter::labelsChanged, this, [this, &presenter] {
            for (int i = 0; i < 4; ++i)
                m_labels[size_t(i)]->setText(ShownText::fromCp1250(presenter.label(i)));
        });
    }

    FlatListView *list() const { return m_list; }

private:
    FlatListView *m_list = nullptr;
    std::array<DescriptionLabel *, 4> m_labels{};
};

// What the person waits for: the category opens, a click on its one entry shows the descriptions,
// and the window shows it all.
void openSelectAndPaint(BrowsingView &view, Session &session, ItemListPresenter &presenter, BenchPorts &ports,
                        const QString &category)
{
    loadCategory(session, presenter, ports, CategoryPaths::fileNameOf(category));
    // Handles what loading has queued before the entry's rectangle is asked for.
    QCoreApplication::processEvents();
    require(presenter.itemList().count() == 1, "the category did not list its item");

    FlatListView *list = view.list();
    const QRect entry = list->visualRect(list->model()->index(0, 0));
    // Right of the check box, which would toggle the mark as well.
    click(list->viewport(), {entry.left() + 40, entry.center().y()});
    QCoreApplication::processEvents();
    require(session.currentItem().size() == LongTextBytes, "the click chose no item");
    require(presenter.label(0).size() == LongTextBytes, "the item's description was not shown");

    // Paints the view before returning, so that the painting is timed along with the command.
    view.repaint();
    require(ports.takeReport().isEmpty(), "the command reported an error");
}

} // namespace

namespace LongLinesWindow
{

// Four arguments: the program, the flag, the category and the number of runs. They are compared as
// raw argv because no application object exists yet.
bool isChildCall(int argc, char **argv)
{
    return argc == 4 && std::strcmp(argv[1], ChildFlag) == 0;
}

int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    FlatLook::installFontSubstitutions();
    const QString category = app.arguments()[2];
    const int runs = app.arguments()[3].toInt();

    Session session(FileSystem::currentDirectory());
    ItemListPresenter presenter;
    BenchPorts ports({});
    // Declared last, so it is destroyed before the objects its connections refer to.
    BrowsingView view(session, presenter, ports);
    view.show();
    QCoreApplication::processEvents();
    // Comes before the path is asked for, because the floors below read the file at that path.
    session.setCategoryFile(CategoryPaths::fileNameOf(category));
    const QString path = QFile::decodeName(session.categoryPath());

    std::vector<double> command;
    std::vector<double> floor;
    for (int r = 0; r <= runs; ++r) {
        const double ms =
            Measure::timeMs([&] { openSelectAndPaint(view, session, presenter, ports, category); });
        const double floorMs = Measure::timeMs(
            [&] { require(Floors::read(path) > 2 * LongTextBytes, "the floor read too little"); });
        if (r == 0)
            continue; // the warm-up
        command.push_back(ms);
        floor.push_back(floorMs);
    }
    // The peak of this process alone: a forked child's own figure carries the benchmark's peak.
    printResultLine(QStringLiteral("open-long-lines"), 1, Measure::median(command), Measure::median(floor),
                    Measure::peakRssSinceExecMb());
    // The long item is the current one now.
    LongFieldsDialog::report(QStringLiteral("change-dialog-long-lines"), &view, session, presenter, ports,
                             path, runs);

    // Only the session moves to the other category; the presenter still lists the 10 MB one. The
    // name is rebuilt with the length longestWholeFileBytes used, so it equals the one in that
    // file.
    session.setCategoryFile(CategoryPaths::fileNameOf(LongestWholeCategory));
    session.setCurrentItem(longText(StoredTextEdit::LongestShownWhole));
    LongFieldsDialog::report(QStringLiteral("change-dialog-longest-whole"), &view, session, presenter, ports,
                             QFile::decodeName(session.categoryPath()), runs);
    return 0;
}

void report(const QString &root, int runs)
{
    const QString startDir = root + QStringLiteral("/start-long-lines");
    const QString kat = startDir + QStringLiteral("/Kat");
    require(QDir().mkpath(kat), "cannot make the category directory");
    writeFile(kat + u'/' + Category + QStringLiteral(".kw"), fileBytes());
    writeFile(kat + u'/' + LongestWholeCategory + QStringLiteral(".kw"), longestWholeFileBytes());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Passed through the environment, which leaves the argument count that isChildCall checks at
    // four.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // The session takes the start directory from the directory the child starts in.
    child.setWorkingDirectory(startDir);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ChildFlag), Category, QString::number(runs)});
    // Waits without a time limit, as the runs may take long. A crash, a failed start and an exit
    // code other than 0 all end the benchmark here.
    require(child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            "the window's process failed");
}

} // namespace LongLinesWindow
