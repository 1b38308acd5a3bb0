// The order window: a four-page wizard from the order summary through the customer data to
// the order fax, handing each page on through the working files. Every order whose fax is saved
// goes into the order history.
#pragma once

#include "fax/current_working_files.h"
#include "orders/order.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>

class QPushButton;
class QStackedWidget;

namespace history {
class HistoryThread;
struct HistoryProblem;
} // namespace history

namespace platform {
class RichEdit;
} // namespace platform

namespace wizard {

class CustomerPanel;

class OrderWizard : public QWidget {
    Q_OBJECT
public:
    // Without a history no order is recorded and the customer fields start empty.
    explicit OrderWizard(history::HistoryThread* history = nullptr, QWidget* parent = nullptr);

    // The order button of a configuration window: replaces the text by the summary lines in
    // plain 8-point text indented 25 points, and shows the window, which activates it. The
    // draft is what the order is recorded with besides.
    void showOrderSummary(const QStringList& lines, orders::OrderDraft draft = {});

    // The page shown, 0 to 3.
    std::uint8_t wizardStep() const;

private:
    void startOnSummary();
    void onDeactivated();
    void onNextClicked();
    void onBackClicked();
    void onCloseClicked();
    void onPrintClicked();
    void onSendByMailClicked();
    void buildFax();
    void showTextArea();
    void showCustomerPanel();
    void showFaxActions(bool shown);

    void startOrderInHistory();
    void recordAsSalesperson();
    void recordOrder();
    std::optional<orders::OrderRecord> orderToRecord();
    void keepInHistory(const orders::OrderRecord& order, const char* failedMessage);
    void onKept(bool recorded, const history::HistoryProblem& problem, const char* failedMessage);
    void tellHistoryProblem(const char* message, const history::HistoryProblem& problem);

    QStringList customerDataEntries() const;
    bool customerDataCanGo();
    bool taxNumberCanGo();
    void offerReopenedCustomer();
    void plainTextPage(int indentPoints);
    void runGuarded(void (OrderWizard::*handler)());
    void turnPage(void (OrderWizard::*handler)());
    void focusNextStep();

    // Holds the text area and the customer panel, of which it shows one.
    QStackedWidget* const m_pages;
    // Shows the summary, the customer data and the fax, one page at a time.
    platform::RichEdit* const m_textArea;
    // Takes the customer data on the second page, in place of the text area.
    CustomerPanel* const m_customerPanel;
    QPushButton* const m_nextButton;
    QPushButton* const m_closeButton;
    QPushButton* const m_backButton;
    // Hidden: the working files are read through it while the fax is built.
    QPushButton* const m_printButton;
    QPushButton* const m_sendByMailButton;

    std::uint8_t m_wizardStep = 0;
    // The order button has put a new summary in; the activation that follows starts on it.
    bool m_freshSummaryShown = false;
    fax::CurrentWorkingFiles m_workingFiles;

    history::HistoryThread* const m_history;
    orders::OrderDraft m_draft;
    // When the fax shown was built: the order's time in the history and in its PDF's name.
    QDateTime m_faxBuiltAt;
    // This order as recorded in the history (or kept pending for it), once it is.
    std::optional<orders::RecordedFax> m_recorded;
    // The user has been told that the history failed this order; once is enough.
    bool m_historyProblemTold = false;
    // The customer to offer when the customer page is first shown for this order.
    std::optional<orders::CustomerDetails> m_customerToOffer;
    // The user answered "Nie" to the NIP question: the focus goes back to the number.
    bool m_taxNumberToPutRight = false;
};

} // namespace wizard
