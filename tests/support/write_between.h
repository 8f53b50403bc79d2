// A database hook that runs another client's write just before the N-th statement of the
// connection it is installed on, so a test can put a commit between two statements of one
// read. It lets every operation run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "host/DatabaseHooks.h"

namespace testsupport {

class WriteBetweenStatements : public host::DatabaseHooks {
 public:
  // write runs once, before statement nth (1-based, counted from installation) of those
  // whose text holds marker (every statement for "").
  WriteBetweenStatements(int nth, std::function<void()> write, std::string marker = "")
      : nth_(nth), write_(std::move(write)), marker_(std::move(marker)) {}

  std::string BeforeStatement(std::string_view sql) override {
    if (sql.find(marker_) != std::string_view::npos && ++seen_ == nth_) write_();
    return "";
  }
  std::string BeforeCommit() override { return ""; }
  std::string BeforeNewId(std::string_view, std::string_view) override { return ""; }

  // True once the write has run.
  bool Wrote() const { return seen_ >= nth_; }

 private:
  int nth_;
  std::function<void()> write_;
  std::string marker_;
  int seen_ = 0;
};

}  // namespace testsupport
