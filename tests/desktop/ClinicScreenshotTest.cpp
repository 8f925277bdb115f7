/*
 * Draws the started clinic offscreen and checks the picture in two ways: the whole frame must hold
 * many colours with none covering half of it, and chosen canvas objects must show up where their
 * RectTransform puts them. The second check goes through SwitchOff, which compares a capture with
 * the object against one without it and sorts the changed pixels by the object's rectangle. Both
 * fixtures look at the clinic 60 frames after it started.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/desktop/OffscreenClinic.h"

namespace {

// The clinic at the start of level 0 with the first patient, drawn offscreen as
// `dentist --screenshot` draws it.
class ClinicScreenshot : public OffscreenClinic {
protected:
    void SetUp() override {
        OffscreenClinic::SetUp();
        StartClinic(0, 0);
        Frames(60);
    }

    struct Change {
        int inside = 0, outside = 0;  // pixels changed inside and outside the object's rectangle
        int area = 0;                 // pixels of its rectangle
    };

    // What changes on the frame when the object is switched off: an object drawn where the engine
    // says it is changes its own rectangle (from its RectTransform) and little else.
    Change SwitchOff(engine::GameObject& object) {
        const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
        int left = engine::Screen::width(), right = 0, top = engine::Screen::height(), bottom = 0;
        for (const engine::Vec3& corner : corners) {
            const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(corner);
            // Screen y runs upwards while frame rows run down from the top, so y is flipped: on a
            // screen 960 high, a y of 950 is row 10.
            const int x = static_cast<int>(screen.x), y = engine::Screen::height() - static_cast<int>(screen.y);
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        const FramePixels with = view_->Capture();
        // No frame is run between the two captures, so the object is the one thing switched here;
        // it is put back on for whatever follows.
        object.SetActive(false);
        const FramePixels without = view_->Capture();
        object.SetActive(true);
        Change change;
        // Both edges belong to the rectangle, hence the + 1: columns 10 to 19 are 10 wide.
        change.area = (right - left + 1) * (bottom - top + 1);
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                const engine::Color32 a = with.At(x, y), b = without.At(x, y);
                // Summed over the channels, a difference of 10 in each (30) still counts as
                // unchanged, 11 in each (33) as changed.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 30) continue;
                const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                ++(inside ? change.inside : change.outside);
            }
        return change;
    }
};

TEST_F(ClinicScreenshot, IsNotBlank) {
    const FramePixels frame = view_->Capture();
    std::map<std::tuple<int, int, int>, int> colours;
    // Alpha is left out of the key, so pixels that differ only in alpha count as one colour.
    for (const engine::Color32& c : frame.pixels) ++colours[{c.r, c.g, c.b}];
    int commonest = 0;
    for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
    EXPECT_GT(colours.size(), 500u) << "distinct colours";
    EXPECT_LT(commonest, static_cast<int>(frame.pixels.size()) / 2) << "one colour covers half the frame";
}

class ClinicObjects : public ClinicScreenshot, public testing::WithParamInterface<const char*> {};

TEST_P(ClinicObjects, AreDrawnWhereTheEngineSaysTheyAre) {
    engine::GameObject& object = CanvasChild(GetParam());
    ASSERT_TRUE(object.activeInHierarchy()) << "shown at the level's start";
    const Change change = SwitchOff(object);
    // In whole numbers: of a 5000-pixel rectangle more than 500 must change, and with 900 changed
    // inside, at most 89 may change outside.
    EXPECT_GT(change.inside, change.area / 10) << "its picture covers a part of its rectangle (thin tools too)";
    EXPECT_LT(change.outside, change.inside / 10) << "and it draws next to nothing elsewhere";
}

INSTANTIATE_TEST_SUITE_P(LevelStart, ClinicObjects,
                         testing::Values("Characters/Patient1", "Characters/Patient1/Face/sliva", "toolParent/tissue",
                                         "toolParent/Brush", "toolParent/sucker", "HomeButton"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "toolParent/Brush" becomes "toolParent_Brush".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
