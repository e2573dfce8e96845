#pragma once
// A web page over the game, at a rectangle given in design coordinates. A phone lays its host's web view there;
// the desktop, which has none, hands the address to the system's browser.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "framework/platform/QKNativeBridge.h"

namespace nf {

/// The engine view's geometry that places a design rectangle on the device.
struct WebViewGeometry {
    engine::Size design, frame;
    float scaleX = 1, scaleY = 1;
};

class QKWebView final : public Service {
public:
    static constexpr const char* kIosClass = "WebViewController";
    static constexpr const char* kAndroidClass = "org/ninefold/client/GameWebView";

    /// browser opens an address on the desktop (the system's browser by default).
    QKWebView(QKNativeBridge& bridge, std::function<WebViewGeometry()> geometry,
              std::function<bool(const std::string&)> browser = nullptr);

    /// The rectangle on the device for a design rectangle: both axes scale by the width ratio, y unflipped.
    static engine::Rect hostRect(const WebViewGeometry& geometry, engine::Rect design);

    void showWebView(const std::string& url, float x, float y, float width, float height);
    void updateURL(const std::string& url);
    /// When shown: removes the view and gives true; otherwise false, calling nothing.
    bool close();
    /// Clears the shown flag and always removes the host's view.
    void removeWebView();
    void display(const BridgeTable& argument);

    bool isShow = false;

private:
    QKNativeBridge& bridge_;
    std::function<WebViewGeometry()> geometry_;
    std::function<bool(const std::string&)> browser_;
};

}  // namespace nf
