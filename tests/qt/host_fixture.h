// The desktop host on a fresh demo store in a folder of its own, shown on Qt's offscreen
// platform, with helpers that read the store and find the widgets a user works with.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "apps/kjkm-host/HostWindow.h"
#include "apps/kjkm-host/store.h"
#include "platform/Value.h"

namespace qt_test {

class HostTest : public ::testing::Test {
 protected:
  // The host on a new demo store file in its own folder.
  HostTest();
  // The host on the store named `store` (a file path or a server address; "": a new file
  // in its own folder), written as the demo store when it is new.
  explicit HostTest(const std::string& store);
  ~HostTest() override;

  // Starts the host window on the store (the constructor does it once), at the size the
  // tests' screenshots have, or (own_size) at the size the window takes itself.
  void OpenWindow(bool own_size = false);
  QVN_J_RWT::Kjkm& K() { return window->Control(); }
  // The view of grid VS(i) and the tab control's widget.
  QTableView& Grid(int i);
  QTabWidget& Tabs();
  // Clicks tab i of the tab control with the mouse.
  void ClickTab(int i);
  // The user's steps on the current tab's grid: a click (or double click) on the name
  // cell of the row showing code, a click on its outline button, a right click that
  // chooses the popup menu's item (whose caption is answered), and a click on the tool-bar
  // button of a command.
  void ClickRow(const std::string& code, bool twice = false);
  void ExpandBranch(const std::string& code);
  QString DisableByRightClick(const std::string& code);
  void ClickTool(kjkm_host::Command c);
  // Opens the menu-bar menu named menu_name with the mouse and clicks item in it.
  void ChooseMenuItem(const char* menu_name, QAction& item);
  // Answers every file the window's commands ask for with `file` ("": the user cancels),
  // keeping each question's caption and filter in asked_files.
  void AnswerFiles(const QString& file);
  // The back colour of the row showing code on the current tab.
  QColor RowColour(const std::string& code);
  // One value of the store (the first column of the first row of sql), empty when none.
  platform::Value StoreValue(const std::string& sql);
  // Where the tests put their screenshots: <build>/screenshots/<name>.png. Returns the path.
  std::string SaveScreenshot(QWidget& w, const std::string& name);

  QTemporaryDir dir;
  kjkm_host::Store store;
  std::unique_ptr<kjkm_host::HostWindow> window;
  QStringList asked_files;  // "caption|filter" of each file question answered
};

}  // namespace qt_test
