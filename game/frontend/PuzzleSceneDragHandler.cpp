/*
 * Runs one puzzle piece from grab to placement or return. OnDrag arms `isCollisionAllowed`; while
 * it is set, either a physics trigger or the overlap test at release may find the matching
 * outline, and both lead to Place. A release that finds none starts a glide home and sets
 * `DisableDrag` until the glide arrives. The hint hand, the stars and the tool count are reached
 * through ToolAssamblyManager, and a missing manager only leaves those out.
 */
#include "game/frontend/PuzzleSceneDragHandler.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/physics/BoxCollider2D.h"
#include "engine/animation/Tweens.h"
#include "game/clinic/GrabTool.h"
#include "game/frontend/PointerFollow.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/ToolAssamblyManager.h"

namespace {
engine::GameObject* Hand() {
    ToolAssamblyManager* manager = ToolAssamblyManager::Instance.get();
    return manager ? manager->HandAnimation.get() : nullptr;
}

// Whether two boxes overlap: they do unless one of the four edge directions separates them.
bool Overlap(const engine::WorldBox& a, const engine::WorldBox& b) {
    // A box without area overlaps nothing.
    if (!a.HasArea() || !b.HasArea()) return false;
    auto axes = [](const engine::WorldBox& box) {
        // The box's own two directions as unit vectors, the second a quarter turn from the first.
        const float radians = box.degrees * std::numbers::pi_v<float> / 180;
        const engine::Vec2 along{std::cos(radians), std::sin(radians)};
        return std::array<engine::Vec2, 2>{along, engine::Vec2{-along.y, along.x}};
    };
    const std::array<engine::Vec2, 2> axesA = axes(a), axesB = axes(b);
    auto dot = [](engine::Vec2 p, engine::Vec2 q) { return p.x * q.x + p.y * q.y; };
    // Half the length of the box's shadow on the axis. A square of half size 1 turned by 45
    // degrees reaches 0.707 + 0.707 = 1.414 along x.
    auto reach = [&dot](const engine::WorldBox& box, const std::array<engine::Vec2, 2>& own, engine::Vec2 axis) {
        return box.halfSize.x * std::abs(dot(own[0], axis)) + box.halfSize.y * std::abs(dot(own[1], axis));
    };
    const engine::Vec2 between = b.center - a.center;
    // The boxes are apart once the distance between centers along some axis exceeds both reaches
    // together. With that turned square and an upright one of half size 1, the limit along x is
    // 2.414: centers 2.3 apart on x overlap, 2.5 apart do not. Boxes that just touch count as
    // overlapping.
    for (const auto& set : {axesA, axesB})
        for (engine::Vec2 axis : set)
            if (std::abs(dot(between, axis)) > reach(a, axesA, axis) + reach(b, axesB, axis)) return false;
    return true;
}
}  // namespace

void PuzzleSceneDragHandler::Start() { rectTransform = GetComponent<engine::RectTransform>(); }

void PuzzleSceneDragHandler::OnBeginDrag(engine::PointerEventData&) {
    // A piece grabbed during its glide keeps the home it had; otherwise a point halfway along the
    // glide would become its new home.
    if (!DisableDrag) anchorPos = transform().localPosition().xy();
    PointHandAtOutline();
}

void PuzzleSceneDragHandler::PointHandAtOutline() const {
    engine::GameObject* hand = Hand();
    if (!hand) return;
    hand->SetActive(true);
    // The hand's target comes from the GrabTool on the piece's first child; without one the hand
    // is shown but not moved.
    engine::GameObject* handle = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    const GrabTool* grab = handle ? handle->GetComponent<GrabTool>() : nullptr;
    if (!grab || !grab->Indicator) return;
    // The indicator's local position becomes the hand's local target, so the two meet only if
    // their parents share the same frame.
    engine::Tweens::MoveLocal(hand->transform(), grab->Indicator->transform().localPosition(), kHandMoveSeconds);
}

void PuzzleSceneDragHandler::OnDrag(engine::PointerEventData&) {
    if (DisableDrag) return;
    PointerFollow::PutUnderPointer(transform());
    // Set only once the piece has really been dragged, so an overlap before that places nothing.
    isCollisionAllowed = true;
}

void PuzzleSceneDragHandler::OnEndDrag(engine::PointerEventData&) {
    // A quick flick can end before any physics step has seen the piece over its outline, so the
    // release itself looks whether the piece lies on it.
    if (engine::GameObject* outline = isCollisionAllowed ? OutlineUnderPiece() : nullptr) {
        isCollisionAllowed = false;
        Place(*outline);
        return;
    }
    // Blocks dragging until the glide ends. A grab and release in the meantime comes through here
    // again and replaces the glide with a new one to the same home.
    DisableDrag = true;
    comeBack_ = PointerFollow::ComeBack(transform(), anchorPos, ComeBackspeed, comeBack_, [self = engine::Ref(this)] {
        if (self) self->OnEnableDrag();
    });
    isCollisionAllowed = false;
    if (engine::GameObject* hand = Hand()) hand->SetActive(false);
}

void PuzzleSceneDragHandler::OnEnableDrag() { DisableDrag = false; }

void PuzzleSceneDragHandler::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isCollisionAllowed || !IsOwnOutline(other)) return;
    Place(other.gameObject());
}

bool PuzzleSceneDragHandler::IsOwnOutline(const engine::Collider2D& other) const {
    // Pairs piece and outline by object name, so the two names must be identical in the scene.
    return other.CompareTag("Tool") && other.name() == name();
}

engine::GameObject* PuzzleSceneDragHandler::OutlineUnderPiece() const {
    // Without a box collider of its own, a piece can be placed only by the trigger.
    const auto* own = GetComponent<engine::BoxCollider2D>();
    if (!own) return nullptr;
    for (engine::GameObject* outline : engine::GameObject::FindGameObjectsWithTag("Tool")) {
        const auto* collider = outline->GetComponent<engine::BoxCollider2D>();
        if (collider && collider->InSimulation() && IsOwnOutline(*collider) &&
            Overlap(own->worldBox(), collider->worldBox()))
            return outline;
    }
    return nullptr;
}

void PuzzleSceneDragHandler::Place(engine::GameObject& outline) {
    ToolAssamblyManager* manager = ToolAssamblyManager::Instance.get();
    if (manager && manager->StarsParticles) {
        // The stars are moved to the outline before they play, so that they burst there.
        manager->StarsParticles->transform().SetPosition(outline.transform().position());
        manager->StarsParticles->Play();
    }
    if (manager) manager->ToolCount();
    // The placed tool takes over from the piece where it stands; the scene keeps the colliders of
    // pieces and outlines small, so that is close to the outline's middle.
    if (outline.childCount() > 0) {
        // The outline's first child is the finished tool, which must be the child at index 0.
        engine::GameObject& placed = *outline.GetChild(0);
        placed.transform().SetPosition(transform().position());
        placed.SetActive(true);
    }
    gameObject().SetActive(false);
    if (engine::GameObject* hand = Hand()) hand->SetActive(false);
    if (auto* sound = SoundManager::instance()) sound->PlayParticleSound();
}
