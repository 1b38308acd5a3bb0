// Catches the program's message boxes and questions instead of showing them, for as long as it
// lives.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace support {

struct Message {
    QWidget* parent;
    QString caption;
    QString text;
    QString details;
};

class MessageCapture {
public:
    MessageCapture();
    // Brings the real message box back.
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    void clear()
    {
        m_messages.clear();
        m_questions.clear();
    }

    // Every question asked, answered "Nie" as the box's default is, unless told otherwise.
    const QList<Message>& questions() const { return m_questions; }
    void answerQuestions(bool yes) { m_answer = yes; }
    // What happens while a question is on the screen (a timer firing, another copy writing),
    // done before it is answered.
    void whileAsking(std::function<void()> meanwhile) { m_meanwhile = std::move(meanwhile); }

private:
    QList<Message> m_messages;
    QList<Message> m_questions;
    bool m_answer = false;
    std::function<void()> m_meanwhile;
};

} // namespace support
