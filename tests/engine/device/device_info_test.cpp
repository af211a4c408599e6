/*
 * Checks the device queries: whether the routing tables offer a default route, what the clock
 * answers under an override, and that a memory size is reported. The route check works on text
 * handed to it, so the tables here are written out in the layout of Linux's IPv4 and IPv6 route
 * files and no network is needed.
 */
#include <gtest/gtest.h>

#include "engine/base/utc_clock.h"
#include "engine/device/device_info.h"

TEST(DeviceInfo, DefaultRouteNeedsAUsableInterface) {
    const std::string v4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string v4Default = v4Header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v4LocalOnly = v4Header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    // Destination and mask are zero as in v4Default, so the flags must decide: 0201 has the up and
    // reject bits, 0003 the up and gateway bits.
    const std::string v4Unreachable = v4Header + "eth0\t00000000\t00000000\t0201\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003 wlan0\n";
    // The prefix length is hexadecimal 80, or 128 bits, so this route covers a single address and
    // is no default.
    const std::string v6LoopbackOnly =
        "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "00000000 00000002 00000000 80200001       lo\n";
    struct Case { const char* what; std::string v4; std::string v6; std::set<std::string> usable; bool reachable; };
    const Case cases[] = {
        {"IPv4 default route on an up interface", v4Default, "", {"eth0"}, true},
        {"the route's interface is down or has no address", v4Default, "", {"wlan0"}, false},
        {"only a local network route", v4LocalOnly, "", {"eth0"}, false},
        {"an unreachable default route", v4Unreachable, "", {"eth0"}, false},
        {"IPv6 default route", v4Header, v6Default, {"wlan0"}, true},
        {"only loopback", v4Header, v6LoopbackOnly, {"eth0"}, false},
        {"empty tables", "", "", {"eth0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeviceInfo::HasDefaultRoute(c.v4, c.v6, c.usable), c.reachable);
    }
}

TEST(DeviceInfo, ClockFollowsTheDriversOverride) {
    UtcClock::Override(1700000000);
    EXPECT_EQ(DeviceInfo::UtcNowSeconds(), 1700000000);
    EXPECT_EQ(DeviceInfo::UtcNowMillis() / 1000, 1700000000);
    // The override is shared by the whole process, so it has to be cleared before the real time
    // can be read again.
    UtcClock::ClearOverride();
    EXPECT_GT(DeviceInfo::UtcNowSeconds(), 1700000000);
}

TEST(DeviceInfo, ReportsTheMachinesMemory) {
    EXPECT_GT(DeviceInfo::SystemMemoryMegabytes(), 0);
}
