// TimeUtils: the epoch time in UTC, from the device clock (which the driver's "clock" command can
// set). Seconds are the milliseconds divided by 1000 and truncated.
#pragma once
#include <cstdint>

namespace QVCore::TimeUtils {

int64_t GetEpochTimeMills();
int64_t GetEpochTimeSeconds();

}  // namespace QVCore::TimeUtils
