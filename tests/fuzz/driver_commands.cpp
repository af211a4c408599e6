// Fuzz target: the driver's command lines. Each line of the input goes to Driver::Begin as the
// --drive loop would hand it over; a command that spans frames is stepped a few frames, and a
// longer one is dropped with the driver. Every answer must be one JSON object with "ok", and a
// refusal must say why.
#include <nlohmann/json.hpp>

#include "engine/base/utc_clock.h"
#include "engine/drive/driver.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int MAX_FRAMES_PER_COMMAND = 8;
constexpr float FRAME_TIME = 1.0f / 60.0f;

void CheckAnswer(const std::string& text) {
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) FuzzFail("answer without ok: " + text);
    if (answer["ok"] == false && (!answer.contains("error") || !answer["error"].is_string() ||
                                  answer["error"].get<std::string>().empty())) {
        FuzzFail("refusal without an error: " + text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input::Instance().Reset();
    UtcClock::ClearOverride();
    Scene scene;
    Application app(scene);
    InputSystem input;
    app.AddSystem(input);
    Driver driver(app);

    std::string_view text = FuzzText(data, size);
    while (!text.empty() && !app.QuitRequested()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (auto answer = driver.Begin(line)) CheckAnswer(*answer);
        for (int frame = 0; driver.Busy() && frame < MAX_FRAMES_PER_COMMAND; ++frame) {
            driver.BeforeFrame();
            app.Tick(FRAME_TIME);
            if (auto answer = driver.AfterFrame()) CheckAnswer(*answer);
        }
        if (driver.Busy()) break;
    }
    app.RemoveSystem(input);
    return 0;
}
