#include "platform/messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace platform {

namespace {

MessagePresenter& replacementPresenter()
{
    static MessagePresenter presenter;
    return presenter;
}

void showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
    const QString caption = QGuiApplication::applicationDisplayName();
    if (replacementPresenter()) {
        replacementPresenter()(parent, caption, text);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void showNotice(QWidget* parent, const QString& text)
{
    showMessage(parent, text, QMessageBox::NoIcon);
}

void showError(QWidget* parent, const QString& text)
{
    showMessage(parent, text, QMessageBox::Critical);
}

void setMessagePresenter(MessagePresenter presenter)
{
    replacementPresenter() = std::move(presenter);
}

} // namespace platform
