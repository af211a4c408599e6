// BaseBehaviour: the framework's base component. Subclasses that have their own OnDestroy call
// BaseBehaviour::OnDestroy, so that shared tear-down added here later reaches every component.
#pragma once
#include "engine/scene/component.h"

namespace QVCore {

class BaseBehaviour : public Component {
public:
    void OnDestroy() override {}
};

}  // namespace QVCore
