#include "controls/DescriptionLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace
{

// Qt names a label without text after its buddy or its group box; this one keeps the empty name.
class AccessibleDescriptionLabel : public QAccessibleWidget
{
public:
    explicit AccessibleDescriptionLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto *label = static_cast<const QLabel *>(widget());
        return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("DescriptionLabel") && object && object->isWidgetType())
        return new AccessibleDescriptionLabel(qobject_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

DescriptionLabel::DescriptionLabel(QWidget *parent) : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Plain text and no buddy: an "&" in a description is shown as itself.
    setTextFormat(Qt::PlainText);
}

void DescriptionLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
