#pragma once
// The layout loader: builds a widget tree from a layout document of any of the four versions. It owns the class
// registry (class name to the operation that makes a widget from a record), the record readers (one variant per
// version and reader), the compiled-in modules that documents may name (logic objects, component paths), the
// documents read so far, and the fields the framework keeps on built widgets (logic object, editor data).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/Value.h"
#include "framework/ui/LayoutDocument.h"
#include "widgets/WidgetTypes.h"

namespace nf {

class QKWidget;
class QKUIBase;
class QKScriptComponent;
class LayoutSetters;

/// What a record reader works on: the widget its class made, the node record, the parent and the loader.
struct RecordContext {
    QKUIBase& loader;
    QKWidget& widget;
    Value& record;
    QKWidget* parent;
};
using RecordReader = std::function<void(RecordContext&)>;

/// The record readers by reader name ("Widget", "Panel", "Button" ...), one variant per document version. A reader
/// without a variant for the version in force leaves its widget as its class made it, without children.
class RecordReaders {
public:
    void add(std::string_view reader, LayoutVersion version, RecordReader fn);
    /// The same variant for several versions (readers whose versions share their steps).
    void add(std::string_view reader, std::initializer_list<LayoutVersion> versions, const RecordReader& fn);
    bool has(std::string_view reader, LayoutVersion version) const;
    /// Runs the variant for the version; false when there is none.
    bool read(std::string_view reader, LayoutVersion version, RecordContext& context) const;

private:
    std::map<std::string, std::array<RecordReader, 4>, std::less<>> readers_;
};

/// How a class makes a widget from a record (and attaches it where it must): null when the record yields none.
using InitControl = std::function<std::shared_ptr<QKWidget>(QKUIBase&, Value& record, QKWidget* parent)>;

/// Class name to its InitControl, in registration order. A class may be registered without one.
class ClassRegistry {
public:
    void add(std::string name, InitControl init);
    bool contains(std::string_view name) const;
    /// The class's InitControl; null for an unknown class or one registered without it.
    const InitControl* find(std::string_view name) const;
    const std::vector<std::string>& names() const { return order_; }

private:
    std::map<std::string, InitControl, std::less<>> classes_;
    std::vector<std::string> order_;
};

/// A logic object bound to a layout node: init runs once the node's subtree is built and attached.
class LayoutLogic {
public:
    virtual ~LayoutLogic() = default;
    virtual void init(QKWidget& widget) = 0;
    virtual void dispose() {}
};

/// The modules that a document may name in `logic` and `compPath`. They are compiled in and looked up by name; a name
/// that is not registered is refused, so a document never chooses what code runs.
class UIModuleRegistry {
public:
    using LogicFactory = std::function<std::shared_ptr<LayoutLogic>()>;
    /// A logic class: every tree gets its own instance.
    void addLogicClass(std::string name, LogicFactory factory);
    /// A logic object shared by every tree that names it.
    void addLogicObject(std::string name, std::shared_ptr<LayoutLogic> object);
    /// A component path: a composite widget that makes itself from a record.
    void addComponentPath(std::string name, InitControl init);
    /// A behaviour component that a version-2 node names in its script list: `add` gives it to the widget.
    using ScriptComponent = std::function<void(QKWidget&)>;
    void addScriptComponent(std::string name, ScriptComponent add);
    const ScriptComponent* scriptComponent(std::string_view name) const;
    /// A behaviour component class by name, for code that adds one by name: the component the widget then has.
    using ComponentClass = std::function<QKScriptComponent*(QKWidget&)>;
    void addComponentClass(std::string name, ComponentClass add);
    const ComponentClass* componentClass(std::string_view name) const;
    bool hasLogic(std::string_view name) const;
    /// A fresh instance (class) or the shared object; null for an unknown name.
    std::shared_ptr<LayoutLogic> makeLogic(std::string_view name) const;
    const InitControl* componentPath(std::string_view name) const;

private:
    std::map<std::string, LogicFactory, std::less<>> classes_;
    std::map<std::string, std::shared_ptr<LayoutLogic>, std::less<>> objects_;
    std::map<std::string, InitControl, std::less<>> componentPaths_;
    std::map<std::string, ScriptComponent, std::less<>> scriptComponents_;
    std::map<std::string, ComponentClass, std::less<>> componentClasses_;
};

class QKUIBase final : public Service {
public:
    /// Where layout documents lie on the search paths: layouts/<path>.json, a dotted path standing for folders.
    static constexpr std::string_view kLayoutFolder = "layouts";

    QKUIBase();
    ~QKUIBase() override;

    /// The version in force while a tree is built; nothing between builds.
    std::optional<LayoutVersion> version() const { return version_; }
    /// Runs fn with another version in force and restores the one before however fn ends (a sub-layout node reads
    /// its own record under its own version).
    template <class F>
    void withVersion(LayoutVersion version, F&& fn) {
        struct Restore {
            std::optional<LayoutVersion>& slot;
            std::optional<LayoutVersion> saved;
            ~Restore() { slot = saved; }
        } restore{version_, version_};
        version_ = version;
        fn();
    }
    /// Runs the reader's variant for the version in force; false when it has none.
    bool read(std::string_view reader, QKWidget& widget, Value& record, QKWidget* parent);
    /// The version-1 setter table.
    const LayoutSetters& setters() const { return *setters_; }
    ClassRegistry& registerComponents() { return classes_; }
    RecordReaders& readers() { return readers_; }
    UIModuleRegistry& modules() { return modules_; }

    /// Builds the document at a layout path; null for an empty path. Throws LayoutError for a missing or malformed
    /// document, an unknown class or module, or a malformed value, naming the document and the node.
    std::shared_ptr<QKWidget> createUIByLayout(std::string_view path, QKWidget* parent = nullptr);
    /// Builds a document given as a value; `name` names it in errors. The document is written into as it is read.
    std::shared_ptr<QKWidget> createUIByLayout(Value& document, QKWidget* parent, std::string_view name);
    /// Builds the document without a parent and takes out the first descendant with that name.
    std::shared_ptr<QKWidget> createParticleByLayout(std::string_view path, std::string_view name);
    /// Registers a document under a layout path, as if it had been read from its file.
    void addDocument(std::string path, Value document);
    /// The document at a layout path, read on first use and kept while the documents read from files weigh no
    /// more than the budget: reading one outside a build first forgets those used least lately beyond it (a later
    /// use reads them again; a build reads the same records from the file as from the kept document). The
    /// reference lasts until the next document is read outside a build.
    Value& document(std::string_view path);
    /// The bytes of layout text whose documents stay read: those of the last few screens and their cells.
    void setDocumentBudget(std::size_t bytes) { documentBudget_ = bytes; }
    static constexpr std::size_t kDocumentBudget = 1u << 20;
    /// Forgets the documents read from files, so that their next use reads them again (development reload);
    /// documents registered by hand stay. Does nothing while a tree is being built; false then.
    bool forgetReadDocuments();

    /// Builds one record and its subtree under the parent; null when the record yields no widget.
    std::shared_ptr<QKWidget> initChild(Value& record, QKWidget* parent);
    /// The last step of every reader: children, attachment to the parent, logic, layout pass.
    void initBaseControl(QKWidget& widget, Value& record, QKWidget* parent);
    /// A record's class name as the registry knows it ("ZQButton", "Button" and "QKButton" are all "QKButton").
    static std::string mapClassName(std::string_view name);
    /// A frame atlas (".plist" anywhere in the path) or compressed texture (".pvr"): loaded, true. Otherwise false.
    bool loadPlistOrPvrTexture(std::string_view path);
    /// Replaces the text entities in group["szText"].
    static void convertSpecialChar(Value& group);

    std::shared_ptr<LayoutLogic> logicOf(const QKWidget& widget) const;
    void setLogic(QKWidget& widget, std::shared_ptr<LayoutLogic> logic);
    /// The designer's custom properties of a node (its UIEditorData); null when it has none.
    const Value* editorDataOf(const QKWidget& widget) const;
    void setEditorData(QKWidget& widget, Value data);

    /// In the editing mode a document without animations still gets a keyframe player, to add them to.
    bool editorMode() const { return editorMode_; }
    void setEditorMode(bool on) { editorMode_ = on; }

    /// The design resolution that screen-relative sizes refer to.
    Size designSize() const { return designSize_; }
    void setDesignSize(Size size) { designSize_ = size; }

    /// Throws a LayoutError naming the document and the node being built.
    [[noreturn]] void fail(std::string_view reason) const;
    /// The node being built, as a path of names from the root.
    std::string nodePath() const;
    const std::string& documentName() const { return documentName_; }

private:
    struct Fields {
        std::weak_ptr<QKWidget> widget;
        std::shared_ptr<LayoutLogic> logic;
        std::optional<Value> editorData;
    };
    Fields& fieldsOf(QKWidget& widget);
    void pruneFields();
    void bindLogic(QKWidget& widget, const Value& logic);

    std::optional<LayoutVersion> version_;
    std::unique_ptr<LayoutSetters> setters_;
    ClassRegistry classes_;
    RecordReaders readers_;
    UIModuleRegistry modules_;
    std::map<std::string, Value, std::less<>> documents_;
    /// The documents read from files: their text's bytes and when they were last used.
    struct ReadDocument {
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    std::map<std::string, ReadDocument, std::less<>> readDocuments_;
    std::size_t readBytes_ = 0, documentBudget_ = kDocumentBudget;
    std::uint64_t documentUses_ = 0;
    /// Forgets the read documents used least lately until those left and the next one weigh no more than the budget.
    void forgetDocumentsBeyondBudget(std::size_t next);
    std::unordered_map<std::uint64_t, Fields> fields_;
    std::string documentName_;
    std::vector<std::string> nodes_;
    Size designSize_{1136, 640};
    bool editorMode_ = false;
};

/// The game's layout function: the document at the path built with no parent.
std::shared_ptr<QKWidget> createUIByLayoutNew(std::string_view path);

/// Fills the class registry with the widget classes.
void registerWidgetClasses(ClassRegistry& registry);
/// Fills the reader table with the record readers.
void registerRecordReaders(RecordReaders& readers);

}  // namespace nf
