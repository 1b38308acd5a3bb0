// The three configuration windows, as the tests name them.
#pragma once

enum class WindowKind { AirHandlingUnit, ColdStore, Chiller };
