#pragma once
// The first widget of a name below another, depth first (Director::getChildByName: a match under an earlier child
// wins over a later direct child), of the kind asked for; null when there is none, it is of another kind, or there is
// no parent. kit::part looks among the direct children first.
//
//     kit::namedChild<QKLabel>(row, "txt_name")->setText(name);
#include <string_view>

#include "framework/core/Director.h"
#include "widgets/QKWidget.h"

namespace nf::kit {

template <class T = QKWidget>
T* namedChild(const QKWidget* parent, std::string_view name) {
    return dynamic_cast<T*>(Director::getChildByName(parent, name));
}

template <class T = QKWidget>
T* namedChild(const QKWidget& parent, std::string_view name) {
    return namedChild<T>(&parent, name);
}

}  // namespace nf::kit
