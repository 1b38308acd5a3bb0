/*
 * Ties each plant to its stored key and its caption in one table, which is searched by plant or by
 * key.
 */
#include "history/order_record.h"

#include <array>

namespace history {

namespace {

struct PlantNames {
    Plant plant;
    const char* key;
    const char* caption; // UTF-8
};

const std::array<PlantNames, 3> plantNames = {{
    {Plant::AirHandlingUnit, "air_handling_unit", "Centrala klimatyzacyjna"},
    {Plant::ColdStore, "cold_store", "Mroźnia lub chłodnia"},
    {Plant::Chiller, "chiller", "Chiller"},
}};

const PlantNames& namesOf(Plant plant)
{
    for (const PlantNames& names : plantNames) {
        if (names.plant == plant)
            return names;
    }
    // Reached only by a plant without a row, which then takes the air handling unit's names; a new
    // plant needs its own row.
    return plantNames.front();
}

} // namespace

QString plantKey(Plant plant)
{
    return QString::fromLatin1(namesOf(plant).key);
}

std::optional<Plant> plantFromKey(const QString& key)
{
    for (const PlantNames& names : plantNames) {
        if (key == QLatin1String(names.key))
            return names.plant;
    }
    // The match is exact: "chiller" gives a plant, "Chiller" none.
    return std::nullopt;
}

QString plantCaption(Plant plant)
{
    // Read as Latin-1, the "ź" of "Mroźnia" would come out garbled.
    return QString::fromUtf8(namesOf(plant).caption);
}

} // namespace history
