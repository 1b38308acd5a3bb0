// The three plants that the program prices a cabinet for, each with the key it is stored under
// and the caption the user knows it by.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace orders {

enum class Plant { AirHandlingUnit, ColdStore, Chiller };

// Every plant, in the order of their captions.
inline constexpr std::array<Plant, 3> allPlants = {Plant::AirHandlingUnit, Plant::Chiller, Plant::ColdStore};

// The key a plant is stored under; never changes, whatever the captions become. The keys sort
// as the captions do, so that a list sorted by its stored keys reads in the captions' order.
QString plantKey(Plant plant);
std::optional<Plant> plantFromKey(const QString& key);
// The plant as the user knows it: "Centrala klimatyzacyjna", "Mroźnia lub chłodnia", "Chiller".
QString plantCaption(Plant plant);

} // namespace orders
