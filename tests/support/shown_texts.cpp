/*
 * Walks all descendants of the window and takes one text from each visible button, label or group
 * box; other widgets add nothing.
 */
#include "support/shown_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace support {

QStringList shownTexts(const QWidget* window)
{
    QStringList texts;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so this also works while the window itself
        // is not shown.
        if (!control->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            texts << button->text();
        else if (auto* label = qobject_cast<const QLabel*>(control))
            texts << label->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(control))
            texts << group->title();
    }
    texts.removeAll(QString());
    return texts;
}

} // namespace support
