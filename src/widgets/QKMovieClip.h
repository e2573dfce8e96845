#pragma once
// A frame-by-frame movie clip: movements of pictures played at a rate, raising QKMOVIECLIP_COMPLETE at the end.
#include <map>
#include <string>
#include <vector>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Sprite;
}  // namespace nf::engine

namespace nf {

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

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void update(float dt) override;

private:
    void show(int frame);
    MovieClipData data_;
    std::string file_, movement_;
    std::shared_ptr<engine::Sprite> sprite_;
    int repeat_ = -1, start_ = 0, end_ = -1, frame_ = 0, played_ = 0;
    float fps_ = 24, delay_ = 0, time_ = 0;
    bool playing_ = false;
};

}  // namespace nf
