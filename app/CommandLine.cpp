#include "app/CommandLine.h"

#include "app/CategoryFileArgument.h"
#include "disk/SystemError.h"
#include "format/FileNames.h"

#include <cerrno>
#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <unistd.h>

namespace
{

// Qt's own options, which QApplication takes out of the arguments later; the parser runs before it
// and must let them through, values included.
const char *const qtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet",
};
const char *const qtFlags[] = {"reverse", "widgetcount"};

void acceptQtOptions(QCommandLineParser &parser)
{
    const auto add = [&parser](const char *name, const QString &valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char *name : qtOptionsWithValue)
        add(name, QStringLiteral("value"));
    for (const char *name : qtFlags)
        add(name, QString());
}

StartRequest refusal(const QString &reason)
{
    const QString program = QCoreApplication::applicationName();
    return {StartRequest::Outcome::Refuse,
            {},
            program + QStringLiteral(": ") + reason + QStringLiteral("\nTry '") + program +
                QStringLiteral(" --help' for more information.\n")};
}

// An argument as the parser reads it. Valid UTF-8 reads as its text; in any other argument each
// byte beyond ASCII reads as a lone surrogate (U+DC00 + byte), which no valid UTF-8 holds, so two
// arguments read the same only when their bytes are the same, and options keep their dashes.
QString readingOf(const QByteArray &argument)
{
    const QString text = QString::fromUtf8(argument);
    if (text.toUtf8() == argument)
        return text;
    QString escaped;
    escaped.reserve(argument.size());
    for (const char byte : argument) {
        const auto code = uchar(byte);
        escaped.append(QChar(char16_t(code < 0x80 ? code : 0xDC00 + code)));
    }
    return escaped;
}

} // namespace

StartRequest readCommandLine(const QByteArrayList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are written with one dash: -platform is one option, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Kwib 2 keeps catalogues of collections: categories of items, each with a name,\n"
                       "a checked state and four descriptions. The categories are Windows-1250 text\n"
                       "files in the Kat directory under the start directory."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("DIRECTORY"),
                                 QStringLiteral("The start directory, whose Kat directory holds the "
                                                "categories. Defaults to the current directory. A "
                                                "category file (Kat/NAME.kw) starts in the directory "
                                                "above its Kat and opens the category."),
                                 QStringLiteral("[DIRECTORY]"));
    acceptQtOptions(parser);

    QStringList readings;
    for (const QByteArray &argument : arguments)
        readings.append(readingOf(argument));
    if (!parser.parse(readings))
        return refusal(parser.errorText());
    if (parser.isSet(help))
        return {StartRequest::Outcome::PrintAndEnd, {}, parser.helpText()};
    if (parser.isSet(version)) {
        return {StartRequest::Outcome::PrintAndEnd,
                {},
                QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n'};
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return refusal(QStringLiteral("Only one DIRECTORY can be given."));
    const QByteArray directory =
        positional.isEmpty() ? QByteArray() : arguments.at(readings.indexOf(positional.first()));
    return {StartRequest::Outcome::Run, directory, {}};
}

QString enterStartDirectory(const QByteArray &directory)
{
    if (::chdir(directory.constData()) == 0)
        return {};
    return QCoreApplication::applicationName() + QStringLiteral(": cannot use '") +
           FileNames::shown(directory) + QStringLiteral("' as the start directory: ") +
           systemErrorText(errno) + u'\n';
}

std::optional<int> handleCommandLine(int &argc, char **argv, QByteArray *categoryFile)
{
    StartRequest request;
    {
        // Only for the parser, which names the program from its arguments; the windows get a
        // QApplication of their own once the display is needed. It takes out of argv the few
        // options that are QtCore's alone.
        QCoreApplication core(argc, argv);
        QByteArrayList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(argv[i]);
        request = readCommandLine(arguments);
    }
    if (request.outcome == StartRequest::Outcome::Run && !request.directory.isEmpty()) {
        QByteArray directory = request.directory;
        QString problem;
        if (const std::optional<CategoryFileArgument> file = readCategoryFileArgument(directory, &problem)) {
            directory = file->startDir;
            if (categoryFile)
                *categoryFile = file->path;
        }
        const QString error =
            problem.isEmpty() ? enterStartDirectory(directory)
                              : QCoreApplication::applicationName() + QStringLiteral(": ") + problem + u'\n';
        if (!error.isEmpty())
            request = {StartRequest::Outcome::Refuse, {}, error};
    }
    if (request.outcome == StartRequest::Outcome::Run)
        return std::nullopt;
    const bool refused = request.outcome == StartRequest::Outcome::Refuse;
    std::fputs(request.text.toLocal8Bit().constData(), refused ? stderr : stdout);
    return refused ? UsageErrorStatus : 0;
}
