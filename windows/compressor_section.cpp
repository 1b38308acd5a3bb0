#include "windows/compressor_section.h"

#include "platform/drop_down.h"
#include "platform/messages.h"
#include "platform/spin_edit.h"
#include "windows/section_support.h"

namespace windows {

namespace {

const char* const softStarterNotice =
    "W przypadku rozruchu kompresora typu SOFTSTART dla kompresorów o parametrach: 75kW 142A i 90kW 185A "
    "rozruch typu SOFTSTART jest wykonywany tylko na zamówienie.";

} // namespace

CompressorSection::CompressorSection(QWidget* client, pricing::PriceState& state)
    : m_MEKcom1(findControl<platform::DropDown>(client, "MEKcom1"))
    , m_IKse1(findControl<platform::SpinEdit>(client, "IKse1"))
    , m_RRKcom1(findControl<platform::DropDown>(client, "RRKcom1"))
    , m_RZKcom1(findControl<platform::DropDown>(client, "RZKcom1"))
    , m_SKLPcom1(findControl<platform::DropDown>(client, "SKLPcom1"))
    , m_CSZ_lab1(findControl<QLabel>(client, "CSZ_lab1"))
    , m_CRK_lab1(findControl<QLabel>(client, "CRK_lab1"))
    , m_CZK_lab1(findControl<QLabel>(client, "CZK_lab1"))
    , m_CSKLP_lab1(findControl<QLabel>(client, "CSKLP_lab1"))
    , m_state(state)
{
}

void CompressorSection::initialize()
{
    m_prices = pricing::initialCompressorPrices();
    m_state.compressor_subtotal = m_prices.subtotal;
    for (auto* list : {m_MEKcom1, m_RRKcom1, m_RZKcom1, m_SKLPcom1})
        list->selectPosition(0);
    showPrices();
}

void CompressorSection::change()
{
    const pricing::CompressorSelection selection{m_MEKcom1->selectedPosition(), m_IKse1->value(),
                                                 m_RRKcom1->selectedPosition(), m_RZKcom1->selectedPosition(),
                                                 m_SKLPcom1->selectedPosition()};
    const pricing::CompressorResult result = pricing::priceCompressors(selection, m_prices);
    m_prices = result.prices;
    showPrice(m_CZK_lab1, m_prices.protection);
    showPrice(m_CSZ_lab1, m_prices.cabinet);
    showPrice(m_CRK_lab1, m_prices.starters);
    if (result.starterSetBackToDirect) {
        m_RRKcom1->selectPosition(0);
        // Modal: while it is open the window's deactivation still sums the old subtotal.
        platform::showNotice(m_RRKcom1->window(), QString::fromUtf8(softStarterNotice));
    }
    showPrice(m_CSKLP_lab1, m_prices.lpControl);
    m_state.compressor_subtotal = m_prices.subtotal;
}

void CompressorSection::showPrices() const
{
    showPrice(m_CSKLP_lab1, m_prices.lpControl);
    showPrice(m_CZK_lab1, m_prices.protection);
    showPrice(m_CRK_lab1, m_prices.starters);
    showPrice(m_CSZ_lab1, m_prices.cabinet);
}

} // namespace windows
