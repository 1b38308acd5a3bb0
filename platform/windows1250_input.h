// Customer fields keep only what the Windows-1250 working files can hold: a character
// outside the code page is dropped where it is typed or pasted, the rest of the input stays.
#pragma once

#include <QPlainTextEdit>
#include <QValidator>

namespace platform {

// The text without the characters that Windows-1250 cannot hold.
QString keepWindows1250(const QString& text);

// For one-line fields: drops characters outside Windows-1250 and turns line breaks into
// blanks, so that a field stays one line of the file.
class OneLineWindows1250Filter : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// A multi-line field that drops characters outside Windows-1250 from typing, input
// methods, pasting and dropping.
class Windows1250TextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace platform
