/*
 * Sets up one run of the game and drives its frames. The constructor settles the profile, store,
 * date, seeds and advert kind; create then loads the atlas and makes the loading screen, failing
 * if there is no atlas. The first frame shows only the loading screen, the second builds and
 * starts the game, and later ones run it before the boot step.
 */
#include "shell/game_session.h"

#include "art/sprite_sheet.h"
#include "base/log.h"
#include "game/user_trace_file.h"
#include "platform/paths.h"
#include "ui/ui_ad_card.h"

namespace bonbon {

namespace {

// The first variable that is set and not empty wins: with LC_ALL empty, LC_MESSAGES unset and LANG
// "de_DE.UTF-8", the last is returned.
std::string desktopLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') {
            return v;
        }
    }
    return {};
}

}  // namespace

Result<std::unique_ptr<GameSession>> GameSession::create(Scene& scene, SessionBackend backend,
                                                         GameWindowArgs args) {
    std::unique_ptr<GameSession> s(new GameSession(scene, backend, std::move(args)));
    // Must be known before the load, which draws the atlas at this density; build() passes it on
    // for the map parts.
    s->density_ = artDensity(scene.camera);
    auto sheet = SpriteSheet::load(paths::cacheDir(), s->density_, backend.textures);
    if (!sheet) {
        return Error{sheet.error()};
    }
    s->sheet_ = std::move(sheet.value());
    s->boot_ = std::make_unique<Boot>(scene, s->sheet_->atlas(), s->loc_);
    return s;
}

GameSession::GameSession(Scene& scene, SessionBackend backend, GameWindowArgs args)
    : scene_(&scene), backend_(backend), args_(std::move(args)) {
    if (Status s = loc_.reload(backend_.assets); !s) {
        log::error("{0}", s.error());
    }
    loc_.attach(scene.root);
    profile_ = args_.profile ? std::filesystem::path(*args_.profile) : paths::profileDir();
    store_ = SqliteStore::open(profile_ / kRecordFileName);
    if (args_.date) {
        clock_.setDate(*args_.date);
    }
    StdPlatformRandom unseeded;
    seed_ = args_.seed.value_or(static_cast<std::uint32_t>(unseeded.range(0, 0x7FFFFFFF)));
    cosmetic_ = std::make_unique<StdPlatformRandom>(seed_ ^ kCosmeticSalt);
    // The chosen seed is written back, so the game gets the logged one even when none was given.
    // The cosmetic source differs by the salt: seed 1 gives 0x5eed0f16.
    args_.game.seed = seed_;
    args_.game.desktopLanguage = desktopLocale();
    adKind_ = args_.ads.value_or(loadEditionSettings(backend_.assets).ads);
    log::info("seed {0}, adverts {1}, profile {2}", seed_, adKindName(adKind_), profile_.string());
}

GameSession::~GameSession() {
    // The game and the boot step use the atlas and services held here, so they go first. sheet_ is
    // null when create failed to load it.
    game_.reset();
    boot_.reset();
    if (sheet_) {
        sheet_->finishCacheWrite();
    }
}

void GameSession::build() {
    PartPictures pictures;
    if (backend_.partPictures) {
        pictures = PartPictures{&backend_.textures, paths::cacheDir(), density_};
    }
    GameServices services{
        *scene_,         sheet_->atlas(),   loc_,
        backend_.assets, backend_.packages, pictures,
        *store_,         backend_.sounds,   backend_.links,
        http_,           backend_.loop,     clock_,
        *cosmetic_,      nullptr,           std::make_unique<UserTrace>(profile_)};
    Scene* scene = scene_;
    const AdKind kind = adKind_;
    // Scene pointer and kind are captured by value, as the function outlives this call.
    services.createAd = [scene, kind](Visual& uiRoot, Tweens&, Scheduler&, const UiKit& kit) {
        return makeAd(kind, uiRoot, kit, scene->camera);
    };
    game_ = std::make_unique<Game>(std::move(services), args_.game);
    if (onBuilt) {
        onBuilt(*game_);
    }
    game_->start();
}

void GameSession::frame(const FrameTime& t, const Input& input) {
    if (!game_) {
        // The loading screen is on screen from the first frame; the game is built on the next.
        if (framesSeen_++ > 0) {
            // The new game gets no frame of its own until the next call, though the boot step
            // below already sees it.
            build();
        }
    } else {
        game_->frame(t.dt, input);
    }
    boot_->frame(game_ != nullptr, game_ && game_->loadingDone());
}

}  // namespace bonbon
