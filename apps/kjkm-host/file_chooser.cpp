/*
 * Builds the default file chooser, which opens Qt's modal save or open dialog and returns the path
 * picked there.
 */
#include "apps/kjkm-host/file_chooser.h"

#include <QFileDialog>

namespace kjkm_host {

FileChooser DialogFileChooser() {
  return [](QWidget* parent, const QString& caption, const QString& filter, bool save) {
    return save ? QFileDialog::getSaveFileName(parent, caption, QString(), filter)
                : QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  };
}

}  // namespace kjkm_host
