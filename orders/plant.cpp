/*
 * Maps each plant to its stored key and caption through one switch that the lookups in both
 * directions share.
 */
#include "orders/plant.h"

namespace orders {

namespace {

struct PlantNames {
    const char* key;
    const char* caption; // UTF-8
};

PlantNames namesOf(Plant plant)
{
    switch (plant) {
    case Plant::AirHandlingUnit:
        return {"air_handling_unit", "Centrala klimatyzacyjna"};
    case Plant::ColdStore:
        return {"cold_store", "Mroźnia lub chłodnia"};
    case Plant::Chiller:
        return {"chiller", "Chiller"};
    }
    // Only a value outside the enumerators gets here; it reads as an air handling unit.
    return namesOf(Plant::AirHandlingUnit);
}

} // namespace

QString plantKey(Plant plant)
{
    return QString::fromLatin1(namesOf(plant).key);
}

std::optional<Plant> plantFromKey(const QString& key)
{
    for (Plant plant : allPlants) {
        if (key == QLatin1String(namesOf(plant).key))
            return plant;
    }
    // An unknown or differently cased key gives no plant.
    return std::nullopt;
}

QString plantCaption(Plant plant)
{
    return QString::fromUtf8(namesOf(plant).caption);
}

} // namespace orders
