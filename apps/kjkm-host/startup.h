// The start of kjkm-host after its command line is read: the store the options name, the
// report command, and how a start-up failure reaches the person who started the program.
#pragma once

#include <ostream>
#include <string>

#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/command_line.h"
#include "apps/kjkm-host/store.h"

namespace kjkm_host {

// Opens the store the options name, which must exist; with none named, the default store,
// written as the demo store when it is not there yet (see OpenStore).
Store OpenStoreFor(const Options& options);

// The folder where the window keeps the control's status files and writes its report:
// the folder of the store file (the working folder for a server store), or the home
// folder ($HOME, else the working folder) when this process cannot write there (a store
// on read-only media). An absolute path.
std::string WorkFolderFor(const std::string& store_path);

// Writes "kjkm-host: " and text to err: every start-up failure, a usage error included.
void ReportStartupError(const std::string& text, std::ostream& err);

// True when a start-up failure is to be shown in a message box too: the program was started
// from a desktop, with a display (DISPLAY or WAYLAND_DISPLAY set, and QT_QPA_PLATFORM not a
// platform that shows nothing: offscreen, minimal) and without a terminal (terminal: the
// standard input or error is one), so the standard error is seen by no one.
bool StartedFromDesktop(bool terminal);

// The report command (--report FILE): opens the store, writes the report and, with --open,
// opens it in the word processor. A FILE whose name says PDF (IsPdfFile) is written by
// pdf_writer (report_pdf.h's in the desktop program), any other as RTF; --open with a PDF
// is refused before the store is opened (kExitUsage), as is a PDF when no pdf_writer is
// given (kExitFailed: a program built without Qt). Tells out what was done and err what
// failed; returns the exit code (kExitOk, kExitFailed, kExitNotWritten or kExitNotOpened;
// kExitUsage, FILE left as it is, when FILE would overwrite a store: StoreTargetProblem).
int RunReportCommand(const Options& options, std::ostream& out, std::ostream& err,
                     const ReportWriter& pdf_writer = {});

}  // namespace kjkm_host
