/*
 * Passes the component's triangles and cache key to the scene's navigation mesh on creation.
 */
#include "platform/nav/drivable_surface.h"

#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"

namespace qr {

QR_DESCRIBE(DrivableSurface) { c.field("cacheKey", &DrivableSurface::cacheKey); }

void DrivableSurface::onCreate() { NavMesh::in(scene()).buildCached(cacheKey, vertices, indices); }

}  // namespace qr
