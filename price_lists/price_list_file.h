// Price list files: reading one, refused as a whole with a Polish message that names the file and
// what is wrong in it, and writing one.
#pragma once

#include "pricing/price_list.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace price_lists {

// A file larger than this is no price list (the built-in list's file has about 5 KB).
inline constexpr qint64 largestFileBytes = 1024 * 1024;

// Either a price list, or the reason it was refused and no list.
struct PriceListReading {
    std::optional<pricing::PriceList> priceList;
    QString refusal;
};

// fileName is the name the messages quote.
PriceListReading readPriceList(const QByteArray& bytes, const QString& fileName);
PriceListReading readPriceListFile(const QString& path);

// The file of the price list: UTF-8 JSON, the tables and items in the windows' order.
QByteArray priceListJson(const pricing::PriceList& priceList);

} // namespace price_lists
