// DeviceInfo: what the game asks of the device besides its preferences: the UTC clock (the
// shared UtcClock, so the driver's "clock" command moves it too), whether a network is reachable,
// and how much memory the machine has. Reachability only looks at the machine's own interface and
// route tables; it never sends anything.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace DeviceInfo {

int64_t UtcNowSeconds();
int64_t UtcNowMillis();

// True when an interface other than loopback is up, has an address, and carries a default route.
bool IsNetworkReachable();

// The reachability rule over the kernel's route tables (/proc/net/route, /proc/net/ipv6_route),
// given the names of the interfaces that are up, not loopback, and have an address.
bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes, const std::set<std::string>& usable);

int64_t SystemMemoryMegabytes();

}  // namespace DeviceInfo
