// Waiting for the history's thread: a test that has made a window ask something of the history
// checks what came of it once the answer has been shown.
#pragma once

#include "history/history_thread.h"

#include <QTest>

#include <optional>
#include <type_traits>

namespace support {

// Whether the thread answered, within a few seconds each, every call asked so far and the calls
// that those answers asked in turn (a removal's answer asks for the list, say).
[[nodiscard]] bool historyAnswered(history::HistoryThread& thread);

// What `work(OrderHistory&)` returns, run on the thread after every call asked before it; none
// where no answer came within a few seconds.
template <typename Work>
auto askedOfHistory(history::HistoryThread& thread, Work work)
    -> std::optional<std::invoke_result_t<Work&, history::OrderHistory&>>
{
    using Result = std::invoke_result_t<Work&, history::OrderHistory&>;
    std::optional<Result> answer;
    QObject context;
    thread.ask(&context, std::move(work),
               [&answer](Result result, const history::HistoryProblem&) { answer = std::move(result); });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 10000))
        return std::nullopt;
    return answer;
}

} // namespace support
