#include "history/search_words.h"

#include <QChar>
#include <QSet>

#include <algorithm>

namespace history {

namespace {

// Beyond these many terms the list narrows no further in practice, and the query stays small.
constexpr qsizetype maximumTerms = 32;

bool allDigits(const QString& word)
{
    return std::all_of(word.cbegin(), word.cend(), [](QChar character) { return character.isDigit(); });
}

// Calls back with each run of two or more words of digits alone, next to each other: a number
// written in groups ("779-230-41-55", "(0-61) 100 20 30", "4,0"), as [first, last).
template <typename Run>
void forEachDigitRun(const QStringList& words, Run run)
{
    qsizetype first = 0;
    while (first < words.size()) {
        qsizetype last = first;
        while (last < words.size() && allDigits(words[last]))
            ++last;
        if (last - first >= 2)
            run(first, last);
        first = std::max(last, first + 1);
    }
}

QString joined(const QStringList& words, qsizetype first, qsizetype last)
{
    return words.mid(first, last - first).join(QString());
}

// The words that begin another word of the list, found in one pass over them sorted, where the
// words that a word begins come right after it: a paste of thousands of words stays quick.
QSet<QString> wordsBeginningOthers(const QStringList& words)
{
    QStringList sorted = words;
    sorted.sort();
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QSet<QString> beginning;
    for (qsizetype at = 0; at + 1 < sorted.size(); ++at) {
        if (sorted[at + 1].startsWith(sorted[at]))
            beginning.insert(sorted[at]);
    }
    return beginning;
}

} // namespace

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar character : text) {
        if (character.isDigit())
            digits += character;
    }
    return digits;
}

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

QString polishSortKey(const QString& text)
{
    // Each letter becomes its plain letter and its place among the letters that share it.
    static const QString polishLetters = QString::fromUtf8("ąćęłńóśźż");
    static const QString plainLetters = QStringLiteral("acelnoszz");
    static const QString places = QStringLiteral("111111112");
    QString key;
    for (const QChar character : text.toLower()) {
        const qsizetype polish = polishLetters.indexOf(character);
        if (polish >= 0) {
            key += plainLetters.at(polish);
            key += places.at(polish);
        } else {
            key += foldedText(QString(character));
            key += QLatin1Char('0');
        }
    }
    return key;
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
    texts += order.salesperson;

    QSet<QString> words;
    for (const QString& text : texts) {
        const QStringList textWords = foldedWords(text);
        for (const QString& word : textWords)
            words.insert(word);
        // A number written in groups is also found by its digits from any group on, however
        // they are typed.
        forEachDigitRun(textWords, [&](qsizetype first, qsizetype last) {
            for (qsizetype from = first; from < last - 1; ++from)
                words.insert(joined(textWords, from, last));
        });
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

OrderKeys orderKeys(const orders::OrderRecord& order)
{
    const orders::CustomerDetails& customer = order.customer;
    return {.nameKey = foldedText(customer.name),
            .companyKey = foldedText(customer.company),
            .nameSort = polishSortKey(customer.name),
            .companySort = polishSortKey(customer.company),
            .salespersonSort = polishSortKey(order.salesperson),
            .searchWords = orderSearchWords(order)};
}

QStringList searchTerms(const QString& typed)
{
    const QStringList typedWords = foldedWords(typed);
    QStringList words;
    qsizetype next = 0;
    forEachDigitRun(typedWords, [&](qsizetype first, qsizetype last) {
        words += typedWords.mid(next, first - next);
        words.append(joined(typedWords, first, last));
        next = last;
    });
    words += typedWords.mid(next);
    words.removeDuplicates();
    const QSet<QString> beginningOthers = wordsBeginningOthers(words);
    QStringList terms;
    for (const QString& word : words) {
        if (terms.size() == maximumTerms)
            break;
        if (!beginningOthers.contains(word))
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
