// A replay in a link: the file's bytes as base64url text without padding (RFC 4648, section 5),
// which a URL fragment carries as it is and a chat message does not break. The web page packs a
// replay into "#replay=<text>" and unpacks it when the page opens.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ReplayLink {

std::string Pack(std::string_view bytes);
// Nothing when the text holds a character outside the alphabet or cannot be a packing.
std::optional<std::string> Unpack(std::string_view text);

}  // namespace ReplayLink
