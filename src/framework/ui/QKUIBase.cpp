/*
 * Turns layout documents into widget trees. A path is resolved to a kept or freshly read document,
 * whose version decides where the root record lies and which record readers apply. initChild finds
 * a builder for each record, by component path or class name, and initBaseControl goes back
 * through initChild for the children. The version, document name and node path of the running
 * build are shared state: readers and error messages depend on them, and nested builds save and
 * restore them. Logic objects and editor data are kept beside the widgets, keyed by widget id.
 */
#include "framework/ui/QKUIBase.h"

#include <algorithm>
#include <utility>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/ui/LayoutAnimation.h"
#include "framework/ui/LayoutRegroup.h"
#include "framework/ui/LayoutSetters.h"
#include "framework/ui/ScriptComponents.h"
#include "widgets/QKPanel.h"
#include "widgets/QKWidget.h"

namespace nf {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// The file of a layout path: "mission.Detail" and "mission/Detail" are layouts/mission/Detail.json; the layout
/// folder's module name in front ("uiconfig_zelqor_new.mission.Detail") names the same file.
std::string layoutFile(std::string_view path) {
    std::string name(path);
    for (std::string_view folder : {"uiconfig_zelqor_new.", "uiconfig_zelqor_new/"})
        if (name.starts_with(folder)) name.erase(0, folder.size());
    // The ending has to go before dots become slashes: "mission.Detail.json" is cut to
    // "mission.Detail" and then becomes "mission/Detail", where the other order would give
    // "mission/Detail/json".
    if (name.ends_with(".json")) name.resize(name.size() - 5);
    std::replace(name.begin(), name.end(), '.', '/');
    return std::string(QKUIBase::kLayoutFolder) + "/" + name + ".json";
}

/// How a node is named in errors: its name in whichever form the record holds it, else its class.
std::string nodeLabel(const Value& record) {
    // An empty name counts as none, so the search moves on to the next form and at last to the
    // class.
    for (const Value* name : {&record["name"], &record["options"]["name"], &record["tBaseData"]["szName"]})
        if (name->isString() && !name->asString().empty()) return name->asString();
    for (const char* key : {"classname", "className"})
        if (record[key].isString()) return "<" + record[key].asString() + ">";
    return "<node>";
}

// Unknown has no slot in the four-element array; add and has turn it away before they index.
int versionSlot(LayoutVersion version) { return static_cast<int>(version); }

}  // namespace

// --- version and errors --------------------------------------------------------------------------------------

LayoutVersion adaptVersion(const Value& version) {
    // A text of any content means an exported document. A missing version counts as 0, and a
    // number other than 0, 1 or 2, such as 3 or 1.5, is Unknown, for which no record reader can be
    // registered.
    if (version.isString()) return LayoutVersion::Export;
    if (version.isNull()) return LayoutVersion::Alpha;
    if (version.isNumber()) {
        const double n = version.asNumber();
        if (n == 0) return LayoutVersion::Alpha;
        if (n == 1) return LayoutVersion::ZQEditor;
        if (n == 2) return LayoutVersion::NewZQEditor;
    }
    return LayoutVersion::Unknown;
}

// The base class is initialised before the members, so both strings are still whole when the
// message is put together and are moved only afterwards. A message reads "mission.Detail:
// root/title: reason"; without a document name it starts with "layout", and without a node that
// part drops out.
LayoutError::LayoutError(std::string document, std::string node, const std::string& reason)
    : std::runtime_error((document.empty() ? "layout" : document) + (node.empty() ? "" : ": " + node) + ": " + reason),
      document_(std::move(document)),
      node_(std::move(node)) {}

// --- registries ----------------------------------------------------------------------------------------------

void RecordReaders::add(std::string_view reader, LayoutVersion version, RecordReader fn) {
    if (version == LayoutVersion::Unknown) return;
    auto it = readers_.find(reader);
    if (it == readers_.end()) it = readers_.emplace(std::string(reader), std::array<RecordReader, 4>{}).first;
    // Registering the same reader and version again replaces the earlier function. An empty
    // function leaves the slot as if nothing had been registered, since has tests for it.
    it->second[versionSlot(version)] = std::move(fn);
}

void RecordReaders::add(std::string_view reader, std::initializer_list<LayoutVersion> versions,
                        const RecordReader& fn) {
    for (LayoutVersion version : versions) add(reader, version, fn);
}

bool RecordReaders::has(std::string_view reader, LayoutVersion version) const {
    if (version == LayoutVersion::Unknown) return false;
    const auto it = readers_.find(reader);
    return it != readers_.end() && it->second[versionSlot(version)] != nullptr;
}

bool RecordReaders::read(std::string_view reader, LayoutVersion version, RecordContext& context) const {
    // A missing reader is reported by false and not by an error, so the caller decides whether
    // that matters.
    if (!has(reader, version)) return false;
    readers_.find(reader)->second[versionSlot(version)](context);
    return true;
}

void ClassRegistry::add(std::string name, InitControl init) {
    // The order list takes a name only at its first registration; a later one replaces the builder
    // and keeps the place.
    if (!classes_.contains(name)) order_.push_back(name);
    classes_[std::move(name)] = std::move(init);
}

bool ClassRegistry::contains(std::string_view name) const { return classes_.find(name) != classes_.end(); }

const InitControl* ClassRegistry::find(std::string_view name) const {
    const auto it = classes_.find(name);
    // Null has two meanings here: the class is unknown, or it is registered with an empty builder.
    // initChild asks contains to tell them apart in its error.
    return it == classes_.end() || !it->second ? nullptr : &it->second;
}

void UIModuleRegistry::addLogicClass(std::string name, LogicFactory factory) {
    classes_[std::move(name)] = std::move(factory);
}

void UIModuleRegistry::addLogicObject(std::string name, std::shared_ptr<LayoutLogic> object) {
    objects_[std::move(name)] = std::move(object);
}

void UIModuleRegistry::addComponentPath(std::string name, InitControl init) {
    componentPaths_[std::move(name)] = std::move(init);
}

void UIModuleRegistry::addScriptComponent(std::string name, ScriptComponent add) {
    scriptComponents_[std::move(name)] = std::move(add);
}

const UIModuleRegistry::ScriptComponent* UIModuleRegistry::scriptComponent(std::string_view name) const {
    const auto it = scriptComponents_.find(name);
    return it == scriptComponents_.end() ? nullptr : &it->second;
}

void UIModuleRegistry::addComponentClass(std::string name, ComponentClass add) {
    componentClasses_[std::move(name)] = std::move(add);
}

const UIModuleRegistry::ComponentClass* UIModuleRegistry::componentClass(std::string_view name) const {
    const auto it = componentClasses_.find(name);
    return it == componentClasses_.end() ? nullptr : &it->second;
}

bool UIModuleRegistry::hasLogic(std::string_view name) const {
    return classes_.find(name) != classes_.end() || objects_.find(name) != objects_.end();
}

std::shared_ptr<LayoutLogic> UIModuleRegistry::makeLogic(std::string_view name) const {
    // A class wins over an object of the same name. The class's factory runs for each request,
    // whereas a registered object is handed out as the same instance to every widget that names
    // it.
    if (const auto it = classes_.find(name); it != classes_.end()) return it->second();
    if (const auto it = objects_.find(name); it != objects_.end()) return it->second;
    return nullptr;
}

const InitControl* UIModuleRegistry::componentPath(std::string_view name) const {
    const auto it = componentPaths_.find(name);
    return it == componentPaths_.end() ? nullptr : &it->second;
}

// --- the loader ----------------------------------------------------------------------------------------------

QKUIBase::QKUIBase() : setters_(std::make_unique<LayoutSetters>()) {
    registerWidgetClasses(classes_);
    registerRecordReaders(readers_);
    initScriptComponents(modules_);
}

QKUIBase::~QKUIBase() = default;

bool QKUIBase::read(std::string_view reader, QKWidget& widget, Value& record, QKWidget* parent) {
    // The version is set only while a build runs, so outside one nothing is read.
    if (!version_) return false;
    RecordContext context{*this, widget, record, parent};
    return readers_.read(reader, *version_, context);
}

void QKUIBase::fail(std::string_view reason) const {
    // This never returns, so callers can use a checked value directly after the test that calls
    // it.
    throw LayoutError(documentName_, nodePath(), std::string(reason));
}

std::string QKUIBase::nodePath() const {
    std::string path;
    for (const auto& node : nodes_) path += (path.empty() ? "" : "/") + node;
    return path;
}

void QKUIBase::addDocument(std::string path, Value document) {
    // The path's read record goes first, so the document given here is neither counted against the
    // budget nor forgotten with those read from files.
    if (const auto read = readDocuments_.find(path); read != readDocuments_.end()) {
        readBytes_ -= read->second.bytes;
        readDocuments_.erase(read);
    }
    documents_[std::move(path)] = std::move(document);
}

// The reference points at the kept document itself, and a build writes into it. It must not be
// held across a later read outside a build, which may forget that document. Documents are kept
// under the path as given, so "mission.Detail" and "mission/Detail" are two entries read from one
// file.
Value& QKUIBase::document(std::string_view path) {
    if (const auto it = documents_.find(path); it != documents_.end()) {
        if (const auto read = readDocuments_.find(path); read != readDocuments_.end())
            read->second.lastUse = ++documentUses_;
        return it->second;
    }
    const std::string file = layoutFile(path);
    if (!engine::FileUtils::isSafeName(file)) throw LayoutError(std::string(path), "", "not a layout path");
    auto* files = engine::FileUtils::current();
    // Without a current FileUtils the text stays empty, and the error is the same as for a missing
    // file.
    const auto text = files ? files->readText(file) : std::nullopt;
    if (!text) throw LayoutError(std::string(path), "", "no such layout (" + file + ")");
    std::string reason;
    auto parsed = Value::parseJson(*text, &reason);
    if (!parsed) throw LayoutError(std::string(path), "", "malformed document: " + reason);
    // Within a build the documents of the builds around it are in use: only a read outside every build forgets.
    if (!version_) forgetDocumentsBeyondBudget(text->size());
    // The books change only after a successful parse, so a malformed file leaves no trace in them.
    // What counts is the length of the text, not the size of the parsed tree.
    readDocuments_[std::string(path)] = {text->size(), ++documentUses_};
    readBytes_ += text->size();
    return documents_.emplace(std::string(path), std::move(*parsed)).first->second;
}

void QKUIBase::forgetDocumentsBeyondBudget(std::size_t next) {
    // Drops the least recently used documents until the next one fits. With a budget of 100, reads
    // of 40 and 50 and a next of 30, 120 is too much; dropping the older 40 leaves 80, and the
    // loop ends. A document larger than the whole budget empties the list and is still kept.
    while (!readDocuments_.empty() && readBytes_ + next > documentBudget_) {
        const auto oldest =
            std::min_element(readDocuments_.begin(), readDocuments_.end(),
                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        readBytes_ -= oldest->second.bytes;
        // The key belongs to the read record, so the document is erased before that record is.
        documents_.erase(oldest->first);
        readDocuments_.erase(oldest);
    }
}

bool QKUIBase::forgetReadDocuments() {
    // A running build still works on records inside these documents, so nothing is dropped until
    // it ends.
    if (version_) return false;
    for (const auto& [path, read] : readDocuments_) documents_.erase(path);
    readDocuments_.clear();
    readBytes_ = 0;
    return true;
}

std::shared_ptr<QKWidget> QKUIBase::createUIByLayout(std::string_view path, QKWidget* parent) {
    // An empty path quietly gives null, while a path that cannot be read throws from document.
    if (path.empty()) return nullptr;
    return createUIByLayout(document(path), parent, path);
}

std::shared_ptr<QKWidget> QKUIBase::createUIByLayout(Value& document, QKWidget* parent, std::string_view name) {
    // A build nests inside another (a sub-layout node): the outer build's version, document and node path come back
    // however this one ends.
    struct Restore {
        QKUIBase& self;
        std::optional<LayoutVersion> version;
        std::string document;
        std::vector<std::string> nodes;
        ~Restore() {
            self.version_ = version;
            self.documentName_ = std::move(document);
            self.nodes_ = std::move(nodes);
        }
    } restore{*this, version_, documentName_, std::move(nodes_)};
    documentName_ = std::string(name);
    nodes_.clear();
    // Only the outermost build finds no earlier version, so the sweep of dead widgets' fields runs
    // once for a whole nest of builds.
    if (!restore.version) pruneFields();

    if (!document.isObject()) fail("a document must be a record");
    // From here on the build counts as running, even with an Unknown version: read works, and
    // document and forgetReadDocuments stop dropping documents.
    version_ = adaptVersion(document["version"]);
    Value* root = nullptr;
    if (*version_ == LayoutVersion::Export) {
        if (!document["widgetTree"].isObject()) fail("an exported document needs a widgetTree record");
        root = &const_cast<Value&>(document["widgetTree"]);
        // The directory stands beside the tree in an exported document; put on the root, it is
        // handed down from record to record by initBaseControl.
        if (document.has("directory")) root->set("directory", document["directory"]);
    } else {
        const Value& components = document["components"];
        if (!components.isArray() || components.size() == 0 || !components[std::size_t{0}].isObject())
            fail("a document needs a root record as the first of its components");
        root = &const_cast<Value&>(components[std::size_t{0}]);
    }
    auto widget = initChild(*root, parent);
    if (!widget) fail("the root node yields no widget");
    // Actions are set up last, when the whole tree stands.
    LayoutAnimation::initAction(*widget, document["actions"], editorMode_);
    return widget;
}

std::shared_ptr<QKWidget> QKUIBase::createParticleByLayout(std::string_view path, std::string_view name) {
    auto root = createUIByLayout(path, nullptr);
    if (!root) return nullptr;
    auto* found = dynamic_cast<QKWidget*>(root->findDescendant(name));
    if (!found) return nullptr;
    // This shared pointer keeps the widget alive once it leaves its parent; the rest of the built
    // tree is let go on return.
    auto widget = std::static_pointer_cast<QKWidget>(found->shared());
    widget->removeFromParentAndCleanup(true);
    return widget;
}

// "ZQLabel" becomes "QKLabel", "Button" becomes "QKButton" and "ImageView" becomes "QKImage". Only
// the full name "ImageView" is special: "ZQImageView" gives "QKImageView". A mapped name maps to
// itself, so a record whose class name was already rewritten can be built again.
std::string QKUIBase::mapClassName(std::string_view name) {
    std::string mapped(name);
    replaceAll(mapped, "ZQ", "QK");
    if (mapped == "ImageView") return "QKImage";
    if (!mapped.starts_with("QK")) mapped = "QK" + mapped;
    return mapped;
}

std::shared_ptr<QKWidget> QKUIBase::initChild(Value& record, QKWidget* parent) {
    if (record.isNull()) return nullptr;
    // The label is pushed before any check, so that an error about this very record names it.
    nodes_.push_back(record.isObject() ? nodeLabel(record) : "<node>");
    struct Pop {
        std::vector<std::string>& nodes;
        ~Pop() { nodes.pop_back(); }
    } pop{nodes_};
    if (!record.isObject()) fail("a node must be a record");
    // The root counts as one, so a node on level 65 fails. The count starts afresh in a nested
    // document, whose build clears the node path.
    if (nodes_.size() > 64) fail("nodes are nested too deeply");
    try {
        const Value& rawName = record.has("classname") ? record["classname"] : record["className"];
        if (!rawName.isString() || rawName.asString().empty()) fail("the node has no class name");
        const std::string className = mapClassName(
            rawName.asString() == "QKPage" && version_ == LayoutVersion::NewZQEditor ? std::string("QKPanel")
                                                                                     : rawName.asString());
        // A version-2 node is regrouped before it is built, by the class it names (a page becomes a panel, in the
        // record too). A sub-layout node is read in the version its own record names, and regrouped there.
        std::optional<Value> grouped;
        if (version_ == LayoutVersion::NewZQEditor && className != "QKSubLayout") grouped = reorganizeData(record);
        // The node may lie inside the regrouped copy, which therefore has to live until the
        // builder returns.
        Value& node = grouped ? *grouped : record;
        node.set("classname", className);

        const InitControl* init = nullptr;
        // A component path takes precedence over the class: with one present, the class registry
        // is not asked, and an unknown path is an error with no falling back.
        if (node.has("compPath")) {
            if (!node["compPath"].isString()) fail("compPath must be a text");
            std::string path = node["compPath"].asString();
            replaceAll(path, "ZQ", "QK");
            node.set("compPath", path);
            init = modules_.componentPath(path);
            if (!init) fail("unknown component path " + path);
        } else {
            init = classes_.find(className);
            if (!init)
                fail(classes_.contains(className) ? className + " cannot be built from a layout"
                                                  : "unknown class " + className);
        }
        return (*init)(*this, node, parent);
    } catch (const LayoutError&) {
        // Passed on untouched, so the message keeps the path of the innermost node that failed.
        throw;
    } catch (const std::exception& error) {
        // Other exceptions gain the document and node path here. The label's guard stands outside
        // the try block, so this node is still on the path.
        fail(error.what());
    }
}

// The order matters: children are built first, then the widget joins its parent, then its logic
// starts, and a panel is laid out last. Logic thus finds the children in place, and what it
// changes on a panel is still covered by the layout.
void QKUIBase::initBaseControl(QKWidget& widget, Value& record, QKWidget* parent) {
    Value& children = const_cast<Value&>(record.has("components") ? record["components"] : record["children"]);
    if (!children.isNull() && !children.isArray()) fail("children must be a list");
    for (std::size_t i = 0; i < children.size(); ++i) {
        Value& child = const_cast<Value&>(children[i]);
        // The parent's directory replaces one the child's record already has.
        if (child.isObject() && record.has("directory")) child.set("directory", record["directory"]);
        initChild(child, &widget);
    }
    if (parent) {
        // A widget may already stand in its parent's inner container (scroll, list and page views keep their
        // children there); only another parent is a fault.
        auto* current = widget.getParent();
        if (!current) {
            parent->addChild(widget.shared());
        } else if (current != parent && current->getParent() != parent && parent->getDescription() != "QKScrollView") {
            logWarning("[error] initBaseControl self already has parent " + widget.getName() + "\t" +
                       current->getName() + "\t" + parent->getName());
        }
    }
    if (record.has("logic")) bindLogic(widget, record["logic"]);
    if (auto* panel = dynamic_cast<QKPanel*>(&widget)) panel->doLayout();
}

void QKUIBase::bindLogic(QKWidget& widget, const Value& logic) {
    if (!logic.isString() || logic.asString().empty()) fail("logic must name a module");
    auto object = modules_.makeLogic(logic.asString());
    if (!object) fail("unknown logic module " + logic.asString());
    // Stored before init runs, so logicOf already answers for this widget inside init.
    setLogic(widget, object);
    object->init(widget);
}

bool QKUIBase::loadPlistOrPvrTexture(std::string_view path) {
    // Atlases are registered when the engine starts (art/index.json), so naming one here finds it loaded.
    return path.find(".plist") != std::string_view::npos || path.find(".pvr") != std::string_view::npos;
}

void QKUIBase::convertSpecialChar(Value& group) {
    if (!group.isObject() || !group["szText"].isString()) return;
    std::string text = group["szText"].asString();
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&bslash;", "\\"}};
    for (const auto& [entity, character] : kEntities) replaceAll(text, entity, character);
    group.set("szText", text);
}

// --- fields kept on widgets ----------------------------------------------------------------------------------

QKUIBase::Fields& QKUIBase::fieldsOf(QKWidget& widget) {
    // Creates the entry on first use. The widget is held weakly, so its fields do not keep it
    // alive; the logic object is held by the entry and can outlast the widget until the next
    // outermost build prunes.
    auto& fields = fields_[widget.id()];
    fields.widget = std::static_pointer_cast<QKWidget>(widget.shared());
    return fields;
}

void QKUIBase::pruneFields() {
    std::erase_if(fields_, [](const auto& entry) { return entry.second.widget.expired(); });
}

std::shared_ptr<LayoutLogic> QKUIBase::logicOf(const QKWidget& widget) const {
    const auto it = fields_.find(widget.id());
    // A dead widget's entry may linger until it is pruned, so expiry is checked as well as
    // presence.
    return it == fields_.end() || it->second.widget.expired() ? nullptr : it->second.logic;
}

void QKUIBase::setLogic(QKWidget& widget, std::shared_ptr<LayoutLogic> logic) {
    fieldsOf(widget).logic = std::move(logic);
}

const Value* QKUIBase::editorDataOf(const QKWidget& widget) const {
    const auto it = fields_.find(widget.id());
    if (it == fields_.end() || it->second.widget.expired() || !it->second.editorData) return nullptr;
    // Points into the kept entry, so it must not be used after the widget is gone and its entry
    // pruned.
    return &*it->second.editorData;
}

void QKUIBase::setEditorData(QKWidget& widget, Value data) { fieldsOf(widget).editorData = std::move(data); }

std::shared_ptr<QKWidget> createUIByLayoutNew(std::string_view path) {
    // The widget comes back without a parent, so the caller has to hold it or add it to one.
    return the<QKUIBase>().createUIByLayout(path, nullptr);
}

}  // namespace nf
