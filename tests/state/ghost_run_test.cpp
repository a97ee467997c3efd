// A ghost's text: it round-trips within its quantum, reads from a whole link, and any damage,
// version, level, length or value out of range is refused with a reason.
#include <gtest/gtest.h>

#include <cmath>

#include "state/ghost_run.h"

namespace qr {
namespace {

// Builds synthetic ghost runs and checks that encoding and decoding keep them within tolerance,
// that poses are interpolated between samples, and that damaged bytes or text are refused with a
// reason. The helper makes a valid looping path whose stated time outlasts its samples by about 4
// s (24 s for 400 samples), and tests then spoil one property of it at a time.
GhostRun circuit(size_t samples = 400) {
    GhostRun run{7, static_cast<float>(samples) * 0.05f + 4.0f, "Zoë", {}};
    for (size_t i = 0; i < samples; ++i) {
        const float a = static_cast<float>(i) * 0.02f;
        run.poses.push_back({{120.0f * std::sin(a), 0.4f + 0.1f * std::sin(a * 7), 80.0f * std::cos(a)}, a + 1.5f});
    }
    return run;
}

TEST(GhostRun, RoundTripsWithinItsQuantum) {
    const GhostRun run = circuit();
    std::string why;
    const std::optional<GhostRun> back = ghostFromText(ghostText(run), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->name, "Zoë");
    EXPECT_NEAR(back->seconds, run.seconds, 0.001);
    ASSERT_EQ(back->poses.size(), run.poses.size());
    for (size_t i = 0; i < run.poses.size(); ++i) {
        // Positions are stored rounded, so each may be off by a small distance but never by 0.02
        // or more.
        EXPECT_LT((back->poses[i].position - run.poses[i].position).length(), 0.02f) << i;
        // Headings here climb to about 9.5 radians, past a full turn, so the difference is taken
        // modulo one turn; equal directions then compare as equal.
        EXPECT_LT(std::fabs(std::remainder(back->poses[i].heading - run.poses[i].heading, 6.2831853f)), 0.004f) << i;
    }
}

TEST(GhostRun, ReadsFromALinkOrItsFragment) {
    const std::string text = ghostText(circuit());
    std::string why;
    for (const std::string& form :
         {text, "ghost=" + text, "https://example.org/quadrace/#ghost=" + text + "&x=1", "  #ghost=" + text + "\n"})
        EXPECT_TRUE(ghostFromText(form, why)) << form.substr(0, 50) << ": " << why;
}

TEST(GhostRun, PosesBetweenSamplesAreInterpolated) {
    GhostRun run{1, 10, "", {{{0, 0, 0}, 3.1f}, {{1, 0, 2}, -3.1f}}};
    // Samples are 0.05 s apart, so 0.025 is halfway between the two poses.
    const GhostPose mid = run.poseAt(0.025);
    EXPECT_NEAR(mid.position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.position.z, 1.0f, 1e-5f);
    // From 3.1 to -3.1 the short way crosses pi, so the middle heading is near pi in size. A plain
    // average would give 0, facing the opposite way.
    EXPECT_GT(std::fabs(mid.heading), 3.1f) << "through the back, not round the front";
    // Times before the first sample or after the last hold the end poses.
    EXPECT_EQ(run.poseAt(-1).position.x, 0.0f);
    EXPECT_EQ(run.poseAt(99).position.x, 1.0f);
}

// A valid ghost's bytes with one change.
std::vector<uint8_t> bytesWith(size_t at, uint8_t value) {
    std::vector<uint8_t> b = ghostBytes(circuit(50));
    b[at] = value;
    return b;
}

TEST(GhostRun, RefusesWhatIsOutOfRange) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> trailing = ghostBytes(circuit(50));
    trailing.push_back(0);
    GhostRun tooLong = circuit(50);
    // Fifty samples at 0.05 s cover about 2.45 s, more than the 1 s claimed here.
    tooLong.seconds = 1.0f;
    GhostRun controlName = circuit(50);
    controlName.name = "a\x01";
    GhostRun noLevel = circuit(50);
    noLevel.level = 51;
    const Case cases[] = {
        {"another magic", bytesWith(0, 'X')},
        {"another version", bytesWith(3, 2)},
        {"level 0", bytesWith(4, 0)},
        {"level 51", ghostBytes(noLevel)},
        {"bytes after the path", trailing},
        {"longer than its time", ghostBytes(tooLong)},
        {"a control character in the name", ghostBytes(controlName)},
        {"one sample", ghostBytes(circuit(1))},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by an earlier refusal cannot satisfy the
        // check below.
        std::string why;
        EXPECT_FALSE(ghostFromBytes(c.bytes.data(), c.bytes.size(), why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // Cut short anywhere.
    const std::vector<uint8_t> whole = ghostBytes(circuit(50));
    // Every proper prefix is tried, from no bytes at all to one byte short, so a cut inside any
    // field must be noticed.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::string why;
        EXPECT_FALSE(ghostFromBytes(whole.data(), n, why)) << n;
    }
    // A path that runs off far beyond any track.
    GhostRun away = circuit(50);
    // Only the last pose moves; the rest of the path stays within 120 of the centre on this axis.
    away.poses.back().position.x = 1e6f;
    std::string why;
    const std::vector<uint8_t> far = ghostBytes(away);
    EXPECT_FALSE(ghostFromBytes(far.data(), far.size(), why));
}

TEST(GhostRun, RefusesTextThatIsNoGhost) {
    for (const char* text : {"", "#ghost=", "ghost=!!!!", "AAAA", "A", "bm90IGEgZ2hvc3Q"}) {
        std::string why;
        EXPECT_FALSE(ghostFromText(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(GhostRun, Base64UrlRoundTrips) {
    // Lengths 0 to 7 cover each remainder modulo 3, and so each way the last base64 group can end.
    for (size_t n = 0; n < 8; ++n) {
        std::vector<uint8_t> b;
        for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(250 - i * 37));
        const std::string text = base64Url(b);
        // These characters are absent so that the text can sit in a link unescaped and without
        // padding.
        EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
        EXPECT_EQ(fromBase64Url(text), b) << n;
    }
    // A fixed answer catches a mistake shared by encoder and decoder, which a round trip would
    // hide.
    EXPECT_EQ(base64Url({'M', 'a', 'n'}), "TWFu");
}

}  // namespace
}  // namespace qr
