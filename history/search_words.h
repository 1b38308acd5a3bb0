// The words that the history's search matches: folded so that case and accents do not count,
// and split at everything that is neither a letter nor a digit. The same folding serves the
// words stored with an order, the words typed into the search and the keys the list sorts by.
#pragma once

#include "orders/order.h"

#include <QString>
#include <QStringList>

namespace history {

// Lower case, Polish letters without their accents (ł too, which Unicode does not decompose),
// every other combining accent dropped, and compatibility forms made plain: "Łódź" -> "lodz".
QString foldedText(const QString& text);
// The key that a name sorts by: Polish alphabetical order, case aside (ą after a and before b,
// ć after c, ł after l, ś after s, ź and ż after z; other accents aside), as plain bytes, so that
// both databases sort it alike.
QString polishSortKey(const QString& text);
// The folded text's words: its runs of letters and digits.
QStringList foldedWords(const QString& text);
// The text's digits alone: a tax number or a phone however it is written.
QString digitsOnly(const QString& text);

// The order's distinct words: those of its customer fields and summary lines; a number written
// in groups also as its digits from each group on ("123-456-32-18": "1234563218", "4563218",
// "3218"); and the tax number and the phone as digits alone.
QStringList orderSearchWords(const orders::OrderRecord& order);

// What an order is sorted and found by, worked out once before it is stored.
struct OrderKeys {
    QString nameKey, companyKey;                    // folded: the customers offered are found by their beginnings
    QString nameSort, companySort, salespersonSort; // the list sorts by these
    QStringList searchWords;
};
OrderKeys orderKeys(const orders::OrderRecord& order);

// What the user typed, as the terms each of which must begin some word of an order; a number
// typed in groups is one term of its digits ("779-230", "779 230": "779230"); a term that
// begins another term says nothing more and is left out.
QStringList searchTerms(const QString& typed);
// The least string after every string that begins with the term: the open upper end of the
// range of words that the term begins. The term holds letters and digits only, so its last
// character is never the last code point.
QString termRangeEnd(const QString& term);

} // namespace history
