// Answering the system print dialog from a test, while the program waits for it.
#pragma once

#include <functional>

class QObject;
class QPrintDialog;

namespace support {

// Calls `answer` with the print dialog as soon as it is open; `answer` accepts or rejects it.
// A dialog that does not open as expected is closed after ten seconds, so that the test fails
// instead of hanging on it.
void whenPrintDialogOpens(QObject* context, const std::function<void(QPrintDialog*)>& answer);

} // namespace support
