// Modal message boxes and questions captioned with the application title; tests put a
// presenter of their own in place of the real box.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

using MessagePresenter =
    std::function<void(QWidget* parent, const QString& caption, const QString& text, const QString& details)>;

// A notice: no icon, one OK button.
void showNotice(QWidget* parent, const QString& text);
// A warning: the warning icon, one OK button, and the details as for an error.
void showWarning(QWidget* parent, const QString& text, const QString& details = QString());
// An error: the critical icon, one OK button, and the details, where there are any, behind the
// button that shows them.
void showError(QWidget* parent, const QString& text, const QString& details = QString());

// An empty presenter brings the real message box back.
void setMessagePresenter(MessagePresenter presenter);

// A question: the question icon and the buttons "Tak" and "Nie"; "Nie" is the default and what
// Escape answers, so that a hasty Enter changes nothing. True for "Tak".
bool askYesNo(QWidget* parent, const QString& text);

using QuestionPresenter = std::function<bool(QWidget* parent, const QString& caption, const QString& text)>;
// An empty presenter brings the real question box back.
void setQuestionPresenter(QuestionPresenter presenter);

} // namespace platform
