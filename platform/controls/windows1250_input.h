// Customer fields keep only what the Windows-1250 working files can hold. Whatever enters them,
// typed, pasted, dropped or from an input method, passes one filter: the text is composed first,
// so that a letter followed by a separate accent becomes the code page's accented letter, and
// what the code page still cannot hold is dropped; the rest of the input stays. Pasted or
// dropped HTML and Markdown come in as their plain text.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

class QMimeData;

namespace platform {

// The one filter: the text composed (Unicode form C); a character that the code page cannot
// hold gives what of it the code page can, its letter with those of its accents that make a
// letter of the code page ("ñ" gives "n", "ǘ" gives "ü"), or nothing.
QString keepWindows1250(const QString& text);

// The characters of the text that the filter leaves out or keeps only in part, each once, in
// the order they come: what the user is to be told of.
QStringList charactersLostToWindows1250(const QString& text);

// The text without the blanks and line breaks at its end, which a copied address often brings.
QString withoutTrailingSpace(QString text);

// What pasted or dropped data bring as plain text: their plain text, else the text of their
// HTML or Markdown, else nothing.
QString plainTextOf(const QMimeData& data);

// A one-line field: line breaks in its input become blanks, so that it stays one line of the
// file; a paste comes without its outer blanks and line breaks.
class Windows1250LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit Windows1250LineEdit(QWidget* parent = nullptr);

signals:
    // Input has just lost these characters to the filter.
    void charactersLeftOut(const QStringList& characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pastePlainText();
};

// A multi-line field; a paste comes without the blanks and line breaks at its end.
class Windows1250TextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    // Input has just lost these characters to the filter.
    void charactersLeftOut(const QStringList& characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString characterBeforeCursor() const;
    void insertFiltered(const QString& text);
};

} // namespace platform
