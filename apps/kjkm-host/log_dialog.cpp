/*
 * Builds the log window and drives its three actions. Query keeps a copy of the filter in queried_
 * and fills entries_, more_ and the table from it; Export works from that copy and not from the
 * fields, so edits made since the last query do not change what is written. Verify ignores both
 * and checks the store's log itself. All three block the event loop while they work, so each
 * repaints the summary first, and failures go to error_.
 */
#include "apps/kjkm-host/log_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "apps/chart/log_export.h"
#include "apps/kjkm-host/log_file.h"
#include "apps/kjkm-host/log_listing.h"
#include "apps/kjkm-host/log_pdf.h"
#include "host/Database.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {
namespace {

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kExportFilters = "CSV (*.csv);;Excel (*.xlsx);;PDF (*.pdf)";
// The chosen text goes unchanged into LogFilter::action, so altering a caption here alters the
// filter too.
constexpr const char* kActions[] = {"新增", "修改", "改编码", "删除", "停用", "启用"};

QDateEdit* DateEdit(const QDate& date) {
  auto* e = new QDateEdit(date);
  e->setCalendarPopup(true);
  e->setDisplayFormat("yyyy-MM-dd");
  return e;
}

// A button with ActionRole neither accepts nor rejects, so the dialog stays open after it is
// clicked.
QPushButton* Button(QDialogButtonBox* box, const char* caption) {
  return box->addButton(QString::fromUtf8(caption), QDialogButtonBox::ActionRole);
}

}  // namespace

// Ends by running the first query itself, so the dialog opens with the entries of the past month
// already listed. error may therefore be called before the constructor returns.
LogDialog::LogDialog(QWidget* parent, std::shared_ptr<host::Database> db, FileChooser chooser,
                     std::function<void(const std::string&)> error, std::size_t shown)
    : QDialog(parent),
      db_(std::move(db)),
      chooser_(std::move(chooser)),
      error_(std::move(error)),
      shown_(shown) {
  setWindowTitle(QString::fromUtf8("操作日志"));
  setObjectName("log-dialog");
  clerk_ = new QLineEdit;
  code_ = new QLineEdit;
  text_ = new QLineEdit;
  action_ = new QComboBox;
  // Must stay at index 0: Filter() takes any later index as a real action and passes its text on.
  action_->addItem(QString::fromUtf8("（全部）"));
  for (const char* a : kActions) action_->addItem(QString::fromUtf8(a));
  from_ = DateEdit(QDate::currentDate().addMonths(-1));
  to_ = DateEdit(QDate::currentDate());
  auto* filters = new QFormLayout;
  const std::pair<const char*, QWidget*> rows[] = {
      {"操作员(&U)：", clerk_}, {"起始日期(&F)：", from_}, {"截止日期(&T)：", to_},
      {"动作(&A)：", action_},  {"编码前缀(&C)：", code_}, {"包含文字(&X)：", text_}};
  for (const auto& [caption, field] : rows) {
    auto* label = new QLabel(QString::fromUtf8(caption));
    // A label cannot take the focus, so its & letter works only through the buddy: Alt+U goes to
    // clerk_.
    label->setBuddy(field);
    filters->addRow(label, field);
  }
  table_ = new QTableWidget(0, static_cast<int>(kLogListingColumns));
  QStringList headers;
  for (std::string_view h : kLogListingHeaders) headers << Utf8(std::string(h));
  table_->setHorizontalHeaderLabels(headers);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setMinimumSize(760, 360);
  summary_ = new QLabel;
  auto* buttons = new QDialogButtonBox;
  query_ = Button(buttons, "查询(&Q)");
  export_ = Button(buttons, "导出(&E)…");
  verify_ = Button(buttons, "校验(&V)");
  buttons->addButton(QString::fromUtf8("关闭"), QDialogButtonBox::RejectRole);
  // Enter in one of the line edits then runs the query.
  query_->setDefault(true);
  connect(query_, &QPushButton::clicked, this, &LogDialog::Query);
  connect(export_, &QPushButton::clicked, this, &LogDialog::Export);
  connect(verify_, &QPushButton::clicked, this, &LogDialog::Verify);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(table_);
  layout->addWidget(summary_);
  layout->addWidget(buttons);
  Query();
}

host::LogFilter LogDialog::Filter() const {
  host::LogFilter f;
  f.clerk = clerk_->text().trimmed().toStdString();
  f.from = from_->date().toString("yyyy-MM-dd").toStdString();
  f.to = to_->date().toString("yyyy-MM-dd").toStdString();
  f.code_prefix = code_->text().trimmed().toStdString();
  if (action_->currentIndex() > 0) f.action = action_->currentText().toStdString();
  // Not trimmed, unlike the clerk and the code: outer spaces count as part of the text to find.
  f.text = text_->text().toStdString();
  // One more than the table lists, which shows whether there are more without counting them: with
  // shown_ = 10000 the query asks for 10001, and if it gets them all, Query drops one and sets
  // more_.
  f.limit = shown_ + 1;
  return f;
}

void LogDialog::Query() {
  entries_.clear();
  more_ = false;
  queried_ = Filter();
  std::string e;
  {
    platform::BusyPointer busy;
    summary_->setText(QString::fromUtf8("正在读取操作日志…"));
    // Draws the text at once; a mere update() would wait for the event loop, which does not run
    // until the read is over.
    summary_->repaint();
    // With no log both entries_ and e stay empty, and the table is emptied like that of a query
    // that found nothing.
    if (host::HasOperationLog(*db_)) host::QueryOperationLog(*db_, queried_, entries_, e);
  }
  if (!e.empty()) {
    entries_.clear();
    summary_->clear();
    return error_("无法读取操作日志：" + e);
  }
  more_ = entries_.size() > shown_;
  if (more_) entries_.erase(entries_.begin());  // the oldest of the shown_ + 1
  // With sorting on, setting a cell in the sort column could move its row at once, and the entry's
  // remaining cells would land in another row.
  table_->setSortingEnabled(false);
  table_->setRowCount(static_cast<int>(entries_.size()));
  for (std::size_t r = 0; r < entries_.size(); ++r) {
    const host::LogEntry& x = entries_[r];
    const auto cells = LogListingCells(x);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      auto* item = new QTableWidgetItem(Utf8(cells[static_cast<std::size_t>(c)]));
      item->setToolTip(Utf8(chart::EntryLine(x)));  // the whole entry, whatever the widths
      table_->setItem(static_cast<int>(r), c, item);
    }
  }
  // Sorts the rows by the header's current column, so a table row number need not be an index into
  // entries_. An export keeps the query's order.
  table_->setSortingEnabled(true);
  table_->resizeColumnsToContents();
  summary_->setText(QString::fromUtf8(more_ ? "只列出最新的 %1 条，请缩小查询条件" : "共 %1 条")
                        .arg(entries_.size()));
}

// Every entry the query shown found: those listed, or all of them read again with the same
// filter when the list holds only the newest. Answers "" or the error text.
std::string LogDialog::ExportedEntries(std::vector<host::LogEntry>& all) const {
  if (!more_) {
    all = entries_;
    return "";
  }
  host::LogFilter every = queried_;
  // Lifts the cap: queried_ still holds shown_ + 1, which would cut the export short. As the store
  // is read anew, entries logged since the list was filled may come along.
  every.limit = 0;
  std::string e;
  host::QueryOperationLog(*db_, every, all, e);
  return e.empty() ? e : "无法读取操作日志：" + e;
}

void LogDialog::Export() {
  const QString file =
      chooser_(this, QString::fromUtf8("导出操作日志"), QString::fromUtf8(kExportFilters), true);
  if (file.isEmpty()) return;
  const QString shown = summary_->text();
  std::vector<host::LogEntry> all;
  std::string e;
  {
    platform::BusyPointer busy;
    summary_->setText(QString::fromUtf8("正在导出操作日志到 ") + file + "…");
    summary_->repaint();
    e = ExportedEntries(all);
    // Written only after a good read, so a failed second query leaves an existing file untouched.
    if (e.empty())
      e = WriteLogFile(all, {db_->DisplayName(), LogFilterText(queried_)}, file.toStdString(),
                       WriteLogPdf);
  }
  if (!e.empty()) {
    summary_->setText(shown);
    return error_(e);
  }
  // The name is joined on after arg(), so a file called a%1.csv is shown as it is.
  summary_->setText(QString::fromUtf8("已导出 %1 条操作日志到 ").arg(all.size()) + file);
}

void LogDialog::Verify() {
  if (!host::HasOperationLog(*db_)) {
    summary_->setText(QString::fromUtf8("账套还没有操作日志（它在第一次写入时建立）"));
    return;
  }
  host::LogCheck check;
  {
    platform::BusyPointer busy;
    summary_->setText(QString::fromUtf8("正在校验操作日志…"));
    summary_->repaint();
    check = host::VerifyOperationLog(*db_);
  }
  // A failed read is told apart from a broken chain first, since intact means nothing without a
  // complete read.
  if (!check.error.empty()) {
    summary_->clear();
    return error_("无法读取操作日志：" + check.error);
  }
  if (!check.intact) {
    summary_->setText(QString::fromUtf8("操作日志不完整"));
    return error_("操作日志不完整：" + check.problem);
  }
  summary_->setText(QString::fromUtf8("操作日志完整：共 %1 条").arg(check.entries));
}

}  // namespace kjkm_host
