// The order window: a four-page wizard from the order summary through the customer data to
// the order fax, handing each page on through the working files.
#pragma once

#include "order/current_working_files.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QPushButton;
class QStackedWidget;

namespace platform {
class RichEdit;
} // namespace platform

namespace order {

class CustomerPanel;

class OrderWizard : public QWidget {
    Q_OBJECT
public:
    explicit OrderWizard(QWidget* parent = nullptr);

    // The order button of a configuration window: replaces the text by the summary lines in
    // plain 8-point text indented 25 points, and shows the window, which activates it.
    void showOrderSummary(const QStringList& lines);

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

    QStringList customerDataEntries() const;
    bool customerDataCanGo();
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
    platform::RichEdit* const m_readBuffer;
    QPushButton* const m_printButton;
    QPushButton* const m_sendByMailButton;

    std::uint8_t m_wizardStep = 0;
    // The order button has put a new summary in; the activation that follows starts on it.
    bool m_freshSummaryShown = false;
    CurrentWorkingFiles m_workingFiles;
};

} // namespace order
