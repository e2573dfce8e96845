#pragma once
// A full-screen busy overlay with a spinning picture. One panel, made on first use and moved between parents; it
// outlives its removals. A show or hide may play a tween on it, stopping the one before.
#include <memory>
#include <string>

#include "framework/core/Game.h"
#include "framework/core/Tween.h"

namespace nf {

class QKPanel;
class QKImage;
class QKWidget;

class QKLoading final : public Service {
public:
    static constexpr int kZOrder = 100001;
    static constexpr std::string_view kSpinner = "zqloading.png";

    /// Prepares the overlay: a background picture, or translucent black; the spinner's picture.
    void lazyInit(const std::string& background = "", const std::string& texture = "");
    /// On the parent, else on the current scene; without either nothing is shown.
    void show(QKWidget* parent = nullptr, const std::string& background = "", const std::string& texture = "",
              TweenPtr tween = nullptr);
    void hide(TweenPtr tween = nullptr);

    bool isInit() const { return panel_ != nullptr; }
    QKPanel* panel() const { return panel_.get(); }
    QKImage* loadingImg() const { return image_.get(); }

private:
    void play(TweenPtr tween);
    std::shared_ptr<QKPanel> panel_;
    std::shared_ptr<QKImage> image_;
    TweenPtr current_;
};

}  // namespace nf
