/*
 * Turns a parsed JSON document into a clip, checking the type of a field before its value is used.
 * A Reader carries the source name and the error text; ReadTrack and ReadEvent return false once
 * that text is set, and AnimationClipFromJson then returns it with a null clip. The clip is
 * created once name, length and loop have passed, and the two lists fill it in place, so a bad
 * item drops the half-filled clip as a whole.
 */
#include "engine/anim/animation_clip_json.h"

#include <array>
#include <utility>

namespace {

// ReadTrack searches these rows and PropertyNames lists them for its error. The size is part of
// the type, so a further row needs the 8 raised with it.
constexpr std::array<std::pair<const char*, AnimProperty>, 8> PROPERTIES{{
    {"localPosition", AnimProperty::LocalPosition},
    {"localRotation", AnimProperty::LocalRotation},
    {"localScale", AnimProperty::LocalScale},
    {"active", AnimProperty::Active},
    {"color", AnimProperty::Color},
    {"alpha", AnimProperty::Alpha},
    {"anchoredPosition", AnimProperty::AnchoredPosition},
    {"sizeDelta", AnimProperty::SizeDelta},
}};

std::string PropertyNames() {
    std::string names;
    for (const auto& [name, property] : PROPERTIES) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// Reads the fields of one document; the first problem is kept in error, naming where it was.
class Reader {
public:
    explicit Reader(const std::string& source) : m_source(source) {}
    const std::string& Error() const { return m_error; }

    // The result is false in every case, so a reader can set the error and leave in one return
    // statement.
    bool Fail(const std::string& where, const std::string& expected, const nlohmann::json& found) {
        m_error = m_source + ": " + where + ": expected " + expected + ", found " + found.dump();
        return false;
    }
    const nlohmann::json* Required(const nlohmann::json& object, const std::string& prefix, const char* name) {
        // Reading a missing key from a const object is not allowed in this library, hence contains
        // first. A field holding null counts as present and is left to the caller's type check.
        // The pointer leads into the document and lives no longer than it.
        if (object.contains(name)) return &object[name];
        m_error = m_source + ": " + prefix + name + ": missing";
        return nullptr;
    }
    static const nlohmann::json* Optional(const nlohmann::json& object, const char* name) {
        return object.contains(name) ? &object[name] : nullptr;
    }

private:
    // Held by reference: the string given to the constructor must outlive the Reader.
    const std::string& m_source;
    std::string m_error;
};

bool ReadTrack(Reader& r, const nlohmann::json& track, const std::string& where, AnimationClip& clip) {
    if (!track.is_object()) return r.Fail(where, "an object", track);
    const nlohmann::json* path = Reader::Optional(track, "path");
    if (path && !path->is_string()) return r.Fail(where + ".path", "a string", *path);
    const nlohmann::json* property = r.Required(track, where + ".", "property");
    if (!property) return false;
    // Points into PROPERTIES, so it stays good after the loop; null means the name matched no row.
    const AnimProperty* chosen = nullptr;
    for (const auto& [name, value] : PROPERTIES) {
        if (property->is_string() && *property == name) chosen = &value;
    }
    if (!chosen) return r.Fail(where + ".property", "one of " + PropertyNames(), *property);
    const nlohmann::json* keys = r.Required(track, where + ".", "keys");
    if (!keys) return false;
    if (!keys->is_array() || keys->empty()) return r.Fail(where + ".keys", "a non-empty array of keys", *keys);
    const size_t values = static_cast<size_t>(CurveCountOf(*chosen));
    std::vector<AnimKey> parsed;
    for (size_t k = 0; k < keys->size(); ++k) {
        const nlohmann::json& key = (*keys)[k];
        // A key is one time plus one number per curve: 2 entries for alpha, 4 for localPosition.
        // The size test comes first and stops the loop below from indexing a short or non-array
        // key.
        bool numbers = key.is_array() && key.size() == values + 1;
        for (size_t i = 0; numbers && i <= values; ++i) numbers = key[i].is_number();
        if (!numbers) {
            return r.Fail(where + ".keys[" + std::to_string(k) + "]", "[time, then " + std::to_string(values) + " numbers]", key);
        }
        AnimKey value{key[0].get<float>(), Vec4(0.0f)};
        for (size_t i = 0; i < values; ++i) value.value[static_cast<int>(i)] = key[i + 1].get<float>();
        parsed.push_back(value);
    }
    // With no path the track drives the animated object itself. AddLinearTrack sizes the curves
    // from the property, so AddTrack has no count to refuse.
    clip.AddLinearTrack(path ? path->get<std::string>() : "", *chosen, parsed);
    return true;
}

bool ReadEvent(Reader& r, const nlohmann::json& event, const std::string& where, AnimationClip& clip) {
    if (!event.is_object()) return r.Fail(where, "an object", event);
    const nlohmann::json* time = r.Required(event, where + ".", "time");
    if (!time) return false;
    if (!time->is_number() || time->get<float>() < 0.0f) return r.Fail(where + ".time", "seconds, 0 or more", *time);
    const nlohmann::json* method = r.Required(event, where + ".", "method");
    if (!method) return false;
    if (!method->is_string() || method->get<std::string>().empty()) return r.Fail(where + ".method", "a method name", *method);
    const nlohmann::json* arg = Reader::Optional(event, "arg");
    if (arg && !arg->is_string()) return r.Fail(where + ".arg", "a string", *arg);
    clip.AddEvent(time->get<float>(), method->get<std::string>(), arg ? arg->get<std::string>() : "");
    return true;
}

}  // namespace

ClipLoadResult AnimationClipFromJson(const nlohmann::json& document, const std::string& source) {
    Reader r(source);
    auto failed = [&r] { return ClipLoadResult{nullptr, r.Error()}; };
    if (!document.is_object()) {
        r.Fail("clip", "an object", document);
        return failed();
    }
    const nlohmann::json* name = r.Required(document, "", "name");
    if (!name) return failed();
    if (!name->is_string() || name->get<std::string>().empty()) {
        r.Fail("name", "a clip name", *name);
        return failed();
    }
    const nlohmann::json* length = r.Required(document, "", "length");
    if (!length) return failed();
    // Zero is refused along with negative lengths, since playing a loop divides by the length and
    // wraps time with it.
    if (!length->is_number() || length->get<float>() <= 0.0f) {
        r.Fail("length", "seconds, more than 0", *length);
        return failed();
    }
    const nlohmann::json* loop = Reader::Optional(document, "loop");
    if (loop && !loop->is_boolean()) {
        r.Fail("loop", "true or false", *loop);
        return failed();
    }
    auto clip = std::make_shared<AnimationClip>(name->get<std::string>(), length->get<float>(), loop && loop->get<bool>());
    using ItemReader = bool (*)(Reader&, const nlohmann::json&, const std::string&, AnimationClip&);
    // Both readers share one signature so that one loop serves both lists. Tracks go first, so
    // their error is the one reported when both lists have one.
    const std::pair<const char*, ItemReader> lists[] = {{"tracks", ReadTrack}, {"events", ReadEvent}};
    for (const auto& [list, read] : lists) {
        const nlohmann::json* items = Reader::Optional(document, list);
        if (!items) continue;
        if (!items->is_array()) {
            r.Fail(list, "an array", *items);
            return failed();
        }
        for (size_t i = 0; i < items->size(); ++i) {
            // The third track is named tracks[2], which ReadTrack extends to tracks[2].keys[0] and
            // the like.
            if (!read(r, (*items)[i], std::string(list) + "[" + std::to_string(i) + "]", *clip)) return failed();
        }
    }
    return {clip, ""};
}
