/*
 * Reads the device's UTC clock once per call; 1999 ms gives 1 s.
 */
#include "core/time_utils.h"

#include "engine/device/device_info.h"

namespace QVCore::TimeUtils {

int64_t GetEpochTimeMills() { return DeviceInfo::UtcNowMillis(); }
int64_t GetEpochTimeSeconds() { return GetEpochTimeMills() / 1000; }

}  // namespace QVCore::TimeUtils
