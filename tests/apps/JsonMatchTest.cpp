/*
 * Checks the two halves of comparing a dump with an expectation: whether two JSON values match
 * within a tolerance, and which value a dotted path leads to. The matching cases are a table of
 * JSON texts run through one parameterized test, while the path cases share a single small dump.
 */
#include <gtest/gtest.h>

#include "apps/JsonMatch.h"

using nlohmann::json;

namespace {

struct MatchCase {
    const char* expected;
    const char* actual;
    // The largest difference allowed between two numbers, also for numbers inside arrays and
    // objects.
    double tolerance;
    bool matches;
};

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, ComparesAsTheScenarioFormatSays) {
    const MatchCase c = GetParam();
    EXPECT_EQ(JsonMatch::Matches(json::parse(c.expected), json::parse(c.actual), c.tolerance), c.matches)
        << c.expected << " against " << c.actual << " within " << c.tolerance;
}

// The comparison is one-sided for objects: extra keys in the actual value are ignored, but a key
// that is expected and absent fails. With a tolerance of 0.001, 1.5001 is 0.0001 away and matches,
// while 1.502 is 0.002 away and does not.
INSTANTIATE_TEST_SUITE_P(
    Values, Matching,
    testing::Values(MatchCase{"1.5", "1.5001", 0.001, true}, MatchCase{"1.5", "1.502", 0.001, false},
                    MatchCase{"1.5", "1.501", 0.001, true},  // the bound itself is within
                    MatchCase{"2", "2.0", 0, true},          // whole and fractional numbers compare as numbers
                    MatchCase{"[1, 2, 0]", "[1.00001, 2, 0]", 0.0001, true},
                    MatchCase{"[1, 2]", "[1, 2, 0]", 1, false},  // lengths must agree
                    MatchCase{R"({"enabled": true})", R"({"enabled": true, "color": [1, 1, 1, 1]})", 0, true},
                    MatchCase{R"({"enabled": true, "lost": 1})", R"({"enabled": true})", 0, false},
                    MatchCase{R"({"color": [1, 1, 1, 0]})", R"({"color": [1, 1, 1, 0.00002]})", 0.0001, true},
                    MatchCase{"true", "1", 1, false},  // a flag is no number
                    MatchCase{R"("tap")", R"("tapTeeth")", 0, false}, MatchCase{"null", "null", 0, true}));

TEST(JsonMatch, FindsValuesByDottedPathsWithVectorAndColourNames) {
    const json dump = json::parse(R"({"position": [1, 2, 3], "Image": {"color": [0.1, 0.2, 0.3, 0.4]},
                                      "AudioSource": {"isPlaying": true}, "x": "key first"})");
    struct Case {
        const char* path;
        json value;
    };
    // Letters stand for array places: z is the third, so position.z gives 3, and a is the fourth,
    // so Image.color.a gives 0.4. On an object the same letter is an ordinary key, as the last
    // case shows.
    for (const Case& c :
         {Case{"position.x", 1}, Case{"position.z", 3}, Case{"position.1", 2}, Case{"Image.color.a", 0.4},
          Case{"Image.color.g", 0.2}, Case{"AudioSource.isPlaying", true}, Case{"x", "key first"}}) {
        const json* found = JsonMatch::Find(dump, c.path);
        ASSERT_NE(found, nullptr) << c.path;
        EXPECT_EQ(*found, c.value) << c.path;
    }
    // These fail for different reasons: w and 3 lie past a three-element array, "colour" is not a
    // key, a flag has nothing inside it, and a negative index is no place.
    for (const char* missing : {"position.w", "position.3", "Image.colour", "AudioSource.isPlaying.x", "position.-1"})
        EXPECT_EQ(JsonMatch::Find(dump, missing), nullptr) << missing;
    // The addresses are compared, so Find must return the caller's own document here and not a
    // copy.
    EXPECT_EQ(JsonMatch::Find(dump, ""), &dump) << "the empty path is the whole dump";
}

}  // namespace
