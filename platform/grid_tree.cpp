/*
 * Turns the flat list of rows into parent, child and sibling links in one forward pass, going by
 * each row's level and subtotal mark. Build resets the links, keeps the open nodes on a stack and
 * passes each new node to Link, which appends it to its parent's children or to the top-level
 * list. The sibling queries only read what the last Build left.
 */
#include "platform/grid_tree.h"

namespace platform::grid_detail {

void OutlineTree::Link(int parent, int node) {
  Links& n = links_[static_cast<std::size_t>(node)];
  n.parent = parent;
  int& first = parent < 0 ? first_top_ : links_[static_cast<std::size_t>(parent)].first_child;
  int& last = parent < 0 ? last_top_ : links_[static_cast<std::size_t>(parent)].last_child;
  n.previous_sibling = last;
  if (last >= 0) {
    links_[static_cast<std::size_t>(last)].next_sibling = node;
  } else {
    first = node;
  }
  last = node;
  if (parent >= 0) ++links_[static_cast<std::size_t>(parent)].children;
}

void OutlineTree::Build(const std::vector<GridRow>& rows, int first_data) {
  const int n = static_cast<int>(rows.size());
  links_.assign(rows.size(), Links{});
  first_top_ = last_top_ = -1;
  // Open nodes, levels strictly increasing: the nearest earlier node of a lower level is
  // always on this stack, below every node that a new row closes.
  std::vector<int> open;
  for (int r = 0; r < n; ++r) {
    Links& link = links_[static_cast<std::size_t>(r)];
    link.end = r + 1;
    if (r < first_data) continue;
    const GridRow& row = rows[static_cast<std::size_t>(r)];
    if (!row.subtotal) {
      // A plain row records its owner but is not linked as a child, so children and siblings are
      // nodes only.
      link.parent = open.empty() ? -1 : open.back();
      continue;
    }
    // Node levels 0, 1, 2, 1: the last one ends the nodes of levels 2 and 1 at its own index, then
    // becomes the second child of level 0.
    while (!open.empty() && rows[static_cast<std::size_t>(open.back())].level >= row.level) {
      links_[static_cast<std::size_t>(open.back())].end = r;
      open.pop_back();
    }
    Link(open.empty() ? -1 : open.back(), r);
    open.push_back(r);
  }
  for (int r : open) links_[static_cast<std::size_t>(r)].end = n;
}

int OutlineTree::FirstSibling(int row) const {
  int p = Parent(row);
  return p < 0 ? first_top_ : FirstChild(p);
}

int OutlineTree::LastSibling(int row) const {
  int p = Parent(row);
  return p < 0 ? last_top_ : LastChild(p);
}

}  // namespace platform::grid_detail
