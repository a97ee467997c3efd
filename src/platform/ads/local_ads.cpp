/*
 * Simulates an ad network in memory. Creating an ad appends an object and returns its id as the
 * handle, loading stamps it with a due time and a frame, and queries compare that stamp with the
 * clock, so nothing has to be updated each frame. Showing an ad fills a single full-screen slot,
 * which stays filled until it is closed or reset. Calls that change an ad are noted before its
 * handle is checked, so calls on unknown handles appear in the trace too.
 */
#include "platform/ads/local_ads.h"

#include <algorithm>

namespace qr {

namespace {
const char* sizeName(BannerSize s) { return s == BannerSize::standard ? "standard" : "medium-rectangle"; }
const char* cornerName(ScreenCorner c) { return c == ScreenCorner::topLeft ? "top-left" : "bottom-left"; }
}  // namespace

void LocalAds::reset() {
    videoReady_ = false;
    fill_ = true;
    loadSeconds_ = 0;
    // Ids start at 1 because 0 is the empty slot. Numbering begins again here, so a handle kept
    // from before the reset can match a new object.
    nextId_ = 1;
    objects_.clear();
    fullScreen_.reset();
    trace_.clear();
}

bool LocalAds::traced(const std::string& call) const {
    // A call matches a whole line or a prefix that ends at a space: "load banner" matches "load
    // banner x" but not "load bannerx".
    for (auto& line : trace_)
        if (line == call ||
            (line.size() > call.size() && line.compare(0, call.size(), call) == 0 && line[call.size()] == ' '))
            return true;
    return false;
}

void LocalAds::note(std::string line) {
    // At 10000 lines the oldest 1000 go together, so the remaining lines are shifted once per 1000
    // calls rather than on every one.
    if (trace_.size() >= kMaxTrace) trace_.erase(trace_.begin(), trace_.begin() + kMaxTrace / 10);
    trace_.push_back(std::move(line));
}

// The result points into the vector, so creating or destroying an ad invalidates it.
LocalAds::AdObject* LocalAds::find(int id) {
    for (auto& o : objects_)
        if (o.id == id) return &o;
    return nullptr;
}

const LocalAds::AdObject* LocalAds::find(int id) const { return const_cast<LocalAds*>(this)->find(id); }

void LocalAds::startLoad(Load& l) {
    l.started = true;
    l.fills = fill_;
    l.due = time_->realSinceStart + loadSeconds_;
    l.frame = time_->frameCount;
}

bool LocalAds::loaded(const Load& l) const {
    // The strict frame test keeps even a zero-second load from finishing in its own frame: started
    // in frame 10, it is loaded from frame 11 at the earliest. The small tolerance absorbs
    // rounding in the time sum.
    return l.started && l.fills && time_->frameCount > l.frame && time_->realSinceStart + 1e-9 >= l.due;
}

void LocalAds::initialise(const std::string& appId) { note("initialise ads " + appId); }

void LocalAds::initialiseVideo(const std::string& gameId) { note("initialise video " + gameId); }

BannerView LocalAds::createBanner(const std::string& unit, BannerSize size, ScreenCorner corner) {
    note(std::string("create banner ") + sizeName(size) + " " + cornerName(corner) + " " + unit);
    AdObject o;
    o.id = nextId_++;
    o.banner = true;
    o.unit = unit;
    o.size = size;
    o.corner = corner;
    objects_.push_back(o);
    return static_cast<BannerView>(o.id);
}

void LocalAds::loadBanner(BannerView banner, const AdRequest&) {
    AdObject* o = find(static_cast<int>(banner));
    note("load banner " + (o ? o->unit : std::string()));
    if (o && o->banner) startLoad(o->load);
}

void LocalAds::destroyBanner(BannerView banner) {
    AdObject* o = find(static_cast<int>(banner));
    note("destroy banner " + (o ? o->unit : std::string()));
    if (o && o->banner) objects_.erase(objects_.begin() + (o - objects_.data()));
}

Interstitial LocalAds::createInterstitial(const std::string& unit) {
    note("create interstitial " + unit);
    AdObject o;
    o.id = nextId_++;
    o.unit = unit;
    objects_.push_back(o);
    return static_cast<Interstitial>(o.id);
}

void LocalAds::loadInterstitial(Interstitial ad, const AdRequest&) {
    AdObject* o = find(static_cast<int>(ad));
    note("load interstitial " + (o ? o->unit : std::string()));
    if (o && !o->banner) {
        // A new load lets an interstitial that was already shown be shown once more.
        o->shown = false;
        startLoad(o->load);
    }
}

bool LocalAds::isLoaded(Interstitial ad) const {
    const AdObject* o = find(static_cast<int>(ad));
    return o && !o->banner && !o->shown && loaded(o->load);
}

void LocalAds::showInterstitial(Interstitial ad) {
    AdObject* o = find(static_cast<int>(ad));
    note("show interstitial " + (o ? o->unit : std::string()));
    if (!o || o->banner || o->shown || !loaded(o->load)) return;
    o->shown = true;
    // The unit is copied, so the ad stays on screen even if its object is destroyed meanwhile.
    fullScreen_ = FullScreenAd{false, o->unit};
}

void LocalAds::destroyInterstitial(Interstitial ad) {
    AdObject* o = find(static_cast<int>(ad));
    note("destroy interstitial " + (o ? o->unit : std::string()));
    if (o && !o->banner) objects_.erase(objects_.begin() + (o - objects_.data()));
}

void LocalAds::showVideo() {
    note("show video");
    if (videoReady_) fullScreen_ = FullScreenAd{true, {}};
}

std::vector<LocalAds::BannerState> LocalAds::visibleBanners() const {
    std::vector<BannerState> out;
    for (auto& o : objects_)
        if (o.banner && loaded(o.load)) out.push_back({o.unit, o.size, o.corner});
    return out;
}

}  // namespace qr
