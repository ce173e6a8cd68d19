/*
 * Builds the info menu and the addresses it opens. createInfoMenu makes an entry per address, and
 * a chosen entry passes its address to the desktop, which picks the program for it.
 */
#include "app/InfoMenu.h"

#include <QDesktopServices>
#include <QMenu>

// The subject is joined on as it is, so a caller has to encode a character with a meaning in an
// address: a bare & would start another mail field and a # would cut the subject off.
static QUrl supportMail(const QString &subject)
{
    // Spaces go as "%20"; the Polish letters as UTF-8, percent-encoded, as the desktop expects.
    return QUrl(QStringLiteral("mailto:") + QStringLiteral(KWIB_SUPPORT_EMAIL) + QStringLiteral("?subject=") +
                subject);
}

QUrl errorReportAddress()
{
    return supportMail(QStringLiteral("Kwib%202%20-%20Raport%20o%20błędzie"));
}

QUrl featureRequestAddress()
{
    return supportMail(QStringLiteral("Kwib%202%20-%20Chcę%20zamówić%20opcję"));
}

QUrl homePageAddress()
{
    return QUrl(QStringLiteral(KWIB_HOME_PAGE));
}

QMenu *createInfoMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("infoMenu"));
    // The address is captured by value, because the entry is triggered long after createInfoMenu
    // has returned.
    const auto entry = [menu](const QString &name, const QString &caption, const QUrl &address) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        // Whether anything handled the address is not the program's concern.
        QObject::connect(action, &QAction::triggered, menu,
                         [address] { QDesktopServices::openUrl(address); });
    };
    entry(QStringLiteral("errorReportEntry"), QStringLiteral("Wyślij raport o błędzie"),
          errorReportAddress());
    entry(QStringLiteral("featureRequestEntry"), QStringLiteral("\"Zamów\" opcje"), featureRequestAddress());
    entry(QStringLiteral("homePageEntry"), QStringLiteral("Strona Dravik'a"), homePageAddress());
    menu->addSeparator();
    QAction *credit = menu->addAction(QStringLiteral("Kwib 2 — napisał Dravik"));
    credit->setObjectName(QStringLiteral("creditEntry"));
    // Disabled, so it reads as a line of text and cannot be chosen.
    credit->setEnabled(false);
    return menu;
}
