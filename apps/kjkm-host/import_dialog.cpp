/*
 * Builds the import dialog and runs one import for each press of its default button. Import()
 * gathers the file name and the two check boxes, calls ImportChartFile while the progress callback
 * moves the bar, and turns the one ImportResult into the summary, the table of rejected rows and,
 * when the store was written, the call of written_. Each run overwrites what the one before it
 * showed.
 */
#include "apps/kjkm-host/import_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "apps/chart/chart_import.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {
namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The order of the tests matters: an error comes before rejected rows, and the added and updated
// counts are shown only when there was neither. With 40 rows, 30 added and 10 updated, the arg()
// calls fill %1, %2 and %3 with 40, 30 and 10.
QString SummaryOf(const chart::ImportResult& r, bool dry_run) {
  if (!r.error.empty()) return QString::fromUtf8("导入失败：") + Text(r.error);
  if (!r.rejected.empty())
    return QString::fromUtf8("共 %1 行，%2 行被拒绝，未写入任何科目")
        .arg(r.rows)
        .arg(r.rejected.size());
  return QString::fromUtf8(dry_run ? "共 %1 行，全部可以导入（新增 %2，更新 %3）；未写入"
                                   : "共 %1 行，已导入（新增 %2，更新 %3）")
      .arg(r.rows)
      .arg(r.added)
      .arg(r.updated);
}

}  // namespace

ImportDialog::ImportDialog(QWidget* parent, std::shared_ptr<host::Database> db, FileChooser chooser,
                           std::function<void()> written)
    : QDialog(parent),
      db_(std::move(db)),
      chooser_(std::move(chooser)),
      written_(std::move(written)) {
  setWindowTitle(QString::fromUtf8("导入会计科目"));
  file_ = new QLineEdit(this);
  auto* browse = new QPushButton(QString::fromUtf8("浏览(&B)…"), this);
  // Enter in the file field imports: the import button is the default, not this one.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  auto* file_row = new QHBoxLayout;
  auto* file_label = new QLabel(QString::fromUtf8("文件(&F)："), this);
  file_label->setBuddy(file_);
  file_row->addWidget(file_label);
  file_row->addWidget(file_, 1);
  file_row->addWidget(browse);
  update_ = new QCheckBox(QString::fromUtf8("更新已有的科目(&U)"), this);
  dry_run_ = new QCheckBox(QString::fromUtf8("只检查，不写入(&K)"), this);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  rejected_ = new QTableWidget(0, 4, this);
  rejected_->setHorizontalHeaderLabels({QString::fromUtf8("行"), QString::fromUtf8("列"),
                                        QString::fromUtf8("值"), QString::fromUtf8("原因")});
  rejected_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Has to follow the call for all columns, which would set this one back to ResizeToContents.
  rejected_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);  // the reason
  rejected_->verticalHeader()->hide();
  rejected_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* buttons = new QDialogButtonBox(this);
  // ActionRole keeps the button box from emitting accepted, so a press runs Import() and leaves
  // the dialog open.
  import_ = buttons->addButton(QString::fromUtf8("导入(&I)"), QDialogButtonBox::ActionRole);
  import_->setDefault(true);
  buttons->addButton(QString::fromUtf8("关闭(&C)"), QDialogButtonBox::RejectRole)
      ->setAutoDefault(false);
  connect(import_, &QPushButton::clicked, this, [this] { Import(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file_row);
  layout->addWidget(update_);
  layout->addWidget(dry_run_);
  layout->addWidget(progress_);
  layout->addWidget(summary_);
  layout->addWidget(rejected_, 1);
  layout->addWidget(buttons);
  resize(640, 420);
}

void ImportDialog::Browse() {
  const QString file = chooser_(
      this, QString::fromUtf8("导入会计科目"),
      QString::fromUtf8("会计科目表 (*.csv *.xlsx);;CSV (*.csv);;Excel (*.xlsx);;所有文件 (*)"),
      false);
  // A cancelled choice keeps the name already in the field.
  if (!file.isEmpty()) file_->setText(file);
}

void ImportDialog::Import() {
  chart::ImportOptions options;
  options.update = update_->isChecked();
  options.dry_run = dry_run_->isChecked();
  options.progress = [this](std::string_view stage, int percent) {
    progress_->setFormat(Text(stage) + " %p%");
    progress_->setValue(percent);
    // repaint() draws at once; update() would wait for the event loop, which Import() holds up
    // until it returns.
    progress_->repaint();
  };
  chart::ImportResult r;
  {
    // The inner block ends busy before the results are shown; r is declared outside it to outlive
    // it.
    platform::BusyPointer busy;
    r = chart::ImportChartFile(db_, file_->text().trimmed().toStdString(), options);
  }
  // A dry run without faults also ends in 完成; it is the summary that says nothing was written.
  progress_->setFormat(r.error.empty() && r.rejected.empty() ? QString::fromUtf8("完成")
                                                             : QString::fromUtf8("未写入"));
  progress_->setValue(100);
  summary_->setText(SummaryOf(r, options.dry_run));
  // Also clears what an earlier try left: with no rejected rows the count is 0 and the table is
  // emptied.
  rejected_->setRowCount(static_cast<int>(r.rejected.size()));
  for (int i = 0; i < rejected_->rowCount(); ++i) {
    const chart::Rejection& x = r.rejected[static_cast<std::size_t>(i)];
    // A workbook's row is named by its sheet too: "资产类!12".
    const QString line =
        (x.sheet.empty() ? QString() : Text(x.sheet) + "!") + QString::number(x.line);
    rejected_->setItem(i, 0, new QTableWidgetItem(line));
    rejected_->setItem(i, 1, new QTableWidgetItem(Text(x.column)));
    rejected_->setItem(i, 2, new QTableWidgetItem(Text(x.value)));
    rejected_->setItem(i, 3, new QTableWidgetItem(Text(x.reason)));
  }
  // Comes last, when the results are already filled in. written_ is tested because calling an
  // empty std::function throws.
  if (r.written && written_) written_();
}

}  // namespace kjkm_host
