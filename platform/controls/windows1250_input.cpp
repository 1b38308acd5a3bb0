#include "platform/controls/windows1250_input.h"

#include "platform/text/windows1250.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QValidator>

#include <functional>
#include <utility>

namespace platform {

namespace {

// Calls the function with each character of the text; a character outside the basic plane
// takes two code units and comes whole.
template <typename Function>
void forEachCharacter(const QString& text, Function function)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        function(text.mid(i, length));
        i += length;
    }
}

// As much of a composed character as the code page holds: its letter, and each of its accents
// that with the letter still makes a letter of the code page.
QString nearestWindows1250(const QString& character)
{
    QString nearest;
    forEachCharacter(character.normalized(QString::NormalizationForm_D), [&nearest](const QString& part) {
        const QString joined = (nearest + part).normalized(QString::NormalizationForm_C);
        if (fitsWindows1250(joined))
            nearest = joined;
    });
    return nearest;
}

QString asOneLine(QString text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.replace(lineBreak, QStringLiteral(" "));
}

// Filters what enters a one-line field, wherever in the text it enters, and reports what the
// filter took out.
class OneLineFilter : public QValidator {
public:
    OneLineFilter(std::function<void(const QStringList&)> reportLost, QObject* parent)
        : QValidator(parent)
        , m_reportLost(std::move(reportLost))
    {
    }

    State validate(QString& input, int& position) const override
    {
        const QStringList lost = charactersLostToWindows1250(input);
        // Filtered first: a regular expression matches nothing in a text with a lone surrogate,
        // which filtering drops.
        const QString head = asOneLine(keepWindows1250(input.left(position)));
        input = head + asOneLine(keepWindows1250(input.mid(position)));
        position = int(head.size());
        if (!lost.isEmpty())
            m_reportLost(lost);
        return Acceptable;
    }

private:
    std::function<void(const QStringList&)> m_reportLost;
};

// The drag event again, with other data.
template <typename Event>
Event carrying(const Event& event, const QMimeData* data)
{
    return Event(event.position().toPoint(), event.possibleActions(), data, event.buttons(), event.modifiers(),
                 event.type());
}

// QLineEdit takes dragged plain text only; HTML or Markdown alone reach it as their plain text.
template <typename Event, typename Handler>
void asPlainTextDrag(Event* event, Handler handle)
{
    const QMimeData* data = event->mimeData();
    const QString text = data->hasText() ? QString() : plainTextOf(*data);
    if (text.isEmpty()) {
        handle(event);
        return;
    }
    QMimeData plain;
    plain.setText(text);
    Event converted = carrying(*event, &plain);
    handle(&converted);
    event->setDropAction(converted.dropAction());
    event->setAccepted(converted.isAccepted());
}

} // namespace

QString keepWindows1250(const QString& text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    if (fitsWindows1250(composed))
        return composed;
    QString kept;
    forEachCharacter(composed, [&kept](const QString& character) {
        kept += fitsWindows1250(character) ? character : nearestWindows1250(character);
    });
    return kept;
}

// Without a regular expression, which would take no text with a lone surrogate.
QString withoutTrailingSpace(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QStringList charactersLostToWindows1250(const QString& text)
{
    QStringList lost;
    forEachCharacter(text.normalized(QString::NormalizationForm_C), [&lost](const QString& character) {
        if (!fitsWindows1250(character) && !lost.contains(character))
            lost << character;
    });
    return lost;
}

QString plainTextOf(const QMimeData& data)
{
    if (data.hasText())
        return data.text();
    if (data.hasHtml())
        return QTextDocumentFragment::fromHtml(data.html()).toPlainText();
    const QString markdown = QStringLiteral("text/markdown");
    if (data.hasFormat(markdown))
        return QTextDocumentFragment::fromMarkdown(QString::fromUtf8(data.data(markdown))).toPlainText();
    return {};
}

Windows1250LineEdit::Windows1250LineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new OneLineFilter([this](const QStringList& lost) { emit charactersLeftOut(lost); }, this));
}

// QLineEdit's own paste takes the clipboard's plain text only, and its outer blanks too.
void Windows1250LineEdit::pastePlainText()
{
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        insert(plainTextOf(*data).trimmed());
}

void Windows1250LineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pastePlainText();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Windows1250LineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The standard menu names its items by caption only.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (!action->text().startsWith(pasteCaption))
            continue;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        action->setEnabled(!isReadOnly() && data && !plainTextOf(*data).isEmpty());
        action->disconnect(this);
        connect(action, &QAction::triggered, this, &Windows1250LineEdit::pastePlainText);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// As QLineEdit's own, which is its drag move.
void Windows1250LineEdit::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void Windows1250LineEdit::dragMoveEvent(QDragMoveEvent* event)
{
    asPlainTextDrag(event, [this](QDragMoveEvent* drag) { QLineEdit::dragMoveEvent(drag); });
}

void Windows1250LineEdit::dropEvent(QDropEvent* event)
{
    asPlainTextDrag(event, [this](QDropEvent* drop) { QLineEdit::dropEvent(drop); });
}

QString Windows1250TextEdit::characterBeforeCursor() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    const int column = cursor.selectionStart() - block.position();
    return column > 0 ? block.text().mid(column - 1, 1) : QString();
}

// A typed accent joins the letter before it: "o" and a combining acute make "ó".
void Windows1250TextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString withBefore = characterBeforeCursor() + event->text();
    if (event->text().isEmpty() || keepWindows1250(withBefore) == withBefore) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    insertFiltered(event->text());
    event->accept();
}

void Windows1250TextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString kept = keepWindows1250(event->commitString());
    if (kept == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    emit charactersLeftOut(charactersLostToWindows1250(event->commitString()));
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
}

bool Windows1250TextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !plainTextOf(*source).isEmpty();
}

// Pasted and dropped data of any kind, as their plain text.
void Windows1250TextEdit::insertFromMimeData(const QMimeData* source)
{
    insertFiltered(withoutTrailingSpace(plainTextOf(*source)));
}

// In place of the selection, composed with the letter before it. Where nothing of the text
// stays, the selection stays too.
void Windows1250TextEdit::insertFiltered(const QString& text)
{
    const QString before = characterBeforeCursor();
    const QString filtered = keepWindows1250(before + text);
    if (const QStringList lost = charactersLostToWindows1250(before + text); !lost.isEmpty())
        emit charactersLeftOut(lost);
    if (filtered == before)
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (filtered.startsWith(before)) {
        cursor.insertText(filtered.mid(before.size()));
    } else {
        cursor.deletePreviousChar();
        cursor.insertText(filtered);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace platform
