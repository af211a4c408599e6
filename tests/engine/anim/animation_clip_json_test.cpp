/*
 * Turns JSON text into clips with AnimationClipFromJson and checks both outcomes. A good document
 * yields a clip and an empty error; a broken one yields a null clip and a message that begins with
 * the source name passed in. The first test reads the clip back through its tracks and events; the
 * second compares whole messages, so a change of their wording has to be made here as well.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_clip_json.h"

using nlohmann::json;

TEST(AnimationClipJson, ReadsTracksKeysAndEvents) {
    const json doc = json::parse(R"({
        "name": "FadeToBlack", "length": 1.0, "loop": false,
        "tracks": [{"path": "Black", "property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0]]},
                   {"property": "localPosition", "keys": [[0, 1, 2, 3]]}],
        "events": [{"time": 0.5, "method": "AnimEventBlackScreen_ResetStage"}, {"time": 0.2, "method": "Say", "arg": "hi"}]})");
    const ClipLoadResult r = AnimationClipFromJson(doc, "anims.json");
    // Has to stop the test on failure: a failed load leaves the clip null, and the next line
    // dereferences it.
    ASSERT_EQ(r.error, "");
    const AnimationClip& clip = *r.clip;
    EXPECT_EQ(clip.Name(), "FadeToBlack");
    EXPECT_FALSE(clip.Loop());
    ASSERT_EQ(clip.Tracks().size(), 2u);
    EXPECT_EQ(clip.Tracks()[0].path, "Black");
    // 0.25 lies half-way between the keys at 0 and 0.5, so the value is half-way from 0 to 1; 0.75
    // is half-way back down.
    EXPECT_NEAR(clip.Tracks()[0].Sample(0.25f).x, 0.5f, 1e-5f) << "straight lines between keys";
    EXPECT_NEAR(clip.Tracks()[0].Sample(0.75f).x, 0.5f, 1e-5f);
    EXPECT_EQ(clip.Tracks()[1].path, "");
    // A track with a single key holds that key's value, here 0.7 s after the key's own time.
    EXPECT_EQ(Vec3(clip.Tracks()[1].Sample(0.7f)), Vec3(1, 2, 3));
    ASSERT_EQ(clip.Events().size(), 2u);
    // The document lists 0.5 before 0.2, so Say comes first because of its time, not its place in
    // the array.
    EXPECT_EQ(clip.Events()[0].method, "Say") << "events come in time order";
    EXPECT_EQ(clip.Events()[0].stringParameter, "hi");
}

TEST(AnimationClipJson, BrokenDocumentsNameWhereAndWhat) {
    struct Case { const char* doc; const char* error; };
    // A message gives source, place and problem. Places index arrays from 0, and the value found
    // is printed as compact JSON: [1, 1, 1] comes back as [1,1,1].
    const Case cases[] = {
        {R"([1])", "a.json: clip: expected an object, found [1]"},
        {R"({"length": 1})", "a.json: name: missing"},
        {R"({"name": "x", "length": 0})", "a.json: length: expected seconds, more than 0, found 0"},
        {R"({"name": "x", "length": 1, "loop": "yes"})", "a.json: loop: expected true or false, found \"yes\""},
        {R"({"name": "x", "length": 1, "tracks": {}})", "a.json: tracks: expected an array, found {}"},
        {R"({"name": "x", "length": 1, "tracks": [{"property": "spin", "keys": [[0, 1]]}]})",
         "a.json: tracks[0].property: expected one of localPosition, localRotation, localScale, active, color, alpha, "
         "anchoredPosition, sizeDelta, found \"spin\""},
        {R"({"name": "x", "length": 1, "tracks": [{"property": "alpha"}]})", "a.json: tracks[0].keys: missing"},
        {R"({"name": "x", "length": 1, "tracks": [{"property": "color", "keys": [[0, 1, 1, 1, 1], [1, 1, 1]]}]})",
         "a.json: tracks[0].keys[1]: expected [time, then 4 numbers], found [1,1,1]"},
        {R"({"name": "x", "length": 1, "tracks": [{"path": 3, "property": "alpha", "keys": [[0, 1]]}]})",
         "a.json: tracks[0].path: expected a string, found 3"},
        {R"({"name": "x", "length": 1, "events": [{"time": -1, "method": "Go"}]})",
         "a.json: events[0].time: expected seconds, 0 or more, found -1"},
        {R"({"name": "x", "length": 1, "events": [{"time": 0.5}]})", "a.json: events[0].method: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const ClipLoadResult r = AnimationClipFromJson(json::parse(c.doc), "a.json");
        EXPECT_EQ(r.clip, nullptr);
        EXPECT_EQ(r.error, c.error);
    }
}
