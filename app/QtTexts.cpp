/*
 * Finds Qt's Polish translation in Qt's own translations directory and installs it for the
 * application object, which must already exist.
 */
#include "app/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

std::optional<QString> installPolishQtTexts()
{
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application, because installTranslator takes no ownership and the translator
    // must outlive this call.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                          QStringLiteral("_"), directory)) {
        delete translator;
        return QStringLiteral("Qt's Polish texts are not in %1; its file dialogs speak English")
            .arg(directory);
    }
    QCoreApplication::installTranslator(translator);
    return std::nullopt;
}
