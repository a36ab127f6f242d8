#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every program in bench/ and prints one table: each
# figure beside its baseline measured in the same run, their ratio, and the target where there
# is one. Each figure is the best of BENCH_REPETITIONS runs (5 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
targets=()
for src in bench/*.cpp; do targets+=("bench_$(basename "$src" .cpp)"); done
cmake --build build-release -j"${JOBS:-4}" --target "${targets[@]}"

out=build-release/bench-results
rm -rf "$out" && mkdir -p "$out"
for target in "${targets[@]}"; do
  echo "== $target" >&2
  "build-release/bench/$target" --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
    --benchmark_out="$out/$target.json" --benchmark_out_format=json >"$out/$target.log"
done

python3 - "$out" <<'PY'
import glob, json, os, sys

# (case, figure, baseline, target): a figure or baseline is "benchmark" for its best time, or
# "benchmark:counter" for a counter of it. A target is the highest ratio allowed: a codec that
# must run at 0.08 of memcpy's rate may take 12.5 times its time.
PAIRS = [
    ("mail box (4,000 mails): decode", "BM_Decode", "BM_Memcpy", 12.5),
    ("mail box (4,000 mails): encode", "BM_Encode", "BM_Memcpy", 12.5),
    ("mail box (4,000 mails): held bytes / wire", "BM_Decode:held_bytes", "BM_Decode:wire_bytes", 2),
    ("1M 64-bit values: decode", "BM_DecodeValues", "BM_MemcpyValues", 33.3),
    ("1M 64-bit values: encode", "BM_EncodeValues", "BM_MemcpyValues", None),
    ("1M short texts: decode", "BM_DecodeTexts", "BM_MemcpyTexts", None),
    ("1M short texts: encode", "BM_EncodeTexts", "BM_MemcpyTexts", None),
    ("role cache: 100,000 lookups / hash map", "BM_CacheLookup", "BM_HashMapLookup", 5),
    # 10,000 objects in well under 10 ms is well under a microsecond each.
    ("scene: 10,000 objects found and sent a message / hash map", "BM_SceneObjectMessages", "BM_HashMapCalls", None),
    ("hexagon map 320 x 320: read / memcpy", "BM_HexMapParse", "BM_HexMapMemcpy", None),
]
# The world map's tick over 32 spots a block in 1, 3 x 3, 5 x 5 and 9 x 9 blocks around the
# camera, beside a memcpy of the spot records' bytes.
for radius, blocks in ((0, "1 block"), (1, "3 x 3 blocks"), (2, "5 x 5 blocks"), (4, "9 x 9 blocks")):
    PAIRS.append((f"world map, spots in {blocks}: tick / memcpy", f"BM_WorldMapTick/{radius}",
                  f"BM_WorldMapMemcpy/{radius}", None))
# 200 moving marches over the 5 x 5 blocks cost no more than a quarter more than their spots.
PAIRS.append(("world map, 5 x 5 blocks with 200 marches: tick / tick without", "BM_WorldMapRoutes",
              "BM_WorldMapTick/2", 1.25))
for rows in (10000, 100000, 500000):
    main = rows == 100000
    PAIRS += [
        (f"table {rows:,} rows: parse / memcpy", f"BM_TableParse/{rows}", f"BM_TableMemcpy/{rows}", 50 if main else None),
        (f"table {rows:,} rows: load file / parse", f"BM_TableLoadFile/{rows}", f"BM_TableParse/{rows}", 1.2 if main else None),
        (f"table {rows:,} rows: load file / read()", f"BM_TableLoadFile/{rows}", f"BM_TableReadFile/{rows}", None),
        (f"table {rows:,} rows: held bytes / input", f"BM_TableParse/{rows}:table_bytes", f"BM_TableParse/{rows}:input_bytes",
         1.5 if main else None),
    ]

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
times, counters = {}, {}
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("run_type") != "iteration" or b.get("error_occurred"):
                continue
            name = b.get("run_name", b["name"])
            t = b["real_time"] * UNIT[b["time_unit"]]
            times[name] = min(times.get(name, t), t)
            for key, value in b.items():
                if isinstance(value, (int, float)) and key.endswith("_bytes"):
                    counters[f"{name}:{key}"] = value

def value(ref):
    return counters.get(ref) if ":" in ref else times.get(ref)

def show(ref, v):
    if v is None:
        return "-"
    return f"{v / 1e6:.2f} MB" if ":" in ref else f"{v * 1e3:.3f} ms"

rows, used = [], set()
for case, fig, base, target in PAIRS:
    f, b = value(fig), value(base)
    if f is None and b is None:
        continue
    used.update(r.split(":")[0] for r in (fig, base))
    ratio = f / b if f is not None and b else None
    verdict = "" if target is None or ratio is None else ("met" if ratio <= target else "MISSED")
    rows.append((case, show(fig, f), show(base, b), "-" if ratio is None else f"{ratio:.2f}",
                 "" if target is None else f"<= {target} {verdict}"))
for name in sorted(set(times) - used):
    rows.append((name, show(name, times[name]), "-", "-", ""))

head = ("case", "figure", "baseline", "ratio", "target")
widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
for r in [head] + rows:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
PY
