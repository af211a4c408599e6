// Placeholders that screen templates carry where a build with advertising shows its icon and its
// video-reward buttons. This game shows no advertising, so they hold nothing and do nothing.
#pragma once
#include "core/base_behaviour.h"
#include "engine/scene/component.h"

class AndroidAdIcon final : public QVCore::BaseBehaviour {};

class VideoEarningsButtons final : public Component {};
