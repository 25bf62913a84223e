#include "engine/core/Context.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace engine {

namespace {
Context* g_current = nullptr;
// Live contexts, oldest first: the newest is current, whatever order they
// are destroyed in.
std::vector<Context*>& LiveContexts() {
    static std::vector<Context*> live;
    return live;
}

// A frame of more than a third of a second runs at most this many physics
// steps; the rest of its physics time is dropped rather than run in a burst.
constexpr int MaxPhysicsStepsPerFrame = 16;
// Float frame times summed over many frames: a wait of 1 s at 60 frames per
// second must end on frame 60, not 61.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

Context::Context(uint32_t seed) : _random(seed) {
    LiveContexts().push_back(this);
    g_current = this;
    _trace.Attach(_time);
    _scene = std::make_unique<Scene>(-1, "");
}

Context::~Context() {
    g_current = this;
    UnloadScene();
    _routines.clear();
    _systems.clear();
    _services.Clear();
    auto& live = LiveContexts();
    std::erase(live, this);
    g_current = live.empty() ? nullptr : live.back();
}

Context& Context::Current() {
    if (!g_current) throw std::logic_error("no engine context exists");
    return *g_current;
}

Context* Context::CurrentOrNull() { return g_current; }

GameObject& Context::MakeObject(std::string name, Transform* parent, bool dormant) {
    if (parent && !parent->gameObject().Awake()) dormant = true;
    std::unique_ptr<GameObject> owned(new GameObject(*this, *_scene, std::move(name), _nextId++, dormant));
    GameObject& object = *owned;
    _scene->_objects.push_back(std::move(owned));
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

GameObject& Context::CreateObject(std::string name, Transform* parent) { return MakeObject(std::move(name), parent, false); }

GameObject& Context::CreateDormantObject(std::string name, Transform* parent) {
    return MakeObject(std::move(name), parent, true);
}

void Context::Awaken(GameObject& root) {
    GameObject* const one[] = {&root};
    Awaken(one);
}

void Context::Awaken(std::span<GameObject* const> roots) {
    // Every object joins the scene before the first step runs, so that a step
    // of one root finds the objects of the roots after it.
    std::vector<Ref<GameObject>> woken;
    for (GameObject* root : roots) {
        if (root->Awake()) continue;
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->_dormant = false;
            for (Transform* child : o->transform().Children()) stack.push_back(&child->gameObject());
        }
        woken.emplace_back(root);
    }
    // Steps may move, switch off or destroy the roots still to come.
    for (const Ref<GameObject>& ref : woken)
        if (GameObject* root = ref.Get(); root && root->ActiveInHierarchy()) root->RunActivation();
}

void Context::Destroy(GameObject& object) {
    if (object._destroyRequested || !object._life->alive) return;
    object._destroyRequested = true;
    _pendingDestroy.emplace_back(&object);
}

void Context::DiscardDormant(GameObject& root) {
    GameObject* const one[] = {&root};
    DiscardDormant(one);
}

void Context::DiscardDormant(std::span<GameObject* const> roots) {
    for (GameObject* root : roots)
        if (root->Awake()) throw std::logic_error("DiscardDormant: '" + root->Name() + "' has already been awakened");
    std::vector<GameObject*> subtree;
    for (GameObject* root : roots) {
        if (Transform* parent = root->transform().Parent()) parent->DetachChild(&root->transform());
        root->transform()._parent = nullptr;
        subtree.assign(1, root);
        for (size_t i = 0; i < subtree.size(); ++i)
            for (Transform* child : subtree[i]->transform().Children()) subtree.push_back(&child->gameObject());
        for (GameObject* o : subtree) {
            o->_life->alive = false;
            for (auto& c : o->_components) c->_life->alive = false;
        }
    }
    // Freeing scans the whole scene, so it is done once for all the roots.
    // Inside a frame the frame loop may still hold these components: free them
    // at the end of the frame instead.
    if (_inFrame) _forgetAtFrameEnd = true;
    else ForgetDestroyed();
}

void Context::LoadScene(int index) {
    if (index < 0 || index >= SceneCount())
        throw std::out_of_range("scene index " + std::to_string(index) + " is outside the build list of " +
                                std::to_string(SceneCount()) + " scenes");
    _pendingScene = index;
}

void Context::LoadSceneNow(int index) {
    // Inside a frame the loop still walks the components this would free.
    if (_inFrame) throw std::logic_error("LoadSceneNow inside a frame; use LoadScene");
    LoadScene(index);
    _pendingScene = -1;
    UnloadScene();
    _scene = std::make_unique<Scene>(index, _buildList[static_cast<size_t>(index)].name);
    if (_trace.Enabled()) _trace.Emit("Scene.Load", nullptr, nlohmann::json::array({index}));
    if (_buildList[static_cast<size_t>(index)].build) _buildList[static_cast<size_t>(index)].build(*this);
}

void Context::AddSystem(FrameSystem& system) {
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void Context::RemoveSystem(FrameSystem& system) {
    std::replace(_systems.begin(), _systems.end(), &system, static_cast<FrameSystem*>(nullptr));
}

void Context::Tick(float unscaledDelta) {
    if (!(unscaledDelta >= 0.f)) unscaledDelta = 0.f;  // negative or NaN frame time
    _inFrame = true;
    struct FrameEnd {
        bool& inFrame;
        ~FrameEnd() { inFrame = false; }
    } frameEnd{_inFrame};
    _time.BeginFrame(unscaledDelta);

    for (size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i]) _systems[i]->OnFrameStart();

    // Components made during this frame start on the next one.
    const size_t existing = _frameOrder.size();
    for (size_t i = 0; i < existing; ++i) {
        Component* c = _frameOrder[i];
        if (c->_enabledState && !c->_started) {
            c->_started = true;
            c->OnFirstFrame();
        }
    }

    RunPhysicsSteps();

    for (size_t i = 0, n = _frameOrder.size(); i < n; ++i) {
        Component* c = _frameOrder[i];
        if (c->_enabledState && c->_started) c->OnFrame();
    }

    RunRoutines();

    for (size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i]) _systems[i]->OnLateFrame();
    std::erase(_systems, nullptr);

    DestroyPending();
    if (_forgetAtFrameEnd) {
        _forgetAtFrameEnd = false;
        ForgetDestroyed();
    }
    _inFrame = false;
    if (_pendingScene >= 0) LoadSceneNow(_pendingScene);
}

void Context::RunPhysicsSteps() {
    int steps = 0;
    while (_time._physicsAccumulator + TimeEpsilon >= Time::FixedStep) {
        if (steps == MaxPhysicsStepsPerFrame) {
            _time._physicsAccumulator = 0.0;
            break;
        }
        _time._inPhysicsStep = true;
        for (size_t i = 0, n = _frameOrder.size(); i < n; ++i) {
            Component* c = _frameOrder[i];
            if (c->_enabledState && c->_started) c->OnPhysicsStep();
        }
        for (size_t i = 0; i < _systems.size(); ++i)
            if (_systems[i]) _systems[i]->OnPhysicsStep(Time::FixedStep);
        _time._inPhysicsStep = false;
        _time._physicsAccumulator -= Time::FixedStep;
        ++steps;
    }
    if (_time._physicsAccumulator < 0.0) _time._physicsAccumulator = 0.0;
}

void Context::StartRoutine(Component& owner, const Routine& routine) {
    const auto& frame = routine.SharedFrame();
    if (!frame || frame->state != Routine::State::Prepared) return;
    if (owner.Destroyed() || !owner.gameObject().ActiveInHierarchy()) return;
    frame->owner = &owner;
    frame->state = Routine::State::Running;
    // Listed before its first step, so that a deactivation made by that step
    // finds it and stops it; a run that ends or stops here is dropped by the
    // next RunRoutines.
    _routines.push_back(frame);
    ++owner._listedRoutines;
    Resume(frame);
}

void Context::StopRoutine(const Routine& routine) {
    const auto& frame = routine.SharedFrame();
    if (frame && frame->state == Routine::State::Running) frame->state = Routine::State::Stopped;
}

void Context::StopRoutinesOf(const Component& owner) {
    if (owner._listedRoutines == 0) return;
    for (const auto& f : _routines)
        if (f->state == Routine::State::Running && f->owner.RawUnchecked() == &owner) f->state = Routine::State::Stopped;
}

size_t Context::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(),
                                             [](const auto& f) { return f->state == Routine::State::Running; }));
}

void Context::Resume(const std::shared_ptr<Routine::Frame>& frame) {
    // Keep the run alive through its own step: it may stop or replace itself.
    std::shared_ptr<Routine::Frame> keep = frame;
    keep->handle.resume();
    if (!keep->handle.done()) return;
    if (keep->state == Routine::State::Running) keep->state = Routine::State::Finished;
    if (auto error = keep->handle.promise().error) {
        keep->handle.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

void Context::RunRoutines() {
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Routine::Frame> f = _routines[i];
        if (f->state != Routine::State::Running) continue;
        if (!f->owner) {
            f->state = Routine::State::Stopped;
            continue;
        }
        if (_time.FrameCount() > f->suspendFrame && _time.GameTime() + TimeEpsilon >= f->wakeTime) Resume(f);
    }
    std::erase_if(_routines, [](const auto& f) {
        if (f->state == Routine::State::Running) return false;
        // A destroyed owner is past counting.
        if (Component* owner = f->owner.Get()) --owner->_listedRoutines;
        return true;
    });
}

void Context::DestroyPending() {
    bool any = false;
    while (!_pendingDestroy.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(_pendingDestroy);
        for (auto& ref : batch) {
            if (GameObject* o = ref.Get()) {
                DestroyNow(*o, true);
                any = true;
            }
        }
    }
    if (any) ForgetDestroyed();
}

void Context::DestroyNow(GameObject& object, bool traced) {
    if (object.Awake() && object.ActiveInHierarchy()) object.RunDeactivation();

    // A destroy step may hang new objects under the dying ones; they go too,
    // so the subtree is walked again until nothing new turns up.
    std::vector<GameObject*> subtree;
    std::unordered_set<GameObject*> seen;
    for (bool grew = true, firstPass = true; grew; firstPass = false) {
        grew = false;
        std::vector<GameObject*> now{&object};
        for (size_t i = 0; i < now.size(); ++i)
            for (Transform* child : now[i]->transform().Children()) now.push_back(&child->gameObject());
        for (GameObject* o : now) {
            if (!seen.insert(o).second) continue;
            grew = true;
            subtree.push_back(o);
            // A late arrival takes its disable steps before its destroy steps too.
            if (!firstPass && o->Awake() && o->ActiveInHierarchy()) o->RunDeactivation();
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                StopRoutinesOf(c);
                if (c._created && c._life->alive) c.OnDestroy();
            }
        }
    }
    if (traced && _trace.Enabled()) _trace.Emit("Object.Destroyed", &object, nlohmann::json::array());
    if (Transform* parent = object.transform().Parent()) parent->DetachChild(&object.transform());
    object.transform()._parent = nullptr;
    for (GameObject* o : subtree) {
        o->_life->alive = false;
        for (auto& c : o->_components) c->_life->alive = false;
    }
}

void Context::ForgetDestroyed() {
    std::erase_if(_frameOrder, [](const Component* c) { return !c->_life->alive; });
    std::erase_if(_scene->_objects, [](const std::unique_ptr<GameObject>& o) { return !o->_life->alive; });
}

void Context::UnloadScene() {
    if (!_scene) return;
    for (GameObject* root : _scene->RootObjects())
        if (root->_life->alive && root->Awake() && root->ActiveInHierarchy()) root->RunDeactivation();
    // Destroy steps may ask for more destruction; the whole scene goes anyway.
    for (size_t i = 0; i < _scene->_objects.size(); ++i) {
        GameObject& o = *_scene->_objects[i];
        for (size_t k = 0; k < o._components.size(); ++k) {
            Component& c = *o._components[k];
            if (c._created && c._life->alive) c.OnDestroy();
        }
    }
    for (auto& f : _routines) f->state = Routine::State::Stopped;
    _routines.clear();
    for (auto& o : _scene->_objects) {
        o->_life->alive = false;
        for (auto& c : o->_components) c->_life->alive = false;
    }
    _pendingDestroy.clear();
    _frameOrder.clear();
    _singletons.clear();
    _scene->_objects.clear();
}

}  // namespace engine
