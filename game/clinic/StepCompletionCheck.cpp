/*
 * Walks every tool step of every task and reports what would keep the player from finishing it.
 * Problems lists the scene's objects once, then gives each step with a tool object an input check,
 * a hint check and, if it is dragged, a target check. What a tool must touch comes from
 * ToolTargets, so a rule changed there changes what is demanded here.
 */
#include "game/clinic/StepCompletionCheck.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/ToolTargets.h"

using engine::GameObject;

namespace {

std::string Text(size_t number) { return std::to_string(number); }

// Flattens the scene into one list that all steps search. The pointers are borrowed, so the list
// must not outlive the scene's objects.
std::vector<GameObject*> EveryObject(const engine::Scene& scene) {
    std::vector<GameObject*> objects;
    for (const auto& root : scene.roots)
        for (GameObject* object : root->Subtree()) objects.push_back(object);
    return objects;
}

// The pieces a target lacks for the tool to touch it (and to wear it away); empty when it has them.
std::string Lacks(const GameObject& object, bool boxCollider, bool image) {
    // The result is worded to follow "lacks" in a message: with both pieces missing it reads "a
    // BoxCollider2D and an Image".
    std::string missing;
    // A task picture must have a box collider in particular; for other targets any component found
    // as a Collider2D will do.
    const bool touchable = boxCollider ? object.GetComponent<engine::BoxCollider2D>() != nullptr
                                       : object.GetComponent<engine::Collider2D>() != nullptr;
    if (!touchable) missing = boxCollider ? "a BoxCollider2D" : "a 2D collider";
    if (image && !object.GetComponent<engine::Image>()) missing += std::string(missing.empty() ? "" : " and ") + "an Image";
    return missing;
}

}  // namespace

std::vector<std::string> StepCompletionCheck::Problems(const GameManager& manager, const engine::Scene& scene,
                                                       const std::string& at) {
    std::vector<std::string> problems;
    const std::vector<GameObject*> objects = EveryObject(scene);
    for (size_t k = 0; k < manager.AllTask.size(); ++k) {
        const Task& task = manager.AllTask[k];
        for (size_t s = 0; s < task.RelatedTools.size(); ++s) {
            const tool& step = task.RelatedTools[s];
            if (!step.ToolObject) continue;  // told with the task table
            const std::string where =
                at + ": AllTask[" + Text(k) + "].RelatedTools[" + Text(s) + "] (" + step.ToolObject->name() + ")";
            CheckInput(step, where, problems);
            CheckHint(step, where, problems);
            if (step.IsDragable) CheckTarget(step, task, objects, where, problems);
        }
    }
    return problems;
}

void StepCompletionCheck::CheckInput(const tool& step, const std::string& where, std::vector<std::string>& out) {
    const GameObject& object = *step.ToolObject;
    if (step.IsDragable && !object.GetComponent<GameManagerDragHandler>())
        out.push_back(where + " cannot be dragged: '" + object.Path() + "' has no GameManagerDragHandler");
    if (!step.IsDragable && !object.GetComponent<engine::Button>())
        out.push_back(where + " cannot be tapped: '" + object.Path() + "' has no Button");
}

void StepCompletionCheck::CheckHint(const tool& step, const std::string& where, std::vector<std::string>& out) {
    // Only the ice bag is held to this; for other tools an empty ToolHint is allowed.
    if (step.ToolObject->name() == "IceBag" && !step.ToolHint)
        out.push_back(where + " has no ToolHint: the hint is the ice pack that grows on the swelling while it cools");
}

void StepCompletionCheck::CheckTarget(const tool& step, const Task& task, const std::vector<GameObject*>& objects,
                                      const std::string& where, std::vector<std::string>& out) {
    const auto target = ToolTargets::Of(step.ToolObject->name());
    // Tools that ToolTargets doesn't list, such as the masks, have nothing to verify here.
    if (!target) return;
    const std::string quoted = std::string("\"") + target->name + "\"";
    if (target->onTaskPicture) {
        if (!task.DefectedImage) return out.push_back(where + " touches its task's DefectedImage, which is not set");
        const GameObject& picture = *task.DefectedImage;
        // A wrong name doesn't end the check, so the same picture can also be reported for missing
        // pieces.
        if (picture.name() != target->name)
            out.push_back(where + " touches an object named " + quoted + ", but its task's DefectedImage, whose collider " +
                          "opens with the step, is '" + picture.Path() + "'");
        if (const std::string missing = Lacks(picture, true, target->fades); !missing.empty())
            out.push_back(where + " touches its task's DefectedImage '" + picture.Path() + "', which lacks " + missing);
        return;
    }
    // The brush's dirt spots are the one target known by tag, and brushing takes that many of them.
    const size_t needed = target->isTag ? GameManagerDragHandler::kDirtSpotsToBrush : 1;
    // Only objects that have the needed pieces count. If 22 spots carry the dirt tag but two have
    // no Image, found is 20 and the step is reported, as the brush fades what it touches.
    const size_t found = static_cast<size_t>(std::count_if(objects.begin(), objects.end(), [&](const GameObject* object) {
        const bool named = target->isTag ? object->CompareTag(target->name) : object->name() == target->name;
        return named && Lacks(*object, false, target->fades).empty();
    }));
    // More targets than needed are fine; only a shortage is reported.
    if (found >= needed) return;
    out.push_back(where + " needs " + Text(needed) + " object" + (needed == 1 ? "" : "s") +
                  (target->isTag ? " tagged " : " named ") + quoted + " with a 2D collider" +
                  (target->fades ? " and an Image" : "") + " to touch; the scene has " + Text(found));
}
