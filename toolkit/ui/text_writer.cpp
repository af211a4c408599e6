/*
 * Types a message into a label from a coroutine that sleeps for the letter pause between steps.
 * SetText stops the running routine, empties the label and starts TypeText, which appends to
 * whatever the label holds. The label itself therefore carries the progress, and FinishMessage can
 * stop the routine at any point and write the stored message whole.
 */
#include "toolkit/ui/text_writer.h"

#include <vector>

#include "core/lanthorn.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "toolkit/audio/audio_manager.h"

namespace QVGameplay {
namespace {

// The message cut into whole code points: a lead byte and its continuation bytes stay together.
std::vector<std::string> Characters(const std::string& message) {
    std::vector<std::string> characters;
    for (unsigned char byte : message) {
        // The mask keeps the top two bits, and binary 10 there marks a continuation byte: 0xC3
        // 0xA9 becomes one entry of two bytes. The empty() test lets a message that starts with a
        // continuation byte open an entry, since back() needs one.
        if ((byte & 0xC0) != 0x80 || characters.empty()) characters.emplace_back();
        characters.back().push_back(static_cast<char>(byte));
    }
    return characters;
}

}  // namespace

void TextWriter::Awake() {
    if (!m_textComp) m_textComp = GetComponent<Text>();
}

void TextWriter::SetText(std::string text, Callback callback) {
    StopAllRoutines();
    ClearMessage();
    m_message = std::move(text);
    StartRoutine(TypeText(std::move(callback)));
}

void TextWriter::FinishMessage() {
    StopAllRoutines();
    if (Text* label = m_textComp.Get()) label->SetText(m_message);
}

void TextWriter::ClearMessage() {
    if (Text* label = m_textComp.Get()) label->SetText("");
}

Routine TextWriter::TypeText(Callback callback) {
    const std::vector<std::string> characters = Characters(m_message);
    const size_t length = characters.size();
    for (size_t i = 0;; ++i) {
        // Tested after the pause, so the callback comes one letter pause after the last character;
        // an empty message gets there on the first pass.
        if (i >= length) {
            if (callback) callback();
            co_return;
        }
        Text* label = m_textComp.Get();
        if (!label) co_return;
        std::string shown = label->GetText() + characters[i];
        if (m_richText && characters[i] == "<" && i + 2 < length && characters[i + 2] == ">") {
            const std::string& tag = characters[i + 1];
            // For <b>hi</b> with i at 0, the closing tag is found at j = 5, characters 1 to 8 are
            // copied and i moves to 8, so typing goes on behind the tag. With no closing tag, just
            // the "<" is added.
            for (size_t j = i + 2; j + 3 < length; ++j) {
                if (characters[j] == "<" && characters[j + 1] == "/" && characters[j + 2] == tag) {
                    for (size_t k = i + 1; k <= j + 3; ++k) shown += characters[k];
                    i = j + 3;
                    break;
                }
            }
        }
        label->SetText(std::move(shown));
        if (m_sound) PlayTalk();
        m_sound = !m_sound;
        co_await Seconds(m_letterPause);
    }
}

void TextWriter::PlayTalk() {
    QVCore::Lanthorn::AudioAccess* audio = QVCore::Lanthorn::Instance().Audio();
    const QVAudio::AudioSoundList* sounds = audio ? audio->GetAudioSoundList() : nullptr;
    if (sounds) audio->PlaySFX(sounds->Talk, 0, true, false, nullptr, QVAudio::AudioManager::CHANNEL_SFX, 1.0f);
}

}  // namespace QVGameplay
