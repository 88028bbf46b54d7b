// The map under the finger: a press remembers where it went down and which node it hit; the
// finger's movement scrolls the map and turns the tap into a drag once it has moved more than
// √0.001 scene units; a release on a node that did not move opens its level, any other release
// lets the map glide on at the finger's last speed, slowing by 5 % a frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/log.h"
#include "levelmap/map.h"

namespace bonbon {
namespace {

// A finger that moved farther than this (squared, scene units) is scrolling, not tapping.
constexpr float kTapSlopSquared = 0.001f;
constexpr float kAutoSpeedDecay = 0.95f;
constexpr float kAutoSpeedStop = 0.1f;

}  // namespace

void Map::frame(double dt, const Input& input) {
    clock_ += dt;
    s_.packages.pump();
    loader_.pump(s_.waitForLoads || hurry);
    while (s_.waitForLoads && (s_.packages.busy() || loader_.working() > 0)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        s_.packages.pump();
        loader_.pump(true);
    }
    if (root == nullptr) {
        return;
    }
    if (s_.scene.resized) {
        float localY = localCameraPosition.y;
        computeLayout();
        setContentOffset(-(localY * contentScale));
    }
    for (const TouchEvent& e : input.events()) {
        if (e.id != 0) {
            continue;
        }
        switch (e.phase) {
            case TouchPhase::Down:
                onPress(e.position);
                break;
            case TouchPhase::Up:
                onRelease();
                break;
            case TouchPhase::Leave:
                onLeave();
                break;
        }
    }
    if (touching) {
        onTouchFrame(input.firstTouch());
    } else {
        autoScroll(dt);
    }
}

void Map::onPress(Vec2 screen) {
    autoSpeed = 0;
    touchSpeedY = 0;
    touching = true;
    touchDownPosition = s_.scene.camera.screenToScene(screen);
    mapTouchStart = contentOffset();
    touchingTeleport = teleportAt(touchDownPosition);
}

void Map::onTouchFrame(const FirstTouch& first) {
    if (!first.down) {
        return;
    }
    const Camera& cam = s_.scene.camera;
    if (first.moved() && first.frameTime != 0) {
        touchSpeedY = static_cast<float>(first.delta.y / first.frameTime) * cam.visibleHeight() /
                      static_cast<float>(cam.viewportHeight);
    }
    Vec2 p = cam.screenToScene(first.position);
    Vec2 delta{p.x - touchDownPosition.x, p.y - touchDownPosition.y};
    if (delta.x * delta.x + delta.y * delta.y > kTapSlopSquared) {
        touchingTeleport = 0;
    }
    if (delta.y != 0) {
        setContentOffset(mapTouchStart + delta.y);
    }
}

void Map::autoScroll(double dt) {
    if (autoSpeed == 0) {
        return;
    }
    setContentOffset(contentOffset() + autoSpeed * static_cast<float>(dt));
    autoSpeed *= kAutoSpeedDecay;
    if (std::fabs(autoSpeed) < kAutoSpeedStop) {
        autoSpeed = 0;
    }
}

void Map::onRelease() {
    if (touching) {
        touching = false;
        if (touchingTeleport > 0) {
            log::info("select teleport {0}", touchingTeleport);
            if (del != nullptr) {
                del->onTouchLevel(touchingTeleport);
            }
        } else {
            autoSpeed = std::clamp(touchSpeedY, -autoSpeedMax, autoSpeedMax);
            touchSpeedY = 0;
        }
    }
    touchingTeleport = 0;
}

void Map::onLeave() {
    touchingTeleport = 0;
    if (touching) {
        touching = false;
        autoSpeed = std::clamp(touchSpeedY, -autoSpeedMax, autoSpeedMax);
        touchSpeedY = 0;
    }
}

}  // namespace bonbon
