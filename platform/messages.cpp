/*
 * Shows notices, warnings and errors by one common path: a modal box titled with the application's
 * display name, or, once a presenter has been set, a call to that presenter with the same texts.
 */
#include "platform/messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace platform {

namespace {

// Returns a reference, so that setMessagePresenter assigns the very object that showMessage tests.
MessagePresenter& replacementPresenter()
{
    static MessagePresenter presenter;
    return presenter;
}

void showMessage(QWidget* parent, const QString& text, const QString& details, QMessageBox::Icon icon)
{
    const QString caption = QGuiApplication::applicationDisplayName();
    // The presenter is not given the icon, so a notice and a warning reach it alike.
    if (replacementPresenter()) {
        replacementPresenter()(parent, caption, text, details);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

} // namespace

void showNotice(QWidget* parent, const QString& text)
{
    showMessage(parent, text, QString(), QMessageBox::NoIcon);
}

void showWarning(QWidget* parent, const QString& text)
{
    showMessage(parent, text, QString(), QMessageBox::Warning);
}

void showError(QWidget* parent, const QString& text, const QString& details)
{
    showMessage(parent, text, details, QMessageBox::Critical);
}

void setMessagePresenter(MessagePresenter presenter)
{
    replacementPresenter() = std::move(presenter);
}

} // namespace platform
