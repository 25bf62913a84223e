#pragma once
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// What a tween animates: an identity, by which its tweens are cancelled, and
// the life token that ends them quietly once the target is destroyed. A
// transform is its own target (cancelling the tweens of a transform leaves
// the tweens of the components beside it alone) and lives as long as its
// object.
class TweenTarget {
public:
    template <class T>
        requires requires(const T& t) { t.LifeTokenPtr(); }
    TweenTarget(const T& target) : _id(&target), _life(target.LifeTokenPtr()) {}

    TweenTarget(const Transform& transform)
        : _id(&transform), _life(transform.gameObject().LifeTokenPtr()) {}

    // A reference that reads null gives a target that is already gone.
    template <class T>
    TweenTarget(const Ref<T>& ref) : _id(ref.Get()), _life(ref.Get() ? ref.Token() : nullptr) {}

    // Any other object, given its identity and the token of its lifetime.
    TweenTarget(const void* id, std::shared_ptr<LifeToken> life) : _id(id), _life(std::move(life)) {}

    bool Alive() const { return _life && _life->alive; }
    const void* Id() const { return _id; }

    // Same identity and same lifetime: a new object at a freed address is not
    // the old one.
    bool operator==(const TweenTarget& other) const { return _id == other._id && _life == other._life; }

private:
    const void* _id;
    std::shared_ptr<LifeToken> _life;
};

}  // namespace engine
