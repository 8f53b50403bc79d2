// What the report tests share: stores and charts to report, and reading a PDF back (its
// pages, their text, a page as an image to look at).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/kjkm-host/chart_report.h"
#include "host/Database.h"

namespace kjkm_host {

// The demo store in a file of its own (removed with the test's folder).
std::shared_ptr<host::Database> DemoStore();

// Every account of the store: code -> name, read without the report's query.
std::map<std::string, std::string> AllAccounts(host::Database& db);

// A category of `n` accounts with codes prefix + 000001, prefix + 000002, ...
ReportSection Category(const std::string& base, const std::string& caption, int n,
                       const std::string& prefix);

// Three categories on five pages: 资产类 over three (its accounts 1001000001 ...), 负债类
// empty on one, 权益类 filling one (4001000001 ...).
std::vector<ReportSection> FivePageChart();

// The pages the layout plans for the report of these sections.
int PagesPlanned(const std::vector<ReportSection>& sections);

// The number of pages of a PDF.
int PdfPages(const QByteArray& pdf);

// The first page of a PDF as the image screenshots/<name>.png in the build folder, to look
// at; nothing when pdftoppm is not installed.
void SaveFirstPage(const QByteArray& pdf, QTemporaryDir& dir, const QString& name);

// The text of each page of a PDF, by pdftotext (-layout).
QStringList PdfPageTexts(const QByteArray& pdf, QTemporaryDir& dir);

}  // namespace kjkm_host
