// The 2D hit test: which touchable visual lies under a scene point, the one drawn on top
// winning (same order as drawing: sorting layer, then nearer z, then later in the tree).
#pragma once

#include "platform/geometry.h"
#include "platform/visual.h"

namespace bonbon {

// The topmost active touchable visual of `root`'s subtree whose hit area contains `scenePoint`,
// or nullptr.
Visual* hitTest(const Visual& root, Vec2 scenePoint);

}  // namespace bonbon
