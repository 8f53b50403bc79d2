/*
 * Loads and installs Qt's Chinese texts, using the translator's object name as the mark of an
 * earlier call.
 */
#include "platform/qt/translation.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace platform::qt {

bool InstallChineseTranslation(QCoreApplication& app) {
  // A failed load leaves its empty translator under app, so later calls return false without
  // loading or printing again.
  if (auto* installed = app.findChild<QTranslator*>("qtbase_zh_CN")) return !installed->isEmpty();
  auto* translator = new QTranslator(&app);
  translator->setObjectName("qtbase_zh_CN");
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Loading comes first, because installTranslator refuses an empty translator.
  if (!translator->load("qtbase_zh_CN", folder) ||
      !QCoreApplication::installTranslator(translator)) {
    std::fprintf(stderr, "kjkm: Qt's Chinese texts (qtbase_zh_CN.qm) not found in %s\n",
                 folder.toLocal8Bit().constData());
    return false;
  }
  return true;
}

}  // namespace platform::qt
