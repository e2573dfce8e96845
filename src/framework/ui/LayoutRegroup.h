#pragma once
// Version-2 documents store a node as one flat record of editor keys; before it is read it is regrouped into
// tBaseData, tSizeBase, tTextBase, tLayoutBase and one group per class. The key map is part of the file format.
namespace nf {

class Value;

/// The regrouped record of a raw version-2 node (a new value; the raw node changes only where the format says:
/// "QKPage" becomes "QKPanel", mixedValueColor takes the node's opacity, isCursor is written back).
Value reorganizeData(Value& raw);

}  // namespace nf
