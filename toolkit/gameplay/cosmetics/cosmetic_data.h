// CosmeticData: one authored cosmetic item, and the authored list the cosmetic system offers
// (assets/data/cosmetics.json). Ids are unique in the list and the default item is one of them;
// the loader refuses a list that breaks either.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/sprites.h"

namespace QVGameplay {

struct CosmeticData {
    std::string clientID;
    std::string localKey;       // the display name, shown as it is
    std::string itemTemplate;   // resource path of the item's template
    SpriteId displayImage = SpriteId::White;
};

struct CosmeticCatalogue {
    std::string subKey;                     // sub-key of every saved cosmetic list
    std::string defaultCosmetic;            // client id of the item every player owns from the start
    std::vector<CosmeticData> cosmetics;    // in the order items are shown and cycled
};

}  // namespace QVGameplay
