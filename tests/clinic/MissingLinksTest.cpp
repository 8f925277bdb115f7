#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

// The path of the object in `objects` that holds a component of `type`, its entry in `found`.
std::optional<std::string> FindComponent(json& objects, const std::string& type, json*& found,
                                         const std::string& parent = "") {
    for (json& object : objects) {
        const std::string path = parent.empty() ? object["name"].get<std::string>()
                                                : parent + "/" + object["name"].get<std::string>();
        if (object.contains("components"))
            for (json& component : object["components"])
                if (component["type"] == type) {
                    found = &component;
                    return path;
                }
        if (object.contains("children"))
            if (auto inChild = FindComponent(object["children"], type, found, path)) return inChild;
    }
    return std::nullopt;
}

// The clinic scene with one of the GameManager's links taken out, as a level designer might leave it.
struct MissingLink {
    std::string field;
    // What the player does next: the game must go on with a message instead of crashing.
    void (*play)(testing_support::EngineTest& test, engine::Engine& engine);
};

class ClinicWithoutALink : public testing_support::EngineTest, public ::testing::WithParamInterface<MissingLink> {
protected:
    std::string LoadWithout(const std::string& field) {
        json scene = json::parse(std::ifstream(DENTIST_SOURCE_DIR "/content/scenes/ClinicScene.json"));
        json* manager = nullptr;
        const auto path = FindComponent(scene["objects"], "GameManager", manager);
        EXPECT_TRUE(path && manager && manager->contains(field));
        manager->erase(field);
        const auto file = dataDir() / "ClinicScene.json";
        std::ofstream(file) << scene.dump();
        engine().LoadSceneNow(file.string());
        return file.string() + ": object '" + *path + "': component 'GameManager': required reference '" + field +
               "' is missing; the component is switched off";
    }
};

TEST_P(ClinicWithoutALink, IsReportedWithTheFileTheObjectAndTheFieldAndTheGameGoesOn) {
    const std::string message = LoadWithout(GetParam().field);
    EXPECT_TRUE(engine::Log::Contains(message)) << message;
    EXPECT_FALSE(GameManager::instance) << "the manager is switched off before it claims the slot";
    GetParam().play(*this, engine());
    engine().RunFrames(10);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ClinicWithoutALink,
    ::testing::Values(MissingLink{"StarsParticle", [](testing_support::EngineTest&, engine::Engine& engine) {
                                      engine.RunSeconds(3);  // level 0 starts and offers its first tool
                                  }},
                      MissingLink{"LoadingObject",
                                  [](testing_support::EngineTest&, engine::Engine& engine) {
                                      // The home button's binding, as a tap runs it.
                                      engine::GameObject* holder = nullptr;
                                      for (engine::GameObject* o : engine.ActiveObjects())
                                          if (o->GetComponent<GameManager>()) holder = o;
                                      ASSERT_NE(holder, nullptr);
                                      EXPECT_TRUE(engine.registry().Call(*holder->GetComponent<GameManager>(),
                                                                         "Home", nullptr));
                                      EXPECT_TRUE(engine::Log::Contains("Operation 'Home' of GameManager"));
                                  }}),
    [](const ::testing::TestParamInfo<MissingLink>& info) { return info.param.field; });

using ToolWithoutAClinic = testing_support::EngineTest;

// A brush on a spot already worn to nothing would count it with the clinic; without one the spot
// stays and the game says why, once.
TEST_F(ToolWithoutAClinic, MovesButItsContactsDoNothingAndItSaysSoOnce) {
    engine::GameObject& eye = Make("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    engine::GameObject& brush = Make("Brush");
    brush.SetTag("GameplayTool");
    auto& handler = brush.AddComponent<GameManagerDragHandler>();
    engine::GameObject& dirt = Make("dirt");
    dirt.SetTag("dirt");
    dirt.AddComponent<engine::Image>().color.a = -0.1f;
    auto& collider = dirt.AddComponent<engine::BoxCollider2D>();
    engine::PointerEventData press;
    handler.OnBeginDrag(press);
    handler.OnDrag(press);
    handler.OnTriggerEnter2D(collider);
    handler.OnTriggerStay2D(collider);
    handler.OnTriggerStay2D(collider);
    handler.OnEndDrag(press);
    EXPECT_TRUE(dirt.activeSelf());
    int said = 0;
    for (const auto& line : engine::Log::Captured())
        said += line.text == "GameManagerDragHandler on 'Brush': the scene has no GameManager; the tool's contacts do nothing";
    EXPECT_EQ(said, 1);
}

// A scene without a main camera has no world point under the pointer: the dragged tool stays where
// it is and the game says why, once.
TEST_F(ToolWithoutAClinic, DraggedWithoutACameraStaysWhereItIs) {
    engine::GameObject& brush = Make("Brush");
    brush.SetTag("GameplayTool");
    brush.transform().SetPosition({1, 2, 0});
    auto& handler = brush.AddComponent<GameManagerDragHandler>();
    engine::PointerEventData press;
    handler.OnBeginDrag(press);
    handler.OnDrag(press);
    handler.OnDrag(press);
    EXPECT_EQ(brush.transform().position(), engine::Vec3(1, 2, 0));
    int said = 0;
    for (const auto& line : engine::Log::Captured()) said += line.text.find("no main camera") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
