/*
 * Registers two presenters that hold this until the destructor empties them, one recording
 * messages, the other recording questions and returning a preset answer.
 */
#include "support/message_capture.h"

#include "platform/desktop/messages.h"

namespace support {

MessageCapture::MessageCapture()
{
    platform::setMessagePresenter(
        [this](QWidget* parent, const QString& caption, const QString& text, const QString& details) {
            m_messages.append({parent, caption, text, details});
        });
    platform::setQuestionPresenter([this](QWidget* parent, const QString& caption, const QString& text) {
        m_questions.append({parent, caption, text, QString()});
        // The question is recorded already and m_answer is read only afterwards, so the callback
        // can look at the one and still change the other.
        if (m_meanwhile)
            m_meanwhile();
        return m_answer;
    });
}

MessageCapture::~MessageCapture()
{
    platform::setMessagePresenter({});
    platform::setQuestionPresenter({});
}

QStringList MessageCapture::texts() const
{
    QStringList result;
    for (const Message& message : m_messages)
        result << message.text;
    return result;
}

} // namespace support
