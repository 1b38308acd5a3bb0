/*
 * Shows notices, warnings, errors and yes/no questions in modal boxes captioned with the
 * application's display name. The three kinds of message meet in showMessage, while questions take
 * a path of their own. Both paths look for a replacement function first, and one that is set
 * stands in for the box altogether.
 */
#include "platform/desktop/messages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

MessagePresenter& replacementPresenter()
{
    static MessagePresenter presenter;
    return presenter;
}

void showMessage(QWidget* parent, const QString& text, const QString& details, QMessageBox::Icon icon)
{
    const QString caption = QGuiApplication::applicationDisplayName();
    if (replacementPresenter()) {
        // The icon is not passed on, so a replacement cannot tell a warning from an error.
        replacementPresenter()(parent, caption, text, details);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

QuestionPresenter& replacementQuestionPresenter()
{
    static QuestionPresenter presenter;
    return presenter;
}

} // namespace

void showNotice(QWidget* parent, const QString& text)
{
    showMessage(parent, text, QString(), QMessageBox::NoIcon);
}

void showWarning(QWidget* parent, const QString& text, const QString& details)
{
    showMessage(parent, text, details, QMessageBox::Warning);
}

void showError(QWidget* parent, const QString& text, const QString& details)
{
    showMessage(parent, text, details, QMessageBox::Critical);
}

void setMessagePresenter(MessagePresenter presenter)
{
    replacementPresenter() = std::move(presenter);
}

bool askYesNo(QWidget* parent, const QString& text)
{
    const QString caption = QGuiApplication::applicationDisplayName();
    if (replacementQuestionPresenter())
        return replacementQuestionPresenter()(parent, caption, text);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Changes the captions alone; exec() still returns the standard button values.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    // Enter on the untouched box, Escape and closing it all give false, so agreeing takes a
    // deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void setQuestionPresenter(QuestionPresenter presenter)
{
    replacementQuestionPresenter() = std::move(presenter);
}

} // namespace platform
