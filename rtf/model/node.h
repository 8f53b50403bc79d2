// cRTFNode and cRTFNodes: the document's node list, one node per element added through
// the document, in insertion order. Rendering walks it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/model/collection.h"
#include "rtf/model/property.h"

namespace kxRTF {

// Node types: which document collection a node's SubID indexes.
inline constexpr const char* kNodeText = "文本";
inline constexpr const char* kNodeParagraph = "段落";
inline constexpr const char* kNodeTable = "表格";
inline constexpr const char* kNodePicture = "图片";

class cRTFNode : public platform::Object {
 public:
  KXRTF_TEXT_PROPERTY(NodeType)
  KXRTF_PROPERTY(int32_t, SubID, 0)  // 1-based index in the collection; default member
};

class cRTFNodes : public detail::KeyedCollection<cRTFNode> {
 public:
  cRTFNodes() : KeyedCollection("cRTFNodes") {}

  // Makes a node with SubID, then NodeType, appends it under sKey and returns it.
  // Throws CollectionError (duplicate key; nothing added).
  std::shared_ptr<cRTFNode> Add(int32_t SubID, std::string NodeType, const std::string& sKey = "");
  std::shared_ptr<cRTFNode> LastNode() const { return LastItem(); }
};

}  // namespace kxRTF
