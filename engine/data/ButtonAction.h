#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace engine::data {

// One action of a button's click, bound in level data: a named operation of
// a component on a target object. The loader adds one per action.
class ButtonAction : public Component {
public:
    void Bind(Component& target, std::string operationName, std::function<void(Component&)> operation);
    const std::string& OperationName() const { return _operationName; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    Ref<Button> _button;
    Ref<Component> _target;
    std::string _operationName;
    std::function<void(Component&)> _operation;
};

}  // namespace engine::data
