// Accessor<T1, T2>: a manager (T1 derives from it) that serves the items of an authored list by a
// saved index: the index lives in the core save store when the accessor uses buckets, else in
// the local preferences under save key + sub-key. Past the end a looping accessor wraps round,
// or, with loopLastX set, cycles through only the last loopLastX items; a clamping one holds on
// the last item.
//
// Get refuses, with a logged error naming the object, an empty list, a loopLastX other than -1 or
// 1..size while looping, and an index outside the list with neither looping nor clamping. The
// wrap is computed, not stepped, so no index takes long to serve.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/qorvin.h"
#include "core/singleton_component.h"
#include "core/type_name.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/device/prefs_store.h"

namespace QVGameplay {

template <class T1, class T2>
class Accessor : public QVCore::SingletonComponent<T1> {
public:
    void Init() override {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }
    virtual std::string SetIndexSaveKey() { return {}; }
    virtual std::string SetIndexSaveSubKey() { return {}; }
    virtual bool UseBuckets() { return false; }

    void SetLooping(bool loop, int loopLastX = -1) {
        m_loop = loop;
        m_loopLastX = loopLastX;
    }
    void SetClamp(bool clamp) { m_clamp = clamp; }

    void SetList(std::vector<T2> list) { m_list = std::move(list); }
    void Add(const std::vector<T2>& list) { m_list.insert(m_list.end(), list.begin(), list.end()); }
    void Add(const T2& item) { m_list.push_back(item); }
    void Remove(const std::vector<T2>& list) {
        for (const T2& item : list) Remove(item);
    }
    void Remove(const T2& item) {
        const auto at = std::find(m_list.begin(), m_list.end(), item);
        if (at != m_list.end()) m_list.erase(at);
    }
    const std::vector<T2>& GetList() const { return m_list; }
    const T2* GetRandom() const {
        if (m_list.empty()) return Refuse("it has no items");
        return &m_list[static_cast<size_t>(Random::Range(0, static_cast<int>(m_list.size())))];
    }

    int GetIndex(int defaultValue) const {
        if (m_useBuckets) return QVCore::Qorvin::GetInt(m_saveKey, defaultValue, m_saveSubKey);
        const PrefsStore* prefs = PrefsStore::Current();
        return prefs ? prefs->GetInt(m_saveKey + m_saveSubKey, defaultValue) : defaultValue;
    }
    void SetIndex(int value) {
        if (m_useBuckets) {
            QVCore::Qorvin::SetInt(m_saveKey, value, m_saveSubKey);
        } else if (PrefsStore* prefs = PrefsStore::Current()) {
            prefs->SetInt(m_saveKey + m_saveSubKey, value);
        }
    }
    void IncrementIndex(int increment) { SetIndex(GetIndex(0) + increment); }

    // The item at index, or null (with a logged error) when the request cannot be served.
    const T2* Get(int index) const {
        const int n = static_cast<int>(m_list.size());
        if (n == 0) return Refuse("it has no items");
        if (m_loop) {
            if (m_loopLastX != -1 && (m_loopLastX < 1 || m_loopLastX > n)) {
                return Refuse("loopLastX " + std::to_string(m_loopLastX) + " must be -1 or 1 to " + std::to_string(n));
            }
            if (m_loopLastX == -1) {
                index %= n;   // keeps the sign of index; a negative one clamps to the first item below
            } else if (index > n - 1) {
                const int firstOfLoop = n - m_loopLastX;
                index = firstOfLoop + (index - firstOfLoop) % m_loopLastX;
            }
            index = std::clamp(index, 0, n - 1);
        } else if (m_clamp) {
            index = std::min(index, n - 1);
        }
        if (index < 0 || index >= n) {
            return Refuse("index " + std::to_string(index) + " is outside its " + std::to_string(n) +
                          " items and it neither loops nor clamps");
        }
        return &m_list[static_cast<size_t>(index)];
    }
    const T2* GetCurrent() const { return Get(GetIndex(0)); }

protected:
    std::vector<T2> m_list;
    bool m_clamp = false;
    bool m_loop = true;
    int m_loopLastX = -1;
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;

private:
    const T2* Refuse(const std::string& why) const {
        Log::Error(QVCore::TypeName<T1>(), " on \"", this->GetGameObject().Name(), "\" cannot serve an item: ", why);
        return nullptr;
    }
};

}  // namespace QVGameplay
