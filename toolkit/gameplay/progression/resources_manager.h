// ResourcesManager: further named 64-bit resources beside the coins, each kept directly in the
// preferences store under "Resource_" + its id as decimal text. A resource exists from its
// registration on; registration loads and announces it. Using an id that was never registered is
// a programming error: it is logged and the call answers 0 or false without changing anything.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/singleton_component.h"
#include "engine/base/signal.h"

namespace QVGameplay {

class ResourcesManager final : public QVCore::SingletonComponent<ResourcesManager> {
public:
    static constexpr const char* PREFS_RESOURCE = "Resource_";
    static inline Signal<const std::string&, int64_t> ResourceValueChanged;   // id, new value

    void RegisterResource(const std::string& resourceId);
    int64_t GetResource(std::string_view resourceId) const;
    void Add(std::string_view resourceId, int64_t value);
    void OverrideValue(std::string_view resourceId, int64_t newValue);
    bool Purchase(std::string_view resourceId, int64_t cost);
    bool CanAfford(std::string_view resourceId, int64_t cost) const;

private:
    int64_t* Find(std::string_view resourceId, const char* operation);
    void Set(int64_t& slot, std::string_view resourceId, int64_t value);

    std::map<std::string, int64_t, std::less<>> m_resourcesValues;
};

}  // namespace QVGameplay
