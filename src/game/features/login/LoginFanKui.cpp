/*
 * Runs the player feedback form: it collects a server, a question type and a text, posts them, and
 * lists frequent questions with answers that unfold. open() first fetches the submission counts
 * and creates the form only when they arrive. Picking a server starts a request for the player's
 * role name there, and submit() checks the collected state before sendQuestionToServer posts it.
 * The functions that judge input and read replies are kept apart from the widgets, and malformed
 * JSON reaches them as an empty object. The two drop-downs share one open flag, and the loading
 * veil is raised around the role name and submission requests.
 */
#include "game/features/login/LoginFanKui.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "framework/core/Settings.h"
#include "framework/net/HttpService.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKPlugins.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/LoginTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "host/Http.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTextField.h"
#include "widgets/ZQEvent.h"

namespace nf::login {
using data::stringUtils::format;

namespace {

ScreenRegistration<LoginFanKui> loginFanKuiRegistration{std::string(LoginFanKui::kPath)};

constexpr float kRowGap = 10, kInnerWidth = 400, kInnerExtra = 20, kAnswerWidth = 400;

/// A reply's JSON object, or an empty one when the body is none.
nlohmann::json replyOf(const std::string& body) {
    // The last argument turns parse exceptions off: a malformed body gives a discarded value,
    // which fails the object test like an array or a bare number would.
    auto json = nlohmann::json::parse(body, nullptr, false);
    return json.is_object() ? json : nlohmann::json::object();
}

std::string textOf(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return {};
    // A value that is not a string is written out as JSON, so the number 12 comes back as "12".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void veil(bool up) {
    if (auto* view = Game::current().find<LoadingView>()) up ? view->showLoading() : view->hideLoading();
}

// The row must contain a widget of this name, since the result is dereferenced at once.
QKWidget& widgetIn(QKWidget& row, std::string_view name) { return *dynamic_cast<QKWidget*>(row.findDescendant(name)); }

/// A count in a reply: a whole number that fits, else 0 (a fraction or a number out of range is no count).
int numberOf(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return 0;
    // The unsigned test has to come first, because is_number_integer is also true for unsigned
    // values. 3000000000 exceeds the int range and gives 0, while -5 takes the signed branch and
    // stays -5.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value) : 0;
    }
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                   ? static_cast<int>(value)
                   : 0;
    }
    return 0;
}

}  // namespace

// --- the rules -------------------------------------------------------------------------------------------------

LoginFanKui::SubmitCheck LoginFanKui::checkSubmit(int count, const std::string& text, std::optional<int> type,
                                                  bool server, const std::string& roleName) {
    // The order decides which message the player sees when several things are missing. NoRole must
    // stay last: submit() lets the player confirm past it, and by then the limit, text, type and
    // server have all passed.
    if (count >= kSubmissionLimit) return SubmitCheck::NoTime;
    if (text.empty()) return SubmitCheck::NoText;
    if (!type) return SubmitCheck::NoType;
    if (!server) return SubmitCheck::NoServer;
    if (roleName.empty()) return SubmitCheck::NoRole;
    return SubmitCheck::Ok;
}

std::string LoginFanKui::feedbackBody(const std::string& userId, int serverId, int type, const std::string& content,
                                      const std::optional<std::string>& phoneType, std::int64_t createTime) {
    const std::pair<const char*, std::string> fields[] = {{"userId", userId},
                                                          {"serverId", std::to_string(serverId)},
                                                          {"type", std::to_string(type)},
                                                          {"content", content},
                                                          {"phoneType", phoneType.value_or("NULL")},
                                                          {"loginIp", "NULL"},
                                                          {"createTime", std::to_string(createTime)}};
    std::string body;
    // The separator is left out only while the body is still empty, giving
    // "userId=0001&serverId=3&type=2" and so on. Only the values are encoded; the keys are plain
    // literals.
    for (const auto& [key, value] : fields)
        body += (body.empty() ? "" : "&") + std::string(key) + "=" + host::percentEncode(value);
    return body;
}

std::optional<LoginFanKui::QuestionCounts> LoginFanKui::questionCounts(const std::string& reply) {
    const auto json = replyOf(reply);
    // "count" alone decides whether the reply is usable, as it is the number the submission limit
    // is checked against. Without it open() shows no form, whereas a missing "allCount" or
    // "handleCount" just reads as 0.
    if (!json.contains("count")) return std::nullopt;
    return QuestionCounts{numberOf(json, "allCount"), numberOf(json, "handleCount"), numberOf(json, "count")};
}

std::optional<std::string> LoginFanKui::playerNameOf(const std::string& reply) {
    const auto json = replyOf(reply);
    // No value means the key is absent; a present but empty name is returned as an empty string.
    // The form ends up without a role name in both cases.
    if (!json.contains("playerName")) return std::nullopt;
    return textOf(json, "playerName");
}

bool LoginFanKui::accepted(const std::string& reply) {
    const auto json = replyOf(reply);
    const auto it = json.find("statusCode");
    // Only the string "1" counts as success. A numeric 1, another code or an unreadable body is a
    // refusal.
    return it != json.end() && it->is_string() && it->get<std::string>() == "1";
}

std::string LoginFanKui::userId() {
    const auto* plugin = Game::current().find<QKPlugins>();
    const auto id = plugin ? plugin->getUserID() : std::nullopt;
    // A missing plugin, a missing id and an empty id all fall back to the same fixed id, so
    // requests carry a user id in every case.
    return id && !id->empty() ? *id : "0001";
}

std::string LoginFanKui::serviceUrl(std::string_view operation) {
    const auto& settings = the<Settings>();
    std::string base = settings.feedbackUrl;
    // A configured feedback address is used exactly as it stands, so it must bring its own closing
    // slash. Otherwise the address is built from the resource address: a base ending in "res" or
    // "res/" gives "res/feedback/getCount.do" for the operation "getCount.do". If both settings
    // are empty, the result is the relative "feedback/getCount.do".
    if (base.empty()) {
        base = settings.resourceUrl;
        if (!base.empty() && base.back() != '/') base += '/';
        base += "feedback/";
    }
    return base + std::string(operation);
}

void LoginFanKui::open(const Scope& owner) {
    // The request belongs to the caller's scope because no form exists yet. The callback captures
    // nothing and creates the form itself.
    the<net::HttpService>().get(owner, serviceUrl("getCount.do?userId=") + host::percentEncode(userId()),
                                [](const host::HttpResponse& response) {
                                    const auto counts = questionCounts(response.body);
                                    if (!counts) return;
                                    auto& alerts = the<AlertManager>();
                                    auto& form = alerts.addLayerToQueueAndCacheByFile<LoginFanKui>(
                                        kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
                                    // The counts are filled in before the queue is shown, so the
                                    // form does not appear without its numbers and submit() has
                                    // the current count.
                                    form.setQuestionNum(counts->all, counts->handled, counts->count);
                                    alerts.show();
                                });
}

// --- the form --------------------------------------------------------------------------------------------------

LoginFanKui::LoginFanKui() : BaseLayer(std::string(kLayout)) { setClassName("LoginFanKui"); }

void LoginFanKui::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    serverLabel_ = find<QKLabel>("panel_name.btn_fwq.txt_fwq");
    typeLabel_ = find<QKLabel>("panel_fklx.btn_fklx.txt_fklx");
    nameLabel_ = find<QKLabel>("panel_name.txt_name");
    field_ = find<QKTextField>("panel_fklx.txt_shurukuang1");
    questions_ = find<QKScrollView>("bgleft.panel_huadong");
    // Needs questions_ from the line above, since the rows are put into its inner container.
    createQuestionScrollView();
    nameLabel_->setText("");
    serverLabel_->setText(data::text("CommonManager_choose_server"));
    typeLabel_->setText(data::text("Question_Typle_Choice"));
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(kTextLimit);
    auto& store = the<SaveManager>();
    if (const auto* list = store.getServerList()) servers_ = *list;
    // Comes last because it writes to the labels and immediately asks for the role name; run
    // earlier, its server label would be overwritten by the prompt. With no current server the
    // prompts stay and no request is made.
    if (const auto* current = store.getCurrentSelectedServer()) choiceServerFunction(*current);
}

void LoginFanKui::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    const auto alive = scope().weak();
    // The weak handle to the form's scope is tested before the form is touched, so a text change
    // arriving after that scope has ended does nothing. Otherwise the placeholder shows exactly
    // while the field is empty.
    field_->addZQListener(QKTEXTFIELD_TEXTCHANGE, [this, alive](QKWidget&) {
        if (!alive.expired()) find("panel_fklx.txt_zhanwei")->setVisible(field_->getText().empty());
    });
    onClick("btn_djfz", [] {
        if (auto* device = Game::current().find<QKDeviceInfo>())
            device->copyToPasteBord(the<Settings>().feedbackContact);
        toastMessage(data::text("vipQQLayer_copy_suc"));
    });
    onClick("panel_name.btn_fwq", [this] { toggleServers(); });
    onClick("panel_choicefwq.btn_fwq", [this] { toggleServers(); });
    onClick("panel_fklx.btn_fklx", [this] { toggleTypes(); });
    onClick("panel_choicelx.btn_fklx", [this] { toggleTypes(); });
    onClick("panel_choicelx", [this] { toggleTypes(); });
    onClick("btn_tj", [this] { submit(); });
}

void LoginFanKui::setQuestionNum(int allCount, int handleCount, int count) {
    find<QKLabel>("panel_fankui.txt_numfk")->setText(std::to_string(allCount));
    find<QKLabel>("panel_fankui.txt_numfk2")->setText(std::to_string(handleCount));
    // This number is not displayed; it is kept for the limit check in submit().
    count_ = count;
}

// One flag serves both drop-downs, so while one is open the other's button only closes it.
void LoginFanKui::toggleServers() {
    // The rows are refreshed only when the toggle has just opened the list, not when it closes.
    if (toggleList("panel_choicefwq")) showServerList();
}

void LoginFanKui::toggleTypes() {
    if (toggleList("panel_choicelx")) showQuestionTypeList();
}

bool LoginFanKui::toggleList(std::string_view path) {
    open_ = !open_;
    find(path)->setVisible(open_);
    return open_;
}

void LoginFanKui::showServerList() {
    find<QKLabel>("panel_choicefwq.btn_fwq.txt_fwq")
        ->setText(server_ ? the<SaveManager>().getServerName(*server_) : data::text("CommonManager_choose_server"));
    // The row list is built once, on first opening. Later openings only set the count again,
    // because the row callback and templates are already in place.
    if (serverRowsMade_) return serverRows_.setCount(static_cast<int>(servers_.size()));
    serverRowsMade_ = true;
    serverRows_ = kit::RowList(*find("panel_choicefwq.panel_huadong"), *find("panel_choicefwq.panel_fwq"),
                               [this](QKWidget& row, int i) {
                                   const ServerRecord server = servers_.at(static_cast<std::size_t>(i));
                                   dynamic_cast<QKLabel*>(row.findDescendant("txt_fwq"))->setText(server.name);
                                   // The handler captures its own copy of the record, so a click
                                   // does not depend on the row index or on servers_ staying
                                   // unchanged.
                                   onClick(widgetIn(row, "btn_xian"), [this, server] { choiceServerFunction(server); });
                               });
    serverRows_.setCount(static_cast<int>(servers_.size()));
}

void LoginFanKui::showQuestionTypeList() {
    const auto& names = data::textList("QuestionTypeList");
    // type_ counts from 1 and the text list from 0: type 3 is shown with the name at index 2. No
    // type yet means the prompt.
    find<QKLabel>("panel_choicelx.btn_fklx.txt_fklx")
        ->setText(type_ ? names.at(static_cast<std::size_t>(*type_ - 1)) : data::text("Question_Typle_Choice"));
    if (typeRowsMade_) return typeRows_.setCount(static_cast<int>(names.size()));
    typeRowsMade_ = true;
    typeRows_ = kit::RowList(
        *find("panel_choicelx.panel_huadong"), *find("panel_choicelx.panel_fwq"), [this](QKWidget& row, int i) {
            const std::string name = data::textList("QuestionTypeList").at(static_cast<std::size_t>(i));
            dynamic_cast<QKLabel*>(row.findDescendant("txt_fwq"))->setText(name);
            onClick(widgetIn(row, "btn_xian"), [this, i, name] {
                // A choice closes the list by hand, so the flag must be cleared together with the
                // panel; otherwise the next press would count as closing.
                open_ = false;
                find("panel_choicelx")->setVisible(false);
                // Stored one higher than the row index, so the first row sends type 1.
                type_ = i + 1;
                typeLabel_->setText(name);
            });
        });
    typeRows_.setCount(static_cast<int>(names.size()));
}

void LoginFanKui::choiceServerFunction(const ServerRecord& server) {
    // initUI also calls this, with the list never opened, so it sets the closed state outright
    // instead of toggling it.
    open_ = false;
    find("panel_choicefwq")->setVisible(false);
    server_ = server;
    serverLabel_->setText(the<SaveManager>().getServerName(server));
    veil(true);
    const std::string url = serviceUrl("getPlayerName.do?userId=") + host::percentEncode(userId()) +
                            "&serverId=" + std::to_string(server.serverId);
    the<net::HttpService>().get(scope(), url, [this](const host::HttpResponse& response) {
        veil(false);
        // The former server's name is wiped before the reply is read. A reply without a name thus
        // leaves roleName_ empty, which submit() reports as NoRole, and a name from another server
        // is not sent along as if it were valid.
        roleName_.clear();
        nameLabel_->setText("");
        if (auto name = playerNameOf(response.body)) {
            roleName_ = std::move(*name);
            nameLabel_->setText(roleName_);
        }
    });
}

void LoginFanKui::submit() {
    // The text is taken once, so after the confirmation dialog the message sent is the one that
    // was checked, even if the field has changed.
    const std::string text = field_->getText();
    switch (checkSubmit(count_, text, type_, server_.has_value(), roleName_)) {
        case SubmitCheck::NoTime:
            toastMessage(format(data::text("Question_NoTime"), kSubmissionLimit).value_or(""));
            return;
        case SubmitCheck::NoText:
            toastMessage(data::text("Question_Tip_NULL"));
            return;
        case SubmitCheck::NoType:
            toastMessage(data::text("Question_Type_NULL"));
            return;
        case SubmitCheck::NoServer:
            toastMessage(data::text("Question_Server_NULL"));
            return;
        case SubmitCheck::NoRole:
            // A missing role name does not block the submission: the player is asked, and the
            // dialog's callback sends the text. The checks are not repeated there.
            the<connection::CommonManager>().showOperateSureLayer(
                [this, text](const std::any&) { sendQuestionToServer(text); }, nullptr,
                {.msg = data::text("Question_Role_NULL"), .showtype = LayerMode::BlockAndGrayClose});
            return;
        case SubmitCheck::Ok:
            return sendQuestionToServer(text);
    }
}

void LoginFanKui::sendQuestionToServer(const std::string& text) {
    const auto* device = Game::current().find<QKDeviceInfo>();
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // Both calls from submit() come after the type and server checks, so the zeros are mere
    // fallbacks. The time is in whole seconds since the system clock's epoch, and an unknown
    // machine name is sent as "NULL".
    const std::string body = feedbackBody(userId(), server_ ? server_->serverId : 0, type_.value_or(0), text,
                                          device ? device->getMachineName() : std::nullopt, now.count());
    veil(true);
    the<net::HttpService>().post(scope(), serviceUrl("setFeedBack.do"), body, [](const host::HttpResponse& response) {
        veil(false);
        // A refusal returns before the close call, so the form stays open with its text and the
        // player can try again.
        if (!accepted(response.body)) {
            toastMessage(data::text("Question_Fail"));
            return;
        }
        toastMessage(data::text("Question_Success"));
        the<AlertManager>().close();
    });
}

// --- the frequent questions ------------------------------------------------------------------------------------

void LoginFanKui::createQuestionScrollView() {
    // This row serves only as a pattern: it is hidden, and each clone has to be made visible
    // again.
    auto* rowTemplate = find("bgleft.bg_1");
    rowTemplate->setVisible(false);
    questions_->setBounceEnabled(true);
    const auto& table = data::QuestionData();
    rows_.clear();
    // The table is read from 1 up to and including its length.
    for (std::size_t i = 1; i <= table.length(); ++i) {
        const auto* question = table.objectAt(i);
        auto row = rowTemplate->clone();
        row->setVisible(true);
        // Anchored at the top left, so the position given in freshScrollPoint is the row's top
        // edge.
        row->setAnchorPoint({0, 1});
        dynamic_cast<QKLabel*>(row->findDescendant("txt_shunxu"))->setText(std::to_string(question->id));
        dynamic_cast<QKLabel*>(row->findDescendant("txt_zi"))->setText(question->question);
        auto* answer = dynamic_cast<QKLabel*>(row->findDescendant("txt_jieda"));
        // Sets a width of 400 - 48 = 352 and no fixed height. The height is measured below, so the
        // area and the text must both be set before that.
        answer->setTextAreaSize({kAnswerWidth - 48, 0});
        answer->setText(question->answer);
        answer->setVisible(false);
        const float folded = rowTemplate->getSize().height + kRowGap;
        // Both heights are worked out once and only switched between later. With a template 60
        // high and an answer 40 high, folded is 60 + 10 = 70 and unfolded is 40 + 70 + 10 = 120.
        rows_.push_back({row, folded, answer->getContentSize().height + folded + kRowGap, false});
        questions_->getInnerContainer()->addChild(row);
        // The handler keeps the index, not a reference to the entry, because later push_back calls
        // may move the vector's elements.
        const auto index = rows_.size() - 1;
        auto* fold = &widgetIn(*row, "btn_xiala");
        onClick(*fold, [this, index, answer, fold] {
            auto& entry = rows_.at(index);
            entry.shown = !entry.shown;
            answer->setVisible(entry.shown);
            fold->setScaleY(entry.shown ? -1.0f : 1.0f);  // turned about its horizontal axis
            // The list keeps to the top of its area, so every row finds its place again.
            freshScrollPoint(static_cast<int>(rows_.size()) - 1);
        });
    }
    freshScrollPoint(static_cast<int>(rows_.size()) - 1);
}

void LoginFanKui::freshScrollPoint(int fromRow) {
    // The rows stack upward from the bottom: a row's top edge stands its own height above the one below it, so the
    // first row is at the top; the rows below the one that changed stay where they are. A short list keeps to the
    // top of the area.
    float total = 0;
    for (const auto& entry : rows_) total += entry.shown ? entry.unfolded : entry.folded;
    // The container is at least as high as the visible area; without that a short list could not
    // be pushed up to the top.
    const float inner = std::max(total + kInnerExtra, questions_->getSize().height);
    // Starts at the lower edge of the last row and leaves half the extra, 10, above the first.
    // With heights 70 and 120 in an area of 300: total 190, inner 300, start 300 - 190 - 10 = 100;
    // the last row's top is at 220 and the first row's at 290.
    float top = inner - total - kInnerExtra / 2;
    for (int i = static_cast<int>(rows_.size()) - 1; i >= 0; --i) {
        auto& entry = rows_[static_cast<std::size_t>(i)];
        top += entry.shown ? entry.unfolded : entry.folded;
        // Rows after fromRow are not moved, but their heights have already been added, so those
        // above them still land correctly. Passing the last index places every row.
        if (i <= fromRow) entry.row->setPosition({0, top});
    }
    questions_->setInnerContainerSize({kInnerWidth, inner});
}

}  // namespace nf::login
