#include "framework/platform/QKWebView.h"

#include <cmath>

#include "framework/core/Log.h"
#include "host/Browser.h"

namespace nf {

QKWebView::QKWebView(QKNativeBridge& bridge, std::function<WebViewGeometry()> geometry,
                     std::function<bool(const std::string&)> browser)
    : bridge_(bridge), geometry_(std::move(geometry)), browser_(browser ? std::move(browser) : host::openInBrowser) {}

engine::Rect QKWebView::hostRect(const WebViewGeometry& g, engine::Rect design) {
    const float ratio = g.design.width / g.frame.width;
    const float visibleWidth = g.frame.width / g.scaleX, visibleHeight = g.frame.height / g.scaleY;
    const float offsetX = (visibleWidth - g.design.width) / 2, offsetY = (visibleHeight - g.design.height) / 2;
    return {{(design.origin.x + offsetX) / ratio, (design.origin.y + offsetY) / ratio},
            {design.size.width / ratio, design.size.height / ratio}};
}

void QKWebView::showWebView(const std::string& url, float x, float y, float width, float height) {
    const auto platform = bridge_.platform();
    if (platform != TargetPlatform::Other && geometry_) {
        const engine::Rect at = hostRect(geometry_(), {{x, y}, {width, height}});
        if (platform == TargetPlatform::Ios) {
            bridge_.callStaticMethod(kIosClass, "showWebView",
                                     BridgeNamed{{"x", double(at.origin.x)},
                                                 {"y", double(at.origin.y)},
                                                 {"width", double(at.size.width)},
                                                 {"height", double(at.size.height)}});
        } else {
            const auto whole = [](float v) { return static_cast<double>(std::lround(v)); };
            bridge_.callStaticMethod(
                kAndroidClass, "displayWebView",
                BridgeList{whole(at.origin.x), whole(at.origin.y), whole(at.size.width), whole(at.size.height)},
                "(IIII)V");
        }
    }
    updateURL(url);
    isShow = true;
}

void QKWebView::updateURL(const std::string& url) {
    switch (bridge_.platform()) {
        case TargetPlatform::Ios:
            bridge_.callStaticMethod(kIosClass, "updateURL", BridgeNamed{{"url", url}});
            break;
        case TargetPlatform::Android:
            bridge_.callStaticMethod(kAndroidClass, "updateURL", BridgeList{url});
            break;
        case TargetPlatform::Other:
            if (!browser_(url)) logWarning("web view: cannot open " + url);
            break;
    }
}

bool QKWebView::close() {
    if (!isShow) return false;
    removeWebView();
    return true;
}

void QKWebView::removeWebView() {
    isShow = false;
    if (bridge_.platform() == TargetPlatform::Ios)
        bridge_.callStaticMethod(kIosClass, "removeWebView");
    else if (bridge_.platform() == TargetPlatform::Android)
        bridge_.callStaticMethod(kAndroidClass, "removeWebView", {}, "()V");
}

void QKWebView::display(const BridgeTable& argument) {
    if (bridge_.platform() == TargetPlatform::Ios) {
        BridgeNamed named;
        for (const auto& [key, value] : argument) named[key] = value;
        bridge_.callStaticMethod(kIosClass, "display", named);
    } else if (bridge_.platform() == TargetPlatform::Android) {
        bridge_.callStaticMethod(kAndroidClass, "display", BridgeList{argument});
    }
}

}  // namespace nf
