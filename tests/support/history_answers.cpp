#include "support/history_answers.h"

#include "history/history_thread.h"

#include <QTest>

namespace support {

namespace {

// Calls asked by answers, and by their answers: a removal, the list read again, a page more.
constexpr int answerChains = 3;

} // namespace

bool historyAnswered(history::HistoryThread& thread)
{
    for (int round = 0; round < answerChains; ++round) {
        // Calls run in the order asked, and their answers come in that order.
        bool answered = false;
        QObject context;
        thread.ask(
            &context, [](history::OrderHistory&) { return true; },
            [&answered](bool, const history::HistoryProblem&) { answered = true; });
        if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
            return false;
    }
    return true;
}

} // namespace support
