#!/usr/bin/env python3
"""Prints the performance targets of the benchmarks as one table: each figure of a run
beside its baseline of the same run and its target.

Usage: python3 tools/bench-summary.py BUILD_DIR
Reads BUILD_DIR/<bench>.json as tools/run-bench.sh writes them (Google Benchmark JSON).
With repetitions the median of each benchmark is taken; a figure whose benchmark did not
run, or failed, shows as "-".
"""
import json
import os
import sys

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(build, bench):
    """Benchmark name -> its run (the median when repeated)."""
    path = os.path.join(build, bench + ".json")
    if not os.path.exists(path):
        return {}
    try:
        with open(path, encoding="utf-8") as f:
            runs = json.load(f).get("benchmarks", [])
    except ValueError:  # a run that stopped while writing its file
        return {}
    found = {}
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
    """The run whose name starts with prefix (names carry /iterations:N and the like)."""
    for name, r in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return r
    return None


def seconds(r):
    return None if r is None else r["real_time"] * UNIT_SECONDS[r.get("time_unit", "ns")]


def counter(r, key):
    return None if r is None or key not in r else float(r[key])


def gbps(r):
    value = counter(r, "bytes_per_second")
    return None if value is None else value / 1e9


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def scaled(value, factor):
    return None if value is None else value * factor


def show(value, unit):
    if value is None:
        return "-"
    text = f"{value:.0f}" if abs(value) >= 100 else f"{value:.3g}"
    return f"{text} {unit}".strip()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    control, rtf, report, host = (load(build, b) for b in
                                  ("control_bench", "rtf_bench", "report_bench", "host_bench"))
    save5k = seconds(pick(control, "BM_FileSaveNewSubAccount/5000"))
    save50k = seconds(pick(control, "BM_FileSaveNewSubAccount/50000"))
    refresh = pick(control, "BM_Refresh/100000")
    peak = pick(control, "BM_RefreshPeakMemory/100000")
    ready = pick(host, "BM_HostReady/100000")
    pdf0 = seconds(pick(report, "ReportToPdf/0"))
    # (figure, measured, unit, baseline text, target text, holds)
    rows = [
        ("save with tree repair, 50 000-row tab", scaled(save50k, 1e3), "ms",
         "5 000-row tab " + show(scaled(save5k, 1e3), "ms"), "<= 5 ms", (save50k or 1e9) <= 5e-3),
        ("  time 50 000 rows / 5 000 rows", ratio(save50k, save5k), "",
         "", "<= 12", (ratio(save50k, save5k) or 1e9) <= 12),
        ("first-level NextBm, 100 000 accounts",
         scaled(seconds(pick(control, "BM_NextBm/100000/0")), 1e6), "us",
         "sub-account NextBm " + show(scaled(seconds(pick(control, "BM_NextBm/100000/1")), 1e6), "us"),
         "<= 500 us", (seconds(pick(control, "BM_NextBm/100000/0")) or 1e9) <= 5e-4),
        ("FileToHex of 32 MB", gbps(pick(rtf, "FileToHex32MB")), "GB/s",
         "plain read " + show(gbps(pick(rtf, "ReadWholeFile32MB")), "GB/s"), ">= 3 GB/s",
         (gbps(pick(rtf, "FileToHex32MB")) or 0) >= 3),
        ("RTF Save, 100 000-row report", gbps(pick(rtf, "SaveChartReport/100000")), "GB/s",
         "10 000 rows " + show(gbps(pick(rtf, "SaveChartReport/10000")), "GB/s"), ">= 1.5 GB/s",
         (gbps(pick(rtf, "SaveChartReport/100000")) or 0) >= 1.5),
        ("Refresh of 100 000 / raw read", counter(refresh, "x_raw"), "x",
         "raw read " + show(counter(refresh, "raw_ms"), "ms"), "<= 1.2",
         (counter(refresh, "x_raw") or 1e9) <= 1.2),
        ("  peak memory of that Refresh", counter(peak, "peak_MB"), "MB",
         "before it " + show(counter(peak, "rss_before_MB"), "MB"), "<= 150 MB",
         (counter(peak, "peak_MB") or 1e9) <= 150),
        ("host ready, 100 000 accounts", seconds(ready), "s",
         "raw read " + show(counter(ready, "raw_ms"), "ms"), "<= 0.6 s",
         (seconds(ready) or 1e9) <= 0.6),
        ("  peak memory of the host process", counter(ready, "peak_MB"), "MB", "", "<= 150 MB",
         (counter(ready, "peak_MB") or 1e9) <= 150),
        ("report size per account (10 000)",
         counter(pick(report, "ReportWrite/10000"), "KB_per_account"), "KB", "", "<= 1.5 KB",
         (counter(pick(report, "ReportWrite/10000"), "KB_per_account") or 1e9) <= 1.5),
        ("report of 10 000 as PDF (Qt)", seconds(pick(report, "ReportWritePdf/10000")), "s",
         "RTF " + show(scaled(counter(pick(report, "ReportWritePdf/10000"), "rtf_ms"), 1e-3), "s") +
         ", " + show(counter(pick(report, "ReportWritePdf/10000"), "rtf_ratio"), "x"), "<= 2 s",
         (seconds(pick(report, "ReportWritePdf/10000")) or 1e9) <= 2),
        ("report of 100 000 as PDF (Qt)", seconds(pick(report, "ReportWritePdf/100000")), "s",
         "RTF " + show(scaled(counter(pick(report, "ReportWritePdf/100000"), "rtf_ms"), 1e-3), "s") +
         ", " + show(counter(pick(report, "ReportWritePdf/100000"), "rtf_ratio"), "x"), "<= 20 s",
         (seconds(pick(report, "ReportWritePdf/100000")) or 1e9) <= 20),
        ("report of 10 000 to PDF (soffice)", seconds(pick(report, "ReportToPdf/10000")), "s",
         "empty report " + show(pdf0, "s") + ", full grid of 5 000 " +
         show(seconds(pick(report, "ReportToPdf/5000")), "s"), "<= 10 s",
         (seconds(pick(report, "ReportToPdf/10000")) or 1e9) <= 10),
        ("report of 100 000 to PDF (soffice)", seconds(pick(report, "ReportToPdf/100000")), "s",
         "empty report " + show(pdf0, "s"), "<= 120 s",
         (seconds(pick(report, "ReportToPdf/100000")) or 1e9) <= 120),
    ]
    header = ("figure", "measured", "baseline (same run)", "target", "holds")
    table = [header] + [(f, show(v, u), b, t, "-" if v is None else "yes" if ok else "NO")
                        for f, v, u, b, t, ok in rows]
    widths = [max(len(r[i]) for r in table) for i in range(len(header))]
    print("== targets (load average %s)" % " ".join(f"{x:.1f}" for x in os.getloadavg()))
    for r in table:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main()
