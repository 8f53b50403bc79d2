// How the chart commands ask for a file name: through Qt's file dialogs by default; tests
// put in an answer of their own.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace kjkm_host {

// Asks for a file to write (save true) or to read; "" when the user cancels.
using FileChooser = std::function<QString(QWidget* parent, const QString& caption,
                                          const QString& filter, bool save)>;

// The chooser over QFileDialog. It begins in folder, then in the folder of the file chosen
// last. A file to write takes the extension of the chosen filter when it has none, and
// one that is there already is written only when the user says so in the dialog.
FileChooser DialogFileChooser(const QString& folder);

// chooser, refusing a file to write that would overwrite a store (StoreTargetProblem
// against store(), the store open when the question is asked): the refusal goes to
// refuse and the question is asked again, until the user picks another file or cancels.
// Files to read pass as chooser answers them.
FileChooser RefusingStoreTargets(FileChooser chooser, std::function<std::string()> store,
                                 std::function<void(const std::string&)> refuse);

}  // namespace kjkm_host
