#include "wizard/order_wizard.h"

#include "fax/fax_document.h"
#include "fax/fax_mail.h"
#include "fax/history_notices.h"
#include "fax/print_support.h"
#include "fax/working_files.h"
#include "history/history_thread.h"
#include "platform/controls/enter_presses_button.h"
#include "platform/controls/focus_cue.h"
#include "platform/controls/fonts.h"
#include "platform/controls/rich_edit.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/program_activation.h"
#include "platform/desktop/window_placement.h"
#include "platform/images/lazy_icon.h"
#include "settings/salesperson.h"
#include "wizard/customer_completion.h"
#include "wizard/customer_panel.h"
#include "wizard/salesperson_dialog.h"
#include "wizard/tax_number.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>

#include <utility>

namespace wizard {

namespace {

constexpr int clientWidth = 555;
constexpr int clientHeight = 295;
constexpr int textAreaHeight = 257;
constexpr QPoint panelPosition{64, 0};
constexpr int buttonTop = 264;
constexpr int buttonWidth = 75;
constexpr int buttonHeight = 25;
constexpr int textPointSize = 8;
constexpr int summaryIndent = 25;
constexpr int activationIndent = 5;
constexpr std::uint8_t lastStep = 3;

// The text area and the customer panel take turns in one place, a page each.
QStackedWidget* pageStack(QWidget* window)
{
    auto* pages = new QStackedWidget(window);
    pages->setGeometry(0, 0, clientWidth, textAreaHeight);
    return pages;
}

// The first page, shown at the start.
platform::RichEdit* textArea(QStackedWidget* pages)
{
    auto* area = new platform::RichEdit(pages);
    pages->addWidget(area);
    // The stack lays its pages out when first shown; a window not shown yet has the area in place too.
    area->setGeometry(pages->rect());
    area->setObjectName(QStringLiteral("zamowienie"));
    area->setFont(platform::fixedPitchFont(textPointSize));
    area->setReadOnly(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    area->setPalette(palette);
    area->addLine(QString());
    return area;
}

// The panel keeps its own size, on a page of its own that the window shows through.
CustomerPanel* customerPanel(QStackedWidget* pages)
{
    auto* page = new QWidget(pages);
    pages->addWidget(page);
    auto* panel = new CustomerPanel(page);
    panel->setObjectName(QStringLiteral("dane1"));
    panel->move(panelPosition);
    // Obviously fictitious samples that show the user what each field wants.
    panel->name->setPlaceholderText(QString::fromUtf8("Anna Przykładowa"));
    panel->company->setPlaceholderText(QStringLiteral("Twoja firma"));
    panel->phone->setPlaceholderText(QStringLiteral("(0-00) 00 00 000"));
    panel->fax->setPlaceholderText(QStringLiteral("(0-00) 00 00 000"));
    panel->email->setPlaceholderText(QStringLiteral("anna.przykladowa@example.com"));
    return panel;
}

QPushButton* button(QWidget* window, const char* name, const QString& caption, int left, int width = buttonWidth)
{
    auto* result = new QPushButton(caption, window);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(left, buttonTop, width, buttonHeight);
    platform::pressOnEnter(*result);
    return result;
}

// Left of "Zamknij" with the gap that the other buttons keep; wider than they are, since at
// their width the window font cuts its caption.
QPushButton* mailButton(QWidget* window)
{
    constexpr int width = 100;
    constexpr int right = 232 - 5;
    return button(window, "wyslij_bt", QString::fromUtf8("Wyślij e-mailem..."), right - width, width);
}

QPushButton* disabled(QPushButton* button)
{
    button->setEnabled(false);
    return button;
}

// A dialog frame: title, system menu and close box, but no minimise or maximise box. A dialog
// of the program, it stays above the program's windows as the window manager stacks dialogs,
// never above other programs, such as the mail program that "Wyślij e-mailem..." opens.
constexpr Qt::WindowFlags dialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                        | Qt::MSWindowsFixedSizeDialogHint;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr const char* notRecordedMessage = "Zamówienie nie zostało dodane do historii zamówień: %1.";

} // namespace

OrderWizard::OrderWizard(history::HistoryThread* history, QWidget* parent)
    : QWidget(parent, dialogFrame)
    , m_pages(pageStack(this))
    , m_textArea(textArea(m_pages))
    , m_customerPanel(customerPanel(m_pages))
    , m_nextButton(button(this, "dalej_bt", QStringLiteral("Dalej"), 392))
    , m_closeButton(button(this, "zamknij_bt", QStringLiteral("Zamknij"), 232))
    , m_backButton(disabled(button(this, "wstecz_bt", QStringLiteral("Wstecz"), 312)))
    , m_printButton(button(this, "drukuj_bt", QStringLiteral("Drukuj..."), 472))
    , m_sendByMailButton(mailButton(this))
    , m_history(history)
{
    setObjectName(QStringLiteral("zamow_form"));
    showFaxActions(false);
    setWindowTitle(QString::fromUtf8("Zamówienie"));
    setWindowIcon(platform::lazyIcon(QStringLiteral(":/icons/zamowienie.png")));
    setFont(platform::windowFont());
    setFixedSize(clientWidth, clientHeight);
    // Closing only hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    platform::centreWhenFirstShown(*this, &platform::screenOfActiveWindow);
    platform::frameKeyboardFocus(*this);

    auto* activation = new platform::ProgramActivation(this);
    connect(activation, &platform::ProgramActivation::activated, this, [this] {
        // Only the order button's showing starts the wizard afresh; a wizard that the user
        // brings back from the desktop (task bar, window list) is as the user left it.
        if (std::exchange(m_freshSummaryShown, false))
            turnPage(&OrderWizard::startOnSummary);
    });
    connect(activation, &platform::ProgramActivation::deactivated, this,
            [this] { runGuarded(&OrderWizard::onDeactivated); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { turnPage(&OrderWizard::onNextClicked); });
    connect(m_backButton, &QPushButton::clicked, this, [this] { turnPage(&OrderWizard::onBackClicked); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { runGuarded(&OrderWizard::onCloseClicked); });
    // Escape leaves the wizard as "Zamknij" does; an open list or message box takes it first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { runGuarded(&OrderWizard::onCloseClicked); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { runGuarded(&OrderWizard::onPrintClicked); });
    connect(m_sendByMailButton, &QPushButton::clicked, this, [this] { runGuarded(&OrderWizard::onSendByMailClicked); });
    // Enter in the last field goes on as "Dalej" does.
    connect(m_customerPanel->email, &QLineEdit::returnPressed, m_nextButton, &QPushButton::click);
    if (m_history) {
        m_customerPanel->completion().setFinder([this](const QString& typed, int limit, auto offer) {
            m_history->ask(
                this, [typed, limit](history::OrderHistory& orders) { return orders.recentCustomers(typed, limit); },
                [offer](std::vector<orders::CustomerDetails> customers, const history::HistoryProblem&) {
                    offer(std::move(customers));
                });
        });
    }
}

void OrderWizard::runGuarded(void (OrderWizard::*handler)())
{
    platform::guarded([this, handler] { (this->*handler)(); });
}

void OrderWizard::turnPage(void (OrderWizard::*handler)())
{
    runGuarded(handler);
    focusNextStep();
    if (m_wizardStep == 1)
        offerReopenedCustomer();
}

// The focus goes to what the user most likely does next on the page shown, also where a
// file error stopped the page change half-way; never to a hidden or disabled control.
void OrderWizard::focusNextStep()
{
    if (std::exchange(m_taxNumberToPutRight, false) && m_wizardStep == 1) {
        m_customerPanel->taxNumber->setFocus(Qt::OtherFocusReason);
        m_customerPanel->taxNumber->selectAll();
        return;
    }
    QWidget* const likelyNext[] = {m_nextButton, m_customerPanel->fieldToFillIn(), m_nextButton, m_printButton};
    QWidget* const candidates[] = {likelyNext[m_wizardStep], m_backButton, m_nextButton};
    for (QWidget* candidate : candidates) {
        if (candidate->isVisibleTo(this) && candidate->isEnabled()) {
            candidate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void OrderWizard::showOrderSummary(const QStringList& lines, orders::OrderDraft draft)
{
    m_draft = std::move(draft);
    m_customerToOffer = m_draft.reopenedCustomer;
    m_textArea->clearText();
    plainTextPage(summaryIndent);
    m_textArea->addLines(lines);
    m_freshSummaryShown = true;
    // A wizard that the user minimised comes back too: every order shows and activates it.
    platform::bringToFront(*this);
}

std::uint8_t OrderWizard::wizardStep() const
{
    return m_wizardStep;
}

void OrderWizard::plainTextPage(int indentPoints)
{
    m_textArea->setParagraphIndent(indentPoints);
    m_textArea->setDefaultFormat(textPointSize, false);
    m_textArea->setStreamMode(platform::RichEdit::StreamMode::PlainText);
}

void OrderWizard::startOnSummary()
{
    startOrderInHistory();
    plainTextPage(activationIndent);
    m_textArea->addLine(QString());
    showTextArea();
    m_workingFiles.save(*m_textArea, fax::summaryFilePath);
    m_wizardStep = 0;
    m_backButton->setEnabled(false);
    m_nextButton->setEnabled(true);
    showFaxActions(false);
}

void OrderWizard::onDeactivated()
{
    close();
}

void OrderWizard::onCloseClicked()
{
    close();
}

QStringList OrderWizard::customerDataEntries() const
{
    const orders::CustomerDetails customer = m_customerPanel->details();
    return {
        customer.name,
        customer.company,
        QStringLiteral("NIP: ") + customer.taxNumber,
        customer.address,
        QStringLiteral("Tel :") + customer.phone,
        QStringLiteral("Fax :") + customer.fax,
        QStringLiteral("e-mail: ") + customer.email,
    };
}

// The customer data go to the maker only when they say who orders and how to answer, and hold
// nothing that the data file cannot; otherwise the user is told what to put right there.
bool OrderWizard::customerDataCanGo()
{
    const CustomerPanel::Problem problem = m_customerPanel->problem();
    if (!problem.field)
        return taxNumberCanGo();
    platform::showWarning(this, problem.message);
    return false;
}

// A mistyped NIP would have the maker invoice a company that does not exist; the user may
// still know better, so it is a question, and "Nie" takes them back to the number.
bool OrderWizard::taxNumberCanGo()
{
    const QString typed = m_customerPanel->taxNumber->text().trimmed();
    const char* question = nullptr;
    switch (checkTaxNumber(typed)) {
    case TaxNumberCheck::Accepted:
        return true;
    case TaxNumberCheck::WrongCheckDigit:
        question = "NIP %1 ma błędną cyfrę kontrolną. Czy mimo to przejść dalej?";
        break;
    case TaxNumberCheck::WrongDigitCount:
        question = "NIP %1 nie ma dziesięciu cyfr. Czy mimo to przejść dalej?";
        break;
    }
    if (platform::askYesNo(this, text(question).arg(typed)))
        return true;
    m_taxNumberToPutRight = true;
    return false;
}

void OrderWizard::onNextClicked()
{
    if (m_wizardStep == 1 && !customerDataCanGo())
        return;
    if (m_wizardStep < lastStep)
        ++m_wizardStep;
    switch (m_wizardStep) {
    case 1:
        m_backButton->setEnabled(true);
        m_textArea->setStreamMode(platform::RichEdit::StreamMode::PlainText);
        showCustomerPanel();
        break;
    case 2:
        showTextArea();
        m_textArea->clearText();
        // Shown as when read back by "Wstecz", at the summary's indent.
        m_textArea->setParagraphIndent(summaryIndent);
        m_textArea->setStreamMode(platform::RichEdit::StreamMode::PlainText);
        m_textArea->addLines(customerDataEntries());
        m_workingFiles.save(*m_textArea, fax::customerDataFilePath);
        break;
    case lastStep:
        m_nextButton->setEnabled(false);
        buildFax();
        recordAsSalesperson();
        break;
    }
}

void OrderWizard::buildFax()
{
    m_faxBuiltAt = QDateTime::currentDateTime();
    m_textArea->setStreamMode(platform::RichEdit::StreamMode::RichText);
    fax::buildFaxDocument(*m_textArea, m_workingFiles);
    m_textArea->saveToFile(QString::fromLatin1(fax::faxFilePath));
    showFaxActions(true);
}

void OrderWizard::showTextArea()
{
    m_pages->setCurrentWidget(m_textArea);
}

void OrderWizard::showCustomerPanel()
{
    m_customerPanel->clearNote();
    m_pages->setCurrentWidget(m_customerPanel->parentWidget());
}

// The customer of the order that the configuration was reopened from, offered once, when the
// user first comes to the customer page and it does not hold that customer already.
void OrderWizard::offerReopenedCustomer()
{
    const std::optional<orders::CustomerDetails> customer = std::exchange(m_customerToOffer, std::nullopt);
    if (customer && m_customerPanel->details() != *customer)
        m_customerPanel->offerCustomer(*customer);
}

// What can be done with a saved fax: print it or send it; offered together or not at all.
void OrderWizard::showFaxActions(bool shown)
{
    m_printButton->setVisible(shown);
    m_sendByMailButton->setVisible(shown);
}

void OrderWizard::onPrintClicked()
{
    if (!fax::printWithDialog(*m_textArea->document(), this) || !m_recorded)
        return;
    m_recorded->wentOut = true;
    m_recorded->order.printedAt = QDateTime::currentDateTime();
    keepInHistory(m_recorded->order, fax::printNotNotedMessage);
}

void OrderWizard::onSendByMailClicked()
{
    const QByteArray pdf = fax::mailFax(*m_textArea->document(), m_customerPanel->details(), m_faxBuiltAt);
    if (!m_recorded)
        return;
    m_recorded->wentOut = true;
    m_recorded->order.mailedAt = QDateTime::currentDateTime();
    m_recorded->order.mailedPdf = pdf;
    keepInHistory(m_recorded->order, fax::mailNotNotedMessage);
}

// A new order: nothing of it is in the history yet. The customer fields keep what the user
// typed for the orders before in this run; past customers are offered, never filled in.
void OrderWizard::startOrderInHistory()
{
    m_recorded.reset();
    m_historyProblemTold = false;
    if (m_history)
        fax::tellOfHistoryChanges(this, *m_history);
}

// A correction takes the place of the fax recorded before it, unless that one went out: a fax
// that was printed or mailed stays in the history as it was, and the correction is an order of
// its own.
// The first order recorded on this account asks for the salesperson's name first, once; the
// login name stands in where the user cancels.
void OrderWizard::recordAsSalesperson()
{
    if (!m_history || !settings::salespersonToBeAsked()) {
        recordOrder();
        return;
    }
    settings::noteSalespersonAsked();
    auto* dialog = new SalespersonDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] { platform::guarded([this] { recordOrder(); }); });
    dialog->showCurrent();
}

void OrderWizard::recordOrder()
{
    if (!m_history)
        return;
    std::optional<orders::OrderRecord> order = orderToRecord();
    if (!order)
        return;
    switch (orders::recordingOf(m_recorded, order->faxRtf)) {
    case orders::FaxRecording::Nothing:
        return;
    case orders::FaxRecording::NewOrder:
        break;
    case orders::FaxRecording::ReplaceRecorded:
        order->key = m_recorded->order.key;
        break;
    }
    keepInHistory(*order, notRecordedMessage);
    // A correction recorded under this key replaces this order, wherever it ends up: in the
    // history, pending, or nowhere (then the correction is recorded as a new order).
    m_recorded = orders::RecordedFax{*order, false};
}

// Records the order under its key on the history's thread, or keeps it pending where the
// history refuses it; the user is told where neither could be done.
void OrderWizard::keepInHistory(const orders::OrderRecord& order, const char* failedMessage)
{
    m_history->ask(
        this, [order](history::OrderHistory& orders) { return orders.record(order).has_value(); },
        [this, failedMessage](bool recorded, const history::HistoryProblem& problem) {
            platform::guarded([&] { onKept(recorded, problem, failedMessage); });
        });
}

void OrderWizard::onKept(bool recorded, const history::HistoryProblem& problem, const char* failedMessage)
{
    fax::tellOfHistoryChanges(this, *m_history);
    if (recorded)
        return;
    if (problem.keptPending)
        tellHistoryProblem(fax::keptPendingMessage, problem);
    else
        tellHistoryProblem(failedMessage, problem);
}

// The order as the fax has just been built and saved: the working files' lines as the fax
// read them, and the saved file's bytes.
std::optional<orders::OrderRecord> OrderWizard::orderToRecord()
{
    orders::OrderRecord order = orders::recordOf(m_draft, m_customerPanel->details(), m_faxBuiltAt);
    order.salesperson = settings::salespersonOrLogin();
    try {
        order.summaryLines = m_workingFiles.lines(fax::summaryFilePath);
        order.customerLines = m_workingFiles.lines(fax::customerDataFilePath);
    } catch (const platform::ReportedError& error) {
        tellHistoryProblem(notRecordedMessage, {text("nie można odczytać plików zamówienia"), error.message()});
        return std::nullopt;
    }
    QFile fax(QString::fromLatin1(fax::faxFilePath));
    if (!fax.open(QIODevice::ReadOnly)) {
        tellHistoryProblem(notRecordedMessage, {text("nie można odczytać zapisanego faksu"), fax.errorString()});
        return std::nullopt;
    }
    order.faxRtf = fax.readAll();
    return order;
}

void OrderWizard::tellHistoryProblem(const char* message, const history::HistoryProblem& problem)
{
    if (std::exchange(m_historyProblemTold, true))
        return;
    const QString reason = problem.reason.isEmpty() ? text("przyczyna nieznana") : problem.reason;
    // An order kept pending is not lost: a warning, not an error.
    if (problem.keptPending)
        platform::showWarning(this, text(message).arg(reason), problem.details);
    else
        platform::showError(this, text(message).arg(reason), problem.details);
}

void OrderWizard::onBackClicked()
{
    if (m_wizardStep > 0)
        --m_wizardStep;
    switch (m_wizardStep) {
    case 0:
        m_textArea->clearText();
        plainTextPage(summaryIndent);
        m_workingFiles.load(*m_textArea, fax::summaryFilePath);
        showTextArea();
        m_backButton->setEnabled(false);
        break;
    case 1:
        showCustomerPanel();
        break;
    case 2:
        m_textArea->clearText();
        plainTextPage(summaryIndent);
        m_workingFiles.load(*m_textArea, fax::customerDataFilePath);
        showFaxActions(false);
        m_nextButton->setEnabled(true);
        break;
    }
}

} // namespace wizard
