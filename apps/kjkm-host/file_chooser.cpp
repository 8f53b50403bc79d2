#include "apps/kjkm-host/file_chooser.h"

#include <QFileDialog>

#include "apps/kjkm-host/store_target.h"

namespace kjkm_host {

FileChooser DialogFileChooser() {
  return [](QWidget* parent, const QString& caption, const QString& filter, bool save) {
    return save ? QFileDialog::getSaveFileName(parent, caption, QString(), filter)
                : QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  };
}

FileChooser RefusingStoreTargets(FileChooser chooser, std::function<std::string()> store,
                                 std::function<void(const std::string&)> refuse) {
  return [chooser = std::move(chooser), store = std::move(store), refuse = std::move(refuse)](
             QWidget* parent, const QString& caption, const QString& filter, bool save) {
    for (;;) {
      const QString file = chooser(parent, caption, filter, save);
      if (!save || file.isEmpty()) return file;
      const std::string problem = StoreTargetProblem(store(), file.toStdString());
      if (problem.empty()) return file;
      refuse(problem);
    }
  };
}

}  // namespace kjkm_host
