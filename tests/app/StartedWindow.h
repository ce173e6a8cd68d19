#pragma once

#include "app/MainWindow.h"
#include "format/Cp1250.h"
#include "NamedChild.h"
#include "TempStartDir.h"

#include <memory>
#include <QDir>
#include <QImage>
#include <QTest>

// A main window started in a start directory of its own, as the program starts it.
struct StartedWindow {
    TempStartDir dir;
    QString previous = QDir::currentPath();
    std::unique_ptr<MainWindow> window;

    explicit StartedWindow(const QStringList &categories = {})
    {
        for (const QString &name : categories)
            dir.writeCategory(name, kwBytes("A|0\n \n \n"));
        QDir::setCurrent(dir.path());
        window = std::make_unique<MainWindow>();
        QDir::setCurrent(previous);
        window->ports().startScript();
    }

    void show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("main window not shown");
    }

    template <typename W> W *child(const char *name) const
    {
        return namedChild<W>(*window, QString::fromLatin1(name));
    }
};

// What the widget and its children paint over black.
inline QImage renderOverBlack(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}
