// The level map: a tall picture of 120 parts that the player scrolls, with a node for every
// level (passed with its stars, next to play, or closed), the player's avatar at the highest
// open level, the rivals at theirs, and a marker for the levels still to come above the last.
//
// The parts are streamed: a part whose centre comes within `tholdLoad` design units of the
// screen centre is loaded from its asset package on a worker and built on the main thread a few
// nodes a frame; one farther than `tholdRelease` is released again, never while it loads. The
// layout is known from the template tables before any part is loaded.
//
// The map talks to the game only through `MapDelegate`. Its routines run on the game-wide
// scheduler; `frame` is its once-a-frame step (streaming, touch, scrolling).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/platform_random.h"
#include "base/routine.h"
#include "levelmap/map_delegate.h"
#include "levelmap/map_layout.h"
#include "levelmap/part_loader.h"
#include "platform/asset_packages.h"
#include "platform/input.h"
#include "platform/localization.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"
#include "platform/sprite_text.h"

namespace bonbon {

// One level node.
class Teleport {
  public:
    int id = 0;
    std::array<Visual*, 3> stars{};
    std::unique_ptr<SpriteText> txtIndex;
    Visual* point = nullptr;  // the node's picture
    Visual* node = nullptr;   // the node itself, named "Map.level[N]" once drawn

    // Shows star image i exactly when i < star.
    void setStar(int star);
};

// What the map is built with.
struct MapServices {
    Scene& scene;
    Scheduler& scheduler;
    AssetPackages& packages;
    const SpriteAtlas& atlas;  // the start-up sprites: nodes, digits, stars, avatars, marker
    PlatformRandom& random;    // the cosmetic source (which way an avatar faces)
    PartPictures pictures;     // no store: parts without pictures (headless)
    std::function<void()> openSound;
    // The text tables for the marker's sign; without them it shows the term itself.
    Localization* localization = nullptr;
    // Every load started finishes within the frame it is waited on (scripted runs: the same
    // frames whatever the machine's speed, with or without pictures).
    bool waitForLoads = false;
};

class Map {
  public:
    // The node pictures (`spritesTeleport`): passed, next to play, closed.
    enum NodeLook { Passed = 0, Next = 1, Closed = 2 };

    explicit Map(MapServices services);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    MapDelegate* del = nullptr;
    int levelMax = 200;
    bool showAI = false;
    bool initDone = false;
    // While the loading screen covers the map: a part is built whole in the frame its load
    // arrives (every picture strip, every node), so the map is ready sooner.
    bool hurry = false;

    MapLayout layout;  // PartCount, DesignPartHeight, fabLevelCount, partFabIndex, positions
    // Per part: the built part (partsObj), its package (partsBundle), a load under way.
    struct Part {
        Visual* visual = nullptr;
        LoadedPart loaded;
        std::vector<std::unique_ptr<Teleport>> teleports;  // in place order
        bool built = false;
    };
    std::array<std::unique_ptr<Part>, MapLayout::PartCount> partsObj;
    std::array<std::string, MapLayout::PartCount> partsBundle;
    std::array<bool, MapLayout::PartCount> partsLoading{};
    float totalHeight = 0;
    float contentScale = 1;
    float yMax = 0, yMin = 0;
    Vec2 localCameraPosition;
    float tholdLoad = 40, tholdRelease = 50;
    bool touching = false;
    Vec2 touchDownPosition;
    float mapTouchStart = 0;
    float touchSpeedY = 0;
    int touchingTeleport = 0;
    float autoSpeed = 0;
    float autoSpeedMax = 50;
    std::array<float, 4> fontScale{1.0f, 0.85f, 0.7f, 0.6f};
    std::vector<Visual*> avatars;  // one per rival
    Color colorOpen, colorClose, colorPass;

    // The visual resources.
    Visual* root = nullptr;         // the map's own layer under the scene root
    Visual* content = nullptr;      // the scrolling layer
    Visual* avatarLayer = nullptr;  // avatars, above the parts
    Visual* comming = nullptr;      // the marker for levels to come
    Visual* openFx = nullptr;
    Visual* avatarMe = nullptr;
    std::array<const Sprite*, 10> LevelNum{};
    std::array<const Sprite*, 3> spritesTeleport{};
    std::vector<const Sprite*> spriteAvatars;

    // ---- what the game controller uses
    // Builds the map and positions it at `level`.
    void init(int level);
    // Draws the node of `level` again if its part is built.
    void refreshLevel(int level);
    // Places the player's avatar at the highest open level (at most levelMax).
    void updateMyAvatar();
    // Scrolls so that the node of `level` is at the screen centre (once its part is built).
    void focusToLevel(int level);
    // The opening animation on the node of `level`; the caller waits for it.
    Routine openLevel(int level);
    // Places the rivals in every built part (nothing while showAI is false).
    void updateAI();

    // ---- the frame loop
    // Hands over finished loads, reads the touch, scrolls.
    void frame(double dt, const Input& input);
    // Touch, by screen position (drawable pixels, origin bottom left).
    void onPress(Vec2 screen);
    void onRelease();
    void onLeave();
    // The first touch's reading of this frame while a finger is down.
    void onTouchFrame(const FirstTouch& first);
    // The auto-scroll's step of a frame without a finger.
    void autoScroll(double dt);

    // ---- queries
    float contentOffset() const;
    void setContentOffset(float y);
    // The node of `level`, or nullptr when it is above levelMax or its part is not built.
    Teleport* findTeleport(int level);
    // The node under a scene point, 0 when none.
    int teleportAt(Vec2 scenePoint);
    // Parts with a load under way.
    int loadingCount() const;
    bool partBuilt(int part) const { return partsObj[part] && partsObj[part]->built; }
    // The node's position in the scrolling layer (design units).
    Vec2 nodePosition(const Teleport& t) const;

  private:
    void computeLayout();
    void loadShare();
    void createAvatars();
    Visual& makeAvatar(const std::string& name, int icon, bool me);
    Routine firstPositioning(int level, std::shared_ptr<bool> alive);
    Routine focusWhenBuilt(int part, int place, int generation, std::shared_ptr<bool> alive);
    void streamParts();
    void loadPart(int j);
    Routine loadPartRoutine(int j, std::shared_ptr<bool> alive);
    Routine buildNodes(int j, std::shared_ptr<bool> alive);
    void unloadPart(int j);
    void refreshTeleport(int level, Teleport& t);
    void refreshPartAvatar(int part, int startLevel);
    void setAvatarPos(int level, Visual& avatar);
    void showPartsInView();
    // The local height of place `place` (from 1) in built part `part`.
    float placeHeight(int part, int place) const;
    const Sprite* avatarSprite(int icon) const;
    // The delegate's highest open level, clamped to 1..1011 (one error line per bad value).
    int openMax();

    MapServices s_;
    PartLoader loader_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    double clock_ = 0;  // seconds of frames seen
    std::array<double, MapLayout::PartCount> retryAt_{};
    // Completes when a part's load under way ends, built or failed.
    std::array<Wait, MapLayout::PartCount> loadEnded_{};
    int lastBadOpenMax_ = 0;
    int focusGeneration_ = 0;
};

}  // namespace bonbon
