// The player record: coins, the highest open level, stars and best scores, the sound and
// music switches, the rating mark, the avatar, the rivals and free text values.
// `IRecord` gives every operation a harmless default so an edition can replace any part;
// `Record` keeps everything in the platform's key-value store.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/key_value_store.h"

namespace bonbon {

class IRecord {
  public:
    virtual ~IRecord() = default;

    virtual void init() {}
    virtual int getMoney() { return 0; }
    // Adds `v` coins (`v` may be negative).
    virtual void changeMoney(int /*v*/) {}
    virtual void setMoney(int /*v*/) {}
    virtual int getLevelStar(int /*index*/) { return 0; }
    virtual void setLevelStar(int /*index*/, int /*star*/) {}
    virtual int getLevelScore(int /*level*/) { return 0; }
    virtual void setLevelScore(int /*level*/, int /*score*/) {}
    virtual void addOpenMax() {}
    virtual int getOpenMax() { return 0; }
    virtual void setOpenMax(int /*v*/) {}
    // Makes every change so far permanent.
    virtual void save() {}
    virtual bool getSoundOn() { return false; }
    virtual void setSoundOn(bool /*v*/) {}
    virtual bool getMusicOn() { return false; }
    virtual void setMusicOn(bool /*v*/) {}
    // Marks the rating reward as paid.
    virtual void markRating() {}
    virtual bool hasRating() { return false; }
    virtual void updateAI() {}
    virtual int getAIIcon(int /*index*/) { return 0; }
    // Rival `index`'s position on the level sequence, a fractional level number.
    virtual float getAILevel(int /*index*/) { return 1; }
    virtual void setAIIcon(int /*index*/, int /*icon*/) {}
    virtual void setAILevel(int /*index*/, float /*level*/) {}
    virtual bool hasAvatar() { return false; }
    virtual void setAvatar(int /*icon*/) {}
    virtual int getAvatar() { return -1; }
    virtual std::string getString(std::string_view /*key*/) { return {}; }
    virtual void setString(std::string_view /*key*/, std::string_view /*value*/) {}
};

class Record : public IRecord {
  public:
    static constexpr const char* KEY_MONEY = "money";
    static constexpr const char* KEY_AVATAR = "avatar";

    // The record keeps its values in `store`, which must outlive it.
    explicit Record(KeyValueStore& store) : store_(store) {}

    // Loads coins, the highest open level and the stars below it; a store without "money"
    // is a first run and starts over with the settings' coins and level 1. Flushes.
    void init() override;
    int getMoney() override { return money; }
    void changeMoney(int v) override;
    void setMoney(int v) override;
    int getLevelStar(int index) override;
    void setLevelStar(int index, int star) override;
    int getLevelScore(int level) override;
    void setLevelScore(int level, int score) override;
    void addOpenMax() override;
    int getOpenMax() override { return openMax; }
    void setOpenMax(int v) override;
    void save() override;
    bool getSoundOn() override;
    void setSoundOn(bool v) override;
    bool getMusicOn() override;
    void setMusicOn(bool v) override;
    void markRating() override;
    bool hasRating() override;
    int getAIIcon(int index) override;
    float getAILevel(int index) override;
    void setAIIcon(int index, int icon) override;
    void setAILevel(int index, float level) override;
    bool hasAvatar() override;
    void setAvatar(int icon) override;
    int getAvatar() override;
    std::string getString(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;

    // The truth for reads during a run; mirrored in the store.
    int money = 0;
    int openMax = 0;
    // Stars of the levels below openMax, by level number.
    std::map<int, int> levelStars;

  private:
    KeyValueStore& store_;
};

}  // namespace bonbon
