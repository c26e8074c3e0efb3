#pragma once

#include <functional>
#include <string>

#include "Library/SSPlayer/Player.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

// One animation of m_ssplayer in an animation player, with the picture swaps of an
// m_ssplayer_change_parts set applied.
class PartsSSPlayer : public engine::Node {
public:
    // The end callback may hold the object that owns this node; a removed node lets it go.
    void cleanup() override;
    using EndCallback = std::function<void(PartsSSPlayer*)>;

    static PartsSSPlayer* create();
    ~PartsSSPlayer() override;

    // Registers the row's file under "<file_name><changePartsId>" with the set's swaps and shows
    // it, creating the player on the first load. False, with the wrapper as it was, when the row
    // or its file is missing.
    bool setSSPlayerId(int ssplayerId, int changePartsId);
    // In the data of the current key, draws `replaceImage` for the part named `partImage` without
    // its extension. Skipped (false) when either is empty; false after an assertion report when
    // the picture or the part is missing.
    bool changeParts(const std::string& partImage, const std::string& replaceImage);
    // Calls `callback` with this node whenever a finite play of the player ends.
    void setEndCallback(EndCallback callback);
    // True pauses the motion, false resumes it.
    void setAnimation(bool paused);
    // The figure's size times the player's scale (this node's own scale is not counted).
    float getWidth() const;
    float getHeight() const;

    ss::Player* getPlayer() const { return player.get(); }
    const std::string& getDataKey() const { return dataKey; }

    // Called at the end of every load.
    virtual void onFinishedPrepare() {}

protected:
    PartsSSPlayer() = default;

    engine::RefPtr<ss::Player> player;
    std::string dataKey;
    EndCallback endCallback;
    float figureWidth = 0.0f;
    float figureHeight = 0.0f;
};
