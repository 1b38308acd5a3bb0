#include "history/search_words.h"

#include <QChar>
#include <QSet>

#include <algorithm>

namespace history {

namespace {

// Beyond these many terms the list narrows no further in practice, and the query stays small.
constexpr qsizetype maximumTerms = 32;

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar character : text) {
        if (character.isDigit())
            digits += character;
    }
    return digits;
}

bool beginsAnother(const QString& term, const QStringList& terms)
{
    return std::any_of(terms.cbegin(), terms.cend(),
                       [&term](const QString& other) { return other != term && other.startsWith(term); });
}

} // namespace

QString foldedText(const QString& text)
{
    const QList<uint> decomposed = text.normalized(QString::NormalizationForm_KD).toUcs4();
    QList<uint> kept;
    kept.reserve(decomposed.size());
    for (const uint point : decomposed) {
        if (QChar::category(point) != QChar::Mark_NonSpacing)
            kept.append(point);
    }
    QString folded = QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size()).toLower();
    return folded.replace(QChar(0x0142), QLatin1Char('l'));
}

QStringList foldedWords(const QString& text)
{
    QStringList words;
    QList<uint> word;
    const auto endWord = [&words, &word] {
        if (!word.isEmpty())
            words.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(word.constData()), word.size()));
        word.clear();
    };
    for (const uint point : foldedText(text).toUcs4()) {
        if (QChar::isLetterOrNumber(point))
            word.append(point);
        else
            endWord();
    }
    endWord();
    return words;
}

QStringList orderSearchWords(const orders::OrderRecord& order)
{
    const orders::CustomerDetails& customer = order.customer;
    QStringList texts = {customer.name,  customer.company, customer.taxNumber, customer.address,
                         customer.phone, customer.fax,     customer.email};
    texts += order.summaryLines;

    QSet<QString> words;
    for (const QString& text : texts) {
        for (const QString& word : foldedWords(text))
            words.insert(word);
    }
    for (const QString& number : {customer.taxNumber, customer.phone}) {
        const QString digits = digitsOnly(number);
        if (!digits.isEmpty())
            words.insert(digits);
    }
    QStringList sorted(words.cbegin(), words.cend());
    sorted.sort();
    return sorted;
}

QStringList searchTerms(const QString& typed)
{
    QStringList words = foldedWords(typed);
    words.removeDuplicates();
    QStringList terms;
    for (const QString& word : words) {
        if (!beginsAnother(word, words) && terms.size() < maximumTerms)
            terms.append(word);
    }
    return terms;
}

QString termRangeEnd(const QString& term)
{
    QList<uint> points = term.toUcs4();
    if (!points.isEmpty())
        ++points.back();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

} // namespace history
