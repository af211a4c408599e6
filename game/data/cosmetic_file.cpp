/*
 * Builds the cosmetic catalogue from its JSON object, checking ids as it goes. The first fault
 * leaves through Fail as an exception, so no partly read catalogue is returned. The default item
 * is checked last, because it may name any entry of the list.
 */
#include "game/data/cosmetic_file.h"

#include <set>

using QVGameplay::CosmeticCatalogue;
using QVGameplay::CosmeticData;

namespace {

// Empty ids would read as "nothing" to the unlock lists, which ignore them.
std::string NonEmptyString(const DataValue& value) {
    std::string text = value.String();
    if (text.empty()) value.Fail("must not be empty");
    return text;
}

// Choice returns a position in names, so the list must run in id order from 0 for the cast back to
// SpriteId to hold.
SpriteId ReadSprite(const DataValue& value) {
    std::vector<std::string_view> names;
    for (int id = 0; id < static_cast<int>(SpriteId::Count); ++id) names.push_back(Sprites::Name(SpriteId(id)));
    return SpriteId(value.Choice(names));
}

}  // namespace

CosmeticCatalogue ReadCosmetics(DataValue root) {
    DataObject o = root.Object();
    CosmeticCatalogue catalogue;
    catalogue.subKey = NonEmptyString(o.Field("subKey"));
    // The field is kept, not just its text, so that the check after the loop can report its path.
    const DataValue defaultField = o.Field("defaultCosmetic");
    catalogue.defaultCosmetic = NonEmptyString(defaultField);
    std::set<std::string> ids;
    for (const DataValue& entry : o.Field("cosmetics").Array(1)) {
        DataObject e = entry.Object();
        CosmeticData item;
        const DataValue id = e.Field("clientID");
        item.clientID = NonEmptyString(id);
        if (!ids.insert(item.clientID).second) id.Fail("\"" + item.clientID + "\" is used by an earlier item");
        item.localKey = NonEmptyString(e.Field("localKey"));
        item.itemTemplate = NonEmptyString(e.Field("itemTemplate"));
        item.displayImage = ReadSprite(e.Field("displayImage"));
        // Done rejects keys that no Field call asked for, so it must follow the last of them.
        e.Done();
        catalogue.cosmetics.push_back(std::move(item));
    }
    if (!ids.count(catalogue.defaultCosmetic)) {
        defaultField.Fail("\"" + catalogue.defaultCosmetic + "\" is not the clientID of any item in cosmetics");
    }
    o.Done();
    return catalogue;
}

DataResult<CosmeticCatalogue> ParseCosmetics(std::string_view text, std::string_view fileName) {
    return ReadDataFile<CosmeticCatalogue>(text, fileName, ReadCosmetics);
}
