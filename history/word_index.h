// The search's index. Every word of every order is kept by order (search_words), which answers
// whether an order holds a word beginning with a term. The orders that hold a word are kept by
// word (word_postings) only while the word is not common: a word found in many orders, such as
// the summary's captions and small numbers, is listed in common_words instead, and its postings
// go. A posting lands on the word's own page of the index, so that listing the common words by
// word would touch a page for each of them at every order recorded; without them, recording
// touches a few pages. For a word that is not common, word_postings lists every order that
// holds it, and word_counts how many those are.
#pragma once

#include <QSqlDatabase>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace history {

// The most orders that a word which is not common can be in: its postings are read in a few
// tens of milliseconds.
constexpr int mostPostings = 100000;

// How many orders make a word common in a history of this many: a tenth of them, so that the
// summary's words are common early while names and towns are not, yet at least 50, so that a
// word that a few first orders share is not, and at most mostPostings.
int commonWordThreshold(std::int64_t orders);

// Lists again the words that were made common under a lower threshold than this history's, with
// their postings. Reads every word of every order once. Throws SqlFailure.
void relistUncommonWords(const QSqlDatabase& database);

// Indexes the words of the order just inserted, a word in the given number of orders being
// common. Throws SqlFailure.
void indexOrderWords(const QSqlDatabase& database, std::int64_t id, const QStringList& words, int commonWordOrders);

// Takes the order's words out of the counts before its rows go. Throws SqlFailure.
void unindexOrderWords(const QSqlDatabase& database, std::int64_t id);

// How many postings the words that the term begins have; none where the term begins a common
// word, whose orders are not listed. Throws SqlFailure.
std::optional<int> postingsBegunBy(const QSqlDatabase& database, const QString& term);

// The orders that hold the word itself: by its postings, or, for a common word, by reading every
// order's words. Throws SqlFailure.
std::vector<std::int64_t> ordersHolding(const QSqlDatabase& database, const QString& word);

} // namespace history
