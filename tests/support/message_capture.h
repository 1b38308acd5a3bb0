// Catches the program's message boxes instead of showing them, for as long as it lives.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
};

} // namespace support
