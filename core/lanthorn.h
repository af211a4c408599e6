// Lanthorn: the one facade object through which the game reaches the core framework. It carries
// three access objects, each empty until the start-up component (Bootstrap) sets it: the core
// access (save store, information pop-up, pointer input), the audio access and the haptics access. An access whose
// service is absent does nothing and answers defaults, so code that runs before start-up, or in a
// test without it, cannot crash on a missing service.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"

namespace QVCore {

class CoreUI;
class SaveDataManager;
class QVInputController;

class Lanthorn {
public:
    class CoreAccess {
    public:
        CoreAccess(SaveDataManager* saveDataManager, CoreUI* coreUI, QVInputController* inputController);

        int32_t GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey = {}) const;
        bool GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey = {}) const;
        float GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey = {}) const;
        int64_t GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey = {}) const;
        std::string GetString(std::string_view bucketKey, std::string_view defaultValue, std::string_view subKey = {}) const;
        std::vector<std::string> GetList(std::string_view bucketKey, std::string_view subKey = {}) const;

        void SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey = {});
        void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
        void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
        void SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey = {});
        void SetString(std::string_view bucketKey, std::string value, std::string_view subKey = {});
        void SetList(std::string_view bucketKey, std::vector<std::string> list, std::string_view subKey = {});

        void DeleteKey(std::string_view bucketKey, std::string_view subKey = {});
        void SaveBucketData();

        // Opens the information pop-up; without a core UI nothing opens and the callback never runs.
        void ShowPopUpInfo(std::function<void()> closedCallback = nullptr, const std::string& overrideBodyText = "");

        bool GetMouseButtonDown(int fingerIndex) const;
        bool GetMouseButtonUp(int fingerIndex) const;
        bool GetMouseButton(int fingerIndex) const;

        SaveDataManager* GetSaveDataManager() const { return m_saveDataManager; }

    private:
        SaveDataManager* m_saveDataManager;
        Ref<CoreUI> m_coreUI;   // a scene object, gone with its scene
        QVInputController* m_inputController;
    };

    // Filled in when the audio manager and the haptics manager exist; until then empty.
    class AudioAccess {};
    class HapticsAccess {};

    static Lanthorn& Instance();

    CoreAccess* Core() const { return m_coreAccess.get(); }
    AudioAccess* Audio() const { return m_audioAccess.get(); }
    HapticsAccess* Haptics() const { return m_hapticsAccess.get(); }

    // Only the start-up component calls this; the core access is made once.
    void InitialiseCoreLanthorn(SaveDataManager* saveDataManager, CoreUI* coreUI, QVInputController* inputController);
    // Drops every access (the core services are being torn down).
    void Reset();

private:
    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
};

}  // namespace QVCore
