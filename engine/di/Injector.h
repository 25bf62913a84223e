#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace engine::di {

// Delivers a component's dependencies by calling its `Constructor`.
using InjectFn = std::function<void(Component&, const Container&, const InjectArgs&)>;

// How one parameter of a `Constructor` is named (for messages) and which
// identifier it asks for.
struct Param {
    std::string name;
    int id = NoId;
};

std::string ReadableTypeName(const std::type_info& type);

namespace detail {
template <class P>
P ResolveParam(std::string_view component, const Param& param, const Container& container, const InjectArgs& args) {
    static_assert(std::is_pointer_v<P>, "Constructor parameters are pointers to bound objects");
    using T = std::remove_cv_t<std::remove_pointer_t<P>>;
    if (param.id == NoId)
        if (T* fromArgs = args.Find<T>()) return fromArgs;
    if (T* bound = container.TryResolve<T>(param.id)) return bound;
    std::string message = std::string(component) + ".Constructor: parameter '" + param.name + "' of type " +
                          ReadableTypeName(typeid(T));
    if (param.id != NoId) message += " with identifier " + std::to_string(param.id);
    message += " has no binding in the container";
    throw BindingError(message);
}

template <class C, class... P, size_t... I>
void Call(C& component, void (C::*ctor)(P...), const std::vector<Param>& params, const Container& container,
          const InjectArgs& args, std::index_sequence<I...>) {
    const std::string_view name = component.TypeName();
    // Resolve every parameter first, in order, so an error leaves the component untouched.
    std::tuple<P...> values{ResolveParam<P>(name, params[I], container, args)...};
    (component.*ctor)(std::get<I>(values)...);
}
}  // namespace detail

// Builds the injector of a component type from its `Constructor`, with the
// names (and identifiers) of its parameters in order.
template <class C, class... P>
InjectFn MakeInjector(void (C::*ctor)(P...), std::vector<Param> params) {
    if (params.size() != sizeof...(P)) throw std::logic_error("Constructor parameter list does not match its arity");
    return [ctor, params = std::move(params)](Component& c, const Container& container, const InjectArgs& args) {
        detail::Call(static_cast<C&>(c), ctor, params, container, args, std::index_sequence_for<P...>{});
    };
}

}  // namespace engine::di
