#!/usr/bin/env python3
"""Reads the JSON files of the benchmark programs (one folder) and prints one table: each figure
beside its baseline of the same run, their ratio and the target where one is set. A figure is the
median of its repetitions. Exits 1 when a figure misses its target, naming every one that does,
and 2 when the folder holds no benchmark output."""
import glob
import json
import os
import statistics
import sys

# A reference names a benchmark's time ("BM_Decode") or one of its counters ("BM_Decode@held_bytes").
# A row is (case, figure, baseline, target): the target is the highest ratio allowed (a codec that
# must run at 0.08 of memcpy's rate may take 12.5 times its time), or ("min", N) for a figure
# without a baseline that must reach N. A baseline of None shows the figure alone.
def pairs():
    rows = [
        ("mail box (4,000 mails): decode", "BM_Decode", "BM_Memcpy", 12.5),
        ("mail box (4,000 mails): decode and check the figures / decode", "BM_DecodeChecked", "BM_Decode", 1.15),
        ("mail box (4,000 mails): encode", "BM_Encode", "BM_Memcpy", 12.5),
        ("mail box (4,000 mails): held bytes / wire", "BM_Decode@held_bytes", "BM_Decode@wire_bytes", 2),
        ("mail box (4,000 mails): decode, file with events, order every tab / decode", "BM_MailBoxFile",
         "BM_MailBoxDecode", 8),
        ("mail box, every tab's kind and JSON reports (4,000 mails): decode, file, order / decode",
         "BM_MailBoxMixedFile", "BM_MailBoxMixedDecode", None),
        ("rally report (50 armies a side, 100 battles): report object / JSON parse", "BM_ReportsRallyRecord",
         "BM_ReportsJsonParse", 10),
        ("rally report (50 armies a side, 100 battles): report object and view / JSON parse",
         "BM_ReportsRallyRecordAndView", "BM_ReportsJsonParse", 10),
        ("a report that cannot be read: its view / the rally's JSON parse", "BM_ReportsUnreadableView",
         "BM_ReportsJsonParse", None),
        ("1M 64-bit values: decode", "BM_DecodeValues", "BM_MemcpyValues", 33.3),
        ("1M 64-bit values: encode", "BM_EncodeValues", "BM_MemcpyValues", None),
        ("1M short texts: decode", "BM_DecodeTexts", "BM_MemcpyTexts", None),
        ("1M short texts: encode", "BM_EncodeTexts", "BM_MemcpyTexts", None),
        ("role cache: 100,000 lookups / hash map", "BM_CacheLookup", "BM_HashMapLookup", 5),
        ("scene: 10,000 objects found and sent a message / hash map", "BM_SceneObjectMessages",
         "BM_HashMapCalls", None),
        ("hexagon map 320 x 320: read / memcpy", "BM_HexMapParse", "BM_HexMapMemcpy", None),
    ]
    # The world map's tick over 32 spots a block in 1, 3 x 3, 5 x 5 and 9 x 9 blocks around the
    # camera, beside a memcpy of the spot records' bytes.
    for radius, blocks in ((0, "1 block"), (1, "3 x 3 blocks"), (2, "5 x 5 blocks"), (4, "9 x 9 blocks")):
        rows.append((f"world map, spots in {blocks}: tick / memcpy", f"BM_WorldMapTick/{radius}",
                     f"BM_WorldMapMemcpy/{radius}", None))
    # 200 moving marches over the 5 x 5 blocks cost no more than a quarter more than their spots.
    rows.append(("world map, 5 x 5 blocks with 200 marches: tick / tick without", "BM_WorldMapRoutes",
                 "BM_WorldMapTick/2", 1.25))
    for n in (10000, 100000, 500000):
        main = n == 100000
        rows += [
            (f"table {n:,} rows: parse / memcpy", f"BM_TableParse/{n}", f"BM_TableMemcpy/{n}", 25 if main else None),
            (f"table {n:,} rows: load file / parse", f"BM_TableLoadFile/{n}", f"BM_TableParse/{n}",
             1.2 if main else None),
            (f"table {n:,} rows: load file / read()", f"BM_TableLoadFile/{n}", f"BM_TableReadFile/{n}", None),
            (f"table {n:,} rows: held bytes / input", f"BM_TableParse/{n}@table_bytes",
             f"BM_TableParse/{n}@input_bytes", 1.3 if main else None),
        ]
    # Battle logic: the fixed two-sides battle, and whole PvP battles on the server host.
    for n in (50, 200, 800):
        rows.append((f"battle logic, {n} actors: frames per second", f"BattleFrames/{n}@frames/s", None,
                     ("min", 50000) if n == 200 else None))
        rows.append((f"battle logic, {n} actors: time per actor-frame", f"BattleFrames/{n}@per-actor-frame", None,
                     None))
    host = "HostPvpBattleFrames/actors:{}/summoning:{}@frames/s"
    for n, summoning in ((50, 0), (200, 0), (800, 0), (200, 1)):
        what = " with summoning" if summoning else ""
        rows.append((f"host battle, {n} actors{what}: frames per second", host.format(n, summoning), None, None))
    # Frames per second at 200 over those at 800 is the cost of a frame at 800 over one at 200.
    rows.append(("host battle: a frame at 800 actors / one at 200", host.format(200, 0), host.format(800, 0), 4.5))
    # The realtime panel's refresh of 60 rows, beside building its two entry lists alone.
    rows.append(("realtime panel, 60 rows: refresh / entry lists", "BM_PanelRefresh", "BM_PanelEntryLists", 4))
    rows.append(("realtime panel, 60 rows, one added and one removed: refresh / entry lists",
                 "BM_PanelRefreshChurn", "BM_PanelEntryLists", 4))
    # Fortress zones: 20 forts of six rings registered, and one tick's fort queries.
    rows.append(("fortress zones, 20 forts of 6 rings: register / hash-map inserts", "BM_FortRegister",
                 "BM_FortRegisterInserts", 10))
    rows.append(("fortress zones, 20 forts: one tick's queries / one lookup a fort", "BM_FortTick",
                 "BM_FortTickLookups", 4))
    # The local server reads a description in time linear in its size: 35 MB of player summaries
    # and the rule answering from them, beside one read() of the file.
    rows.append(("local server, a 35 MB description (1,000,000 player summaries): read / read()",
                 "BM_DevServerAccountLoad", "BM_DevServerAccountReadFile", 2500))
    return rows


UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
# Keys of a benchmark entry that are not counters.
FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
          "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
          "error_occurred", "error_message", "aggregate_name", "aggregate_unit"}


def load(folder):
    """Median over the repetitions of each benchmark's real time (seconds) and of each counter."""
    samples = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        with open(path) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                    continue
                name = b.get("run_name", b["name"])
                samples.setdefault(name, []).append(b["real_time"] * UNIT[b["time_unit"]])
                for key, value in b.items():
                    if key not in FIELDS and isinstance(value, (int, float)) and not isinstance(value, bool):
                        samples.setdefault(f"{name}@{key}", []).append(value)
    return {ref: statistics.median(values) for ref, values in samples.items()}


def show(ref, v):
    if v is None:
        return "-"
    counter = ref.partition("@")[2]
    if counter.endswith("_bytes"):
        return f"{v / 1e6:.2f} MB"
    if counter.endswith("/s"):
        return f"{v:,.0f} {counter}"
    if counter == "per-actor-frame":  # an inverted rate: seconds per actor-frame
        return f"{v * 1e9:.1f} ns"
    if counter:
        return f"{v:g}"
    return f"{v * 1e3:.3f} ms"


def table(values, rows):
    """The lines to print and the cases that missed their target."""
    out, misses, used = [], [], set()
    for case, fig, base, target in rows:
        f = values.get(fig)
        b = values.get(base) if base else None
        if f is None and b is None:
            continue
        used.update(r for r in (fig, base) if r)
        ratio = f / b if f is not None and b else None
        if isinstance(target, tuple):
            shown = f">= {target[1]:,}"
            ok = f is not None and f >= target[1]
        elif target is not None:
            shown = f"<= {target}"
            ok = ratio is not None and ratio <= target
        else:
            shown, ok = "", True
        if shown:
            shown += " met" if ok else " MISSED"
            if not ok:
                misses.append(case)
        out.append((case, show(fig, f), show(base, b) if base else "-",
                    "-" if ratio is None else f"{ratio:.2f}", shown))
    for ref in sorted(r for r in values if r.split("@")[0] not in {u.split("@")[0] for u in used}):
        out.append((ref, show(ref, values[ref]), "-", "-", ""))
    return out, misses


def main(argv, rows=None):
    if len(argv) != 2:
        print("usage: bench_table.py FOLDER", file=sys.stderr)
        return 2
    values = load(argv[1])
    if not values:
        print(f"bench: no benchmark output in {argv[1]}", file=sys.stderr)
        return 2
    lines, misses = table(values, pairs() if rows is None else rows)
    head = ("case", "figure", "baseline", "ratio", "target")
    widths = [max(len(r[i]) for r in lines + [head]) for i in range(len(head))]
    for r in [head] + lines:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
    for case in misses:
        print(f"bench: missed its target: {case}", file=sys.stderr)
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
