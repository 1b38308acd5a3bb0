/*
 * Filters input on its way into fields, dropping what Windows-1250 has no byte for. Everything
 * goes through keepWindows1250: the validator rewrites the text of a one-line field in place, and
 * the text edit filters keys, input method commits and pasted text before its base class inserts
 * them.
 */
#include "platform/windows1250_input.h"

#include "platform/windows1250.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

namespace platform {

QString keepWindows1250(const QString& text)
{
    // Text that fits comes back unchanged, which lets the event handlers detect a drop by
    // comparing.
    if (fitsWindows1250(text))
        return text;
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two code units; it is kept or dropped whole.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (fitsWindows1250(character))
            kept += character;
        if (pair)
            ++i;
    }
    return kept;
}

QValidator::State OneLineWindows1250Filter::validate(QString& input, int& position) const
{
    // CR LF stands first so that the pair becomes one blank, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Filtered first: a regular expression matches nothing in a text with a lone surrogate,
    // which filtering drops.
    const QString head = keepWindows1250(input.left(position)).replace(lineBreak, QStringLiteral(" "));
    // Filtering the two sides of the cursor apart gives its new place: "a\r\nb" with the cursor at
    // 3 becomes "a b" with it at 2.
    const QString tail = keepWindows1250(input.mid(position)).replace(lineBreak, QStringLiteral(" "));
    input = head + tail;
    position = int(head.size());
    return Acceptable;
}

void Windows1250TextEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys without text, such as the arrows, compare equal and reach the base class.
    const QString kept = keepWindows1250(event->text());
    if (kept == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!kept.isEmpty())
        insertPlainText(kept);
    event->accept();
}

void Windows1250TextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString kept = keepWindows1250(event->commitString());
    if (kept == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Only the committed text is filtered; the preedit text and the range to replace pass on as
    // they were.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
}

void Windows1250TextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // The copy carries plain text alone, so no other format brings the dropped characters back.
    QMimeData filtered;
    filtered.setText(keepWindows1250(source->text()));
    QPlainTextEdit::insertFromMimeData(&filtered);
}

} // namespace platform
