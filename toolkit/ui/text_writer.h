// TextWriter: types a message into a text label one character at a time, in game time, with a
// talk blip on every second character. A one-letter tag pair such as <b>word</b> appears whole in
// one step when the writer is told the label shows rich text; longer tags are typed like text.
// Characters are whole UTF-8 code points, so a name in any script never shows half a letter.
// FinishMessage shows the rest at once and drops the finished-callback of the typing it cut short.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Text;

namespace QVGameplay {

class TextWriter final : public Component {
public:
    using Callback = std::function<void()>;

    explicit TextWriter(Text* textComp = nullptr, float letterPause = 0.015f, bool richText = false)
        : m_letterPause(letterPause), m_textComp(textComp), m_richText(richText) {}

    void Awake() override;

    void SetText(std::string text, Callback callback);
    void FinishMessage();
    void ClearMessage();

private:
    Routine TypeText(Callback callback);
    void PlayTalk();

    float m_letterPause;
    std::string m_message;
    Ref<Text> m_textComp;
    bool m_sound = false;
    bool m_richText;
};

}  // namespace QVGameplay
