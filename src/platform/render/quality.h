#pragma once
// What each graphics quality level (0 lowest .. 4 highest) changes in drawing.
namespace qr {

struct QualitySettings {
    float resolutionScale;        // of the 3D picture; the user interface is always drawn sharp
    bool blobShadows;             // a soft dark patch under each racer
    float drawDistance;           // metres; the far plane, the end of the fog and the prop cut-off
    int stars;                    // in a night sky
    bool specular;                // highlights on lit surfaces
    int msaaSamples;              // 0 = off
    bool groundDetail;            // procedural pattern on the ground and road
    bool skidMarks;               // tyre marks on the ground
    float pageMegapixels;         // most pixels of the drawing buffer where the game chooses it (the web page)
    float pagePictureMegapixels;  // and of the 3D picture in it, scaled up below the sharp widgets
};

// Clamps out-of-range levels to the nearest one.
const QualitySettings& qualitySettings(int level);

}  // namespace qr
