// QVInput: one-line pointer queries for toolkit components, answered by the core framework's
// record of the fingers (Lanthorn's core access). Before the core services start, and for any
// finger the framework does not record, every answer is false.
#pragma once

namespace QVGameplay {

class QVInput {
public:
    static bool GetMouseButtonDown(int fingerIndex);   // went down in this frame
    static bool GetMouseButton(int fingerIndex);       // is down
    static bool GetMouseButtonUp(int fingerIndex);     // went up in this frame
};

}  // namespace QVGameplay
