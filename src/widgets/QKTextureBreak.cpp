/*
 * start() cuts the frame into sprites, gives each a random velocity and a delay by row, and turns
 * frame updates on; update() then places each sprite from the elapsed time. finish() turns updates
 * off and raises the completion event, either at the end of the flight or straight from start()
 * when there is nothing to cut, so a handler has to be set before start(). Spent pieces stay
 * hidden in the list until the next start() removes them.
 */
#include "widgets/QKTextureBreak.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace nf {
namespace {
/// Pieces are about this many design units square, and a frame is cut into at most this many along each side.
constexpr float kPieceSide = 8;
constexpr int kMostPiecesPerSide = 16;
}  // namespace

QKTextureBreak::QKTextureBreak() {
    setClassName("QKTextureBreak");
    setAnchorPoint({0, 1});
}

void QKTextureBreak::setDisplayFrame(engine::SpriteFramePtr frame) {
    frame_ = std::move(frame);
    if (frame_) setContentSize(frame_->designSize());
}

float QKTextureBreak::random(float low, float high) {
    // The unsigned product wraps by design; the upper 24 bits give a unit in [0, 1). The seed
    // carries on between runs, so a restart draws new velocities.
    seed_ = seed_ * 1664525u + 1013904223u;
    const float unit = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    return low + (high - low) * unit;
}

std::size_t QKTextureBreak::livePieces() const {
    return static_cast<std::size_t>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.sprite->isVisible(); }));
}

void QKTextureBreak::start() {
    for (auto& piece : pieces_) removeRenderer(piece.sprite.get());
    pieces_.clear();
    time_ = 0;
    running_ = true;
    if (!frame_ || frame_->scale <= 0) {
        finish();
        return;
    }
    const Size full = frame_->designSize();
    Rect area = rect_.size.width > 0 && rect_.size.height > 0 ? rect_ : Rect{{0, 0}, full};
    // Only the part of the area that the stored picture covers has pixels to cut.
    const float scale = frame_->scale;
    // Offset and pixel size are divided by the scale, so the stored picture can be intersected
    // with the area in design units.
    const Rect stored{{frame_->offset.x / scale, frame_->offset.y / scale},
                      {frame_->rect.size.width / scale, frame_->rect.size.height / scale}};
    const float left = std::max(area.minX(), stored.minX()), top = std::max(area.minY(), stored.minY());
    const float right = std::min(area.maxX(), stored.maxX()), bottom = std::min(area.maxY(), stored.maxY());
    if (right <= left || bottom <= top) {
        finish();
        return;
    }
    // A width of 100 gives ceil(12.5) = 13 columns; 200 would give 25 and is held to 16, each 12.5
    // wide.
    const int columns = std::clamp(static_cast<int>(std::ceil((right - left) / kPieceSide)), 1, kMostPiecesPerSide);
    const int rows = std::clamp(static_cast<int>(std::ceil((bottom - top) / kPieceSide)), 1, kMostPiecesPerSide);
    const float w = (right - left) / columns, h = (bottom - top) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float x = left + column * w, y = top + row * h;
            auto part = std::make_shared<engine::SpriteFrame>(*frame_);
            part->name = frame_->name + "#" + std::to_string(row * columns + column);
            // Back to texture pixels, measured from the stored picture's corner: at scale 2, a
            // piece 8 units in starts 16 pixels in.
            part->rect = Rect{
                {frame_->rect.minX() + (x - stored.minX()) * scale, frame_->rect.minY() + (y - stored.minY()) * scale},
                {w * scale, h * scale}};
            part->offset = {};
            part->originalSize = Size{w * scale, h * scale};
            part->slice.reset();
            Piece piece;
            piece.sprite = engine::Sprite::createWithFrame(part);
            // Node space is y up with the frame's top edge at the box's top.
            piece.home = {x + w / 2, full.height - (y + h / 2)};
            piece.sprite->setPosition(piece.home);
            float vx = random(minVel_.x, maxVel_.x);
            if (reverseX_) vx = -vx;
            piece.velocity = {vx, random(minVel_.y, maxVel_.y)};
            // With 5 rows and a crush time of 0.3 the delays are 0, 0.075, 0.15, 0.225 and 0.3; a
            // single row would divide by zero.
            piece.delay = rows > 1 ? crushTime_ * static_cast<float>(row) / static_cast<float>(rows - 1) : 0;
            addRenderer(piece.sprite, 0);
            pieces_.push_back(std::move(piece));
        }
    }
    setUpdateEnabled(true);
}

void QKTextureBreak::update(float dt) {
    if (!running_) return;
    time_ += dt;
    bool alive = false;
    for (auto& piece : pieces_) {
        const float t = time_ - piece.delay;
        if (t <= 0) {
            alive = true;
            continue;
        }
        // Tested before the fade below, so a dead time of 0 never reaches the division.
        if (t >= deadTime_) {
            piece.sprite->setVisible(false);
            continue;
        }
        alive = true;
        piece.sprite->setPosition(piece.home.x + piece.velocity.x * t + accel_.x * t * t / 2,
                                  piece.home.y + piece.velocity.y * t + accel_.y * t * t / 2);
        piece.sprite->setOpacity(static_cast<std::uint8_t>(255 * (1 - t / deadTime_)));
    }
    if (!alive) finish();
}

void QKTextureBreak::finish() {
    // The state is settled before the event, so a handler can call start() again.
    running_ = false;
    setUpdateEnabled(false);
    fire(QKTEXTUREBREAK_COMPLETE, *this);
}

}  // namespace nf
