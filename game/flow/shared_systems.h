// SharedSystems: the core framework's names for its subsystems (log channels and switches). No
// game code reads them; they are kept so the numbering matches the framework's. MAX_SYSTEMS is not
// the last value: two systems were added after it.
#pragma once

struct SharedSystems {
    enum class Systems {
        SERVER, OS_MESSAGES, HTTP_REQUEST, HTTP_RESPONSE, HTTP_PRETTY_RESPONSE, SERVER_OBJECT,
        SERVER_CACHE, ANALYTICS, UA_ANALYTICS, AUDIO, SCREEN_MANAGER, POPUP_MANAGER, DRAG_AND_DROP,
        QUEST, UIIMAGE_PICKER, CAMERA_FEED, CORE, WEB_IMAGE, SOCIAL_HELPER, MARKET, ADS, GDPR,
        TEXT_MANAGER, UPGRADES_SERVER, INSTALL_TRACKING, DEBUG_UTILS, MENU_MEDIATOR, NOTIFICATIONS,
        SAVE_DATA, GAMEPLAY_VIDEO, CROSS_PROMOTION, GAME_SETTINGS, MUTATION_HISTORY, SPECIAL_OFFER,
        XPSYSTEM, ECONOMY, THEME_MANAGER, NETWORK_MANAGER, SUBSCRIPTIONS, PLAYER, HAPTICS,
        FORCE_AB_TEST, CLIENT_AB, MAX_SYSTEMS, REMOTE_TUNING, ATTRIBUTION,
    };
};

static_assert(static_cast<int>(SharedSystems::Systems::MAX_SYSTEMS) == 43);
static_assert(static_cast<int>(SharedSystems::Systems::ATTRIBUTION) == 45);
