/*
 * Fills a node before appending it, and returns the shared node itself rather than its index.
 */
#include "rtf/model/node.h"

namespace kxRTF {

std::shared_ptr<cRTFNode> cRTFNodes::Add(int32_t SubID, std::string NodeType,
                                         const std::string& sKey) {
  auto n = std::make_shared<cRTFNode>();
  n->SubID(SubID);
  n->NodeType(std::move(NodeType));
  Append(n, sKey);
  return n;
}

}  // namespace kxRTF
