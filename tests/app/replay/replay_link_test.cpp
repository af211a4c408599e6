#include <gtest/gtest.h>

#include "app/replay/replay_link.h"

// The test vectors of RFC 4648 in the URL-safe alphabet without padding, and the two characters
// that differ from plain base64.
TEST(ReplayLink, PacksAsBase64UrlWithoutPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ReplayLink::Pack(bytes), text);
        EXPECT_EQ(ReplayLink::Unpack(text), bytes) << text;
    }
}

TEST(ReplayLink, EveryByteComesBackAndAChangedLinkIsRefused) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    for (size_t length = 0; length <= bytes.size(); length += 37) {
        EXPECT_EQ(ReplayLink::Unpack(ReplayLink::Pack(bytes.substr(0, length))), bytes.substr(0, length));
    }
    // Padding, plain base64's characters, a dangling character, stray bits after the last byte.
    for (const char* text : {"Zm9v=", "Zm+v", "Zm/v", "Zm9vY", "Zh", "Zm9 v"}) {
        EXPECT_EQ(ReplayLink::Unpack(text), std::nullopt) << text;
    }
}
