#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
struct Scene;
}  // namespace engine
class GameManager;
struct Task;
struct tool;

// What each tool step of the clinic's task table needs in its scene for the player to finish it:
// a dragged tool its drag handler, a tapped one its button, the ice bag its hint (the ice pack that
// grows on the swelling), and a dragged tool the target it touches, with a 2D collider and, where
// the tool wears it away, a UI image; the brush one dirt spot for each of the 22 that finish the
// brushing. Read on a loaded scene, before it starts.
class StepCompletionCheck {
public:
    // One message per missing piece, each naming the controller's object, the step and what it lacks.
    static std::vector<std::string> Problems(const GameManager& manager, const engine::Scene& scene, const std::string& at);

private:
    static void CheckInput(const tool& step, const std::string& where, std::vector<std::string>& out);
    static void CheckHint(const tool& step, const std::string& where, std::vector<std::string>& out);
    static void CheckTarget(const tool& step, const Task& task, const std::vector<engine::GameObject*>& objects,
                            const std::string& where, std::vector<std::string>& out);
};
