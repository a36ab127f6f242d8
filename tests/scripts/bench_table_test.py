#!/usr/bin/env python3
"""The benchmark table's reading of Google Benchmark output: medians, counters, targets, exit code."""
import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import bench_table  # noqa: E402


def entry(name, ms, **counters):
    e = {"name": name, "run_name": name, "run_type": "iteration", "repetitions": 3, "iterations": 10,
         "real_time": ms, "cpu_time": ms, "time_unit": "ms"}
    e.update(counters)
    return e


class BenchTableTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        benchmarks = [
            # Three repetitions: the median is the middle one, not the best.
            entry("BM_TableParse/100000", 9.0, table_bytes=128e6, input_bytes=100e6),
            entry("BM_TableParse/100000", 12.0, table_bytes=128e6, input_bytes=100e6),
            entry("BM_TableParse/100000", 10.0, table_bytes=128e6, input_bytes=100e6),
            entry("BM_TableMemcpy/100000", 0.5),
            entry("BM_TableLoadFile/100000", 11.0),
            entry("BattleFrames/200", 15.0, **{"frames/s": 60000.0, "per-actor-frame": 80e-9}),
            entry("HostPvpBattleFrames/actors:200/summoning:0", 3.0, **{"frames/s": 80000.0}),
            entry("HostPvpBattleFrames/actors:800/summoning:0", 9.0, **{"frames/s": 20000.0}),
            entry("BM_Unpaired", 1.0),
        ]
        # The aggregate rows Google Benchmark adds after repetitions are not samples.
        benchmarks.append(dict(entry("BM_TableMemcpy/100000", 99.0), run_type="aggregate",
                               aggregate_name="mean"))
        with open(os.path.join(self.dir.name, "bench_a.json"), "w") as f:
            json.dump({"context": {}, "benchmarks": benchmarks}, f)

    def tearDown(self):
        self.dir.cleanup()

    def run_table(self, rows=None):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = bench_table.main(["bench_table.py", self.dir.name], rows)
        lines = {line.split("  ")[0]: line for line in out.getvalue().splitlines()}
        return code, lines, err.getvalue()

    def test_figures_are_medians_and_counters_show_as_counters(self):
        code, lines, err = self.run_table()
        parse = lines["table 100,000 rows: parse / memcpy"]
        self.assertIn("10.000 ms", parse)
        self.assertIn("0.500 ms", parse)
        self.assertIn("20.00", parse)  # 10 / 0.5, under the target of 25
        self.assertIn("<= 25 met", parse)
        self.assertIn("128.00 MB", lines["table 100,000 rows: held bytes / input"])
        self.assertIn("60,000 frames/s", lines["battle logic, 200 actors: frames per second"])
        self.assertIn(">= 50,000 met", lines["battle logic, 200 actors: frames per second"])
        self.assertIn("80.0 ns", lines["battle logic, 200 actors: time per actor-frame"])
        self.assertIn("20,000 frames/s", lines["host battle, 800 actors: frames per second"])
        self.assertIn("4.00", lines["host battle: a frame at 800 actors / one at 200"])
        self.assertIn("BM_Unpaired", lines)
        self.assertNotIn("table 10,000 rows: parse / memcpy", lines)  # neither side ran
        self.assertNotIn("host battle, 50 actors: frames per second", lines)  # absent from the run
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "")

    def test_a_missed_target_fails_naming_the_figure(self):
        rows = [(c, f, b, 4.0 if c == "host battle: a frame at 800 actors / one at 200" else t)
                for c, f, b, t in bench_table.pairs()]
        rows = [(c, f, b, ("min", 70000) if c.startswith("battle logic, 200 actors: frames") else t)
                for c, f, b, t in rows]
        code, lines, err = self.run_table(rows)
        self.assertEqual(code, 1)
        self.assertIn("<= 4.0 met", lines["host battle: a frame at 800 actors / one at 200"])  # 4.00 is on the edge
        self.assertIn(">= 70,000 MISSED", lines["battle logic, 200 actors: frames per second"])
        self.assertEqual(err.strip().splitlines(),
                         ["bench: missed its target: battle logic, 200 actors: frames per second"])
        rows = [(c, f, b, 19.9 if c == "table 100,000 rows: parse / memcpy" else t) for c, f, b, t in rows]
        code, lines, err = self.run_table(rows)
        self.assertEqual(code, 1)
        self.assertIn("bench: missed its target: table 100,000 rows: parse / memcpy", err)

    def test_a_target_whose_figure_is_missing_is_missed(self):
        os.remove(os.path.join(self.dir.name, "bench_a.json"))
        with open(os.path.join(self.dir.name, "bench_b.json"), "w") as f:
            json.dump({"benchmarks": [entry("BM_TableMemcpy/100000", 0.5)]}, f)
        code, lines, err = self.run_table()
        self.assertEqual(code, 1)
        self.assertIn("<= 25 MISSED", lines["table 100,000 rows: parse / memcpy"])
        self.assertIn("missed its target: table 100,000 rows: parse / memcpy", err)

    def test_an_empty_folder_is_an_error(self):
        with tempfile.TemporaryDirectory() as empty:
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                self.assertEqual(bench_table.main(["bench_table.py", empty]), 2)
            self.assertIn("no benchmark output", err.getvalue())


if __name__ == "__main__":
    unittest.main()
