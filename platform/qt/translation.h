// The Chinese translation of Qt's own texts (the buttons of message boxes and input
// dialogs: 是, 否, 确定, 取消), from Qt's translations folder (Debian's package
// qt6-translations-l10n installs qtbase_zh_CN.qm there).
#pragma once

#include <QCoreApplication>

namespace platform::qt {

// Loads qtbase_zh_CN into a translator owned by app and installs it. Returns true when it
// was found and installed; false leaves Qt's English texts (a message on stderr says so).
// Once per application; a second call installs nothing more and answers as the first.
bool InstallChineseTranslation(QCoreApplication& app);

}  // namespace platform::qt
