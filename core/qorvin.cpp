/*
 * Static shortcuts that look up the core access afresh at each call and pass the call on to it.
 * Nothing is kept between calls, so they follow Lanthorn through set-up and Reset. Absence is met
 * at two levels: here when there is no core access, and inside the access when the service behind
 * it is missing. IncrementAndSetInt does more than forward: it reads, adds and writes back.
 */
#include "core/qorvin.h"

#include "core/lanthorn.h"

namespace QVCore {
namespace {
// Can be null, so each caller tests the result before using it.
Lanthorn::CoreAccess* Core() { return Lanthorn::Instance().Core(); }
}  // namespace

void Qorvin::Save() {
    if (auto* core = Core()) core->SaveBucketData();
}

int32_t Qorvin::GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey) {
    auto* core = Core();
    return core ? core->GetInt(bucketKey, defaultValue, subKey) : defaultValue;
}

void Qorvin::SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey) {
    if (auto* core = Core()) core->SetInt(bucketKey, value, subKey);
}

// Starts from 0 when the read falls back to its default: a stored 7 with increment 3 writes and
// returns 10, and with nothing stored it is 3. With no core access the sum is still returned
// though nothing was written, so the result does not prove a save.
int32_t Qorvin::IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey, int32_t increment) {
    auto* core = Core();
    // Wraps like the 32-bit integer it is instead of overflowing into undefined behaviour.
    const uint32_t stored = static_cast<uint32_t>(core ? core->GetInt(bucketKey, 0, subKey) : 0);
    // Unsigned addition wraps: 2147483647 plus 1 becomes -2147483648. Negative increments work
    // too, as 5 plus -2 gives 3.
    const int32_t value = static_cast<int32_t>(stored + static_cast<uint32_t>(increment));
    SetInt(bucketKey, value, subKey);
    return value;
}

bool Qorvin::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey) {
    auto* core = Core();
    return core ? core->GetBool(bucketKey, defaultValue, subKey) : defaultValue;
}

void Qorvin::SetBool(std::string_view bucketKey, bool value, std::string_view subKey) {
    if (auto* core = Core()) core->SetBool(bucketKey, value, subKey);
}

float Qorvin::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey) {
    auto* core = Core();
    return core ? core->GetFloat(bucketKey, defaultValue, subKey) : defaultValue;
}

void Qorvin::SetFloat(std::string_view bucketKey, float value, std::string_view subKey) {
    if (auto* core = Core()) core->SetFloat(bucketKey, value, subKey);
}

int64_t Qorvin::GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey) {
    auto* core = Core();
    return core ? core->GetLong(bucketKey, defaultValue, subKey) : defaultValue;
}

void Qorvin::SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey) {
    if (auto* core = Core()) core->SetLong(bucketKey, value, subKey);
}

std::string Qorvin::GetString(std::string_view bucketKey, std::string_view defaultValue, std::string_view subKey) {
    auto* core = Core();
    // The default is copied into a string of its own, so the caller's text need not outlive the
    // call.
    return core ? core->GetString(bucketKey, defaultValue, subKey) : std::string(defaultValue);
}

void Qorvin::SetString(std::string_view bucketKey, std::string value, std::string_view subKey) {
    if (auto* core = Core()) core->SetString(bucketKey, std::move(value), subKey);
}

std::vector<std::string> Qorvin::GetList(std::string_view bucketKey, std::string_view subKey) {
    auto* core = Core();
    return core ? core->GetList(bucketKey, subKey) : std::vector<std::string>{};
}

void Qorvin::SetList(std::string_view bucketKey, std::vector<std::string> value, std::string_view subKey) {
    if (auto* core = Core()) core->SetList(bucketKey, std::move(value), subKey);
}

void Qorvin::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    // With no core access the callback is dropped unrun, so nothing that must happen should depend
    // on it alone.
    if (auto* core = Core()) core->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

}  // namespace QVCore
