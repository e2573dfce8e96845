/*
 * Plays named lists of pictures by swapping the frame of one sprite. play() picks a movement and a
 * frame range, update() turns the elapsed time into a frame number, and showFrame() draws it;
 * QKMOVIECLIP_COMPLETE is raised after the last round. SQDie() is a separate path: it hides the
 * sprite while a texture break node flies the pieces, and a completion listener shows it again.
 */
#include "widgets/QKMovieClip.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Sprite.h"
#include "widgets/Look.h"
#include "widgets/QKTextureBreak.h"
#include "widgets/WidgetHost.h"

namespace nf {

// --- movie clip --------------------------------------------------------------------------------------------

QKMovieClip::QKMovieClip() { setClassName("QKMovieClip"); }

std::shared_ptr<QKMovieClip> QKMovieClip::create(std::string_view file) {
    auto clip = create();
    if (!clip->setMovieClipFile(file)) return nullptr;
    return clip;
}

bool QKMovieClip::setMovieClipFile(std::string_view file) {
    auto* host = WidgetHost::current();
    if (!host || !host->movieClips) return false;
    auto data = host->movieClips(file);
    if (!data) return false;
    // The name and data change only once the read has succeeded, so a failed load leaves the clip
    // as it was.
    file_ = std::string(file);
    setData(*data);
    return true;
}

void QKMovieClip::setData(MovieClipData data) {
    data_ = std::move(data);
    // A rate of zero or less in the data keeps the rate already in use.
    fps_ = data_.fps > 0 ? data_.fps : fps_;
    playing_ = false;
    // The first picture of the first movement is shown as a still; playing starts only with
    // play().
    if (!data_.order.empty()) {
        movement_ = data_.order.front();
        showFrame(0);
    }
}

std::string QKMovieClip::getMovementNameStrings() const {
    std::string out;
    for (const auto& name : data_.order) out += (out.empty() ? "" : ";") + name;
    return out;
}

void QKMovieClip::play(std::string_view movement, int repeat, float delay, int startFrame, int endFrame) {
    const auto it = data_.movements.find(std::string(movement));
    // An unknown or empty movement is reported and whatever is playing goes on undisturbed.
    if (it == data_.movements.end() || it->second.empty()) {
        WidgetHost::reportError("QKMovieClip '" + file_ + "': no movement " + std::string(movement));
        return;
    }
    const int last = static_cast<int>(it->second.size()) - 1;
    movement_ = it->first;
    repeat_ = repeat;
    delay_ = delay;
    start_ = std::clamp(startFrame, 0, last);
    // The end is clamped from start_ upwards, so the range holds at least one frame, which
    // update() relies on when it divides by the span. With 10 frames, start 3 and end 1 give 3..3.
    end_ = endFrame < 0 ? last : std::clamp(endFrame, start_, last);
    played_ = 0;
    // Time starts below zero to make the delay: update() waits until it reaches 0, while the start
    // frame is already on show.
    time_ = -delay;
    playing_ = true;
    showFrame(start_);
    setUpdateEnabled(true);
}

void QKMovieClip::play() {
    if (data_.order.empty()) {
        WidgetHost::reportError("QKMovieClip '" + file_ + "': no movements");
        return;
    }
    play(data_.order.front());
}

Size QKMovieClip::getMovieSize() const {
    if (data_.order.empty()) return {};
    const auto it = data_.movements.find(data_.order.front());
    if (it == data_.movements.end() || it->second.empty()) return {};
    return WidgetHost::pictureSize(it->second.front()).value_or(Size{});
}

void QKMovieClip::stop() {
    playing_ = false;
    setUpdateEnabled(false);
}

void QKMovieClip::showFrame(int frame) {
    frame_ = frame;
    const auto it = data_.movements.find(movement_);
    if (it == data_.movements.end() || frame < 0 || frame >= static_cast<int>(it->second.size())) return;
    const std::string& picture = it->second[frame];
    // One sprite serves all pictures. Its frame is swapped only when the name differs, so update()
    // may ask for the same frame on many ticks.
    if (!sprite_) {
        sprite_ = engine::Sprite::create(picture);
        addRenderer(sprite_, look::kBackZ);
    } else if (sprite_->getPictureName() != picture) {
        sprite_->setSpriteFrame(picture);
    }
    look::shade(*sprite_, *this);
    // The first picture sizes a clip that has no size yet; later pictures are centred in that box
    // without changing it.
    if (getContentSize() == Size{}) setContentSize(sprite_->getContentSize());
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void QKMovieClip::update(float dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ < 0) return;
    const int span = end_ - start_ + 1;
    // Example: for frames 2..5 at 10 fps, the span is 4. At 0.95 s step is 9, round is 2 and the
    // frame is 2 + 9 % 4 = 3.
    const int step = static_cast<int>(time_ * fps_);
    const int round = step / span;
    // A negative count never ends, and 0 plays once like 1. With repeat 2 and a span of 4, playing
    // ends at step 8.
    if (repeat_ >= 0 && round >= std::max(1, repeat_)) {
        showFrame(end_);
        // Cleared before the event, so that a listener can call play() for the next movement
        // without it being undone here.
        playing_ = false;
        // Keeps the clip alive while listeners run, in case one of them drops the last other
        // reference.
        auto self = shared();
        fire(QKMOVIECLIP_COMPLETE, *this);
        return;
    }
    played_ = round;
    showFrame(start_ + step % span);
}

void QKMovieClip::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKMovieClip&>(source);
    file_ = s.file_;
    setData(s.data_);
    // This must follow setData(), which would replace a rate set through setFrameFps() with the
    // one in the data.
    fps_ = s.fps_;
}

std::string QKMovieClip::getFrameTexture(std::string_view movement, int index) const {
    const auto it = data_.movements.find(std::string(movement));
    if (it == data_.movements.end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<std::size_t>(index)];
}

void QKMovieClip::SQDie(const TextureBreakOptions& options) {
    if (!pTextureBreak) {
        pTextureBreak = QKTextureBreak::create();
        pTextureBreak->setAnchorPoint({0, 1});
        addRenderer(pTextureBreak, look::kBackZ + 1);
    }
    QKTextureBreak& breaker = *pTextureBreak;
    if (options.rect) breaker.setParticleRect(*options.rect);
    if (options.minVelX) breaker.setMinVelX(*options.minVelX);
    if (options.maxVelX) breaker.setMaxVelX(*options.maxVelX);
    if (options.minVelY) breaker.setMinVelY(*options.minVelY);
    if (options.maxVelY) breaker.setMaxVelY(*options.maxVelY);
    if (options.aX) breaker.setAccelerateX(*options.aX);
    if (options.aY) breaker.setAccelerateY(*options.aY);
    if (options.crushTime) breaker.setCrushTime(*options.crushTime);
    if (options.deadTime) breaker.setDeadTime(*options.deadTime);
    if (options.reverse) breaker.setReverseXEnabled(*options.reverse);

    // The frame on show is the default; a requested one replaces it only if both the name and the
    // asset are found.
    engine::SpriteFramePtr frame = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    if (options.display) {
        const std::string name = getFrameTexture(options.display->mov, options.display->index);
        auto* assets = engine::Assets::current();
        if (!name.empty() && assets) {
            if (auto found = assets->frame(name)) frame = found;
        }
    }
    breaker.setDisplayFrame(frame);

    // The break covers the picture where it stands: its top-left corner at the picture's.
    if (sprite_) {
        const Size box = sprite_->getContentSize();
        const Vec2 anchor = sprite_->getAnchorPoint();
        breaker.setScale(sprite_->getScaleX());
        // The break is anchored at its top-left corner, hence this corner of the sprite. A 100 x
        // 80 sprite at (50, 40) with anchor (0.5, 0.5) and scale 1 gives (0, 80).
        breaker.setPosition(sprite_->getPositionX() - box.width * anchor.x * sprite_->getScaleX(),
                            sprite_->getPositionY() + box.height * (1 - anchor.y) * sprite_->getScaleY());
    }
    // The clip owns the break node, which holds the listener. A strong reference to the clip in
    // there would form a cycle and keep both alive.
    std::weak_ptr<engine::Sprite> render = sprite_;
    std::weak_ptr<engine::Node> self = weak_from_this();
    auto done = options.func;
    breaker.addZQListener(QKTEXTUREBREAK_COMPLETE, [render, self, done](QKTextureBreak&) {
        if (auto picture = render.lock()) picture->setVisible(true);
        auto clip = std::static_pointer_cast<QKMovieClip>(self.lock());
        if (done && clip) done(*clip);
    });
    breaker.setVisible(true);
    if (sprite_) sprite_->setVisible(false);
    breaker.start();
}

}  // namespace nf
