/*
 * Asks for the salesperson's name and hands it to the settings when the user presses OK. The
 * caller creates the dialog and calls showCurrent(), which fills the field and opens it; the
 * outcome comes later through QDialog's finished signal, after OK and Cancel alike.
 */
#include "wizard/salesperson_dialog.h"

#include "platform/controls/fonts.h"
#include "platform/desktop/messages.h"
#include "settings/salesperson.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wizard {

namespace {

// Longer than any name; the field takes no more.
constexpr int longestName = 100;

} // namespace

SalespersonDialog::SalespersonDialog(QWidget* parent)
    : QDialog(parent)
    , m_nameField(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Ustawienia"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    setFont(platform::windowFont());
    m_nameField->setObjectName(QStringLiteral("sprzedawca_ed"));
    m_nameField->setMaxLength(longestName);
    m_nameField->setMinimumWidth(280);
    auto* note = new QLabel(QString::fromUtf8("Zamówienia złożone na tym koncie zapisują się w historii pod tym "
                                              "imieniem i nazwiskiem."),
                            this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok_bt"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("anuluj_bt"));
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Imię i nazwisko sprzedawcy:"), m_nameField);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &SalespersonDialog::onAccepted);
    // Cancel closes without touching the settings, so the name set before stays.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SalespersonDialog::showCurrent()
{
    // Read at each showing, so text left from an earlier, cancelled showing is replaced.
    m_nameField->setText(settings::salespersonOrLogin());
    m_nameField->selectAll();
    m_nameField->setFocus();
    // open() is window-modal and returns at once, unlike exec(); code that needs the answer must
    // wait for finished.
    open();
}

void SalespersonDialog::onAccepted()
{
    // An unedited login name is passed on too, like a typed one. On failure the dialog stays open
    // with the text kept, so the user can retry or cancel.
    if (!settings::setSalespersonName(m_nameField->text())) {
        platform::showError(this, QString::fromUtf8("Nie można zapisać ustawień."));
        return;
    }
    accept();
}

} // namespace wizard
