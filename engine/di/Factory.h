#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Context.h"
#include "engine/di/Container.h"

namespace engine::di {

// Makes copies of a template: the copy is built dormant with every
// `Constructor` of it called (the create argument filling parameters of its
// type), then awakened, and the component of type TResult on its root is
// returned. How a copy is built is given by whoever binds the factory (the
// level loader copies a template from level data).
template <class TResult, class TArg>
class Factory {
public:
    // Builds a dormant copy with its dependencies delivered from `args`.
    using CopyFn = std::function<GameObject&(const InjectArgs& args)>;

    explicit Factory(CopyFn copy) : _copy(std::move(copy)) {}

    TResult* Create(TArg arg) {
        InjectArgs args;
        if constexpr (std::is_pointer_v<TArg>) args.Add(arg);
        GameObject& root = _copy(args);
        TResult* result = root.GetComponent<TResult>();
        if (!result) {
            // Checked while the copy is dormant, so a wrong template leaves nothing running behind.
            const std::string name = root.Name();
            root.context().DiscardDormant(root);
            throw std::logic_error("factory template '" + name + "' has no component of the made type");
        }
        root.context().Awaken(root);
        return result;
    }

private:
    CopyFn _copy;
};

}  // namespace engine::di
