/*
 * Answers questions about time, network and memory from the operating system or, in a browser
 * build, partly from the page. For the network it first collects the interfaces that are up and
 * have an address, then searches the kernel's IPv4 and IPv6 route tables for a default route on
 * one of them. The table parsing takes plain text, so it can be run on any sample without touching
 * the machine.
 */
#include "engine/device/device_info.h"

#include <cmath>
#include <sstream>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include "engine/base/utc_clock.h"
#include "engine/device/safe_file.h"

namespace {

constexpr unsigned ROUTE_UP = 0x1;   // RTF_UP
constexpr unsigned ROUTE_REJECT = 0x200;   // RTF_REJECT: an "unreachable" route is no way out

#ifndef __EMSCRIPTEN__
std::set<std::string> UsableInterfaces() {
    std::set<std::string> names;
    ifaddrs* list = nullptr;
    // A failed query looks like having no interfaces, which IsNetworkReachable reports as
    // unreachable.
    if (::getifaddrs(&list) != 0) return names;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read.
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = entry->ifa_addr->sa_family;
        // An interface is listed once for each address; the set folds these into one name.
        if (family == AF_INET || family == AF_INET6) names.insert(entry->ifa_name);
    }
    ::freeifaddrs(list);
    return names;
}

// An unreadable table counts as one without routes, so a system lacking IPv6 can still qualify
// through IPv4.
std::string ReadOrEmpty(const char* path) {
    std::string error;
    return SafeFile::Read(path, error).value_or("");
}
#endif

// /proc/net/route: a header line, then "Iface Destination Gateway Flags ..." in hex.
bool HasIpv4Default(std::string_view table, const std::set<std::string>& usable) {
    std::istringstream lines{std::string(table)};
    std::string line;
    // Drops the header line; the IPv6 table has none, so its parser starts reading at once.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags;
        if (!(fields >> name >> destination >> gateway >> flags)) continue;
        // The flags are hexadecimal: "0003" contains ROUTE_UP, while "0201" also contains
        // ROUTE_REJECT and is refused below.
        const unsigned bits = static_cast<unsigned>(std::strtoul(flags.c_str(), nullptr, 16));
        if (destination == "00000000" && (bits & ROUTE_UP) && !(bits & ROUTE_REJECT) && usable.count(name)) return true;
    }
    return false;
}

// /proc/net/ipv6_route: "dest prefixlen src srcprefixlen nexthop metric refcnt use flags iface".
bool HasIpv6Default(std::string_view table, const std::set<std::string>& usable) {
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, name;
        // The name is the last column, so all ten fields must be read to reach it; a shorter line
        // is skipped.
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >> name)) {
            continue;
        }
        const unsigned bits = static_cast<unsigned>(std::strtoul(flags.c_str(), nullptr, 16));
        // Both conditions are needed, since an all-zero address with a longer prefix names a
        // narrower route than the default.
        const bool isDefault = prefix == "00" && destination.find_first_not_of('0') == std::string::npos;
        if (isDefault && (bits & ROUTE_UP) && !(bits & ROUTE_REJECT) && usable.count(name)) return true;
    }
    return false;
}

}  // namespace

namespace DeviceInfo {

int64_t UtcNowSeconds() { return UtcClock::NowSeconds(); }
// Multiplies before flooring to keep the fraction: 1.2345 seconds becomes 1234.
int64_t UtcNowMillis() { return static_cast<int64_t>(std::floor(UtcClock::Now() * 1000.0)); }

bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes, const std::set<std::string>& usable) {
    return HasIpv4Default(ipv4Routes, usable) || HasIpv6Default(ipv6Routes, usable);
}

bool IsNetworkReachable() {
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces or routes; the browser says whether it is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    const std::set<std::string> usable = UsableInterfaces();
    if (usable.empty()) return false;
    return HasDefaultRoute(ReadOrEmpty("/proc/net/route"), ReadOrEmpty("/proc/net/ipv6_route"), usable);
#endif
}

int64_t SystemMemoryMegabytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when it cannot tell, so 0 here means that the size is unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, as the byte count can exceed a 32-bit long; 2097152 pages of
    // 4096 bytes give 8192.
    return static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
}

}  // namespace DeviceInfo
