#include "engine/ui/UIEventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

// A hook with its name, for the message when it reaches through an empty reference.
template <class Method>
struct Hook {
    std::string_view name;
    Method method;
};
using UiHook = Hook<void (Component::*)(PointerEventData&)>;
using MouseHook = Hook<void (Component::*)()>;

constexpr UiHook kPointerDown{"OnPointerDown", &Component::OnPointerDown};
constexpr UiHook kPointerUp{"OnPointerUp", &Component::OnPointerUp};
constexpr UiHook kPointerClick{"OnPointerClick", &Component::OnPointerClick};
constexpr UiHook kBeginDrag{"OnBeginDrag", &Component::OnBeginDrag};
constexpr UiHook kDrag{"OnDrag", &Component::OnDrag};
constexpr UiHook kEndDrag{"OnEndDrag", &Component::OnEndDrag};
constexpr MouseHook kMouseDown{"OnMouseDown", &Component::OnMouseDown};
constexpr MouseHook kMouseDrag{"OnMouseDrag", &Component::OnMouseDrag};
constexpr MouseHook kMouseUp{"OnMouseUp", &Component::OnMouseUp};

std::vector<Ref<Component>> EnabledComponents(const GameObject& object) {
    std::vector<Ref<Component>> found;
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled()) found.emplace_back(c.get());
    return found;
}

// Calls the hook on every enabled component of the object; true when one of them handled it.
bool Deliver(GameObject* object, PointerEventData& data, UiHook hook) {
    if (!object) return false;
    bool handled = false;
    for (const Ref<Component>& c : EnabledComponents(*object)) {
        if (!c || !c->isActiveAndEnabled()) continue;  // an earlier call switched it off
        data.handled = true;
        c->RunHook(hook.name, [&] { ((*c).*hook.method)(data); });
        handled = handled || data.handled;
    }
    return handled;
}

// Delivers up the parent chain from `start`; the object that handled the event, or nullptr.
// A pressed object switched off since the press hands nothing on.
GameObject* Bubble(GameObject* start, PointerEventData& data, UiHook hook) {
    if (!start || !start->activeInHierarchy()) return nullptr;
    for (GameObject* o = start; o; o = o->parent())
        if (Deliver(o, data, hook)) return o;
    return nullptr;
}

void SendMouse(GameObject* object, MouseHook hook) {
    if (!object) return;
    for (const Ref<Component>& c : EnabledComponents(*object))
        if (c && c->isActiveAndEnabled()) c->RunHook(hook.name, [&] { ((*c).*hook.method)(); });
}

// The world point under a screen point inside the 9:16 frame, seen by the main camera.
std::optional<Vec2> WorldPointAt(Vec2 screen) {
    const Camera* camera = Camera::main();
    if (!camera || !camera->pixelRect().Contains(screen)) return std::nullopt;
    return camera->ScreenToWorldPoint(Vec3(screen)).xy();
}

// The object of the topmost graphic that catches hits at a world point: drawn last, so found last.
// The last object of `object`'s subtree in hierarchy order (the one drawn on top) with a graphic
// that catches a hit at the point: the subtree walked from its end, so the search stops at the first.
GameObject* LastCatchingHitAt(GameObject& object, Vec2 world) {
    if (!object.activeSelf()) return nullptr;
    for (size_t i = object.childCount(); i-- > 0;)
        if (GameObject* found = LastCatchingHitAt(*object.GetChild(i), world)) return found;
    for (const auto& c : object.components())
        if (Graphic* graphic = c->AsGraphic(); graphic && graphic->CatchesHitAt(world)) return &object;
    return nullptr;
}

GameObject* TopmostGraphicAt(Vec2 world) {
    const std::vector<GameObject*> roots = World::Current().RootObjects();
    for (size_t i = roots.size(); i-- > 0;)
        if (GameObject* found = LastCatchingHitAt(*roots[i], world)) return found;
    return nullptr;
}

// The topmost collider at a world point that the pointer reaches. As colliders meet only colliders
// on their own layer, the pointer meets only colliders on the layer of the topmost thing under it:
// a pop-up's dimming drawn over the clinic keeps every press, drag and release from what it covers.
GameObject* ReachableColliderAt(Vec2 world) {
    const auto colliders = Physics2D::OverlapPointAll(world);
    if (colliders.empty()) return nullptr;
    GameObject& top = colliders.front()->gameObject();
    const GameObject* graphic = TopmostGraphicAt(world);
    if (!graphic || graphic == &top || graphic->ComesBefore(top)) return &top;
    for (Collider2D* c : colliders)
        if (c->gameObject().layer() == graphic->layer()) return &c->gameObject();
    return nullptr;
}

}  // namespace

GameObject* UIEventSystem::RaycastGraphic(Vec2 screen) {
    const auto world = WorldPointAt(screen);
    return world ? TopmostGraphicAt(*world) : nullptr;
}

GameObject* UIEventSystem::RaycastCollider(Vec2 screen) {
    const auto world = WorldPointAt(screen);
    return world ? ReachableColliderAt(*world) : nullptr;
}

void UIEventSystem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) Forget();
}

void UIEventSystem::InputPhase() {
    Input::BeginFrame();
    if (!enabled_) return;
    const Vec2 screen = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0)) {
        Press(screen);
        return;
    }
    if (!pressed_) return;
    Move(screen);
    if (Input::GetMouseButton(0)) SendMouse(pressedCollider_.get(), kMouseDrag);
    if (Input::GetMouseButtonUp(0)) Release(screen);
}

void UIEventSystem::Press(Vec2 screen) {
    Forget();
    pressed_ = true;
    data_.position = data_.pressPosition = screen;
    pressedCollider_ = RaycastCollider(screen);
    SendMouse(pressedCollider_.get(), kMouseDown);
    data_.pointerPressRaycast = RaycastGraphic(screen);
    data_.pointerPress = Bubble(data_.pointerPressRaycast.get(), data_, kPointerDown);
}

void UIEventSystem::Move(Vec2 screen) {
    data_.delta = screen - data_.position;
    data_.position = screen;
    if (!dragTried_ && Vec2::Distance(screen, data_.pressPosition) >= dragThreshold) TryBeginDrag();
    if (data_.dragging && data_.delta != Vec2{}) Deliver(data_.pointerDrag.get(), data_, kDrag);
}

void UIEventSystem::TryBeginDrag() {
    dragTried_ = true;
    data_.pointerDrag = Bubble(data_.pointerPressRaycast.get(), data_, kBeginDrag);
    data_.dragging = static_cast<bool>(data_.pointerDrag);
}

void UIEventSystem::Release(Vec2 screen) {
    Deliver(data_.pointerPress.get(), data_, kPointerUp);
    GameObject* pressed = data_.pointerPressRaycast.get();
    if (!data_.dragging && pressed && RaycastGraphic(screen) == pressed)
        Bubble(pressed, data_, kPointerClick);
    if (data_.dragging) Deliver(data_.pointerDrag.get(), data_, kEndDrag);
    SendMouse(pressedCollider_.get(), kMouseUp);
    Forget();
}

void UIEventSystem::Forget() {
    pressed_ = false;
    dragTried_ = false;
    data_ = {};
    pressedCollider_ = nullptr;
}

}  // namespace engine
