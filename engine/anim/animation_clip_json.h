// Clips as data: an AnimationClip read from a JSON document, for content that keeps its
// animations in assets/data rather than in code.
//     {"name": "FadeToBlack", "length": 1.0, "loop": false,
//      "tracks": [{"path": "Black", "property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0]]}],
//      "events": [{"time": 0.5, "method": "AnimEventBlackScreen_ResetStage"}]}
// Each key is [time, value...] with as many values as the property has (position 3, colour 4...),
// joined by straight lines. A broken document is refused with an error naming where and what.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"

struct ClipLoadResult {
    AnimationClipPtr clip;   // null when error is set
    std::string error;
};

// source names the document in errors ("assets/data/anims.json: clips[2]").
ClipLoadResult AnimationClipFromJson(const nlohmann::json& document, const std::string& source);
