// The edit form's save as the control benchmarks time it: a private copy of a store, the
// user who names a proposed sub-account and saves it (FileSave with the control's repair
// of its tree), and a control ready to save one new sub-account after the other.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/demostore/store_generator.h"
#include "bench/hosted_control.h"
#include "control/QVN_J_RWT.h"
#include "platform/ModalDriver.h"
#include "platform/ServiceSlot.h"

namespace bench {

// A private copy of the store at source (a file), removed with the object.
class StoreCopy {
 public:
  explicit StoreCopy(const std::string& source) : path_(source + ".copy" + std::to_string(++n_)) {
    std::filesystem::copy_file(source, path_, std::filesystem::copy_options::overwrite_existing);
  }
  ~StoreCopy() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }
  StoreCopy(const StoreCopy&) = delete;
  StoreCopy& operator=(const StoreCopy&) = delete;
  const std::string& path() const { return path_; }

 private:
  static inline int n_ = 0;
  std::string path_;
};

// The user's part of one modal show of the edit form: name the proposed account, save it
// (timed: FileSave with the control's repair of its tree in EvHasLoad) and close.
class TimedSave : public platform::ModalDriver {
 public:
  void RunModal(platform::Form& form) override {
    auto& f = static_cast<QVN_J_RWT::FmBkmAdd&>(form);
    f.Txt(1).Text("基准科目");
    const auto start = std::chrono::steady_clock::now();
    saved_ = f.FileSave();
    ms_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    platform::Unload(f);
  }
  // The last save's time; throws when it failed.
  double SavedMs() const {
    if (!saved_) throw std::runtime_error("FileSave failed");
    return ms_;
  }

 private:
  bool saved_ = false;
  double ms_ = 0;
};

// A control on a private copy of the store at source (a file), ready to save new sub-accounts one
// after the other (FileNewNext on a different first-level account of the first tab each, or
// with same_parent all under the first), with the user who names and saves them. Made, used
// and destroyed on one thread.
class SaveBench {
 public:
  // A server store (a postgresql:// URI) is saved into as it is, not copied.
  explicit SaveBench(const std::string& source, bool same_parent = false)
      : store_(source.rfind("postgresql://", 0) == 0 ? nullptr
                                                     : std::make_unique<StoreCopy>(source)),
        host_(store_ ? store_->path() : source),
        same_parent_(same_parent) {
    host_.Refresh();
  }
  // One save, in milliseconds (FileSave with the control's repair of its tree).
  double SaveMs() {
    const int parent = same_parent_ ? 1 : next_++;
    host_.ctl.LocateCode(demostore::BigAccountCode(100, parent), host_.ctl.VS(0));
    host_.ctl.FileNewNext();
    return user_.SavedMs();
  }
  int TabRows() { return host_.ctl.VS(0).Rows() - 1; }
  HostedControl& host() { return host_; }

 private:
  std::unique_ptr<StoreCopy> store_;
  HostedControl host_;
  TimedSave user_;
  platform::ScopedService<platform::ModalDriver> use_{user_};
  bool same_parent_;
  int next_ = 1;
};

}  // namespace bench
