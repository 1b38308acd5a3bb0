/*
 * Sends a text to a widget as a series of key clicks, stepping through its UTF-16 units and
 * choosing the kind of key event by character.
 */
#include "support/typing.h"

#include <QTest>

namespace support {

void typeKeys(QWidget* target, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        // U+1F600 is the two units D83D DE00 and goes out as one key; an unpaired surrogate goes
        // alone.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += character.size();
        const char16_t code = character.at(0).unicode();
        if (character == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else if (character == u' ')
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Space, character, Qt::NoModifier);
        else if (!pair && code > 0x20 && code < 0x7F)
            QTest::keyClick(target, char(code));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

} // namespace support
