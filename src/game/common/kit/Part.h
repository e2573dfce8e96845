#pragma once
// What a screen fills in a cloned row or a built widget tree: the node of a name anywhere below it (its own children
// first), of the kind asked for; null when there is none or it is of another kind.
//
//     kit::part<QKLabel>(row, "txt_name")->setText(name);
#include <string_view>

#include "engine/Node.h"

namespace nf {
class QKWidget;
}

namespace nf::kit {

template <class T = QKWidget>
T* part(const engine::Node& root, std::string_view name) {
    return dynamic_cast<T*>(root.findDescendant(name));
}

}  // namespace nf::kit
