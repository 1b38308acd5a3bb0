/*
 * Puts an order's fax into a rich edit and shows it in a read-only window of its own.
 * buildStoredFax works on whichever rich edit it is given, so the fax can be had without the
 * window. StoredFaxWindow keeps one rich edit for its whole life, and showOrder fills it again for
 * the order passed in before bringing the window forward.
 */
#include "history_view/stored_fax.h"

#include "fax/fax_document.h"
#include "history_view/history_list_model.h"
#include "platform/controls/enter_presses_button.h"
#include "platform/controls/focus_cue.h"
#include "platform/controls/fonts.h"
#include "platform/controls/rich_edit.h"
#include "platform/desktop/window_placement.h"
#include "platform/images/lazy_icon.h"
#include "platform/text/rtf_reader.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace history_view {

namespace {

// The point size of the wizard's text area, which the fax's font is taken from.
constexpr int faxPointSize = 8;
constexpr QSize windowSize{600, 620};

} // namespace

// The RTF stored with the order wins, so the fax appears as it was saved. Only when that cannot be
// read as a document is the fax composed again from the order's customer and summary lines.
void buildStoredFax(platform::RichEdit& fax, const orders::OrderRecord& order)
{
    // The face that the wizard's fax names; sizes and weights come with the paragraphs.
    fax.setFont(platform::fixedPitchFont(faxPointSize));
    fax.setStreamMode(platform::RichEdit::StreamMode::RichText);
    if (const std::optional<platform::RtfContent> saved = platform::readRtfDocument(order.faxRtf))
        fax.setParagraphs(saved->paragraphs);
    else
        fax::buildFaxDocument(fax, order.customerLines, order.summaryLines);
}

// Qt::Window makes this a separate top-level window although it has a parent, which still deletes
// it.
StoredFaxWindow::StoredFaxWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_fax(new platform::RichEdit(this))
{
    setObjectName(QStringLiteral("faks_zamowienia"));
    setWindowIcon(platform::lazyIcon(QStringLiteral(":/icons/zamowienie.png")));
    setFont(platform::windowFont());
    // An open fax does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(windowSize);
    // Over the history window, which shows it.
    platform::centreWhenFirstShown(*this, [parent] { return parent ? parent->screen() : nullptr; });

    m_fax->setObjectName(QStringLiteral("faks"));
    m_fax->setAccessibleName(QString::fromUtf8("Faks zamówienia"));
    m_fax->setReadOnly(true);
    auto* closeButton = new QPushButton(QStringLiteral("Zamknij"), this);
    closeButton->setObjectName(QStringLiteral("zamknij_bt"));
    platform::pressOnEnter(*closeButton);
    // Closing only hides the window, as it is not set to delete itself, so showOrder can be called
    // again afterwards.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // A shortcut of the window works while the focus is in the fax text as well as on the button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fax);
    layout->addLayout(buttons);
    platform::frameKeyboardFocus(*this);
}

void StoredFaxWindow::showOrder(const orders::OrderRecord& order)
{
    buildStoredFax(*m_fax, order);
    setWindowTitle(QString::fromUtf8("Faks zamówienia z dnia %1").arg(orderDate(order.orderedAt)));
    platform::bringToFront(*this);
}

} // namespace history_view
