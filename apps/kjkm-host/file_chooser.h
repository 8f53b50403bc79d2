// How the chart commands ask for a file name: through Qt's file dialogs by default; tests
// put in an answer of their own.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kjkm_host {

// Asks for a file to write (save true) or to read; "" when the user cancels.
using FileChooser = std::function<QString(QWidget* parent, const QString& caption,
                                          const QString& filter, bool save)>;

// The chooser over QFileDialog. It begins in folder, then in the folder of the file chosen
// last. A file to write takes the extension of the chosen filter when it has none, and
// one that is there already is written only when the user says so in the dialog.
FileChooser DialogFileChooser(const QString& folder);

}  // namespace kjkm_host
