// host::IFormUI — the interface through which the host drives a form-like control: start
// and release, the file and record commands, search, printing, status and attributes.
// The members are declared in the host's slot order.
//
// Every command answers a success flag unless noted; the host ignores what it does not
// need. Failures are never thrown to the host: an implementation raises ErrMessage and
// answers false. The host connects to the two events below before calling Init.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Value.h"

namespace host {

class SystemObject;

// Message level of ErrMessage: a notice to the user.
inline constexpr int32_t kLevelNotice = 2;
// Message level of ErrMessage: an error.
inline constexpr int32_t kLevelError = 8;

class IFormUI {
 public:
  virtual ~IFormUI() = default;

  // Starts the control with the host's system object, which the control keeps; plCzID
  // and plID identify the host's operation and record.
  virtual bool Init(std::shared_ptr<SystemObject> pcSystem, int32_t plCzID, int32_t plID = 0) = 0;
  // Releases what Init made.
  virtual bool Clear() = 0;
  virtual bool FileNew() = 0;
  virtual bool FileNewNext() = 0;
  virtual bool FileEdit() = 0;
  virtual bool FileDelete() = 0;
  virtual bool FileSave() = 0;
  virtual bool FileCancel() = 0;
  virtual bool Find(const platform::Value& pvData) = 0;
  virtual bool FindNext() = 0;
  virtual bool Filter(const platform::Value& pvData) = 0;
  virtual bool Refresh() = 0;
  virtual bool RecordTop() = 0;
  virtual bool RecordPrevious() = 0;
  virtual bool RecordNext() = 0;
  virtual bool RecordBottom() = 0;
  virtual bool Check() = 0;
  virtual bool UnCheck() = 0;
  virtual bool PrintPreview() = 0;
  virtual bool DoPrint() = 0;
  virtual bool PrintSetup() = 0;
  virtual bool Help() = 0;
  virtual bool DoSetStatus(const std::string& psStatusName, bool pbStatus) = 0;
  // The id of the current record.
  virtual int32_t GetID() = 0;
  virtual bool CheckStatus(const std::string& psStatusName) = 0;
  // The name of the print layout.
  virtual std::string ReturnPrintName() = 0;
  virtual bool IsDirty() = 0;
  // Restores the control's status file into its input controls.
  virtual void DoGetFormStatus() = 0;
  // Saves the state of the control's input controls into its status file.
  virtual void DoSaveFormStatus() = 0;
  // An attribute of the control, by number.
  virtual std::string Attributes(int32_t psName) = 0;

  // Progress and status text (psMsg); "" clears it.
  platform::Event<const std::string&> Message;
  // A message for the user (psMsg, plLevel: kLevelNotice or kLevelError, psTitle: the
  // component's title).
  platform::Event<const std::string&, int32_t, const std::string&> ErrMessage;
};

}  // namespace host
