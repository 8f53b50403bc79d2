// The outline tree of a VSFlexGrid, computed in one pass over its rows (see VSFlexGrid.h
// for the rules). Internal to VSFlexGrid; rebuilt whenever rows, levels or node marks
// change, so every query is O(1).
#pragma once

#include <vector>

#include "platform/grid_row.h"

namespace platform::grid_detail {

class OutlineTree {
 public:
  // Rows before first_data are fixed: never nodes, never inside a node.
  void Build(const std::vector<GridRow>& rows, int first_data);

  // Every row: the node above it (the parent of a node, the owner of a plain data row),
  // -1 for none.
  int Parent(int row) const { return at(row).parent; }
  // One past the last descendant of a node; row + 1 for a plain row.
  int End(int row) const { return at(row).end; }
  // Nodes only (-1 elsewhere): children and siblings in row order.
  int FirstChild(int row) const { return at(row).first_child; }
  int LastChild(int row) const { return at(row).last_child; }
  int Children(int row) const { return at(row).children; }
  int NextSibling(int row) const { return at(row).next_sibling; }
  int PreviousSibling(int row) const { return at(row).previous_sibling; }
  // The first and last node of the sibling list of a node.
  int FirstSibling(int row) const;
  int LastSibling(int row) const;

 private:
  struct Links {
    int parent = -1;
    int end = 0;
    int first_child = -1;
    int last_child = -1;
    int children = 0;
    int next_sibling = -1;
    int previous_sibling = -1;
  };
  const Links& at(int row) const { return links_[static_cast<std::size_t>(row)]; }
  void Link(int parent, int node);

  std::vector<Links> links_;
  int first_top_ = -1;  // first and last node without a parent
  int last_top_ = -1;
};

}  // namespace platform::grid_detail
