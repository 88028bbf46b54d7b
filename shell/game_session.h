// One run of the game on a backend: the boot step's loading screen from the first frame, the
// game controller built on the next (the drawn atlas, the record in the profile folder, the
// usage file, the advert adapter), then its frames. The window and the headless scenarios run
// the game through a session, frame for frame alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/ad_adapters.h"
#include "platform/asset_loader.h"
#include "platform/asset_packages.h"
#include "platform/curl_http.h"
#include "platform/frame_clock.h"
#include "platform/links.h"
#include "platform/sqlite_store.h"
#include "platform/texture_store.h"
#include "shell/boot.h"
#include "shell/game.h"

namespace bonbon {

class SpriteSheet;

struct GameWindowArgs {
    GameOptions game;
    // The advert adapter; none: the data folder's setting.
    std::optional<AdKind> ads;
    // The profile folder (none: the player's own).
    std::optional<std::string> profile;
    // The local date the rivals move by ("YYYY-MM-DD"; none: today).
    std::optional<std::string> date;
    // Seeds the rules and the cosmetic source (none: unseeded).
    std::optional<std::uint32_t> seed;
    // A scenario script to run (the window: `--script`).
    std::optional<std::string> script;
};

// What the backend gives a session.
struct SessionBackend {
    TextureStore& textures;
    AssetLoader& assets;
    AssetPackages& packages;
    Links& links;
    FrameLoop& loop;
    SoundBank* sounds = nullptr;
    bool partPictures = false;  // draw the map parts' pictures (the window)
};

class GameSession {
  public:
    // The cosmetic source is seeded apart from the rules' one.
    static constexpr std::uint32_t kCosmeticSalt = 0x5eed0f17u;

    // Loads the atlas for the scene's camera; fails with the reason when it cannot be had.
    static Result<std::unique_ptr<GameSession>> create(Scene& scene, SessionBackend backend,
                                                       GameWindowArgs args);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame: the game (built on the second frame), then the boot step.
    void frame(const FrameTime& t, const Input& input);

    Game* game() { return game_.get(); }
    Boot& boot() { return *boot_; }
    SqliteStore& store() { return *store_; }
    Scene& scene() { return *scene_; }
    const std::filesystem::path& profile() const { return profile_; }
    std::uint32_t seed() const { return seed_; }
    // Hears the game right after it is built, before its start-up (the scenario's events).
    std::function<void(Game&)> onBuilt;

  private:
    GameSession(Scene& scene, SessionBackend backend, GameWindowArgs args);
    void build();

    Scene* scene_;
    SessionBackend backend_;
    GameWindowArgs args_;
    std::filesystem::path profile_;
    std::unique_ptr<SpriteSheet> sheet_;
    double density_ = 1;
    Localization loc_;
    std::unique_ptr<Boot> boot_;
    std::unique_ptr<SqliteStore> store_;
    CurlHttp http_;
    LocalClock clock_;
    std::uint32_t seed_ = 1;
    std::unique_ptr<StdPlatformRandom> cosmetic_;
    AdKind adKind_ = AdKind::Local;
    std::unique_ptr<Game> game_;
    int framesSeen_ = 0;
};

}  // namespace bonbon
