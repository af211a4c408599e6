// Fuzz target: the command line. Each line of the input is one argument. A good command line has
// every value within its documented range; a bad one has one error, which names what was wrong.
#include <cmath>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = FuzzText(data, size);
    std::vector<std::string> args;
    while (!text.empty() && args.size() < 64) {
        const size_t end = text.find('\n');
        args.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    const OptionsResult result = ParseOptions(args);
    if (!result.error.empty()) {
        if (result.error.size() < 8) FuzzFail("an error that says nothing: " + result.error);
        return 0;
    }
    const Options& o = result.options;
    if (!(o.fixedDt > 0.0f && o.fixedDt <= 1.0f)) FuzzFail("a frame time outside (0, 1]");
    if (o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384) {
        FuzzFail("a window size outside 64..16384");
    }
    if (o.frames && *o.frames < 0) FuzzFail("a negative frame count");
    if (o.autoplayLevels < 1) FuzzFail("fewer than one level to play");
    if (o.soldiers && (*o.soldiers < Options::MIN_BENCH_SOLDIERS || *o.soldiers > Options::MAX_BENCH_SOLDIERS)) {
        FuzzFail("a stress battle outside its soldier range");
    }
    if (o.autoplay && (!o.headless || o.drive)) FuzzFail("autoplay accepted without --headless or with --drive");
    return 0;
}
