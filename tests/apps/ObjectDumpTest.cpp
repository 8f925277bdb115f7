#include <gtest/gtest.h>

#include <string>

#include "apps/JsonMatch.h"
#include "apps/ObjectDump.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

class ObjectDumpTest : public testing_support::EngineTest {};

// An expect reads one value from a dump of only what its path names: that value must be the one
// the whole dump holds, and a path the whole dump has no value at has none there either.
TEST_F(ObjectDumpTest, AnEntryReadsWhatTheWholeDumpReads) {
    engine::GameObject& parent = Make("Parent");
    engine::GameObject& object = Make("Thing", &parent);
    object.transform().SetLocalPosition({2, 3, 0});
    object.AddComponent<engine::Image>().color = {1, 0.5f, 0.25f, 0.75f};
    object.AddComponent<engine::Image>().SetEnabled(false);
    object.AddComponent<engine::AudioSource>();
    Frames(1);

    const json whole = ObjectDump::Of(object, engine().registry());
    for (const std::string path :
         {"path", "activeSelf", "localPosition.x", "position", "image.color.a", "Image", "Image.color.g", "Image#2.enabled",
          "Image.enabled", "AudioSource.isPlaying", "AudioSource.clip", "childCount", "Image.nothing", "nothing.at.all",
          "Image#3", "collider"}) {
        const json entry = ObjectDump::Entry(object, engine().registry(), path);
        const json* expected = JsonMatch::Find(whole, path);
        const json* got = JsonMatch::Find(entry, path);
        ASSERT_EQ(got != nullptr, expected != nullptr) << path;
        if (expected) {
            EXPECT_EQ(*got, *expected) << path;
        }
    }
}

}  // namespace
