#include "app/CommandLine.h"
#include "app/ProgramWindows.h"
#include "app/QtTexts.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "app/WidgetPorts.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Read before any window can use it up: it belongs to the copy that will come forward.
    const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    QCoreApplication::setApplicationName(QStringLiteral("kwib2"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KWIB_VERSION));
    if (const std::optional<int> status = handleCommandLine(argc, argv))
        return *status;

    QApplication app(argc, argv);
    if (const std::optional<QString> problem = endCleanlyOnTerminationSignals())
        QTextStream(stderr) << "kwib2: " << *problem << '\n';
    // Lets a Wayland desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KWIB_APP_ID));
    if (const std::optional<QString> problem = installPolishQtTexts())
        QTextStream(stderr) << "kwib2: " << *problem << '\n';

    SingleInstance guard(QStringLiteral("Kwib 2"));
    {
        WidgetPorts ports;
        QTextStream errors(stderr);
        if (!runAsOnlyCopy(guard, ports, activationToken, errors))
            return 0;
    }

    ProgramWindows windows(ProgramWindows::MainWindowShown::AtOnce);
    QObject::connect(&guard, &SingleInstance::showRequested, &windows.mainWindow, &MainWindow::comeForward);
    return QApplication::exec();
}
