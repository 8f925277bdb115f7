/*
 * Reads the clinic's tables and gathers every broken rule as a message, changing nothing in the
 * manager or the scene. Problems runs the task table, level, character and step checks in turn,
 * and all of them put the same controller description at the start of their messages. A broken
 * entry doesn't end the run: each check reports it, skips only what can't be read without it, and
 * goes on, so one run shows as much as possible.
 */
#include "game/clinic/LevelTablesCheck.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BoxCollider2D.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/StepCompletionCheck.h"
#include "game/clinic/TaskList.h"

namespace {

// One for each TaskList value, BandageCutting (0) to Braces2 (28). A new kind of treatment needs
// this count raised along with the enum.
constexpr int kTaskKinds = 29;

std::string Text(int number) { return std::to_string(number); }

// Whether handling this step also completes its task. The masks and the magnifier only finish
// their step, and so does tapping the perfume bottle, which opens the choice of perfumes.
bool CompletesTask(const tool& step) {
    // Reads through ToolObject, so the caller must first make sure that it is set.
    const std::string& name = step.ToolObject->name();
    if (!step.IsDragable) return name == "UpperBlackTeeth" || name == "LowerBlackTeeth";
    static const std::vector<std::string> completing{"scissor", "IceBag", "tissue",      "Brush",     "holefiller",
                                                     "Perfume", "sucker", "XRay",        "tissueInner", "SuckWater",
                                                     "Oxygen",  "braces"};
    // Tweezers match by prefix, whatever follows the underscore; the other dragged tools must
    // match a listed name exactly, including case.
    return name.starts_with("tweezer_") || std::find(completing.begin(), completing.end(), name) != completing.end();
}

}  // namespace

std::vector<std::string> LevelTablesCheck::Problems(const GameManager& manager, const engine::Scene& scene) {
    std::vector<std::string> problems;
    const std::string at = Where(manager);
    CheckTaskTable(manager, at, problems);
    CheckLevels(manager, at, problems);
    CheckCharacters(manager, at, problems);
    for (std::string& problem : StepCompletionCheck::Problems(manager, scene, at)) problems.push_back(std::move(problem));
    return problems;
}

std::string LevelTablesCheck::Where(const GameManager& manager) {
    return "GameManager on '" + manager.gameObject().Path() + "'";
}

void LevelTablesCheck::CheckTaskTable(const GameManager& manager, const std::string& at,
                                      std::vector<std::string>& out) {
    // A wrong size is reported but the entries present are still checked, since the loop below
    // goes by the table's real size.
    if (manager.AllTask.size() != kTaskKinds)
        out.push_back(at + ": AllTask has " + Text(static_cast<int>(manager.AllTask.size())) + " entries, not one for each of the " +
                      Text(kTaskKinds) + " task kinds");
    for (size_t k = 0; k < manager.AllTask.size(); ++k) {
        const Task& task = manager.AllTask[k];
        const std::string entry = at + ": AllTask[" + Text(static_cast<int>(k)) + "]";
        // The task value doubles as the index into AllTask, so entry 4, for example, must have
        // ToothBrushCleaning, whose value is 4.
        if (static_cast<size_t>(task.SelectTask) != k)
            out.push_back(entry + ".SelectTask is " + Text(static_cast<int>(task.SelectTask)) + ": entry k must describe task k");
        // Indices of the steps that complete the task. They are added in rising order, so front()
        // is the earliest and back() the latest.
        std::vector<size_t> completing;
        for (size_t s = 0; s < task.RelatedTools.size(); ++s) {
            const tool& step = task.RelatedTools[s];
            if (!step.ToolObject) {
                out.push_back(entry + ".RelatedTools[" + Text(static_cast<int>(s)) + "] has no ToolObject");
                // A step without an object can't be judged by name, so it never counts as
                // completing. If it is the last step, the task also gets the message about its
                // last step below.
                continue;
            }
            if (CompletesTask(step)) completing.push_back(s);
        }
        // For an empty list this wraps round to the largest size_t. It does no harm: the empty
        // case is tested first below, and completing is then empty too, so the value is never
        // used.
        const size_t last = task.RelatedTools.size() - 1;
        if (task.RelatedTools.empty())
            out.push_back(entry + " has no tool steps: the task can never be completed");
        else if (completing.empty() || completing.back() != last)
            out.push_back(entry + ": its last step (RelatedTools[" + Text(static_cast<int>(last)) +
                          "]) does not complete the task, so the task never completes");
        // Separate from the chain above, so one task can get both messages. With three steps and
        // completing = {0, 2}, last is 2: the end is right, but step 0 is reported as finishing
        // too early. With completing = {0}, both are reported.
        if (!completing.empty() && completing.front() != last)
            out.push_back(entry + ": RelatedTools[" + Text(static_cast<int>(completing.front())) +
                          "] completes the task before its last step");
    }
}

void LevelTablesCheck::CheckLevels(const GameManager& manager, const std::string& at, std::vector<std::string>& out) {
    if (manager.Levels.empty()) out.push_back(at + ": Levels is empty: there is no level to play");
    for (size_t l = 0; l < manager.Levels.size(); ++l) {
        const auto& tasks = manager.Levels[l].TaskToPerform;
        const std::string level = at + ": Levels[" + Text(static_cast<int>(l)) + "].TaskToPerform";
        if (tasks.empty()) out.push_back(level + " is empty");
        for (size_t i = 0; i < tasks.size(); ++i) {
            const int value = static_cast<int>(tasks[i]);
            // The limit is the table's real size, not kTaskKinds, because the value is used as an
            // index into AllTask. With 29 entries, 28 is the highest value accepted.
            if (value < 0 || value >= static_cast<int>(manager.AllTask.size()))
                out.push_back(level + "[" + Text(static_cast<int>(i)) + "] is task " + Text(value) + ", which AllTask does not hold");
        }
        for (std::string& problem : OrderProblems(tasks, level)) out.push_back(std::move(problem));
    }
}

std::vector<std::string> LevelTablesCheck::OrderProblems(const std::vector<TaskList>& tasks, const std::string& list) {
    std::vector<std::string> problems;
    // Starts at the second entry, so an empty list or a single task has no order to break.
    for (size_t i = 1; i < tasks.size(); ++i) {
        const int value = static_cast<int>(tasks[i]);
        const int before = static_cast<int>(tasks[i - 1]);
        // Equal values fail as well, which is how repeats are caught. Each entry is compared only
        // with its neighbour: {1, 4, 4, 2} reports index 2 (4 after 4) and index 3 (2 after 4),
        // while {5, 2, 3} reports only index 1.
        if (value > before) continue;
        problems.push_back(list + "[" + Text(static_cast<int>(i)) + "] is task " + Text(value) + " after task " +
                           Text(before) + ": a level lists its tasks once each, in ascending order, the order in " +
                           "which their steps open");
    }
    return problems;
}

void LevelTablesCheck::CheckCharacters(const GameManager& manager, const std::string& at,
                                       std::vector<std::string>& out) {
    if (manager.Characters.empty()) out.push_back(at + ": Characters is empty: there is no patient to treat");
    for (size_t c = 0; c < manager.Characters.size(); ++c) {
        const std::string character = at + ": Characters[" + Text(static_cast<int>(c)) + "]";
        const auto& patient = manager.Characters[c];
        if (!patient) {
            out.push_back(character + " is not set");
            continue;
        }
        // The overlay group is found by position, as the patient's last child, so adding a child
        // after it would make this check look at the wrong object. A patient with no children
        // gives null, reported below as 0 children.
        const engine::GameObject* face = patient->childCount() ? patient->GetChild(patient->childCount() - 1) : nullptr;
        // Extra children are accepted, but too few end the check for this patient, because
        // CheckFaceTargets fetches children by fixed index without testing that they exist.
        if (!face || face->childCount() < GameManager::kFaceOverlayChildren) {
            out.push_back(character + ": the face overlay group (the last child of '" + patient->Path() + "') has " +
                          Text(face ? static_cast<int>(face->childCount()) : 0) + " children, not the " +
                          Text(static_cast<int>(GameManager::kFaceOverlayChildren)) + " pictures the face tasks use");
            continue;
        }
        CheckFaceTargets(*face, character, out);
    }
}

// The swellings and the masks are found by name when a tool touches them, through the box collider
// the clinic switches on as their step opens.
void LevelTablesCheck::CheckFaceTargets(const engine::GameObject& face, const std::string& character,
                                        std::vector<std::string>& out) {
    // Each pair is a child index in the overlay group and the name expected there. The order of
    // the children therefore matters as much as their names; the indices left out are not checked
    // for name or collider.
    static const std::pair<size_t, const char*> kTargets[] = {
        {1, "left_swell"}, {2, "right_swell"}, {4, "left_mask"}, {5, "right_mask"}};
    for (const auto& [child, name] : kTargets) {
        const engine::GameObject& target = *face.GetChild(child);
        // The name and the collider are tested separately, so one child can give two messages.
        if (target.name() != name)
            out.push_back(character + ": face overlay child " + Text(static_cast<int>(child)) + " '" + target.Path() +
                          "' is not named \"" + name + "\", the name its tool looks for");
        if (!target.GetComponent<engine::BoxCollider2D>())
            out.push_back(character + ": face overlay child " + Text(static_cast<int>(child)) + " '" + target.Path() +
                          "' has no BoxCollider2D for its tool to touch");
    }
}
