#pragma once
// Downloads the server list and hands it to the store: servers with their zones, addresses, state and badges.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/login/SaveManager.h"

namespace nf::login {

class LogonHelper final : public Manager {
public:
    /// A list arrived and replaced the store's lists.
    static constexpr Event<> MSG_DOWNLOAD_SEVERLIST{"MSG_DOWNLOAD_SEVERLIST"};
    /// A notice text arrived and was saved.
    static constexpr Event<> MSG_NOTICE_ARRIVED{"LogonHelper.MSG_NOTICE_ARRIVED"};

    /// Fetches the list from the complete address (query included).
    void requestServerList(const std::string& url);
    /// Repeats the last request; the caller shows the loading overlay after the call and its end hides it.
    void requestServerListAgain();
    /// False while a request is under way.
    bool complete = true;

    /// Fetches the notice text; only a reply with status 200 replaces the saved one, so an error page never becomes
    /// the notice. The end of the fetch, whatever it brought, lowers the loading overlay the caller raised, even when
    /// the screen that asked is gone by then.
    void requestNotice(const std::string& url);
    bool noticePending() const { return notice_.has_value(); }

    struct Lists {
        std::vector<ServerRecord> servers;
        std::vector<ZoneRecord> zones;
    };
    /// Reads a list reply: {"servers": [...], "zones": [...]}; nothing when it is not one. Servers without an id or
    /// an address are left out.
    static std::optional<Lists> parse(std::string_view text);

private:
    void fetch(bool hideLoadingAtEnd);

    std::string lastUrl_;
    std::optional<int> pending_, notice_;
    int loadingToHide_ = 0;
};

}  // namespace nf::login
