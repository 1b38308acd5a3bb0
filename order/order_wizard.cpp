#include "order/zamow_form.h"

#include "order/customer_panel.h"
#include "order/fax_document.h"
#include "order/fax_pdf.h"
#include "order/print_support.h"
#include "order/working_files.h"
#include "platform/enter_presses_button.h"
#include "platform/errors.h"
#include "platform/focus_cue.h"
#include "platform/fonts.h"
#include "platform/lazy_icon.h"
#include "platform/messages.h"
#include "platform/program_activation.h"
#include "platform/rich_edit.h"
#include "platform/shell.h"
#include "platform/window_placement.h"
#include "settings/links.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <utility>

namespace order {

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

platform::RichEdit* textArea(QWidget* window)
{
    auto* area = new platform::RichEdit(window);
    area->setObjectName(QStringLiteral("zamowienie"));
    area->setGeometry(0, 0, clientWidth, textAreaHeight);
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

Tdane* customerPanel(QWidget* window)
{
    auto* panel = new Tdane(window);
    panel->setObjectName(QStringLiteral("dane1"));
    panel->move(panelPosition);
    panel->hide();
    // Obviously fictitious samples that show the user what each field wants.
    panel->nazwisko->setPlaceholderText(QString::fromUtf8("Anna Przykładowa"));
    panel->firma->setPlaceholderText(QStringLiteral("Twoja firma"));
    panel->telefon->setPlaceholderText(QStringLiteral("(0-00) 00 00 000"));
    panel->faks->setPlaceholderText(QStringLiteral("(0-00) 00 00 000"));
    panel->mail->setPlaceholderText(QStringLiteral("anna.przykladowa@example.com"));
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

platform::RichEdit* readBuffer(QWidget* window)
{
    auto* buffer = new platform::RichEdit(window);
    buffer->setObjectName(QStringLiteral("temp"));
    buffer->hide();
    return buffer;
}

// Left of "Zamknij" with the gap that the other buttons keep; wider than they are, since at
// their width the window font cuts its caption.
QPushButton* mailButton(QWidget* window)
{
    constexpr int width = 100;
    constexpr int right = 232 - 5;
    return button(window, "wyslij_bt", QString::fromUtf8("Wyślij e-mailem..."), right - width, width);
}

QString noMailProgramMessage(const QString& pdfFile)
{
    return QString::fromUtf8("Nie można uruchomić programu pocztowego.\n\n"
                             "Faks zapisano jako plik PDF:\n%1\n\n"
                             "Dołącz ten plik do wiadomości e-mail na adres %2.")
        .arg(pdfFile, QString::fromUtf8(settings::order_contact_address));
}

QPushButton* disabled(QPushButton* button)
{
    button->setEnabled(false);
    return button;
}

// A dialog frame: title, system menu and close box, but no minimise or maximise box.
constexpr Qt::WindowFlags dialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                        | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint;

// The screen of the configuration window whose order button shows the wizard.
QScreen* screenOfActiveWindow()
{
    const QWidget* active = QApplication::activeWindow();
    return active ? active->screen() : nullptr;
}

} // namespace

Tzamow_form::Tzamow_form(QWidget* parent)
    : QWidget(parent, dialogFrame)
    , m_zamowienie(textArea(this))
    , m_dane1(customerPanel(this))
    , m_dalej_bt(button(this, "dalej_bt", QStringLiteral("Dalej"), 392))
    , m_zamknij_bt(button(this, "zamknij_bt", QStringLiteral("Zamknij"), 232))
    , m_wstecz_bt(disabled(button(this, "wstecz_bt", QStringLiteral("Wstecz"), 312)))
    , m_temp(readBuffer(this))
    , m_drukuj_bt(button(this, "drukuj_bt", QStringLiteral("Drukuj..."), 472))
    , m_wyslij_bt(mailButton(this))
{
    setObjectName(QStringLiteral("zamow_form"));
    showFaxActions(false);
    setWindowTitle(QString::fromUtf8("Zamówienie"));
    setWindowIcon(platform::lazyIcon(QStringLiteral(":/icons/zamowienie.png")));
    setFont(platform::windowFont());
    setFixedSize(clientWidth, clientHeight);
    // Closing only hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    platform::centreWhenFirstShown(*this, &screenOfActiveWindow);
    platform::frameKeyboardFocus(*this);

    auto* activation = new platform::ProgramActivation(this);
    connect(activation, &platform::ProgramActivation::activated, this, [this] {
        // Only the order button's showing starts the wizard afresh; a wizard that the user
        // brings back from the desktop (task bar, window list) is as the user left it.
        if (std::exchange(m_freshSummaryShown, false))
            turnPage(&Tzamow_form::FormActivate);
    });
    connect(activation, &platform::ProgramActivation::deactivated, this,
            [this] { runGuarded(&Tzamow_form::FormDeactivate); });
    connect(m_dalej_bt, &QPushButton::clicked, this, [this] { turnPage(&Tzamow_form::dalej_btClick); });
    connect(m_wstecz_bt, &QPushButton::clicked, this, [this] { turnPage(&Tzamow_form::wstecz_btClick); });
    connect(m_zamknij_bt, &QPushButton::clicked, this, [this] { runGuarded(&Tzamow_form::zamknij_btClick); });
    // Escape leaves the wizard as "Zamknij" does; an open list or message box takes it first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { runGuarded(&Tzamow_form::zamknij_btClick); });
    connect(m_drukuj_bt, &QPushButton::clicked, this, [this] { runGuarded(&Tzamow_form::drukuj_btClick); });
    connect(m_wyslij_bt, &QPushButton::clicked, this, [this] { runGuarded(&Tzamow_form::wyslij_btClick); });
}

void Tzamow_form::runGuarded(void (Tzamow_form::*handler)())
{
    platform::guarded([this, handler] { (this->*handler)(); });
}

void Tzamow_form::turnPage(void (Tzamow_form::*handler)())
{
    runGuarded(handler);
    focusNextStep();
}

// The focus goes to what the user most likely does next on the page shown, also where a
// file error stopped the page change half-way; never to a hidden or disabled control.
void Tzamow_form::focusNextStep()
{
    QWidget* const likelyNext[] = {m_dalej_bt, m_dane1->fieldToFillIn(), m_dalej_bt, m_drukuj_bt};
    QWidget* const candidates[] = {likelyNext[m_wizard_step], m_wstecz_bt, m_dalej_bt};
    for (QWidget* candidate : candidates) {
        if (candidate->isVisibleTo(this) && candidate->isEnabled()) {
            candidate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Tzamow_form::showOrderSummary(const QStringList& lines)
{
    m_zamowienie->clearText();
    plainTextPage(summaryIndent);
    m_zamowienie->addLines(lines);
    m_freshSummaryShown = true;
    // A wizard that the user minimised comes back too: every order shows and activates it.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

std::uint8_t Tzamow_form::wizardStep() const
{
    return m_wizard_step;
}

void Tzamow_form::plainTextPage(int indentPoints)
{
    m_zamowienie->setParagraphIndent(indentPoints);
    m_zamowienie->setDefaultFormat(textPointSize, false);
    m_zamowienie->setStreamMode(platform::RichEdit::StreamMode::PlainText);
}

void Tzamow_form::FormActivate()
{
    plainTextPage(activationIndent);
    m_zamowienie->addLine(QString());
    m_dane1->hide();
    m_zamowienie->show();
    m_workingFiles.save(*m_zamowienie, summaryFilePath);
    m_wizard_step = 0;
    m_wstecz_bt->setEnabled(false);
    m_dalej_bt->setEnabled(true);
    showFaxActions(false);
}

void Tzamow_form::FormDeactivate()
{
    close();
}

void Tzamow_form::zamknij_btClick()
{
    close();
}

QStringList Tzamow_form::customerDataEntries() const
{
    return {
        m_dane1->nazwisko->text(),
        m_dane1->firma->text(),
        QStringLiteral("NIP: ") + m_dane1->nip->text(),
        m_dane1->adres->toPlainText(),
        QStringLiteral("Tel :") + m_dane1->telefon->text(),
        QStringLiteral("Fax :") + m_dane1->faks->text(),
        QStringLiteral("e-mail: ") + m_dane1->mail->text(),
    };
}

// The customer data go to the maker only when they say who orders and how to answer, and hold
// nothing that the data file cannot; otherwise the user is told what to put right there.
bool Tzamow_form::customerDataCanGo()
{
    const Tdane::Problem problem = m_dane1->problem();
    if (!problem.field)
        return true;
    platform::showWarning(this, problem.message);
    return false;
}

void Tzamow_form::dalej_btClick()
{
    if (m_wizard_step == 1 && !customerDataCanGo())
        return;
    if (m_wizard_step < lastStep)
        ++m_wizard_step;
    switch (m_wizard_step) {
    case 1:
        m_wstecz_bt->setEnabled(true);
        m_zamowienie->setStreamMode(platform::RichEdit::StreamMode::PlainText);
        m_zamowienie->hide();
        m_dane1->show();
        break;
    case 2:
        m_dane1->hide();
        m_zamowienie->show();
        m_zamowienie->clearText();
        // Shown as when read back by "Wstecz", at the summary's indent.
        m_zamowienie->setParagraphIndent(summaryIndent);
        m_zamowienie->setStreamMode(platform::RichEdit::StreamMode::PlainText);
        m_zamowienie->addLines(customerDataEntries());
        m_workingFiles.save(*m_zamowienie, customerDataFilePath);
        break;
    case lastStep:
        m_dalej_bt->setEnabled(false);
        buildFax();
        break;
    }
}

void Tzamow_form::buildFax()
{
    m_zamowienie->setStreamMode(platform::RichEdit::StreamMode::RichText);
    buildFaxDocument(*m_zamowienie, *m_temp, m_workingFiles);
    m_zamowienie->saveToFile(QString::fromLatin1(faxFilePath));
    showFaxActions(true);
}

// What can be done with a saved fax: print it or send it; offered together or not at all.
void Tzamow_form::showFaxActions(bool shown)
{
    m_drukuj_bt->setVisible(shown);
    m_wyslij_bt->setVisible(shown);
}

void Tzamow_form::drukuj_btClick()
{
    printWithDialog(*m_zamowienie->document(), this);
}

void Tzamow_form::wyslij_btClick()
{
    const QString pdfFile = QString::fromLatin1(faxPdfFilePath);
    writeFaxPdf(*m_zamowienie->document(), pdfFile);
    const QString attachment = QFileInfo(pdfFile).absoluteFilePath();
    // Whenever the fax does not reach a mail program, the user learns where it lies to send by hand.
    platform::composeMailWithAttachment(QString::fromUtf8(settings::order_contact_address),
                                        QString::fromUtf8(links::order_subject), attachment,
                                        [attachment] { platform::reportError(noMailProgramMessage(attachment)); });
}

void Tzamow_form::wstecz_btClick()
{
    if (m_wizard_step > 0)
        --m_wizard_step;
    switch (m_wizard_step) {
    case 0:
        m_zamowienie->clearText();
        plainTextPage(summaryIndent);
        m_workingFiles.load(*m_zamowienie, summaryFilePath);
        m_zamowienie->show();
        m_dane1->hide();
        m_wstecz_bt->setEnabled(false);
        break;
    case 1:
        m_dane1->show();
        m_zamowienie->hide();
        break;
    case 2:
        m_zamowienie->clearText();
        plainTextPage(summaryIndent);
        m_workingFiles.load(*m_zamowienie, customerDataFilePath);
        showFaxActions(false);
        m_dalej_bt->setEnabled(true);
        break;
    }
}

} // namespace order
