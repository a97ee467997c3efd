/*
 * Turns a recorded run into short text for a link and back, and interpolates its pose at a given
 * time. Encoding rounds positions and headings to whole units, stores second differences as
 * varints, deflates the bytes and writes them as URL-friendly base64. Decoding undoes those steps
 * in reverse and checks ranges on the way, giving up with a reason in `why`. Writer and reader
 * must agree on field order, channel order and units, so a change to one needs the same change in
 * the other.
 */
#include "state/ghost_run.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace qr {

namespace {

constexpr std::array<uint8_t, 3> kMagic{'Q', 'R', 'G'};
// Positions are kept in steps of 2 cm, so rounding moves a point by at most 1 cm along an axis.
constexpr double kMetreUnits = 50.0;
// Headings are kept in 1/1024 of a turn, about 0.35 degrees.
constexpr double kTurnUnits = 1024.0;
constexpr double kTwoPi = 6.283185307179586;
// What the inflated bytes may come to: every sample's four values at their widest, and the header.
constexpr size_t kMostBytes = kGhostMaxPoses * 4 * 10 + 64;
// Base64 spends four characters on three bytes; the extra 64 leave room for rounding and packing
// overhead.
constexpr size_t kMostTextChars = (kMostBytes * 4) / 3 + 64;
constexpr std::string_view kFragmentKey = "ghost=";

// Each channel is kept as the change in its change from one sample to the next, which is small
// for anything that moves smoothly; zig-zagged so that small negatives stay short.
void putVarint(std::vector<uint8_t>& out, uint64_t v) {
    // Seven bits go into a byte, lowest first, with the top bit set while more follow: 300 becomes
    // 0xAC 0x02.
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// Maps 0, -1, 1, -2 to 0, 1, 2, 3. The right shift of a negative value has to fill with ones for
// this to work.
uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// The values 100, 103, 107 have steps 100, 3, 4 and are stored as 100, -97, 1. The first value
// counts as a step from zero, so the second entry has to cancel it.
void putChannel(std::vector<uint8_t>& out, const std::vector<int64_t>& values) {
    int64_t prev = 0, prevStep = 0;
    for (int64_t v : values) {
        const int64_t step = v - prev;
        putVarint(out, zigzag(step - prevStep));
        prev = v, prevStep = step;
    }
}

// A cursor over bytes it does not own, which must outlive it. Reads report false at the end of the
// data instead of running past it.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
    bool byte(uint8_t& v) {
        if (at_ == end_) return false;
        v = *at_++;
        return true;
    }
    bool varint(uint64_t& v) {
        v = 0;
        // Ten bytes at most, with shifts 0 to 63. If the tenth still announces another byte, the
        // number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!byte(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool bytes(std::string& out, size_t n) {
        // Compares with what is left instead of advancing the pointer first, which could take it
        // beyond the buffer.
        if (static_cast<size_t>(end_ - at_) < n) return false;
        out.assign(reinterpret_cast<const char*>(at_), n);
        at_ += n;
        return true;
    }
    bool done() const { return at_ == end_; }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// A channel's values, refusing any that leave `limit` (quantised units) on the way.
bool readChannel(Reader& r, size_t count, int64_t limit, std::vector<int64_t>& out) {
    // Allocates for the whole count up front, so the caller must have bounded it.
    out.resize(count);
    int64_t prev = 0, prevStep = 0;
    for (size_t i = 0; i < count; ++i) {
        uint64_t raw = 0;
        if (!r.varint(raw)) return false;
        const int64_t change = unzigzag(raw);
        // Values within the limit can differ by at most twice the limit, and two such steps by at
        // most four times. Testing before the additions also keeps a huge varint from overflowing
        // them.
        if (change > 4 * limit || change < -4 * limit) return false;
        const int64_t step = prevStep + change;
        if (step > 2 * limit || step < -2 * limit) return false;
        const int64_t v = prev + step;
        if (v > limit || v < -limit) return false;
        out[i] = v;
        prev = v, prevStep = step;
    }
    return true;
}

// Rounds to the nearest unit: 1.234 m at 50 units is 61.7, stored as 62 and read back as 1.24 m.
int64_t quantise(double v, double units) { return static_cast<int64_t>(std::llround(v * units)); }

bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xC3 starts two bytes. A stray continuation
        // byte gives 0 and is refused.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Also refuses a sequence cut off by the end of the text, and control characters below
        // 0x20.
        if (n == 0 || i + n > s.size() || (n == 1 && c < 0x20)) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

}  // namespace

double GhostRun::duration() const {
    // Poses are fence posts: 11 of them span 10 sample intervals. The empty case is separate
    // because size() - 1 would wrap.
    return poses.empty() ? 0.0 : static_cast<double>(poses.size() - 1) * kGhostSampleSeconds;
}

GhostPose GhostRun::poseAt(double t) const {
    if (poses.empty()) return {};
    // Written as a negation so that NaN lands here too, before the cast to an index below.
    if (!(t > 0)) return poses.front();
    const double at = t / kGhostSampleSeconds;
    const size_t i = static_cast<size_t>(std::floor(at));
    if (i + 1 >= poses.size()) return poses.back();
    const float f = static_cast<float>(at - static_cast<double>(i));
    const GhostPose& a = poses[i];
    const GhostPose& b = poses[i + 1];
    // Takes the shorter way round: from 3.1 to -3.1 the plain difference is -6.2, but the turn is
    // about +0.083.
    float turn = std::remainder(b.heading - a.heading, static_cast<float>(kTwoPi));
    return {a.position + (b.position - a.position) * f, a.heading + turn * f};
}

std::vector<uint8_t> ghostBytes(const GhostRun& run) {
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    out.push_back(static_cast<uint8_t>(kGhostVersion));
    out.push_back(static_cast<uint8_t>(std::clamp(run.level, 0, 255)));
    // Whole milliseconds. A negative time is stored as 0, which ghostFromBytes refuses.
    putVarint(out, static_cast<uint64_t>(std::max<int64_t>(0, quantise(run.seconds, 1000.0))));
    const std::string name = run.name.substr(0, kGhostNameMax);
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    // Poses beyond the maximum are dropped from the end. The count goes before the channels
    // because the reader needs it to tell where one stops and the next begins.
    const size_t count = std::min(run.poses.size(), kGhostMaxPoses);
    putVarint(out, count);
    // Channels are written one after another in the order x, z, y, heading; note that height comes
    // third.
    std::array<std::vector<int64_t>, 4> channels;
    double unwrapped = 0;
    for (size_t i = 0; i < count; ++i) {
        const GhostPose& p = run.poses[i];
        channels[0].push_back(quantise(p.position.x, kMetreUnits));
        channels[1].push_back(quantise(p.position.z, kMetreUnits));
        channels[2].push_back(quantise(p.position.y, kMetreUnits));
        // Unwrapped, so that a turn through the back stays a small change.
        unwrapped = i == 0 ? p.heading : unwrapped + std::remainder(static_cast<double>(p.heading) - unwrapped, kTwoPi);
        // The running angle may exceed a full turn: two turns to one side are 2048 units. The
        // reader folds it back.
        channels[3].push_back(quantise(unwrapped / kTwoPi, kTurnUnits));
    }
    for (const auto& c : channels) putChannel(out, c);
    return out;
}

// Reads the fields in the order ghostBytes writes them. A failure sets `why` and returns nothing;
// the comma in those returns does both in one statement.
std::optional<GhostRun> ghostFromBytes(const uint8_t* data, size_t size, std::string& why) {
    Reader r(data, size);
    uint8_t b = 0;
    for (uint8_t m : kMagic)
        if (!r.byte(b) || b != m) return why = "it is not a ghost", std::nullopt;
    // Tested before the remaining fields, since their layout depends on the version.
    if (!r.byte(b) || b != kGhostVersion) return why = "it is of another version", std::nullopt;
    GhostRun run;
    uint8_t level = 0, nameLength = 0;
    uint64_t millis = 0, count = 0;
    if (!r.byte(level) || level < 1 || level > 50) return why = "its level is none of the game's", std::nullopt;
    run.level = level;
    // Accepts 1 ms up to one hour.
    if (!r.varint(millis) || millis == 0 || millis > 3600 * 1000) return why = "its time is out of range", std::nullopt;
    run.seconds = static_cast<float>(static_cast<double>(millis) / 1000.0);
    // The order of the tests matters: the length is checked before that many bytes are read, and
    // the text is checked once it is there.
    if (!r.byte(nameLength) || nameLength > kGhostNameMax || !r.bytes(run.name, nameLength) || !validUtf8(run.name))
        return why = "its name is not text", std::nullopt;
    // The upper bound also limits the memory that readChannel and the poses take below.
    if (!r.varint(count) || count < 2 || count > kGhostMaxPoses)
        return why = "its length is out of range", std::nullopt;
    // From GO to the line: never longer than the run's time.
    if (static_cast<double>(count - 1) * kGhostSampleSeconds > run.seconds + 1.0)
        return why = "it is longer than its time", std::nullopt;
    // The limit for the three position channels, in stored units. The heading gets its own, 10000
    // turns either way, because it is unwrapped.
    const int64_t reach = quantise(kGhostReach, kMetreUnits);
    std::array<std::vector<int64_t>, 4> channels;
    for (size_t c = 0; c < 4; ++c)
        if (!readChannel(r, count, c < 3 ? reach : quantise(1e4, kTurnUnits), channels[c]))
            return why = "its path is damaged", std::nullopt;
    if (!r.done()) return why = "it has bytes after its path", std::nullopt;
    run.poses.resize(count);
    for (size_t i = 0; i < count; ++i) {
        GhostPose& p = run.poses[i];
        // Channel 2 is the height and channel 1 is z, matching the writer's order.
        p.position = {static_cast<float>(static_cast<double>(channels[0][i]) / kMetreUnits),
                      static_cast<float>(static_cast<double>(channels[2][i]) / kMetreUnits),
                      static_cast<float>(static_cast<double>(channels[1][i]) / kMetreUnits)};
        // Folds the unwrapped angle back to within half a turn of zero: 1280 units are 1.25 turns
        // and come out as a quarter turn, about 1.571.
        p.heading =
            static_cast<float>(std::remainder(static_cast<double>(channels[3][i]) / kTurnUnits * kTwoPi, kTwoPi));
    }
    return run;
}

// Returns an empty string when packing fails.
std::string ghostText(const GhostRun& run) {
    const std::vector<uint8_t> raw = ghostBytes(run);
    // Has to hold the complete result, since deflate is called just once, with Z_FINISH.
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(raw.size())) + 16);
    z_stream z{};
    // Raw deflate: the link has no room for a header and a checksum the decoder checks anyway.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // zlib's input pointer is not const by default, but deflate does not write through it.
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) return {};
    return base64Url(packed);
}

// Takes a whole link, its fragment or the bare text: "#ghost=abc&x=1" and "abc" both come down to
// "abc".
std::optional<GhostRun> ghostFromText(std::string_view text, std::string& why) {
    if (const size_t hash = text.find('#'); hash != std::string_view::npos) text.remove_prefix(hash + 1);
    if (const size_t key = text.find(kFragmentKey); key != std::string_view::npos) {
        text.remove_prefix(key + kFragmentKey.size());
        text = text.substr(0, text.find('&'));
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    if (text.empty()) return why = "it is empty", std::nullopt;
    // Refused before decoding, so the length of the input cannot drive the allocation there.
    if (text.size() > kMostTextChars) return why = "it is too long", std::nullopt;
    const std::optional<std::vector<uint8_t>> packed = fromBase64Url(text);
    if (!packed) return why = "it is not a ghost's text", std::nullopt;
    // A fixed buffer caps the output however far a short text would inflate. The one extra byte
    // lets a result just over the limit be noticed.
    std::vector<uint8_t> raw(kMostBytes + 1);
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return why = "it cannot be unpacked", std::nullopt;
    z.next_in = const_cast<Bytef*>(packed->data());
    z.avail_in = static_cast<uInt>(packed->size());
    z.next_out = raw.data();
    z.avail_out = static_cast<uInt>(raw.size());
    // Output that does not fit ends with a status other than Z_STREAM_END, as does input that
    // stops early.
    const int status = inflate(&z, Z_FINISH);
    const size_t produced = z.total_out;
    // Input left over after the stream's end counts as damage too.
    const bool allRead = z.avail_in == 0;
    inflateEnd(&z);
    if (status != Z_STREAM_END || !allRead || produced > kMostBytes) return why = "it is damaged", std::nullopt;
    return ghostFromBytes(raw.data(), produced, why);
}

std::string base64Url(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // Rounds up: 1, 2 and 3 bytes take 2, 3 and 4 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Packs three bytes into 24 bits, with zeros for those beyond the end.
        const uint32_t n = (static_cast<uint32_t>(bytes[i]) << 16) |
                           (i + 1 < bytes.size() ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0u) |
                           (i + 2 < bytes.size() ? static_cast<uint32_t>(bytes[i + 2]) : 0u);
        // No padding is written: one byte left gives 2 characters, two give 3, three or more give
        // 4.
        const size_t chars = std::min<size_t>(4, bytes.size() - i + 1);
        for (size_t k = 0; k < chars; ++k) out += kDigits[(n >> (18 - 6 * k)) & 0x3F];
    }
    return out;
}

std::optional<std::vector<uint8_t>> fromBase64Url(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '-') return 62;
        if (c == '_') return 63;
        return -1;
    };
    // A single leftover character carries six bits, too few for a byte, so no encoder output has
    // this length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    // Bits collect here until a byte is full, and older ones shift out at the top. For "QQ", twice
    // 16, the value is 1040 with 12 bits; shifting by 4 gives 65, and the last 4 bits are dropped.
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int d = digit(c);
        if (d < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace qr
