#pragma once
// A skeletal armature over the engine's: QKARMATURE_UPDATE at every update with the frame, QKARMATURE_COMPLETE when
// a play that does not loop ends.
#include <string>
#include <string_view>
#include <vector>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Armature;
}  // namespace nf::engine

namespace nf {

/// Loads skeleton description files into the engine's armature cache.
class QKResourceHelper {
public:
    static QKResourceHelper& instance();
    /// "effect/ui/level_up_light.xml": the built description of the same name is read; loading twice is harmless.
    bool addArmatureFromJsonFile(std::string_view path);
    /// The armatures that a description loaded by addArmatureFromJsonFile gave, in the cache's order.
    std::vector<std::string> getAnimationNames(std::string_view path) const;
};

class QKArmature : public QKWidget {
public:
    QKArmature();
    ~QKArmature() override;
    /// Null when no loaded description has that armature.
    static std::shared_ptr<QKArmature> create(std::string_view name);
    /// An armature with nothing to show yet (setArmature gives it one).
    static std::shared_ptr<QKArmature> create();
    std::string_view getDescription() const override { return "QKArmature"; }

    /// False (and nothing changes) when no loaded description has that armature.
    bool setArmature(std::string_view name);
    const std::string& getArmatureName() const { return name_; }
    /// The armature that a skeleton file provides: the file is loaded, then the first loaded armature name (in the
    /// cache's order) that holds the file's bare name ("effect/glow.json": "glow") is taken; empty when none does.
    static std::string getArmatureName(std::string_view path);
    void setAnimationFps(float fps);
    float getAnimationFps() const;
    /// Plays a movement by its index from 0; loop 1 repeats, 0 plays once, -1 keeps the movement's own.
    void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1);
    void play(std::string_view movement, int durationTo = -1, int durationTween = -1, int loop = -1);
    virtual void stop();
    virtual void resume();
    bool isPlaying() const;
    /// Speed of play (1 normal).
    void setAnimationScale(float scale);
    float getAnimationScale() const;
    /// The movement names joined by ";".
    std::string getMovementNameStrings() const;
    const std::string& getPlayMovieName() const;
    int getCurrentFrameIndex() const;
    engine::Armature* getEngineArmature() const { return armature_.get(); }
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;

private:
    void attach(std::shared_ptr<engine::Armature> armature);
    std::shared_ptr<engine::Armature> armature_;
    std::string name_;
};

}  // namespace nf
