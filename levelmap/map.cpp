/*
 * Builds and runs the scrolling level map: a tall `content` layer moves under a fixed camera, and
 * its parts are loaded and dropped as they come near or go far. Scrolling passes through
 * setContentOffset, which clamps the position, streams parts and hides what is off screen. Loading
 * runs as routines spread over frames: loadPartRoutine fetches a part and buildNodes fills it with
 * level nodes, whose look refreshTeleport takes from the delegate `del`. Avatars and the opening
 * effect are children of the same layer and are placed by node position. init must run first;
 * after each wait the routines test the shared `alive` flag, as the map may be gone by then.
 */
#include "levelmap/map.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/log.h"
#include "platform/hit_test.h"

namespace bonbon {
namespace {

// The map is 9 design units wide.
constexpr float kDesignWidth = 9.0f;
// Depth of the layers in the scrolling layer (negative is nearer the viewer).
constexpr float kPictureZ = 0.5f;
// Depths add up along the tree. Nodes lie at -0.1 and their stars at -0.12, the opening effect at
// -0.15, rivals at -0.2 and the player at -0.201, so each is drawn in front of the one before.
// Changing one value can swap that order.
constexpr float kNodeZ = -0.1f;
constexpr float kNumberZ = -0.01f;
constexpr float kStarZ = -0.02f;
constexpr float kAvatarAhead = -0.1f;
constexpr float kMeAhead = -0.001f;
constexpr float kOpenFxAhead = -0.05f;
constexpr float kComingZ = -1.0f;
// Where an avatar stands by its node: up-left facing its own way, or up-right mirrored.
constexpr Vec2 kAvatarOffset{0.2f, 0.2f};
// A node answers taps within this half size around its centre, design units.
constexpr float kNodeHitHalf = 0.5f;
// The number's size at full scale, and where it sits on the pad.
constexpr float kNumberScale = 0.95f;
constexpr Vec2 kNumberAt{0, 0.04f};
// The three stars in an arc above the pad.
constexpr std::array<Vec3, 3> kStarAt{{{-0.34f, 0.36f, 0}, {0, 0.46f, 0}, {0.34f, 0.36f, 0}}};
// Each star is drawn this wide, whatever the size of its picture.
constexpr float kStarWidth = 0.32f;
// The rival's and the player's pin, and the avatar picture inside it.
constexpr float kRivalScale = 0.8f;
constexpr float kMeScale = 1.0f;
constexpr Vec2 kFaceAt{0, 0.77f};
constexpr float kFaceScale = 0.52f;
// The marker stands this much of the screen's height above the last node, so that at the
// scroll limit it is at the screen centre and the last node still in view.
constexpr float kComingAboveScreens = 0.25f;
// The marker's sign: its term, and where and how large the text stands on the board.
constexpr const char* kComingTerm = "More levels soon";
constexpr float kComingTextAt = 0.36f;
constexpr float kComingTextSize = 0.36f;
// The opening effect grows from this scale while the node turns into the next level.
constexpr float kOpenFxStartScale = 0.3f;
constexpr float kOpenFxScale = 1.4f;
// Equal to the first wait below, so the node changes its look just when the effect has reached
// full size. Change the two together.
constexpr float kOpenFxGrowSeconds = 0.5f;
constexpr double kOpenFirstWait = 0.5;
constexpr double kOpenSecondWait = 1.0;
// A part that failed to load is tried again on a scroll at least this long afterwards.
constexpr double kRetrySeconds = 1.0;
// The tints of the numbers when the shared package does not give them.
constexpr Color kDefaultOpen{1.0f, 1.0f, 1.0f, 1};
constexpr Color kDefaultClose{0.86f, 0.86f, 0.9f, 1};
constexpr Color kDefaultPass{1.0f, 0.97f, 0.88f, 1};
constexpr int kMinOpenMax = 1;
constexpr int kMaxOpenMax = 1011;
// Matches the three star visuals each node owns; refreshTeleport clamps the delegate's count to
// it.
constexpr int kMaxStars = 3;
// Avatar pictures "ui/avatar/0" to "ui/avatar/10".
constexpr int kAvatarPictures = 11;

// "#RRGGBB" to a colour.
std::optional<Color> readColour(const nlohmann::json& doc, const char* key) {
    // Gives nothing for a missing key, a value that is not a string, or text of the wrong shape,
    // and leaves the choice of a substitute to the caller.
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
        return std::nullopt;
    }
    std::string s = it->get<std::string>();
    if (s.size() != 7 || s[0] != '#') {
        return std::nullopt;
    }
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so anything but the terminator
    // here means bad text. "#FF8000" reads as 0xFF8000 and is split into red 255, green 128 and
    // blue 0.
    if (*end != '\0') {
        return std::nullopt;
    }
    return Color::rgba8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Zero and negative numbers count as one digit, so the result is at least 1 and the caller can
// subtract one for an index. 1011 gives 4.
int digitCount(int n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

}  // namespace

// Lights the stars from the left: with 2 the first two show and the third is hidden. Zero or less
// hides them all.
void Teleport::setStar(int star) {
    for (int i = 0; i < 3; ++i) {
        if (stars[i] != nullptr) {
            stars[i]->setActive(i < star);
        }
    }
}

// loader_ is made from s_.pictures, not from the moved-from parameter, so the class must declare
// s_ before loader_. The default tints are set here because loadShare replaces only the ones it
// can read.
Map::Map(MapServices services) : s_(std::move(services)), loader_(s_.pictures) {
    colorOpen = kDefaultOpen;
    colorClose = kDefaultClose;
    colorPass = kDefaultPass;
}

// Running routines hold their own reference to this flag, so it outlives the map and tells them to
// stop without touching a member. It is cleared before the visuals are destroyed.
Map::~Map() {
    *alive_ = false;
    if (root != nullptr) {
        root->destroy();
    }
}

// ---- start-up

void Map::init(int level) {
    log::info("map start");
    for (int j = 0; j < MapLayout::PartCount; ++j) {
        partsObj[j].reset();
        partsBundle[j].clear();
        partsLoading[j] = false;
    }
    root = &s_.scene.root.createChild("map");
    content = &root->createChild("content");
    avatarLayer = &content->createChild("avatarLayer");
    comming = &content->createChild("comming");
    comming->setSprite(s_.atlas.find("map/coming"));
    // Stays hidden until refreshTeleport meets the last level's node. computeLayout takes its
    // being active as the sign that its position is set.
    comming->setActive(false);
    Visual& sign = comming->createChild("text");
    sign.setLocalPosition({0, kComingTextAt, -0.01f});
    sign.setText(kComingTerm, TextStyle{kComingTextSize, Color::white(), TextAlign::Center});
    if (s_.localization != nullptr) {
        s_.localization->setTerm(sign, kComingTerm);
    }
    openFx = &content->createChild("openFx");
    openFx->setSprite(s_.atlas.find("map/open_fx"));
    openFx->setActive(false);
    for (int d = 0; d < 10; ++d) {
        LevelNum[d] = s_.atlas.find(fmt::format("font/level/{0}", d));
    }
    // The order must follow NodeLook, whose values index spritesTeleport in refreshTeleport.
    const char* looks[] = {"passed", "next", "closed"};
    for (int k = 0; k < 3; ++k) {
        spritesTeleport[k] = s_.atlas.find(fmt::format("map/node/{0}", looks[k]));
    }
    spriteAvatars.clear();
    for (int i = 0; i < kAvatarPictures; ++i) {
        spriteAvatars.push_back(s_.atlas.find(fmt::format("ui/avatar/{0}", i)));
    }
    // The steps from here build on each other: positions need the scale and limits, nodes need the
    // tints, and avatars must exist before a finished part tries to place them. firstPositioning
    // comes last because it starts the loading that uses them all.
    computeLayout();
    loadShare();
    createAvatars();
    s_.scheduler.start(firstPositioning(level, alive_));
}

// Scales the design width to the screen, so a visible width of 4.5 gives a scale of 0.5. Height 0
// of the content is the middle of part 0, and the limits are where the map's lower and upper edges
// meet the screen's. With scale 1, a first part 20 high, a total of 400 and 16 visible, yMax is 10
// - 8 = 2 and yMin is -(390 - 8) = -382.
void Map::computeLayout() {
    const Camera& cam = s_.scene.camera;
    contentScale = cam.visibleWidth() / kDesignWidth;
    content->setScale({contentScale, contentScale});
    float h0 = layout.DesignPartHeight[0];
    totalHeight = layout.totalHeight;
    float camH = cam.visibleHeight();
    yMax = h0 * contentScale / 2 - camH / 2;
    yMin = -(contentScale * (totalHeight - h0 / 2) - camH / 2);
    root->setLocalPosition({cam.position.x, 0, 0});
    // The marker's limit, when the last node is already drawn.
    if (comming->active()) {
        yMin = std::max(yMin, -(comming->localPosition().y * contentScale));
    }
}

// The shared package holds the number tints; without it the map keeps its defaults.
void Map::loadShare() {
    auto share = s_.packages.load("map/share");
    if (!share) {
        return;
    }
    const std::string* json = share.value()->file("map.json");
    // Exceptions are switched off, so bad text yields a discarded value, tested below, instead of
    // a throw.
    nlohmann::json doc = nlohmann::json::parse(json ? *json : std::string(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::error("map/share: map.json is missing or not a JSON object");
        return;
    }
    // Each tint stands alone: one that is missing or malformed is logged and keeps its default
    // while the others are still taken.
    auto set = [&doc](const char* key, Color& out) {
        if (auto c = readColour(doc, key)) {
            out = *c;
        } else {
            log::error("map/share: map.json has no colour \"{0}\" (#RRGGBB)", key);
        }
    };
    set("colorOpen", colorOpen);
    set("colorClose", colorClose);
    set("colorPass", colorPass);
}

// An icon out of range is logged and moved to the nearest picture: with 11 pictures, 14 shows
// number 10 and -1 shows number 0. Null comes back when init has not filled the list.
const Sprite* Map::avatarSprite(int icon) const {
    if (spriteAvatars.empty()) {
        return nullptr;
    }
    int n = static_cast<int>(spriteAvatars.size());
    if (icon < 0 || icon >= n) {
        log::error("avatar picture {0} does not exist, showing {1}", icon,
                   std::clamp(icon, 0, n - 1));
        icon = std::clamp(icon, 0, n - 1);
    }
    return spriteAvatars[icon];
}

// The child must be called "main", as setAvatarPos finds the face by that name to mirror it. The
// avatar starts hidden and is shown once setAvatarPos has a node to stand it by.
Visual& Map::makeAvatar(const std::string& name, int icon, bool me) {
    Visual& a = avatarLayer->createChild(name);
    a.setScale({me ? kMeScale : kRivalScale, me ? kMeScale : kRivalScale});
    Visual& pin = a.createChild("pin");
    pin.setSprite(s_.atlas.find(me ? "map/avatar/me" : "map/avatar/pin"));
    Visual& main = a.createChild("main");
    main.setSprite(avatarSprite(icon));
    main.setLocalPosition({kFaceAt.x, kFaceAt.y, -0.0001f});
    main.setScale({kFaceScale, kFaceScale});
    a.setActive(false);
    return a;
}

// An avatar's index in the list is the rival's index at the delegate, which refreshPartAvatar
// relies on. Without a delegate there are no rivals and the player gets picture 0.
void Map::createAvatars() {
    avatars.clear();
    int count = del ? del->getAICount() : 0;
    for (int i = 0; i < count; ++i) {
        avatars.push_back(&makeAvatar(fmt::format("other_{0}", i), del->getAIIcon(i), false));
    }
    avatarMe = &makeAvatar("avatarMe", del ? del->getMyAvatar() : 0, true);
}

Routine Map::firstPositioning(int level, std::shared_ptr<bool> alive) {
    level = std::min(level, levelMax);
    MapIndex at = mapIndexOfLevel(layout, level);
    // Goes to the middle of the part first, since the height of the level's node is only known
    // once the part's template is loaded. This move is also what starts the loading.
    setContentOffset(-(layout.partsPositions[at.part] * contentScale));
    // Waits for all parts in progress, neighbours included, not just the one with the level. A
    // failed load also ends the wait, and the view then stays at the middle of the part.
    while (loadingCount() > 0) {
        co_await nextFrame();
        if (!*alive) {
            co_return;
        }
    }
    if (partBuilt(at.part)) {
        setContentOffset(-((layout.partsPositions[at.part] + placeHeight(at.part, at.levelInMap)) *
                           contentScale));
    }
    updateMyAvatar();
    initDone = true;
}

// ---- scrolling and streaming

float Map::contentOffset() const {
    return content ? content->localPosition().y : 0;
}

// Takes the offset of the content, which is the negative of the map height shown, times the scale:
// to centre height 50 at scale 2, pass -100. A value beyond a limit is clamped and also stops the
// automatic scroll.
void Map::setContentOffset(float y) {
    if (y < yMin || y > yMax) {
        // The upper bound is raised to yMin where the limits cross, because std::clamp requires
        // its low bound not to exceed the high one.
        y = std::clamp(y, yMin, std::max(yMin, yMax));
        autoSpeed = 0;
    }
    Vec3 p = content->localPosition();
    content->setLocalPosition({p.x, y, p.z});
    // streamParts and showPartsInView measure distances from this position, so it has to be
    // renewed after every move of the content.
    localCameraPosition = content->sceneToLocal(s_.scene.camera.position);
    streamParts();
    // Checks the lower limit again after streaming, because building the last level's node raises
    // yMin.
    if (yMin > content->localPosition().y) {
        content->setLocalPosition({p.x, yMin, p.z});
        localCameraPosition = content->sceneToLocal(s_.scene.camera.position);
    }
    showPartsInView();
}

// Distances run from the camera to the middle of a part, in design units. With tholdRelease above
// tholdLoad, a part between the two keeps its state, so small scrolls back and forth do not load
// and drop it repeatedly.
void Map::streamParts() {
    for (int j = 0; j < MapLayout::PartCount; ++j) {
        float d = std::fabs(layout.partsPositions[j] - localCameraPosition.y);
        if (d > tholdRelease) {
            unloadPart(j);
        }
        if (d < tholdLoad) {
            loadPart(j);
        }
    }
}

// Parts, and strips of their pictures, wholly off screen are switched off, so that the frame
// only draws what shows.
void Map::showPartsInView() {
    // Half the screen height in design units: 16 visible at scale 2 gives 4. A part 20 high then
    // shows while its middle is less than 4 + 10 = 14 from the camera.
    float halfView = s_.scene.camera.visibleHeight() / 2 / contentScale;
    for (int j = 0; j < MapLayout::PartCount; ++j) {
        if (!partsObj[j] || !partsObj[j]->visual) {
            continue;
        }
        float centre = layout.partsPositions[j];
        bool shows =
            std::fabs(centre - localCameraPosition.y) < halfView + layout.partHeight(j) / 2;
        partsObj[j]->visual->setActive(shows);
        Visual* picture = shows ? partsObj[j]->visual->findChild("picture") : nullptr;
        // Strips are switched one by one only while their part shows. Those of a hidden part keep
        // their old flags and are updated when the part comes back into view.
        for (std::size_t i = 0; picture != nullptr && i < picture->childCount(); ++i) {
            Visual& strip = picture->child(i);
            const Sprite* sprite = strip.sprite();
            float half = sprite ? sprite->sizeInUnits().y * strip.scale().y / 2 : 0;
            float y = centre + strip.localPosition().y;
            strip.setActive(std::fabs(y - localCameraPosition.y) < halfView + half);
        }
    }
}

int Map::loadingCount() const {
    return static_cast<int>(std::count(partsLoading.begin(), partsLoading.end(), true));
}

// Does nothing if the part is there, on its way, or failed too recently, so streamParts can call
// it on every scroll. The flag and the fresh wait are set before the routine starts, because the
// routine clears the one and completes the other.
void Map::loadPart(int j) {
    if (partsObj[j] || partsLoading[j] || clock_ < retryAt_[j]) {
        return;
    }
    partsLoading[j] = true;
    loadEnded_[j] = Wait::pending();
    log::info("load part start {0}", j);
    s_.scheduler.start(loadPartRoutine(j, alive_));
}

// A failed load leaves the part unloaded; a later scroll tries again.
Routine Map::loadPartRoutine(int j, std::shared_ptr<bool> alive) {
    int fab = layout.partFabIndex[j];
    std::string name = fmt::format("map/{0}", fab);
    // Each wait is made before it is awaited: no temporaries live across a suspension.
    Wait packageRead = s_.packages.loadAsync(name);
    co_await packageRead;
    if (!*alive) {
        co_return;
    }
    // Completes the wait on failure too, or a focusWhenBuilt waiting for this part would never
    // wake. The retry time keeps the next scroll from starting the same load at once.
    auto failed = [this, j](const std::string& why) {
        partsLoading[j] = false;
        loadEnded_[j].complete();
        retryAt_[j] = clock_ + kRetrySeconds;
        log::error("load part failed {0}: {1}", j, why);
    };
    const AssetPackage* package = s_.packages.get(name);
    if (package == nullptr) {
        failed(fmt::format("no package {0}", name));
        co_return;
    }
    // Shared with the callback, so the place it writes to still exists if this routine has ended
    // early. It starts out as an error, so a result never delivered counts as a failed load.
    auto got = std::make_shared<Result<LoadedPart>>(Error{""});
    Wait partRead =
        loader_.load(j, fab, *package, [got](Result<LoadedPart> r) { *got = std::move(r); });
    co_await partRead;
    if (!*alive) {
        co_return;
    }
    if (!*got) {
        failed(got->error());
        co_return;
    }
    // From here on the part is visible to the other methods, while partsLoading stays true until
    // its nodes are done. That keeps unloadPart from destroying the visuals buildNodes is working
    // on.
    auto part = std::make_unique<Part>();
    part->loaded = std::move(got->value());
    Visual& v = content->createChild(fmt::format("part_{0}", j));
    v.setLocalPosition({0, layout.partsPositions[j], 0});
    if (!part->loaded.strips.empty()) {
        Visual& pic = v.createChild("picture");
        pic.setLocalPosition({0, 0, kPictureZ});
        for (std::size_t i = 0; i < part->loaded.strips.size(); ++i) {
            const PictureStrip& strip = part->loaded.strips[i];
            Visual& s = pic.createChild(fmt::format("strip{0}", i));
            s.setSprite(strip.sprite);
            s.setLocalPosition({0, strip.centreY, 0});
        }
    }
    Visual& points = v.createChild("points");
    for (std::size_t i = 0; i < part->loaded.tmpl.points.size(); ++i) {
        Vec2 p = part->loaded.tmpl.points[i];
        points.createChild(fmt::format("p{0}", i)).setLocalPosition({p.x, p.y, 0});
    }
    part->visual = &v;
    partsObj[j] = std::move(part);
    partsBundle[j] = name;
    // Gives the new part and its strips the right visibility at once instead of at the next
    // scroll.
    showPartsInView();
    Wait built = s_.scheduler.start(buildNodes(j, alive));
    co_await built;
    if (!*alive) {
        co_return;
    }
    // `built` is set before the wait is completed, since focusWhenBuilt asks for a built part as
    // soon as it wakes. Rivals are placed last because setAvatarPos needs the finished nodes.
    partsLoading[j] = false;
    partsObj[j]->built = true;
    loadEnded_[j].complete();
    refreshPartAvatar(j, layout.partStartLevel(j));
    log::info("load part done {0}", j);
}

// One node, then three a frame: a part's nodes appear over a few frames.
Routine Map::buildNodes(int j, std::shared_ptr<bool> alive) {
    // This reference stays valid across the frame waits because unloadPart refuses a part that is
    // still loading.
    Part& part = *partsObj[j];
    Visual& points = *part.visual->findChild("points");
    int level = layout.partStartLevel(j);
    // Points and levels advance together: in a part starting at level 21, point 0 is level 21 and
    // point 4 is level 25. The template's points must therefore be listed in level order.
    for (std::size_t i = 0; i < points.childCount(); ++i, ++level) {
        Visual& place = points.child(i);
        place.setSprite(nullptr);
        auto t = std::make_unique<Teleport>();
        Visual& node = place.createChild("node");
        node.setLocalPosition({0, 0, kNodeZ});
        Visual& pad = node.createChild("point");
        t->point = &pad;
        Visual& num = node.createChild("num");
        num.setLocalPosition({kNumberAt.x, kNumberAt.y, kNumberZ});
        t->txtIndex = std::make_unique<SpriteText>(num);
        t->txtIndex->setFonts(LevelNum);
        for (int k = 0; k < 3; ++k) {
            Visual& star = node.createChild(fmt::format("star{0}", k));
            star.setSprite(s_.atlas.find("ui/star/open"));
            star.setLocalPosition({kStarAt[k].x, kStarAt[k].y, kStarZ});
            const Sprite* starSprite = star.sprite();
            // Scales by width, so a picture 0.64 wide gets 0.5. Without a picture, or with one of
            // no width, the scale is 1 and there is no division by zero.
            float scale = starSprite && starSprite->sizeInUnits().x > 0
                              ? kStarWidth / starSprite->sizeInUnits().x
                              : 1;
            star.setScale({scale, scale});
            star.setActive(false);
            t->stars[k] = &star;
        }
        t->node = &node;
        // Comes after the pad, number and stars are stored in the record, as it writes to all of
        // them.
        refreshTeleport(level, *t);
        part.teleports.push_back(std::move(t));
        // Setting `hurry` skips the pauses, so the remaining nodes are built without giving up the
        // frame.
        if (i % 3 == 0 && !hurry) {
            co_await nextFrame();
            if (!*alive) {
                co_return;
            }
        }
    }
}

void Map::unloadPart(int j) {
    // A part still loading is kept however far away it is; a later scroll can unload it once it is
    // finished.
    if (partsLoading[j] || !partsObj[j]) {
        return;
    }
    // The record only points at the visual, which belongs to the scene tree, so it is destroyed
    // explicitly before the record goes.
    partsObj[j]->visual->destroy();
    partsObj[j].reset();
    // Two parts of one template are 21 parts apart, never loaded together; still, a package
    // is only let go when no other part holds it.
    std::string name = std::move(partsBundle[j]);
    // A moved-from string may hold anything, so it is cleared before the search below; otherwise
    // it could match and keep the package held.
    partsBundle[j].clear();
    if (std::find(partsBundle.begin(), partsBundle.end(), name) == partsBundle.end()) {
        s_.packages.release(name);
    }
    log::info("unload part {0}", j);
}

// Places count from 1, so place 3 reads the third point. The height is relative to the middle of
// the part; an unloaded part or an unknown place gives 0, which is that middle.
float Map::placeHeight(int part, int place) const {
    if (!partsObj[part]) {
        return 0;
    }
    const auto& points = partsObj[part]->loaded.tmpl.points;
    if (place < 1 || place > static_cast<int>(points.size())) {
        return 0;
    }
    return points[place - 1].y;
}

// ---- nodes

int Map::openMax() {
    int open = del ? del->getOpenMax() : 1;
    int clamped = std::clamp(open, kMinOpenMax, kMaxOpenMax);
    // Called for every node, so a bad value is logged once and remembered; it is logged again only
    // after a different bad value.
    if (clamped != open && open != lastBadOpenMax_) {
        log::error("highest open level {0} is outside {1} to {2}, using {3}", open, kMinOpenMax,
                   kMaxOpenMax, clamped);
        lastBadOpenMax_ = open;
    }
    return clamped;
}

// Sets the whole look from the level's relation to the highest open one. With 12 open, level 11 is
// passed and shows its stars, 12 is next and 13 is closed, both without stars. It can be repeated
// at any time on a complete node.
void Map::refreshTeleport(int level, Teleport& t) {
    t.id = level;
    t.node->setName(fmt::format("Map.level[{0}]", level));
    if (level <= levelMax) {
        int open = openMax();
        Color tint = colorPass;
        NodeLook look = Passed;
        int stars = 0;
        if (level == open) {
            tint = colorOpen;
            look = Next;
        } else if (level > open) {
            tint = colorClose;
            look = Closed;
        } else {
            int got = del ? del->levelStar(level) : 0;
            stars = std::clamp(got, 0, kMaxStars);
            if (stars != got) {
                log::error("level {0} has {1} stars, showing {2}", level, got, stars);
            }
        }
        t.point->setSprite(spritesTeleport[look]);
        t.setStar(stars);
        t.txtIndex->setUInt(static_cast<std::uint32_t>(level));
        // Longer numbers use their own scale, picked by digit count: 7 takes entry 0 and 250 takes
        // entry 2. Four digits or more share entry 3.
        float scale = kNumberScale * fontScale[std::min(digitCount(level), 4) - 1];
        Visual* num =
            t.txtIndex->subRenders.empty() ? nullptr : t.txtIndex->subRenders[0]->parent();
        if (num != nullptr) {
            num->setScale({scale, scale});
            num->setColor(tint);
        }
        t.node->setActive(true);
        // Corner and size of the tap area: a square one design unit wide, centred on the node.
        t.node->setTouchable(
            true, RectF{-kNodeHitHalf, -kNodeHitHalf, 2 * kNodeHitHalf, 2 * kNodeHitHalf});
    } else {
        t.node->setActive(false);
    }
    // The node of the last level places the marker and tightens the scroll limit. With 16 visible
    // at scale 1 it stands 4 units above the node, and at the new yMin it is at the screen centre.
    // The limit can only rise here, never loosen.
    if (level == levelMax) {
        Vec2 at = nodePosition(t);
        float above = kComingAboveScreens * s_.scene.camera.visibleHeight() / contentScale;
        comming->setLocalPosition({0, at.y + above, kComingZ});
        comming->setActive(true);
        yMin = std::max(yMin, -(comming->localPosition().y * contentScale));
    }
}

// Converts to the content's own coordinates, so the result stays right while the map scrolls and
// can be given to the avatars, the marker and the opening effect.
Vec2 Map::nodePosition(const Teleport& t) const {
    Vec2 p = content->sceneToLocal(t.node->position().xy());
    return p;
}

// Null means the level is off the map, its part is not loaded, or its node is not built yet. The
// size test works during building because buildNodes appends nodes in level order.
Teleport* Map::findTeleport(int level) {
    if (level > levelMax || level < 1) {
        return nullptr;
    }
    MapIndex at = mapIndexOfLevel(layout, level);
    Part* part = partsObj[at.part].get();
    if (part == nullptr || static_cast<int>(part->teleports.size()) < at.levelInMap) {
        return nullptr;
    }
    return part->teleports[at.levelInMap - 1].get();
}

void Map::refreshLevel(int level) {
    if (Teleport* t = findTeleport(level)) {
        refreshTeleport(level, *t);
    }
}

// Returns the level whose node was hit, or 0, which is no level, when the hit is something else or
// nothing.
int Map::teleportAt(Vec2 scenePoint) {
    Visual* hit = hitTest(*root, scenePoint);
    for (auto& part : partsObj) {
        if (!part) {
            continue;
        }
        for (auto& t : part->teleports) {
            if (t->node == hit) {
                return t->id;
            }
        }
    }
    return 0;
}

// ---- avatars

void Map::setAvatarPos(int level, Visual& avatar) {
    Teleport* t = findTeleport(level);
    if (t == nullptr) {
        return;
    }
    avatar.setActive(true);
    Vec2 at = nodePosition(*t);
    float z = kNodeZ + kAvatarAhead;
    bool ownWay = s_.random.range(0, 2) == 1;
    Visual* main = avatar.findChild("main");
    if (ownWay) {
        avatar.setLocalPosition({at.x - kAvatarOffset.x, at.y + kAvatarOffset.y, z});
    } else {
        avatar.setLocalPosition({at.x + kAvatarOffset.x, at.y + kAvatarOffset.y, z});
    }
    if (main != nullptr) {
        main->setFlipX(!ownWay);
    }
}

void Map::updateMyAvatar() {
    if (avatarMe == nullptr) {
        return;
    }
    // A player who has opened levels beyond the end of the map stands at the last node.
    setAvatarPos(std::min(openMax(), levelMax), *avatarMe);
    Vec3 p = avatarMe->localPosition();
    avatarMe->setLocalPosition({p.x, p.y, p.z + kMeAhead});
}

void Map::refreshPartAvatar(int part, int startLevel) {
    if (!showAI || del == nullptr) {
        return;
    }
    // One past the part's last level: a start of 21 with 20 levels covers 21 to 40. Rivals outside
    // that range are left alone, and a rival level below 1 counts as 1.
    int end = startLevel + layout.partLevelCount(part);
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        int level = std::max(1, del->getAILevel(static_cast<int>(i)));
        if (level >= startLevel && level < end && level <= levelMax) {
            setAvatarPos(level, *avatars[i]);
        }
    }
}

// Rivals whose level lies in a part not yet built are skipped here; loadPartRoutine places them
// when that part is finished.
void Map::updateAI() {
    for (int j = 0; j < MapLayout::PartCount; ++j) {
        if (partBuilt(j)) {
            refreshPartAvatar(j, layout.partStartLevel(j));
        }
    }
}

// ---- focus and the opening animation

void Map::focusToLevel(int level) {
    level = std::min(level, levelMax);
    MapIndex at = mapIndexOfLevel(layout, level);
    float centre = layout.partsPositions[at.part];
    setContentOffset(-(centre * contentScale));
    ++focusGeneration_;
    if (partBuilt(at.part)) {
        setContentOffset(-((centre + placeHeight(at.part, at.levelInMap)) * contentScale));
    } else {
        s_.scheduler.start(focusWhenBuilt(at.part, at.levelInMap, focusGeneration_, alive_));
    }
}

// Waits for the part to be built and then moves to the node, unless the load failed, the
// player took the map in hand, or another focus came first.
Routine Map::focusWhenBuilt(int part, int place, int generation, std::shared_ptr<bool> alive) {
    // Takes its own copy, because loadPart puts a new wait into the slot when the part is loaded
    // again.
    Wait ended = loadEnded_[part];
    co_await ended;
    if (!*alive || touching || generation != focusGeneration_ || !partBuilt(part)) {
        co_return;
    }
    setContentOffset(-((layout.partsPositions[part] + placeHeight(part, place)) * contentScale));
}

// Plays the effect over a node and refreshes the node halfway, so the delegate must already report
// the new state by then. It ends without any effect when the level is off the map or its node is
// not built.
Routine Map::openLevel(int level) {
    // Taken before the first wait, since members may no longer be read after one until the flag
    // has been tested.
    std::shared_ptr<bool> alive = alive_;
    if (level > levelMax) {
        co_return;
    }
    Teleport* t = findTeleport(level);
    if (t == nullptr) {
        co_return;
    }
    Vec2 at = nodePosition(*t);
    openFx->setLocalPosition({at.x, at.y, kNodeZ + kOpenFxAhead});
    openFx->setScale({kOpenFxStartScale, kOpenFxStartScale});
    openFx->setRotation(0);
    openFx->setActive(true);
    s_.scene.tweens.scale(*openFx, {kOpenFxScale, kOpenFxScale}, kOpenFxGrowSeconds)
        .ease(Ease::OutSine);
    // Turns for the whole show, 0.5 + 1.0 = 1.5 seconds, while the growth takes only the first
    // 0.5.
    s_.scene.tweens.rotate(*openFx, -90, static_cast<float>(kOpenFirstWait + kOpenSecondWait));
    if (s_.openSound) {
        s_.openSound();
    }
    co_await waitSeconds(kOpenFirstWait);
    if (!*alive) {
        co_return;
    }
    // Looks the node up again instead of using `t`, because the part may have been unloaded during
    // the wait.
    refreshLevel(level);
    co_await waitSeconds(kOpenSecondWait);
    if (!*alive) {
        co_return;
    }
    openFx->setActive(false);
}

}  // namespace bonbon
