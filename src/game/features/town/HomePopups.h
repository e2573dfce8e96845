#pragma once
// The small popups of the town: the server's notice, the picture popups that greet a player after login (the first
// top-up, the second day, the promotion week), the social account's page, a web page in the notice's frame, and
// the daily notice's pictures and the poster wall.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf::town {

/// A picture with a button that leads to what it shows (when it has one) and a close button.
class PicturePopup : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "town/showFirstpay";
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

protected:
    struct Look {
        std::string_view picture;
        bool action = true;
        bool clickSound = true;
    };
    PicturePopup(std::string_view className, Look look);
    /// What the action button does once the popup has closed.
    virtual void act() {}

private:
    void closeSelf();
    Look look_;
};

class ShowFirstPayLayer final : public PicturePopup {
public:
    static constexpr std::string_view kPath = "logic.home.ShowFirstPayLayer";
    ShowFirstPayLayer();

private:
    void act() override;
};

class ShowSecondDayLayer final : public PicturePopup {
public:
    static constexpr std::string_view kPath = "logic.home.ShowSecondDayLayer";
    ShowSecondDayLayer();

private:
    void act() override;
};

class SBAddLayer final : public PicturePopup {
public:
    static constexpr std::string_view kPath = "logic.home.SBAddLayer";
    SBAddLayer();
};

/// The notice text saved at login, scrolling when it is longer than the frame.
class NoticeLayer : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.home.NoticeLayer";
    static constexpr std::string_view kLayout = "town/notice";
    NoticeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void drawNotice(const std::string& text);
};

/// A web page in the notice's frame: shown through the publisher's web view where there is one.
class TmallWebLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.home.TmallWebLayer";
    explicit TmallWebLayer(std::string address = {});
    static void open(const std::string& address);
    void initUI(const WidgetPtr& ui) override;
    void onShow() override;
    void registerEvents() override;
    void setAddress(std::string address) { address_ = std::move(address); }
    const std::string& address() const { return address_; }

private:
    /// Where the publisher's web view lies: inside the frame of a 960-wide area centred in the window.
    static constexpr Vec2 kPageArea{960, 640}, kPageAt{145, 135};
    static constexpr Size kPageSize{660, 350};
    std::string address_;
};

class WeixinLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.home.WeixinLayer";
    static constexpr std::string_view kLayout = "town/WeiXin";
    WeixinLayer();
    void registerEvents() override;
};

/// The daily notice: the announced pictures one after another; after the last one the fourteen-day goals.
class EverydayNotice final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.home.EverydayNotice";
    EverydayNotice();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    /// The id shown now (from the manager's list), none once the notice has ended.
    std::optional<int> currentId() const;
    bool ended() const { return ended_; }

private:
    /// Shows the picture at current_, passing over missing ones; false when none is left to show.
    bool showCurrent(bool blink);
    void next();
    void end();

    std::vector<int> ids_;
    std::size_t current_ = 0;
    bool ended_ = false, finished_ = false;
};

/// Players' words about the game, up to nine, from the poster table.
class HaiBaoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.home.HaiBaoLayer";
    static constexpr std::string_view kLayout = "town/haibao";
    static constexpr int kPanels = 9;
    HaiBaoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
};

}  // namespace nf::town
