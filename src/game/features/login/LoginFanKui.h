#pragma once
// The feedback form before login: the player picks a server (the form fetches the role name there), a kind of
// question and writes it; the form posts it to the feedback service. Beside it the frequent questions unfold their
// answers, and a button copies the customer-service contact.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/login/SaveManager.h"

namespace nf {
class QKLabel;
class QKScrollView;
class QKTextField;
}  // namespace nf

namespace nf::login {

class LoginFanKui final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.login.LoginFanKui";
    static constexpr std::string_view kLayout = "login/LoginFanKui";
    static constexpr int kSubmissionLimit = 3;
    static constexpr int kTextLimit = 180;

    /// Why a submission cannot go, in the order the form tests it.
    enum class SubmitCheck { Ok, NoTime, NoText, NoType, NoServer, NoRole };
    static SubmitCheck checkSubmit(int count, const std::string& text, std::optional<int> type, bool server,
                                   const std::string& roleName);
    /// The form body of a submission: every value percent-encoded, in the service's order.
    static std::string feedbackBody(const std::string& userId, int serverId, int type, const std::string& content,
                                    const std::optional<std::string>& phoneType, std::int64_t createTime);
    /// The player's counts in the service's reply (all questions, those answered, submissions today); nothing when
    /// the reply names no count. A number that is no whole count counts as 0.
    struct QuestionCounts {
        int all = 0, handled = 0, count = 0;
    };
    static std::optional<QuestionCounts> questionCounts(const std::string& reply);
    /// The role name in the service's reply; nothing when it names none.
    static std::optional<std::string> playerNameOf(const std::string& reply);
    /// Whether the service's reply says the submission arrived: statusCode is the text "1".
    static bool accepted(const std::string& reply);
    /// The player's id at the service: the plugin's, else "0001".
    static std::string userId();
    /// The service's address of an operation.
    static std::string serviceUrl(std::string_view operation);

    /// Opens the form after the service has told the player's counts (any other reply opens nothing), while the
    /// opener's scope lives.
    static void open(const Scope& owner);

    LoginFanKui();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setQuestionNum(int allCount, int handleCount, int count);
    void choiceServerFunction(const ServerRecord& server);
    void sendQuestionToServer(const std::string& text);
    void showServerList();
    void showQuestionTypeList();
    void createQuestionScrollView();
    void freshScrollPoint(int fromRow);

    const std::string& roleName() const { return roleName_; }

private:
    void toggleServers();
    void toggleTypes();
    /// Shows the drop-down at that path when none is open, else hides it; true when it opened.
    bool toggleList(std::string_view path);
    void submit();

    QKLabel *serverLabel_ = nullptr, *typeLabel_ = nullptr, *nameLabel_ = nullptr;
    QKTextField* field_ = nullptr;
    QKScrollView* questions_ = nullptr;
    std::optional<ServerRecord> server_;
    std::optional<int> type_;
    std::string roleName_;
    int count_ = 0;
    bool open_ = false;
    std::vector<ServerRecord> servers_;
    kit::RowList serverRows_, typeRows_;
    bool serverRowsMade_ = false, typeRowsMade_ = false;
    struct Question {
        WidgetPtr row;
        float folded = 0, unfolded = 0;
        bool shown = false;
    };
    std::vector<Question> rows_;
};

}  // namespace nf::login
