#!/usr/bin/perl
# The chart-of-accounts report of bench/chart_report.h written with RTF::Writer (Debian
# package librtf-writer-perl), as the peer of the kxRTF benchmark: a heading, a header, a
# footer with the page number, and a six-column table of N accounts in Chinese under a
# head row, built into a string.
#
# Usage: perl chart_report.pl ROWS [OUT.rtf]
# Prints "seconds bytes": the time spent building the document (start-up and module
# loading excluded) and the size of the RTF text. With OUT.rtf it also writes the text.
use strict;
use warnings;
use utf8;
use RTF::Writer;
use Time::HiRes qw(time);

my ($rows, $out) = @ARGV;
die "usage: $0 ROWS [OUT.rtf]\n" unless defined $rows && $rows =~ /^\d+$/;

my @names = qw(库存现金 银行存款 应收账款 预付账款 原材料 库存商品 固定资产 累计折旧
               短期借款 应付账款 实收资本 主营业务收入);
my @categories = qw(资产类 负债类 权益类 成本类 损益类);

# The same cell texts as ChartReportCell in bench/chart_report.h.
sub cell {
  my ($i, $col) = @_;
  return (1001 + $i % 9000) . (10 + int($i / 9000) % 90) if $col == 1;
  return $names[$i % @names] . "—明细科目" . ($i + 1) if $col == 2;
  return $i % 3 == 0 ? "一级" : "二级" if $col == 3;
  return $categories[$i % 5] if $col == 4;
  return $i % 2 == 0 ? "借方" : "贷方" if $col == 5;
  return $i % 17 == 0 ? "停用" : "正常使用";
}

my $start = time;
my $text = '';
my $rtf = RTF::Writer->new_to_string(\$text);
$rtf->prolog(fonts => ['Times New Roman', 'SimSun'], colors => [undef, [192, 192, 192]]);
$rtf->print(\'{\header \pard\qc\f1 ', '会计科目表', \'\par}');
$rtf->print(\'{\footer \pard\qc\f1 ', '某某有限公司 财务部', \' - {\field{\*\fldinst PAGE}{\fldrslt 1}} -\par}');
$rtf->paragraph(\'\qc\b\fs44\f1', '会计科目表');
my $decl = RTF::Writer::TableRowDecl->new(widths => [1600, 3600, 800, 1000, 1200, 1200],
                                          borders => 'all');
$rtf->row($decl, map { [\'\b\qc\f1', $_] } qw(科目编码 科目名称 级次 类别 余额方向 状态));
for my $i (0 .. $rows - 1) {
  $rtf->row($decl, map { [\'\f1', cell($i, $_)] } 1 .. 6);
}
$rtf->paragraph(\'\qr\f1', "共 $rows 个科目");
$rtf->close;
my $seconds = time - $start;

if (defined $out) {
  open(my $fh, '>:raw', $out) or die "cannot write $out: $!\n";
  print $fh $text;
  close $fh;
}
printf "%.6f %d\n", $seconds, length $text;
