// What the map asks of the game controller, which implements it: the stars of a passed level,
// a tapped node, the highest open level, the rivals and the player's avatar picture.
#pragma once

namespace bonbon {

class MapDelegate {
  public:
    virtual ~MapDelegate() = default;
    // Stars shown on the node of passed level `index`.
    virtual int levelStar(int index) = 0;
    // The node of `level` was tapped.
    virtual void onTouchLevel(int level) = 0;
    // The highest open level: it decides passed, next and closed, and where the avatar stands.
    virtual int getOpenMax() = 0;
    virtual int getAICount() = 0;
    // Rival `index`'s avatar picture.
    virtual int getAIIcon(int index) = 0;
    // Rival `index`'s level, truncated to an integer.
    virtual int getAILevel(int index) = 0;
    virtual int getMyAvatar() = 0;
};

}  // namespace bonbon
