#pragma once
// The mail box: fight mails with their replays, system mails with their attachments and the claim-all and
// delete-read buttons, and the saved announcement; a system mail opens in its detail popup. The notice popup shows
// the notice table's text once a run.
#include <cstdint>
#include <memory>
#include <string>

#include "game/common/kit/TopBarScreen.h"

namespace nf {
class QKTableView;
}

namespace nf::chat {

/// How long ago, in the mail box's words: days, else hours, else minutes, else "just now".
std::string GetTimeString(double seconds);

class NotifyInfoLayer final : public kit::TopBarScreen {
public:
    static constexpr const char* kModule = "logic.notify.NotifyInfoLayer";
    static constexpr std::string_view kLayout = "chat/NotifyLayer";
    static constexpr float kCellHeight = 135, kCellWidth = 755;

    NotifyInfoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void infoBtnClickHandle(int index);
    void RefreshUI();
    void reloadData();
    void drawNotice();
    void HitGongGao();

private:
    void fillCell(QKTableViewCell& cell, int row);
    void setFightCell(QKWidget& cell, int row);
    void setSystemCell(QKWidget& cell, int row);
    void openMail(int row);
    void showListButtons(bool rows);
    void markTabs();

    std::shared_ptr<QKTableView> list_;
    int selected_ = 0;
};

class MailDetailLayer final : public BaseLayer {
public:
    static constexpr const char* kModule = "logic.notify.MailDetailLayer";
    MailDetailLayer();
    void registerEvents() override;
    void setNotifyId(std::int64_t id, bool canGet);
    void setText(const std::string& title, const std::string& subtitle, const std::string& body);

private:
    std::int64_t id_ = 0;
};

class NoticeLayer final : public BaseLayer {
public:
    static constexpr const char* kModule = "logic.notify.NoticeLayer";
    NoticeLayer();
    void registerEvents() override;
    void setText(const std::string& text);
};

}  // namespace nf::chat
