// The price list reader under any bytes. It either refuses the file, with a message that names it,
// or gives a price list, never both and never neither; a list it gives, written again, reads back
// as the same list.
//
// Input: the bytes of a price list file.
#include "price_lists/price_list_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

const QString fileName = QStringLiteral("cennik.json");

[[noreturn]] void fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const price_lists::PriceListReading reading = price_lists::readPriceList(bytes, fileName);
    if (!reading.priceList) {
        if (!reading.refusal.contains(QStringLiteral("„") + fileName + QStringLiteral("”")))
            fail("a refusal that does not name the file");
        return 0;
    }
    if (!reading.refusal.isEmpty())
        fail("a list given with a refusal");
    const price_lists::PriceListReading again =
        price_lists::readPriceList(price_lists::priceListJson(*reading.priceList), fileName);
    if (!again.priceList || !(*again.priceList == *reading.priceList))
        fail("a list read does not read back as itself once written");
    return 0;
}
