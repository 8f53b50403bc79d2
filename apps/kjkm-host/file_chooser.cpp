/*
 * Asks for file names through QFileDialog and turns away names to write that StoreTargetProblem
 * objects to. Both functions return a FileChooser, so RefusingStoreTargets can wrap the dialog's
 * chooser or a scripted one. Cancelling gives an empty QString through either.
 */
#include "apps/kjkm-host/file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

#include "apps/kjkm-host/store_target.h"

namespace kjkm_host {

namespace {

// The extension of a filter such as "PDF (*.pdf)": "pdf"; "" when it has none.
QString SuffixOf(const QString& filter) {
  // Takes the first extension only: "(*.csv *.xlsx)" gives "csv"; "(*)" has no dot and gives "".
  static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
  const QRegularExpressionMatch m = pattern.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

FileChooser DialogFileChooser(const QString& folder) {
  // Held by shared_ptr so that copies of the returned std::function go on sharing one last folder.
  auto last = std::make_shared<QString>(folder);
  return [last](QWidget* parent, const QString& caption, const QString& filter, bool save) {
    QFileDialog dialog(parent, caption, *last, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
      // filterSelected reports later choices only, so the suffix of the filter selected at first
      // is set here.
      dialog.setDefaultSuffix(SuffixOf(dialog.selectedNameFilter()));
      QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                       [&dialog](const QString& f) { dialog.setDefaultSuffix(SuffixOf(f)); });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString file = dialog.selectedFiles().first();
    *last = QFileInfo(file).absolutePath();
    return file;
  };
}

FileChooser RefusingStoreTargets(FileChooser chooser, std::function<std::string()> store,
                                 std::function<void(const std::string&)> refuse) {
  return [chooser = std::move(chooser), store = std::move(store), refuse = std::move(refuse)](
             QWidget* parent, const QString& caption, const QString& filter, bool save) {
    for (;;) {
      const QString file = chooser(parent, caption, filter, save);
      if (!save || file.isEmpty()) return file;
      // store() is asked anew on each try. A scripted chooser must change its answer after a
      // refusal, or the loop goes on.
      const std::string problem = StoreTargetProblem(store(), file.toStdString());
      if (problem.empty()) return file;
      refuse(problem);
    }
  };
}

}  // namespace kjkm_host
