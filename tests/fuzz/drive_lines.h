// Shared by the driver's fuzz targets: each line of the input goes to Driver::Begin as the --drive
// loop would hand it over, and a command that spans frames is stepped up to a limit; a longer one
// ends the input. Every answer must be one JSON object with "ok", and a refusal must say why.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/drive/driver.h"
#include "engine/scene/application.h"
#include "tests/fuzz/fuzz_input.h"

// SF_FUZZ_ECHO=1 prints every answer, to see what a corpus file does.
inline void CheckDriverAnswer(const std::string& text) {
    static const bool s_echo = std::getenv("SF_FUZZ_ECHO") != nullptr;
    if (s_echo) std::fprintf(stderr, "%s\n", text.c_str());
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) FuzzFail("answer without ok: " + text);
    if (answer["ok"] == false && (!answer.contains("error") || !answer["error"].is_string() ||
                                  answer["error"].get<std::string>().empty())) {
        FuzzFail("refusal without an error: " + text);
    }
}

// Returns the frames played.
inline int DriveLines(std::string_view text, Driver& driver, Application& app, float frameTime, int maxFramesPerCommand,
                      int maxFrames) {
    int played = 0;
    while (!text.empty() && !app.QuitRequested() && played < maxFrames) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (auto answer = driver.Begin(line)) CheckDriverAnswer(*answer);
        for (int frame = 0; driver.Busy() && frame < maxFramesPerCommand && played < maxFrames; ++frame, ++played) {
            driver.BeforeFrame();
            app.Tick(frameTime);
            if (auto answer = driver.AfterFrame()) CheckDriverAnswer(*answer);
        }
        if (driver.Busy()) break;
    }
    return played;
}
