// The game controller: the one object that owns the screens (the map and the level), the
// player record, the edition and the level controller, and carries the player from the map
// into a level and back. It answers the map (a level node touched), the entry dialog (boosters
// held back and paid when the level starts), the level rules (the level's end, props paid and
// refunded, the clock stopped under dialogs) and every dialog button, sells boosters and
// continues for coins, pays coins for watched adverts and for rating the game, and confirms a
// quit. Steps that take time are routines on the game-wide scheduler.
//
// Touches go to one receiver, from the top: the loading cover, an advert on screen, the
// dialog stack (with its touch blocker), the money bar and the HUD, the map's controls, and
// only then the board or the map.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_random.h"
#include "base/routine.h"
#include "game/ad.h"
#include "game/game_delegate.h"
#include "game/level_launch.h"
#include "game/platform_config.h"
#include "game/record.h"
#include "game/user_trace.h"
#include "levelmap/map.h"
#include "levelmap/rivals.h"
#include "platform/asset_loader.h"
#include "platform/asset_packages.h"
#include "platform/frame_loop.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/links.h"
#include "platform/local_clock.h"
#include "platform/localization.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"
#include "shell/level_screen_window.h"
#include "shell/loading_cover.h"
#include "ui/ui_money.h"
#include "ui/ui_screens.h"
#include "view/sound_manager.h"

namespace bonbon {

class SoundBank;

// The switches of the developer tools and of the scenarios.
struct GameOptions {
    // Seeds the rules' platform source once (every level start draws its seed from it).
    std::uint32_t seed = 1;
    // The edition by its id ("Play Store", "App Store", "Ying Yong Bao", "Develop"); empty:
    // the edition the game uses.
    std::string edition;
    // Starts the record with at least a million coins (prices are still charged).
    bool rich = false;
    // A button on the HUD that ends the level as won with the score of that many stars.
    std::optional<int> fakeWin;
    // A button on the HUD that ends the level as if its moves (or time) ran out.
    bool fakeLose = false;
    // The level list opens on the map.
    bool levelList = false;
    // The shell on one level: it starts there, and Return and Next end the program.
    std::optional<LaunchedLevel> singleLevel;
    // That level is a file outside the catalogue.
    bool singleFile = false;
    // The desktop's language ($LANG), used when its table exists.
    std::string desktopLanguage;
    // A scripted run: every background load finishes within the frame that waits for it, so
    // a script gives the same frames whatever the machine's speed.
    bool scripted = false;
};

// What the game runs on: the backend's services and the data, all outliving the game.
struct GameServices {
    Scene& scene;
    const SpriteAtlas& atlas;
    Localization& localization;
    AssetLoader& assets;      // the data folder: levels, text tables, settings
    AssetPackages& packages;  // the map's part packages
    PartPictures pictures;    // the map parts' drawn pictures (none headless)
    KeyValueStore& store;     // where the record lives
    SoundBank* sounds;        // none: silent
    Links& links;
    Http& http;
    FrameLoop& loop;  // ended by a confirmed quit
    LocalClock& clock;
    PlatformRandom& cosmetic;  // the view's, the map's and the sounds' own source
    // Makes the adverts' adapter (a setting) once the interface exists: an advert that draws
    // hangs under `uiRoot` (design pixels) and runs on the game-wide `scheduler`.
    std::function<std::unique_ptr<IAd>(Visual& uiRoot, Tweens& tweens, Scheduler& scheduler,
                                       const UiKit& kit)>
        createAd;
    std::unique_ptr<IUserTrace> userTrace;
};

class Game final : public LevelDelegate, public MapDelegate, public UIEnterLevelDelegate {
  public:
    static constexpr int aicountDefault = 20;
    static constexpr float kEnterFadeIn = 0.4f;
    static constexpr float kEnterWait = 0.7f;
    static constexpr float kEnterFadeOut = 0.2f;
    static constexpr float kOverWait = 0.5f;
    static constexpr float kExitFade = 0.2f;
    static constexpr float kExitWait = 0.5f;
    static constexpr float kFocusWait = 0.4f;
    // The rating offer comes after every tenth level won from this one on.
    static constexpr int kRatingFrom = 11;
    static constexpr int kRatingEvery = 10;
    static constexpr int kRichCoins = 1000000;

    enum class Screen { Map, Level };

    Game(GameServices services, GameOptions options);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The start-up of the game scene: record, rivals, edition, language, screens, wiring.
    void start();
    // One frame: touches through the receivers, the level's tick or the map's step, the back
    // key and a closed window (a confirmed quit), then the game-wide routines.
    void frame(double dt, const Input& input);

    // Set once the map has been positioned (the boot step waits for it).
    bool loadingDone() const { return loadingDone_; }
    Screen screen() const { return screen_; }
    bool quitting() const { return quitting_; }
    // No screen change, fade or game routine is under way and the touch gate is open.
    bool settled() const;

    // ---- what the scenario driver and the tests look at and use
    UiScreens& ui() { return *ui_; }
    Map& map() { return *map_; }
    WindowLevelScreen& levelScreen() { return *levelScreen_; }
    IRecord& record() { return *record_; }
    IAd& ad() { return *ad_; }
    IUserTrace& userTrace() { return *userTrace_; }
    SoundManager& sound() { return sound_; }
    Scheduler& scheduler() { return scheduler_; }
    LoadingCover& cover() { return *cover_; }
    const PlatformConfig& platform() const { return *platform_; }
    const LevelMeta& meta() const { return meta_; }
    int tmpMoney() const { return tmpMoney_; }
    // Which game field holds a dialog ("uiNoAd" for the no-advert notice…).
    std::string fieldOf(const UIDialog& dialog) const;
    // Hears every change of the record's coins.
    std::function<void(int coins)> onMoney;
    // Hears a level's begin (result empty) and end.
    std::function<void(int level, std::string_view result, int score, int stars)> onLevel;
    // Hears every web link opened.
    std::function<void(std::string_view url)> onLink;
    // Hears every show of a dialog and every start of its close.
    std::function<void(UIDialog& dialog, bool shown)> onDialog;
    // Hears the adverts' requests, shows and completions, and every usage report.
    std::function<void(AdChannel channel, std::string_view op, bool paid)> onAd;
    std::function<void(std::string_view call, const nlohmann::json& args)> onTrack;
    // The developer tools' fake results; false when no level is being played.
    bool fakeWin(int stars);
    bool fakeLose();

    // ---- LevelDelegate
    void Level_over(int code) override;
    void Level_pause() override;
    void Level_addMoney() override;
    void Level_enableInput(bool v) override;
    bool Level_usePropRequest(int index) override;
    void Level_usePropDone(int index) override;
    void Level_usePropCanel(int index) override;
    int Level_getMoney() override;
    void Level_useSpecDone(const std::vector<int>& specs) override;
    bool Level_openProp(int index) override;
    int Level_propMaxCount(int index) override;
    bool Level_addTime() override;

    // ---- MapDelegate
    int levelStar(int index) override;
    void onTouchLevel(int level) override;
    int getOpenMax() override;
    int getAICount() override { return aicount; }
    int getAIIcon(int index) override;
    int getAILevel(int index) override;
    int getMyAvatar() override;

    // ---- UIEnterLevelDelegate
    bool UIEnterLevel_useProp(int index) override;
    void UIEnterLevel_cancelProp(int index) override;
    void onTouchPlay(int level) override;
    bool openSpec(int index) override;

    // ---- the buttons' handlers
    void onClickQuit();
    void onClickResume();
    void onClickRestart();
    void onMusicOn(bool v);
    void onSoundOn(bool v);
    void onClickNext();
    void onClickReturn();
    void onCloseContinue();
    void onClickContinue();
    void onClickAddCoin();
    void onClickHelp();
    void onCloseEnterLevel();
    void onShowEnterLevel();
    void onWatchAd3();
    void onClickNote();
    void onWatchAd2();
    void onClickNoSwitchOK();
    void onSureToQuit();
    void onClickAdProp();
    void onClickContinueAd();

    // Adds coins to the record, shows them and flies them in.
    void addMoney(int coin);
    // Asks for a full-screen advert (pausing the sounds while it shows).
    bool showFullscreen(ShowAdDone callback);
    void showAdDone(AdChannel channel, bool skip);

    int aicount = aicountDefault;
    bool newLevelOpen = false;

  private:
    class SurfaceReceiver;
    void wire();
    void buildDevTools(const UiKit& kit);
    void fitLevelBackground();
    void layout();
    void routeTouches(const Input& input);
    void showScreen(Screen s);
    void closeOffers();
    void toFailed(std::string_view reason);
    void continueLevel();
    void coinsShort(bool forContinue);
    void pushNoAd(std::function<void()> onClose);
    void checkRating(int level);
    void onCloseRating();
    void gotoRating();
    void gotoRating2();
    void openLink(const std::string& url);
    void changeCoins(int delta);
    void giveBackArmedProp();
    void watchAdvert(UIDialog* offer, std::function<void()> onNoAdClose);
    void applyFake();
    bool levelPlaying() const;
    int levelNo() const { return meta_.levelIndex; }
    // Fills the one-button alert `a`, wires its button and its close, and pushes it.
    void pushAlert1(UIAlert1& a, std::string_view tip, std::string_view yes,
                    std::function<void()> onYes, std::function<void()> onClose,
                    std::optional<int> money = std::nullopt);
    void showUpdateNotice();
    std::string levelName(int level) const;
    // The level being played came from a file, not from the catalogue (nothing is recorded).
    bool fileLevel() const { return options_.singleLevel && options_.singleFile; }
    void startExit(bool toNext);
    void touchLevel(int level, bool anyLevel);
    void quitGame();
    void stopLevel();
    Routine enterLevel(bool restart);
    Routine levelOver(int code);
    Routine exitLevel(bool toNext);
    Routine adDone(AdChannel channel, bool skip);
    Routine rating2After(double seconds);
    Routine rating3After(double seconds);
    Routine waitForMap();

    GameServices s_;
    GameOptions options_;
    Scheduler scheduler_;       // game-wide: controller, dialogs, map
    Scheduler levelScheduler_;  // the level screen's, cleared when it is hidden
    Scheduler hudScheduler_;    // the HUD's banners and tips, cleared with the level
    StdPlatformRandom rulesRandom_;
    SoundManager sound_;
    GameDelegate del_;
    std::unique_ptr<IAd> ad_;
    std::unique_ptr<IUserTrace> userTrace_;
    std::unique_ptr<Record> record_;
    std::shared_ptr<PlatformConfig> platform_;
    EditionSettings settings_;
    LevelLaunch launch_;
    LevelMeta meta_;
    std::optional<LaunchedLevel> launched_;
    std::unique_ptr<UiScreens> ui_;
    std::unique_ptr<UIWatchAd> uiWatchAd2_;
    std::unique_ptr<UIAlert1> uiNoAd_;
    std::unique_ptr<UIAlert1> uiNoSwitch_;
    std::unique_ptr<SurfaceReceiver> mapTouches_;
    std::unique_ptr<UIMap> uiMap_;
    std::unique_ptr<SurfaceReceiver> devTouches_;
    std::unique_ptr<LoadingCover> cover_;
    std::unique_ptr<WindowLevelScreen> levelScreen_;
    std::unique_ptr<Map> map_;
    Visual* levelBg_ = nullptr;
    TouchChain chain_;
    Input under_;             // the touches that reach the board or the map
    bool underOwns_ = false;  // the touch that is down belongs to the board or the map
    Screen screen_ = Screen::Map;
    int tmpMoney_ = 0;
    int lastOver_ = 0;
    bool changing_ = false;  // a screen change is under way
    bool levelStopped_ = true;
    bool loadingDone_ = false;
    bool quitting_ = false;
    bool ratingPaying_ = false;
    int flows_ = 0;                   // flow routines running
    std::optional<int> pendingFake_;  // the fake end code waiting for the level to be idle
    int fakeStars_ = 3;
};

}  // namespace bonbon
