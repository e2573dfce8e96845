// The class registry: how each widget class is made from a layout record, attached and handed to its reader.
#include <string>

#include "framework/ui/LayoutRegroup.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKListView.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/QKParticle.h"
#include "widgets/QKRichText.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKSlider.h"
#include "widgets/QKTableView.h"
#include "widgets/QKTextField.h"

namespace nf {

namespace {

using layout::isSet;

// Does nothing without a parent, as for the root of a layout, or when the widget already has one,
// so a widget is not added twice.
void attach(const std::shared_ptr<QKWidget>& widget, QKWidget* parent) {
    if (!parent || widget->getParent()) return;
    // A panel placed in a page view becomes a page; a widget of another class goes in as an
    // ordinary child, even there.
    if (auto* pages = dynamic_cast<QKPageView*>(parent); pages && dynamic_cast<QKPanel*>(widget.get()))
        pages->addPage(widget);
    else
        parent->addChild(widget);
}

/// A class whose widget is made without arguments, attached, then read by `reader`.
template <class T>
InitControl plain(std::string reader) {
    // The reader name is captured by copy, since the function lives on after plain has returned.
    // Attaching precedes reading, so the reader finds the widget already in its parent.
    return [reader](QKUIBase& loader, Value& record, QKWidget* parent) -> std::shared_ptr<QKWidget> {
        std::shared_ptr<QKWidget> widget = T::create();
        attach(widget, parent);
        loader.read(reader, *widget, record, parent);
        return widget;
    };
}

/// The first text that is set and not empty among a record's candidate keys ("group.key" reaches into a group).
std::string firstPath(const Value& record, std::initializer_list<std::pair<const char*, const char*>> keys) {
    // Keys are tried in the order given, and a null group looks at the record's top level. A value
    // that is not text counts as unset, so a number under the first key lets the second be tried.
    for (const auto& [group, key] : keys) {
        const Value& value = group ? record[group][key] : record[key];
        if (value.isString() && !value.asString().empty()) return value.asString();
    }
    return {};
}

// Three places are tried: movieClipModel.MovieClipPath, then the top-level path, then
// tMovieClipProperty.szFileName. An empty path falls through as well: with path "" and szFileName
// "fx" the source is "fx".
std::shared_ptr<QKWidget> movieClip(QKUIBase& loader, Value& record, QKWidget* parent) {
    std::string source = firstPath(record, {{"movieClipModel", "MovieClipPath"}});
    if (source.empty() && record["path"].isString()) source = record["path"].asString();
    if (source.empty()) source = firstPath(record, {{"tMovieClipProperty", "szFileName"}});
    if (source.empty()) return nullptr;  // a clip record without a source yields no widget
    std::shared_ptr<QKWidget> clip = QKMovieClip::create(source);
    // Nothing has been attached yet, so a failed creation leaves the parent unchanged.
    if (!clip) return nullptr;
    attach(clip, parent);
    loader.read("MovieClip", *clip, record, parent);
    return clip;
}

std::shared_ptr<QKWidget> armature(QKUIBase& loader, Value& record, QKWidget* parent) {
    const std::string path =
        firstPath(record, {{"armatureModel", "armaturePath"}, {"tArmatureProperty", "szArmaturePath"}});
    std::shared_ptr<QKWidget> widget;
    if (!path.empty()) {
        // The create call takes an armature name, not a path, so the path is translated first. An
        // empty name or a failed creation falls through to the plain widget below.
        if (const std::string name = QKArmature::getArmatureName(path); !name.empty())
            widget = QKArmature::create(name);
    }
    // Unlike a movie clip, an armature without a usable source still goes on to be attached and
    // read, so the rest of its record is not lost.
    if (!widget) widget = QKArmature::create();
    attach(widget, parent);
    loader.read("Armature", *widget, record, parent);
    return widget;
}

std::shared_ptr<QKWidget> particle(QKUIBase& loader, Value& record, QKWidget* parent) {
    const std::string path = firstPath(record, {{"particleViewModel", "szParticlePath"}});
    // Without a path the particle is made bare and still read. With one, creation can fail, and
    // then the node yields no widget and its parent is untouched.
    std::shared_ptr<QKWidget> widget = path.empty() ? QKParticle::create() : QKParticle::create(path);
    if (!widget) return nullptr;
    attach(widget, parent);
    loader.read("Particle", *widget, record, parent);
    return widget;
}

std::shared_ptr<QKWidget> loadingBar(QKUIBase& loader, Value& record, QKWidget* parent) {
    auto bar = QKLoadingBar::create();
    // Zero is the starting value; a percent in the record is applied by the reader afterwards.
    bar->setPercent(0);
    attach(bar, parent);
    loader.read("LoadingBar", *bar, record, parent);
    return bar;
}

/// An embedded layout: built under its own document version, then the node's own record is read onto its root under
/// the record's version (absent: alpha).
std::shared_ptr<QKWidget> subLayout(QKUIBase& loader, Value& record, QKWidget* parent) {
    if (!record["path"].isString() || record["path"].asString().empty()) loader.fail("a sub-layout needs a path");
    // Built with no parent, so the embedded content is complete before attach joins its root to
    // the outer tree.
    auto root = loader.createUIByLayout(record["path"].asString(), nullptr);
    attach(root, parent);
    const LayoutVersion version = adaptVersion(record["version"]);
    loader.withVersion(version, [&] {
        if (version != LayoutVersion::NewZQEditor) return void(loader.read("SubLayout", *root, record, parent));
        // Readers for this version look keys up inside groups such as tSliderProperty, so the
        // record goes through reorganizeData first. The result has to live only for this one read.
        Value grouped = reorganizeData(record);
        loader.read("SubLayout", *root, grouped, parent);
    });
    return root;
}

std::shared_ptr<QKWidget> coverFlow(QKUIBase& loader, Value& record, QKWidget* parent) {
    // The cover flow is made but not attached, and no reader of its own exists.
    auto widget = QKPanel::create();
    loader.read("CoverFlow", *widget, record, parent);
    return widget;
}

}  // namespace

// Ties the class name of a layout node to its maker. plain covers classes whose creation needs
// nothing from the record; the named functions serve those that need a source, a preset value or
// an embedded document, and the cover flow.
void registerWidgetClasses(ClassRegistry& registry) {
    registry.add("QKTextButton", plain<QKTextButton>("TextButton"));
    registry.add("QKButton", plain<QKButton>("Button"));
    registry.add("QKButtonGroup", plain<QKButtonGroup>("ButtonGroup"));
    registry.add("QKCheckBox", plain<QKCheckBox>("CheckBox"));
    registry.add("QKDragPanel", plain<QKDragPanel>("DragPanel"));
    registry.add("QKGroupButton", plain<QKGroupButton>("GroupButton"));
    registry.add("QKImage", plain<QKImage>("Image"));
    registry.add("QKLabelBMFont", plain<QKLabelBMFont>("LabelBMFont"));
    registry.add("QKLabel", plain<QKLabel>("Label"));
    registry.add("QKLoadingBar", loadingBar);
    registry.add("QKSubLayout", subLayout);
    registry.add("QKMovieClip", movieClip);
    registry.add("QKPanel", plain<QKPanel>("Panel"));
    registry.add("QKScrollView", plain<QKScrollView>("ScrollView"));
    registry.add("QKTextArea", plain<QKTextArea>("TextArea"));
    registry.add("QKTextField", plain<QKTextField>("TextField"));
    registry.add("QKTableView", plain<QKTableView>("TableView"));
    // Cells share the "Widget" reader instead of having a reader name of their own.
    registry.add("QKTableViewCell", plain<QKTableViewCell>("Widget"));
    registry.add("QKCoverFlow", coverFlow);
    registry.add("QKPageView", plain<QKPageView>("PageView"));
    registry.add("QKArmature", armature);
    registry.add("QKAudio", nullptr);  // registered, but no layout node makes one
    registry.add("QKLoading", nullptr);
    registry.add("QKListView", plain<QKListView>("ListView"));
    // "Slider" is also the name under which registerBarRecords adds its step lists, one for each
    // layout version, so a rename has to be made in both places.
    registry.add("QKSlider", plain<QKSlider>("Slider"));
    registry.add("QKParticle", particle);
    registry.add("QKRichText", plain<QKRichText>("RichText"));
}

}  // namespace nf
