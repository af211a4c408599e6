#include "core/input_controller.h"

#include "engine/input/input.h"

namespace QVCore {

bool QVInputController::Answers(int fingerIndex) const {
    return fingerIndex >= 0 && fingerIndex < FINGER_COUNT && !IsAdvertShowing();
}

bool QVInputController::GetMouseButtonDown(int fingerIndex) const {
    return Answers(fingerIndex) && Input::Instance().PointerWentDown();
}

bool QVInputController::GetMouseButtonUp(int fingerIndex) const {
    return Answers(fingerIndex) && Input::Instance().PointerCameUp();
}

bool QVInputController::GetMouseButton(int fingerIndex) const {
    return Answers(fingerIndex) && Input::Instance().PointerHeld();
}

}  // namespace QVCore
