// The editing mode's button groups, group buttons, drag panels and big maps. A group holds group buttons that the
// shell created as edited widgets of their own, or that the group made itself (addGroupButton) and the shell
// addresses by their index in the group.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "framework/editor/EditBigMap.h"
#include "framework/editor/EditorKinds.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::editor {
namespace {

constexpr const char* kGroupNormal = "test/groupbutton/com_btn3_n.png";
constexpr const char* kGroupPressed = "test/groupbutton/com_btn3_p.png";
constexpr const char* kButtonNormal = "test/button/com_btn3_n.png";
constexpr const char* kButtonPressed = "test/button/com_btn3_p.png";
constexpr const char* kGroupFont = "宋体";
constexpr Size kGroupSize{210, 100}, kDragPanelSize{350, 300};
constexpr std::array<const char*, 2> kLayoutTypes{"horizontal", "vertical"};
constexpr std::array<const char*, 4> kCorners{"left_top", "right_top", "left_bottom", "right_bottom"};
constexpr Color3 kDragPanelColour{230, 230, 230}, kBigMapColour{100, 100, 100};
constexpr Size kBigMapSize{100, 100};
constexpr std::uint8_t kDragPanelOpacity = 50;

/// A whole number given as a number or as digits in a text.
std::optional<int> wholeOf(const Value& v) {
    if (v.isNumber()) return static_cast<int>(v.asNumber());
    const std::string& text = v.asString();
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

std::shared_ptr<QKGroupButton> makeGroupButton() {
    auto button = QKGroupButton::create();
    button->setNormalTexture(kGroupNormal);
    button->setPressedTexture(kGroupPressed);
    button->setFontName(kGroupFont);
    return button;
}

/// The registered id of a group's member, or "" for a button the group made itself.
std::string registeredIdOf(const EditorSession& s, const Entry& group, const QKWidget* button) {
    for (const auto& id : group.children)
        if (const Entry* e = s.find(id); e && e->widget.get() == button) return id;
    return "";
}

enum class Relayout { Never, WhenFound, Always };

/// A button group's command on its member at args.nIndex: nothing without the keys; without such a member only the
/// relayout of `Always` happens.
void memberCommand(CommandTable& t, const char* name, std::initializer_list<const char*> keys, Relayout relayout,
                   std::function<void(EditorSession&, Entry&, QKButtonGroup&, QKGroupButton&, const Value&)> act) {
    std::vector<const char*> needs{"nIndex"};
    needs.insert(needs.end(), keys);
    t[name] = [needs, relayout, act = std::move(act)](EditorSession& s, const std::string& id, Value& a) {
        Entry* e = s.find(id);
        auto* group = e ? dynamic_cast<QKButtonGroup*>(e->widget.get()) : nullptr;
        if (!group || !std::all_of(needs.begin(), needs.end(), [&](const char* k) { return a.has(k); })) return false;
        QKGroupButton* button = group->getGroupButtonByIndex(static_cast<int>(a["nIndex"].asNumber()));
        if (button) act(s, *e, *group, *button, a);
        if (relayout == Relayout::Always || (relayout == Relayout::WhenFound && button)) {
            if (Entry* still = s.find(id))
                if (auto* g = dynamic_cast<QKButtonGroup*>(still->widget.get())) g->doLayout();
        }
        return false;
    };
}

void registerButtonGroup(EditorSession& s) {
    auto& t = s.kinds["ButtonGroup"];
    using G = QKButtonGroup;
    kindCommand<G>(t, "setRow", {"nRow"}, [](Entry&, G& g, const Value& a) {
        g.setColumn(static_cast<int>(a["nRow"].asNumber()));
        g.setRows(static_cast<int>(a["nRow"].asNumber()));
    });
    kindCommand<G>(t, "setColumn", {"nColumn"},
                   [](Entry&, G& g, const Value& a) { g.setColumn(static_cast<int>(a["nColumn"].asNumber())); });
    kindCommand<G>(t, "setHGap", {"nGap"}, [](Entry&, G& g, const Value& a) { g.setHGap(numberOf(a, "nGap")); });
    kindCommand<G>(t, "setVGap", {"nGap"}, [](Entry&, G& g, const Value& a) { g.setVGap(numberOf(a, "nGap")); });
    kindCommand<G>(t, "setLayoutGap", {"nX", "nY"}, [](Entry&, G& g, const Value& a) {
        g.setHGap(numberOf(a, "nX"));
        g.setVGap(numberOf(a, "nY"));
        g.doLayout();
    });
    t["setLayoutType"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* g = e ? dynamic_cast<G*>(e->widget.get()) : nullptr;
        if (!g) return false;
        if (a.has("szType")) {
            g->setLayoutType(a["szType"].asString());
        } else if (a.has("nType")) {
            const std::optional<int> n = wholeOf(a["nType"]);
            if (n && *n >= 0 && *n < static_cast<int>(kLayoutTypes.size())) g->setLayoutType(kLayoutTypes[*n]);
        }
        g->doLayout();
        return false;
    };
    kindCommand<G>(t, "setLayoutDirect", {"szType"}, [](Entry&, G& g, const Value& a) {
        const Value& type = a["szType"];
        if (type.isNumber()) {
            const int n = static_cast<int>(type.asNumber());
            if (n >= 0 && n < static_cast<int>(kCorners.size())) g.setLayoutDirect(kCorners[n]);
        } else {
            g.setLayoutDirect(type.asString());
        }
    });
    kindCommand<G>(t, "addGroupButton", {}, [](Entry&, G& g, const Value& a) {
        auto button = makeGroupButton();
        if (const std::string& normal = a["szNormalTexture"].asString(); !normal.empty())
            button->setNormalTexture(normal);
        if (const std::string& pressed = a["szPressTexture"].asString(); !pressed.empty())
            button->setPressedTexture(pressed);
        if (a.has("szText")) button->setText(a["szText"].asString());
        if (a.has("bRet")) button->setSelect(a["bRet"].asBool());
        g.addGroupButton(button);
        g.doLayout();
    });
    using B = QKGroupButton;
    using S = EditorSession;
    memberCommand(t, "setGroupButtonNormalTexture", {"szNormalTexture"}, Relayout::WhenFound,
                  [](S&, Entry&, G&, B& b, const Value& a) {
                      b.setNormalTexture(pictureOr(a, "szNormalTexture", kGroupNormal));
                  });
    memberCommand(
        t, "setGroupButtonPressTexture", {"szText"}, Relayout::WhenFound,
        [](S&, Entry&, G&, B& b, const Value& a) { b.setPressedTexture(pictureOr(a, "szText", kGroupPressed)); });
    t["changeGroupButtonIndex"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* g = e ? dynamic_cast<G*>(e->widget.get()) : nullptr;
        if (g && a.has("nTargetIndex") && a.has("nIndex"))
            g->changeGroupButtonIndex(static_cast<int>(a["nTargetIndex"].asNumber()),
                                      static_cast<int>(a["nIndex"].asNumber()));
        return false;
    };
    memberCommand(t, "setSelect", {"bRet"}, Relayout::WhenFound,
                  [](S&, Entry&, G&, B& b, const Value& a) { b.setSelect(a["bRet"].asBool()); });
    // A member that is an edited widget leaves as removeFromParent takes it, so the registry stays true.
    memberCommand(t, "removeButton", {}, Relayout::WhenFound, [](S& session, Entry& e, G& g, B& b, const Value&) {
        if (const std::string member = registeredIdOf(session, e, &b); !member.empty())
            session.removeFromParent(member);
        else
            g.removeGroupButton(&b);
    });
    memberCommand(t, "setButtonText", {"szText"}, Relayout::Never,
                  [](S&, Entry&, G&, B& b, const Value& a) { b.setText(a["szText"].asString()); });
    memberCommand(t, "setButtonScale9Enabled", {"bRet"}, Relayout::Never,
                  [](S&, Entry&, G&, B& b, const Value& a) { b.setScale9Enabled(a["bRet"].asBool()); });
    memberCommand(
        t, "setButtonCapInset", {"nX", "nY", "nWidth", "nHeight"}, Relayout::Never,
        [](S&, Entry&, G&, B& b, const Value& a) {
            b.setCapInsets({{numberOf(a, "nX"), numberOf(a, "nY")}, {numberOf(a, "nWidth"), numberOf(a, "nHeight")}});
        });
    memberCommand(t, "setButtonFontSize", {"nSize"}, Relayout::Never,
                  [](S&, Entry&, G&, B& b, const Value& a) { b.setFontSize(numberOf(a, "nSize")); });
    memberCommand(t, "setButtonFontName", {"szFontName"}, Relayout::Always,
                  [](S&, Entry&, G&, B& b, const Value& a) { b.setFontName(a["szFontName"].asString()); });
    memberCommand(t, "setButtonFontColor", {"nR", "nG", "nB"}, Relayout::Always,
                  [](S&, Entry&, G&, B& b, const Value& a) { b.setNormalColor(colourOf(a)); });
    memberCommand(t, "setButtonSelectedColor", {"nR", "nG", "nB"}, Relayout::Always,
                  [](S&, Entry&, G&, B& b, const Value& a) { b.setSelectedColor(colourOf(a)); });
    memberCommand(t, "setButtonSize", {"nWidth", "nHeight"}, Relayout::Always,
                  [](S&, Entry&, G&, B& b, const Value& a) {
                      b.setSize({numberOf(a, "nWidth"), numberOf(a, "nHeight")});
                  });
}

void registerGroupButton(EditorSession& s) {
    auto& t = s.kinds["GroupButton"];
    using B = QKGroupButton;
    kindCommand<B>(t, "loadTextureNormal", {"szNormalName"}, [](Entry&, B& b, const Value& a) {
        b.setNormalTexture(pictureOr(a, "szNormalName", kButtonNormal));
    });
    kindCommand<B>(t, "loadTexturePressed", {"szPressName"}, [](Entry&, B& b, const Value& a) {
        b.setPressedTexture(pictureOr(a, "szPressName", kButtonPressed));
    });
    kindCommand<B>(t, "setFontColor", {"nR", "nG", "nB"},
                   [](Entry&, B& b, const Value& a) { b.setNormalColor(colourOf(a)); });
    kindCommand<B>(t, "setSelectedColor", {"nR", "nG", "nB"},
                   [](Entry&, B& b, const Value& a) { b.setSelectedColor(colourOf(a)); });
    // Selecting a button tells the shell that the other members of its group are no longer selected.
    t["setSelect"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* b = e ? dynamic_cast<B*>(e->widget.get()) : nullptr;
        if (!b || !a.has("bRet")) return false;
        const bool on = a["bRet"].asBool();
        b->setSelect(on);
        Entry* parent = session.find(e->szParentID);
        if (!on || !parent || parent->_SelectedGroupButtonID == id) return false;
        parent->_SelectedGroupButtonID = id;
        std::string report;
        for (const auto& other : parent->children)
            if (other != id) report += "ID=" + other + ";bIsGroupButtonSelected=false|";
        session.setCmdGetString(report);
        return false;
    };
}

}  // namespace

void registerGroupKinds(EditorSession& s) {
    replacingCreator(
        s, "createButtonGroup",
        [](EditorSession&, const std::string&, const Value&) {
            auto group = QKButtonGroup::create();
            group->setSize(kGroupSize);
            group->setLayoutType("vertical");
            group->setRows(1);
            group->setColumn(1);
            group->setLayoutDirect("left_top");
            group->setHGap(0);
            group->setVGap(0);
            group->doLayout();
            return std::static_pointer_cast<QKWidget>(group);
        },
        reportClicks);
    replacingCreator(
        s, "createGroupButton", [](EditorSession&, const std::string&, const Value&) { return makeGroupButton(); },
        [](EditorSession& session, const std::string& id, const Value& args) {
            reportClicks(session, id, args);
            const Entry* parent = session.find(session.find(id)->szParentID);
            if (!parent) return;
            if (auto* group = dynamic_cast<QKButtonGroup*>(parent->widget.get())) group->doLayout();
            if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get())) panel->doLayout();
        });
    creator(s, "createDragPanel", [](EditorSession&, const std::string&, const Value&) {
        auto view = QKDragPanel::create();
        view->setBounceEnabled(true);
        view->setSize(kDragPanelSize);
        view->setBackGroundColorType(QK_LAYOUT_COLOR_NONE);
        view->setBackGroundColor(kDragPanelColour);
        view->setBackGroundColorOpacity(kDragPanelOpacity);
        view->setClippingEnabled(false);
        view->getInnerContainer()->setPosition({0, 0});
        view->setTouchEnabled(true);
        return std::static_pointer_cast<QKWidget>(view);
    });
    creator(s, "createBigMap", [](EditorSession&, const std::string&, const Value&) {
        auto map = EditBigMap::create();
        map->setPosition({0, 0});
        map->setSize(kBigMapSize);
        map->setBackGroundColorType(QK_LAYOUT_COLOR_NONE);
        map->setBackGroundColor(kBigMapColour);
        map->setTouchEnabled(true);
        map->bIsBigMap = true;
        return std::static_pointer_cast<QKWidget>(map);
    });
    kindCommand<EditBigMap>(s.kinds["BigMap"], "setBigMapTexture", {"szPrefix", "szSuffix", "nColumn", "nRow"},
                            [](Entry&, EditBigMap& map, const Value& a) {
                                map.setBigMapTexture(a["szPrefix"].asString(), a["szSuffix"].asString(),
                                                     static_cast<int>(a["nColumn"].asNumber()),
                                                     static_cast<int>(a["nRow"].asNumber()));
                            });
    registerButtonGroup(s);
    registerGroupButton(s);
}

}  // namespace nf::editor
