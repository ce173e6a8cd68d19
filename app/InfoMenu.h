#pragma once

#include <QUrl>

class QMenu;
class QWidget;

// The addresses the info menu hands to the desktop: the e-mail program or the web browser.
QUrl errorReportAddress();
QUrl featureRequestAddress();
QUrl homePageAddress();

// The "+" menu of the main window: write to the maker or visit the home page.
QMenu *createInfoMenu(QWidget *parent);
