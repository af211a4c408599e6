// cosmetics.json: the cosmetic items the unlock system offers, their save sub-key and the item
// every player owns from the start.
#pragma once
#include <string_view>

#include "game/data/data_reader.h"
#include "toolkit/gameplay/cosmetics/cosmetic_data.h"

QVGameplay::CosmeticCatalogue ReadCosmetics(DataValue root);
DataResult<QVGameplay::CosmeticCatalogue> ParseCosmetics(std::string_view text, std::string_view fileName);
