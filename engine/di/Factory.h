#pragma once
#include <functional>
#include <stdexcept>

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
        root.context().Awaken(root);
        TResult* result = root.GetComponent<TResult>();
        if (!result) throw std::logic_error("factory template '" + root.Name() + "' has no component of the made type");
        return result;
    }

private:
    CopyFn _copy;
};

}  // namespace engine::di
