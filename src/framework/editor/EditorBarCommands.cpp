// The editing mode's progress bars and sliders: their create commands with the editor's default pictures (both
// report their percentage on a click while design mode is off) and the commands of their kinds.
#include <string>

#include "framework/editor/EditorKinds.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKSlider.h"

namespace nf::editor {
namespace {

// The four paths serve twice: the create commands set them on a new widget, and the load commands
// hand them to pictureOr as the fallback. Changing one changes both.
constexpr const char* kBarTexture = "test/textBg.png";
constexpr const char* kSliderBar = "test/slider_bar.png";
constexpr const char* kSliderBall = "test/sliderThumb.png";
constexpr const char* kSliderProgress = "test/silder_progressBar.png";
constexpr float kFullBar = 100;

// Both keys are read without a test here, so each command that uses this names nX and nY among its
// keys.
Vec2 pointOf(const Value& args) {
    return {static_cast<float>(args["nX"].asNumber()), static_cast<float>(args["nY"].asNumber())};
}

/// The shell's direction codes 0 to 5; any other is the left-to-right bar.
LoadingBarDirection directionOf(const Value& args) {
    // The code arrives as a double, so it is compared with its whole part before the cast to the
    // enum. For example 2.5 gives whole 2, differs, and yields the left bar; 6 and -1 fail the
    // range test and yield it too. The upper bound relies on QKLOADINGBAR_CIRCLE_RIGHT being the
    // highest direction.
    const double code = args["nDirection"].asNumber();
    const int whole = static_cast<int>(code);
    if (code != whole || whole < 0 || whole > static_cast<int>(QKLOADINGBAR_CIRCLE_RIGHT)) return QKLOADINGBAR_LEFT;
    return static_cast<LoadingBarDirection>(whole);
}

// The table is taken by reference, so the commands land in the session's own table; a copy would
// be lost on return.
void registerLoadingBar(EditorSession& s) {
    auto& t = s.kinds["LoadingBar"];
    kindCommand<QKLoadingBar>(t, "loadTexture", {"szName"}, [](Entry&, QKLoadingBar& bar, const Value& a) {
        // The percentage is read before the texture changes and set again after it, so a bar at 40
        // still shows 40 with its new picture, whatever setTexture does to the fill.
        const float shown = bar.getPercent();
        bar.setTexture(pictureOr(a, "szName", kBarTexture));
        bar.setPercent(shown);
    });
    kindCommand<QKLoadingBar>(t, "setDirection", {"nDirection"},
                              [](Entry&, QKLoadingBar& bar, const Value& a) { bar.setDirection(directionOf(a)); });
    kindCommand<QKLoadingBar>(t, "setPercent", {"nPercent"}, [](Entry&, QKLoadingBar& bar, const Value& a) {
        bar.setPercent(static_cast<float>(a["nPercent"].asNumber()));
    });
    kindCommand<QKLoadingBar>(t, "setMidPoint", {"nX", "nY"},
                              [](Entry&, QKLoadingBar& bar, const Value& a) { bar.setMidPoint(pointOf(a)); });
    kindCommand<QKLoadingBar>(t, "setBeginPoint", {"nX", "nY"},
                              [](Entry&, QKLoadingBar& bar, const Value& a) { bar.setBeginPoint(pointOf(a)); });
}

void registerSlider(EditorSession& s) {
    auto& t = s.kinds["Slider"];
    // The slider takes whole percentages, so 37.9 is cut to 37, while the loading bar above keeps
    // the fraction.
    kindCommand<QKSlider>(t, "setPercent", {"nPercent"}, [](Entry&, QKSlider& slider, const Value& a) {
        slider.setPercent(static_cast<int>(a["nPercent"].asNumber()));
    });
    kindCommand<QKSlider>(t, "loadBarTexture", {"szBarTexture"}, [](Entry&, QKSlider& slider, const Value& a) {
        slider.setBarTexture(pictureOr(a, "szBarTexture", kSliderBar));
    });
    kindCommand<QKSlider>(t, "loadSlidBallTextureNormal", {"szSlidBallTextureNormal"},
                          [](Entry&, QKSlider& slider, const Value& a) {
                              slider.setSlidBallTextureNormal(pictureOr(a, "szSlidBallTextureNormal", kSliderBall));
                          });
    // The pressed and disabled pictures have no default: the name goes to the slider as given, and
    // createSlider sets neither of them.
    kindCommand<QKSlider>(t, "loadSlidBallTexturePressed", {"szSlidBallTexturePressed"},
                          [](Entry&, QKSlider& slider, const Value& a) {
                              slider.setSlidBallTexturePressed(a["szSlidBallTexturePressed"].asString());
                          });
    kindCommand<QKSlider>(t, "loadSlidBallTextureDisabled", {"szSlidBallTextureDisabled"},
                          [](Entry&, QKSlider& slider, const Value& a) {
                              slider.setSlidBallTextureDisabled(a["szSlidBallTextureDisabled"].asString());
                          });
    kindCommand<QKSlider>(t, "loadProgressBarTexture", {"szProgressBarTexture"},
                          [](Entry&, QKSlider& slider, const Value& a) {
                              slider.setProgressBarTexture(pictureOr(a, "szProgressBarTexture", kSliderProgress));
                          });
}

}  // namespace

// Fills the session with the two create commands and then with the tables of both kinds. The
// makers only build and dress a widget; creator adds it to its parent and calls reportClicks
// afterwards, when the widget is already registered under its id.
void registerBarKinds(EditorSession& s) {
    creator(
        s, "createLoadingBar",
        [](EditorSession&, const std::string&, const Value&) {
            auto bar = QKLoadingBar::create();
            bar->setTexture(kBarTexture);
            bar->setDirection(QKLOADINGBAR_LEFT);
            // A new bar starts full, so its whole picture can be seen before any setPercent
            // arrives.
            bar->setPercent(kFullBar);
            return bar;
        },
        reportClicks);
    creator(
        s, "createSlider",
        [](EditorSession&, const std::string&, const Value&) {
            auto slider = QKSlider::create();
            slider->setBarTexture(kSliderBar);
            slider->setSlidBallTextureNormal(kSliderBall);
            slider->setProgressBarTexture(kSliderProgress);
            return slider;
        },
        reportClicks);
    // The two calls fill separate tables, so their order does not matter.
    registerLoadingBar(s);
    registerSlider(s);
}

}  // namespace nf::editor
