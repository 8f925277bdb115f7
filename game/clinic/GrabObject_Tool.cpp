/*
 * Arms a clinic tool while its handle is held and disarms it on release, by switching the tool's
 * collider and idle animation. Start records the box's resting place, a press moves the box out
 * beside the tool, and setChildPos later puts it back. Release alone leaves the box outside. The
 * handle needs a parent, since each step works on that tool.
 */
#include "game/clinic/GrabObject_Tool.h"

#include "engine/animation/TweenAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/frontend/SoundManager.h"

using engine::GameObject;

namespace {
constexpr size_t kBoxChild = 1;
}

void GrabObject_Tool::Start() {
    // Off until the first press, so a resting tool's collider makes no contacts.
    SetToolColliderEnabled(false);
    if (!IsBoxTool()) return;
    CurruntToolObj = Tool().GetChild(kBoxChild);
    pos = transform().localPosition();
    if (CurruntToolObj) boxRotation_ = CurruntToolObj->transform().localRotation();
}

void GrabObject_Tool::OnMouseDown() {
    GameManagerDragHandler* handler = Handler();
    if (!handler || !handler->enabled()) return;
    if (!handler->ISDragPause) {
        handler->IsTaskCompleted = false;
        SetToolColliderEnabled(true);
        if (auto* idle = Tool().GetComponent<engine::TweenAnimation>()) idle->Pause();
        if (SoundManager* sound = SoundManager::instance()) sound->PlayItemPickSound();
    }
    if (!IsBoxTool() || !CurruntToolObj) return;
    // As a sibling of the tool, the box no longer moves with it during the drag.
    CurruntToolObj->SetParent(Tool().parent(), true);
    ShowMaskBoxOpen(true);
}

void GrabObject_Tool::OnMouseUp() {
    GameManagerDragHandler* handler = Handler();
    // A release during a pause changes nothing: a collider switched on by the press stays on.
    if (!handler || !handler->enabled() || handler->ISDragPause) return;
    SetToolColliderEnabled(false);
    if (auto* idle = Tool().GetComponent<engine::TweenAnimation>()) idle->Play();
}

void GrabObject_Tool::setChildPos() {
    if (!IsBoxTool() || !CurruntToolObj) return;
    // Reparenting comes first, because the sibling index and local placement below are relative to
    // the tool.
    CurruntToolObj->SetParent(&Tool(), true);
    // Back in its own place among the tool's children, so the hand that rides on the tool after
    // it is drawn over the box again.
    CurruntToolObj->SetSiblingIndex(kBoxChild);
    CurruntToolObj->transform().SetLocalPosition(pos);
    // Upright in the tool again, however far the tool's idle motion turned it meanwhile.
    CurruntToolObj->transform().SetLocalRotation(boxRotation_);
    ShowMaskBoxOpen(false);
}

GameManagerDragHandler* GrabObject_Tool::Handler() const {
    return Tool().GetComponent<GameManagerDragHandler>();
}

bool GrabObject_Tool::IsBoxTool() const {
    const std::string& tool = Tool().name();
    return tool == "MaskSplash" || tool == "tissue" || tool == "tissueInner";
}

void GrabObject_Tool::SetToolColliderEnabled(bool enabled) const {
    if (auto* collider = Tool().GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(enabled);
}

// Callers must have checked CurruntToolObj, which is dereferenced here without a test.
void GrabObject_Tool::ShowMaskBoxOpen(bool open) const {
    if (Tool().name() != "MaskSplash") return;
    if (GameObject* closed = CurruntToolObj->GetChild(0)) closed->SetActive(!open);
    if (GameObject* opened = CurruntToolObj->GetChild(1)) opened->SetActive(open);
}
