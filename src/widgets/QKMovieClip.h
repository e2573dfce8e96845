#pragma once
// A frame-by-frame movie clip: movements of pictures played at a rate, raising QKMOVIECLIP_COMPLETE at the end.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Sprite;
}  // namespace nf::engine

namespace nf {

class QKTextureBreak;
class QKMovieClip;

/// How a clip breaks apart (QKMovieClip::SQDie). Every setting is optional: one left out keeps what an earlier break
/// of the same clip set, or the break's default.
struct TextureBreakOptions {
    /// Told with the clip once the pieces are gone and the picture shows again (not when the clip is gone).
    std::function<void(QKMovieClip&)> func;
    /// The part of the picture that breaks (design units from its top-left corner, y down).
    std::optional<Rect> rect;
    std::optional<float> minVelX, maxVelX, minVelY, maxVelY, aX, aY, crushTime, deadTime;
    /// Mirrors the pieces' flight in X.
    std::optional<bool> reverse;
    /// The picture that breaks: a frame of a movement; without it, the frame the clip shows.
    struct Display {
        std::string mov = "default";
        int index = 0;
    };
    std::optional<Display> display;
};

/// The movements of a movie clip: frame pictures per movement, played at a frame rate.
struct MovieClipData {
    std::map<std::string, std::vector<std::string>> movements;
    std::vector<std::string> order;  // movement names in the file's order
    float fps = 24;
};

class QKMovieClip : public QKWidget {
public:
    QKMovieClip();
    static std::shared_ptr<QKMovieClip> create() { return std::make_shared<QKMovieClip>(); }
    /// Null when the clip cannot be read.
    static std::shared_ptr<QKMovieClip> create(std::string_view file);
    std::string_view getDescription() const override { return "QKMovieClip"; }

    bool setMovieClipFile(std::string_view file);
    const std::string& getMovieClipFile() const { return file_; }
    void setData(MovieClipData data);
    /// Plays frames start..end (end -1: the last) of a movement `repeat` times (-1 for ever), after `delay` seconds.
    void play(std::string_view movement, int repeat = -1, float delay = 0, int startFrame = 0, int endFrame = -1);
    /// Plays the clip's default movement (its first) for ever.
    void play();
    /// The size of the clip's frames (the first frame of its first movement); zero without frames.
    Size getMovieSize() const;
    void stop();
    bool isPlaying() const { return playing_; }
    std::string getMovementNameStrings() const;
    void setFrameFps(float fps) { fps_ = fps > 0 ? fps : fps_; }
    float getFrameFps() const { return fps_; }
    const std::string& getPlayMovieName() const { return movement_; }
    int getRepeatCount() const { return repeat_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    float getDelayTime() const { return delay_; }
    int getCurrentFrame() const { return frame_; }
    void copyProperties(const QKWidget& source) override;
    /// Breaks the picture into flying pieces: the picture hides while they fly and shows again when they are gone.
    /// The break node is made on first use and kept (getTextureBreak), with the settings of earlier breaks.
    void SQDie(const TextureBreakOptions& options = {});
    QKTextureBreak* getTextureBreak() const { return pTextureBreak.get(); }
    /// The picture that draws the current frame (null before a frame was shown).
    engine::Sprite* getRender() const { return sprite_.get(); }
    /// The frame name of a movement's picture at an index; empty when there is none.
    std::string getFrameTexture(std::string_view movement, int index) const;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void update(float dt) override;

private:
    void showFrame(int frame);
    MovieClipData data_;
    std::string file_, movement_;
    std::shared_ptr<engine::Sprite> sprite_;
    std::shared_ptr<QKTextureBreak> pTextureBreak;
    int repeat_ = -1, start_ = 0, end_ = -1, frame_ = 0, played_ = 0;
    float fps_ = 24, delay_ = 0, time_ = 0;
    bool playing_ = false;
};

}  // namespace nf
