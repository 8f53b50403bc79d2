#!/usr/bin/env python3
"""Prints the performance targets of the benchmarks as one table.

Usage: python3 tools/bench-summary.py BUILD_DIR
Reads BUILD_DIR/<bench>*.json as tools/run-bench.sh writes them (Google Benchmark JSON; a
benchmark run in a process of its own has a file of its own). Every figure comes from a
benchmark that measures it in rounds (bench/paired.h), at least five, the figure and its
baseline taken in turns in the same process: the table shows the median of the figure and
the range over the rounds, the median and the range of the paired ratios, the baseline's
median, and "yes" only when the median holds the target. With --benchmark_repetitions the
median repetition is taken. A figure whose benchmark did not run, or failed, shows "-".
"""
import glob
import json
import os
import sys


def load(build, bench):
    """Benchmark name -> its run (the median aggregate when repeated), over every file."""
    found = {}
    for path in sorted(glob.glob(os.path.join(build, bench + "*.json"))):
        try:
            with open(path, encoding="utf-8") as f:
                runs = json.load(f).get("benchmarks", [])
        except ValueError:  # a run that stopped while writing its file
            continue
        for r in runs:
            if r.get("error_occurred"):
                continue
            name = r.get("run_name", r["name"])
            if r.get("run_type") == "aggregate":
                if r.get("aggregate_name") == "median":
                    found[name] = r
            else:
                found.setdefault(name, r)
    return found


def pick(runs, prefix):
    """The run whose name is prefix followed by nothing or "/..." (iterations and the like)."""
    for name, r in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return r
    return None


def value(r, key, factor=1.0):
    return None if r is None or key not in r else float(r[key]) * factor


def show(v, unit=""):
    if v is None:
        return "-"
    text = f"{v:.0f}" if abs(v) >= 100 else f"{v:.3g}"
    return f"{text} {unit}".strip()


def span(lo, hi, unit=""):
    if lo is None or hi is None:
        return ""
    return f" ({show(lo)}-{show(hi, unit)})"


class Row:
    """One figure: its median and range, the paired ratio, the baseline, the target."""

    def __init__(self, label, median, low, high, unit, ratio, baseline, target, holds):
        self.cells = (label, show(median, unit) + span(low, high, unit), ratio, baseline,
                      target, "-" if median is None else "yes" if holds(median) else "NO")


def at_most(limit):
    return lambda v: v <= limit


def at_least(limit):
    return lambda v: v >= limit


def ratio_text(r):
    m = value(r, "x_median")
    return "-" if m is None else show(m, "x") + span(value(r, "x_min"), value(r, "x_max"), "x")


def time_row(label, r, factor, unit, baseline, target, holds):
    """A time of a paired benchmark (its figure_ms, scaled by factor to unit)."""
    return Row(label, value(r, "figure_ms", factor), value(r, "figure_min_ms", factor),
               value(r, "figure_max_ms", factor), unit, ratio_text(r),
               baseline + " " + show(value(r, "baseline_ms", factor), unit), target, holds)


def ratio_row(label, r, baseline, target, holds):
    """The paired ratio figure / baseline of a benchmark as the figure itself."""
    return Row(label, value(r, "x_median"), value(r, "x_min"), value(r, "x_max"), "x",
               ratio_text(r), baseline + " " + show(value(r, "baseline_ms"), "ms") + ", figure " +
               show(value(r, "figure_ms"), "ms"), target, holds)


def repeated_row(label, r, unit, baseline, target, holds):
    """A figure measured once per round without a baseline (figure_UNIT)."""
    key = unit if unit != "s" else "ms"
    factor = 1e-3 if unit == "s" else 1.0
    return Row(label, value(r, "figure_" + key, factor), value(r, "figure_min_" + key, factor),
               value(r, "figure_max_" + key, factor), unit, "", baseline, target, holds)


def gbps(r, key, size=32 << 20):
    ms = value(r, key)
    return None if not ms else size / 1e9 / (ms / 1e3)


def rows(build):
    control, rtf, report, host, chart, rule, log = (load(build, b) for b in (
        "control_bench", "rtf_bench", "report_bench", "host_bench", "chart_bench", "rule_bench",
        "log_bench"))
    pdf10k = pick(report, "ReportWritePdf/10000")
    pdf100k = pick(report, "ReportWritePdf/100000")
    change = pick(rule, "BM_ChangeRuleVsRawUpdate")
    save = pick(control, "BM_FileSaveNewSubAccount")
    hexr = pick(rtf, "FileToHex32MB")
    rtf_save = pick(rtf, "SaveChartReport/100000")
    ready = pick(host, "BM_HostReady/100000")
    ready_large = pick(host, "BM_HostReady/1000000")
    disable = pick(log, "BM_LogDisable/control:1")
    shell = pick(chart, "BM_ImportVsShell/accounts:100000/log:1")
    shell_nolog = pick(chart, "BM_ImportVsShell/accounts:100000/log:0")
    shell_large = pick(chart, "BM_ImportVsShell/accounts:1000000/log:1")
    shell_large_nolog = pick(chart, "BM_ImportVsShell/accounts:1000000/log:0")
    verify = pick(log, "BM_LogVerify")
    return [
        time_row("save with tree repair, 50 000-row tab", save, 1, "ms", "5 000-row tab",
                 "<= 5 ms", at_most(5)),
        ratio_row("  time 50 000 rows / 5 000 rows", save, "5 000 rows", "<= 12", at_most(12)),
        time_row("first-level NextBm, 100 000 accounts", pick(control, "BM_NextBm/100000"), 1e3,
                 "us", "sub-account NextBm", "<= 500 us", at_most(500)),
        Row("FileToHex of 32 MB", gbps(hexr, "figure_ms"), gbps(hexr, "figure_max_ms"),
            gbps(hexr, "figure_min_ms"), "GB/s", ratio_text(hexr),
            "plain read, as many threads " + show(gbps(hexr, "baseline_ms"), "GB/s"),
            ">= 3 GB/s", at_least(3)),
        ratio_row("RTF Save of 100 000 rows / RTF::Writer", rtf_save,
                  "RTF::Writer " + show(value(rtf_save, "peer_MB_per_s"), "MB/s") + ", Save " +
                  show(value(rtf_save, "MB_per_s"), "MB/s") + ";", "< 1 (faster)",
                  lambda v: v < 1),
        ratio_row("Refresh of 100 000 / raw read", pick(control, "BM_Refresh/100000"),
                  "raw read, texts copied", "<= 1.2", at_most(1.2)),
        repeated_row("  peak memory of that Refresh", pick(control, "BM_RefreshPeakMemory/100000"),
                     "MB", "", "<= 150 MB", at_most(150)),
        ratio_row("Refresh 1 000 000 / 100 000 (--large)", pick(control, "BM_RefreshGrowth"),
                  "100 000", "<= 10.5", at_most(10.5)),
        time_row("host ready, 100 000 accounts", ready, 1e-3, "s", "raw read", "<= 0.6 s",
                 at_most(0.6)),
        Row("  peak memory of the host process", value(ready, "peak_MB"), None,
            value(ready, "peak_max_MB"), "MB", "", "", "<= 150 MB", at_most(150)),
        time_row("host ready, 1 000 000 (--large)", ready_large, 1e-3, "s", "raw read", "<= 3 s",
                 at_most(3)),
        Row("  peak memory of that host process", value(ready_large, "peak_MB"), None,
            value(ready_large, "peak_max_MB"), "MB", "", "", "<= 600 MB", at_most(600)),
        Row("report size per account (10 000)",
            value(pick(report, "ReportWrite/10000"), "KB_per_account"), None, None, "KB", "", "",
            "<= 1.5 KB", at_most(1.5)),
        repeated_row("report process peak, 1 000 000 (--large)",
                     pick(report, "ReportPeakMemory/1000000"), "MB",
                     "100 000: " + show(value(pick(report, "ReportPeakMemory/100000"), "figure_MB"),
                                        "MB"), "<= 200 MB", at_most(200)),
        repeated_row("  the same as PDF (Qt, --large)",
                     pick(report, "ReportPdfPeakMemory/1000000"), "MB",
                     "100 000: " + show(value(pick(report, "ReportPdfPeakMemory/100000"),
                                              "figure_MB"), "MB"), "<= 200 MB", at_most(200)),
        Row("report of 10 000 as PDF (Qt)", value(pdf10k, "real_time", 1e-3), None, None, "s",
            show(value(pdf10k, "rtf_ratio"), "x"),
            "RTF report " + show(value(pdf10k, "rtf_ms", 1e-3), "s"), "<= 2 s", at_most(2)),
        Row("report of 100 000 as PDF (Qt)", value(pdf100k, "real_time", 1e-3), None, None, "s",
            show(value(pdf100k, "rtf_ratio"), "x"),
            "RTF report " + show(value(pdf100k, "rtf_ms", 1e-3), "s"), "<= 20 s", at_most(20)),
        time_row("report of 10 000 to PDF (soffice)", pick(report, "ReportToPdf/10000"), 1e-3, "s",
                 "empty report", "<= 10 s", at_most(10)),
        time_row("report of 100 000 to PDF (soffice)", pick(report, "ReportToPdf/100000"), 1e-3,
                 "s", "empty report", "<= 120 s", at_most(120)),
        ratio_row("import of 100 000, SQLite / raw inserts", pick(chart, "BM_Import/100000"),
                  "prepared inserts, one transaction", "<= 1.5", at_most(1.5)),
        ratio_row("import of 100 000 / sqlite3 .import", shell, "the shell, the log's triggers",
                  "<= 1.5", at_most(1.5)),
        ratio_row("  the same, the log's triggers dropped", shell_nolog, "the shell, likewise",
                  "<= 1.5", at_most(1.5)),
        ratio_row("import of 1 000 000 / sqlite3 .import (--large)", shell_large,
                  "the shell, the log's triggers", "<= 1.5", at_most(1.5)),
        ratio_row("  the same, the log's triggers dropped", shell_large_nolog,
                  "the shell, likewise", "<= 1.5", at_most(1.5)),
        ratio_row("import of 100 000, PostgreSQL / COPY", pick(chart, "BM_PgImport/100000"),
                  "COPY FROM STDIN", "<= 1.5", at_most(1.5)),
        ratio_row("export of 100 000, PostgreSQL / COPY", pick(chart, "BM_PgExport/100000"),
                  "COPY (query) TO STDOUT, one write", "<= 1.3", at_most(1.3)),
        ratio_row("export of 100 000, SQLite / C loop", pick(chart, "BM_Export/100000"),
                  "read, format, one write", "<= 1.3", at_most(1.3)),
        Row("code-rule change of 100 000 accounts", value(change, "change_s"), None, None, "s", "",
            "", "<= 2 s", at_most(2)),
        Row("  that change / raw UPDATE of the same codes", value(change, "ratio_median"),
            value(change, "ratio_min"), value(change, "ratio_max"), "x", "",
            "raw UPDATE " + show(value(change, "raw_update_s"), "s"), "<= 3", at_most(3)),
        Row("  peak memory that change adds", value(change, "peak_added_MB"), None, None, "MB", "",
            "", "<= 200 MB", at_most(200)),
        repeated_row("CSV export peak, 1 000 000 (--large)",
                     pick(chart, "BM_ExportPeakMemory/1000000/0"), "MB",
                     "100 000: " + show(value(pick(chart, "BM_ExportPeakMemory/100000/0"),
                                              "figure_MB"), "MB"), "<= 50 MB", at_most(50)),
        ratio_row("log: FileSave, 20 000-row tab, with / without",
                  pick(log, "BM_LogFileSave/accounts:100000/subtree:10000/same_parent:0"),
                  "the log's triggers dropped", "<= 1.2", at_most(1.2)),
        ratio_row("log: FileSave, 50 000-row tab, with / without",
                  pick(log, "BM_LogFileSave/accounts:250000/subtree:10000/same_parent:0"),
                  "the log's triggers dropped", "<= 1.2", at_most(1.2)),
        ratio_row("  the 20 000-row tab's saves under one parent",
                  pick(log, "BM_LogFileSave/accounts:100000/subtree:10000/same_parent:1"),
                  "the log's triggers dropped", "<= 1.2", at_most(1.2)),
        ratio_row("log: disable of 10 000 (FileUse), with / without", disable,
                  "the log's triggers dropped", "<= 2", at_most(2)),
        time_row("  that disable with the log", disable, 1, "ms", "triggers dropped", "<= 100 ms",
                 at_most(100)),
        ratio_row("log: import of 100 000, with / without", pick(log, "BM_LogImport"),
                  "the log's triggers dropped", "<= 1.3", at_most(1.3)),
        ratio_row("log: PostgreSQL disable statement, with / without",
                  pick(log, "BM_LogPgDisable"), "the log's triggers dropped", "<= 2", at_most(2)),
        ratio_row("log: PostgreSQL FileSave, 20 000-row tab, with / without",
                  pick(log, "BM_LogPgFileSave"), "the log's triggers dropped", "<= 1.2",
                  at_most(1.2)),
        ratio_row("log: PostgreSQL import of 100 000, with / without", pick(log, "BM_LogPgImport"),
                  "the log's triggers dropped", "<= 1.3", at_most(1.3)),
        time_row("log: query of 1 000 000 by code prefix", pick(log, "BM_LogQuery/time:0"), 1, "ms",
                 "raw read", "<= 50 ms", at_most(50)),
        time_row("log: query of 1 000 000 by time range", pick(log, "BM_LogQuery/time:1"), 1, "ms",
                 "raw read", "<= 50 ms", at_most(50)),
        Row("log: check of 1 000 000 entries", value(verify, "entries_per_s"), None, None,
            "entries/s", ratio_text(verify), "raw read " + show(value(verify, "baseline_ms"), "ms"),
            ">= 200 000/s", at_least(200000)),
    ]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    header = ("figure", "median (range)", "paired ratio", "baseline (same run, median)", "target",
              "holds")
    table = [header] + [r.cells for r in rows(build)]
    widths = [max(len(r[i]) for r in table) for i in range(len(header))]
    print("== targets (load average %s)" % " ".join(f"{x:.1f}" for x in os.getloadavg()))
    for r in table:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main()
