// Writes the built-in price list as a price list file, the sample for the maker in
// data/cennik-podstawowy.json:
//   cmake --build build --target write_price_list && build/tools/price_list/write_price_list data/cennik-podstawowy.json
#include "price_lists/price_list_file.h"

#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.json>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray json = price_lists::priceListJson(pricing::builtInPriceList());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
