// QVInputController: the framework's record of the fingers, behind the core access's pointer
// queries. The engine tracks one pointer (the mouse or the first finger), so finger 0 is the only
// recorded finger; any other index answers false, as does every finger while input is blocked.
#pragma once

namespace QVCore {

class QVInputController {
public:
    static constexpr int FINGER_COUNT = 1;

    bool GetMouseButtonDown(int fingerIndex) const;   // went down this frame
    bool GetMouseButtonUp(int fingerIndex) const;     // came up this frame
    bool GetMouseButton(int fingerIndex) const;       // held

    // No full-screen advert exists in this game; the hook stays so the gate reads as it is meant.
    bool IsAdvertShowing() const { return false; }

private:
    bool Answers(int fingerIndex) const;
};

}  // namespace QVCore
