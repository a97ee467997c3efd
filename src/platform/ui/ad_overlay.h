#pragma once
// Where the local ad services' banners and full-screen ad sit on screen, above every scene.
#include <vector>

#include "platform/ui/ui_layout.h"

namespace qr {

class LocalAds;

struct AdOverlay {
    std::vector<ScreenRect> banners;
    bool fullScreen = false;
    bool video = false;
    ScreenRect close;  // the full-screen ad's close button

    // A press inside covers the scene's widgets: every press while a full-screen ad shows.
    bool covers(float x, float y) const;
};

AdOverlay adOverlay(const LocalAds* ads, float width, float height, float scale);

}  // namespace qr
