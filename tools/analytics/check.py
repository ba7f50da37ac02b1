#!/usr/bin/env python3
"""End-to-end check of the game's events against a local ClickHouse.

  check.py GAME [--shards N]

Starts a fresh cluster on ports of its own, plays the game headless with the
settings it writes, and checks that ClickHouse holds exactly the events that
left the game's queues, once each and in order per instance:

  A  three levels, online all the way;
  B  two daily challenges drawn offscreen (slow enough to stop the server in
     the middle of the run and start it again);
  C  two levels offline, whose queue is then sent by a start of one frame, so
     the lines that reach the server are known to the byte; that batch is then
     sent a second time by hand, as a collector whose answer was lost would
     see it.

Exits with status 1 and the failed checks on standard error.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

failures = []


def check(condition, message):
    print(("  ok   " if condition else "  FAIL ") + message)
    if not condition:
        failures.append(message)


def play(game, data_dir, settings, *arguments, background=False):
    command = [str(game), "--data-dir", str(data_dir), "--settings", str(settings), *arguments]
    if background:
        return subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    out = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=True).stdout
    return out.strip().splitlines()[-1] if out.strip() else ""


def instance_of(data_dir):
    return json.loads((data_dir / "analytics-instance.json").read_text())["instanceId"]


def queue_lines(data_dir):
    path = data_dir / "events-queue.jsonl"
    return path.read_text().splitlines() if path.exists() else []


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", type=Path)
    parser.add_argument("--shards", type=int, default=1)
    arguments = parser.parse_args()
    work = Path(tempfile.mkdtemp(prefix="lexigrove-analytics-check-"))
    os.environ["LEXIGROVE_ANALYTICS_DIR"] = str(work / "servers")
    os.environ.setdefault("LEXIGROVE_ANALYTICS_PORT", "28123")
    import analytics
    from analytics import rows

    print("analytics check: %d shard%s in %s" % (arguments.shards, "" if arguments.shards == 1 else "s", work))
    analytics.start(arguments.shards, fresh=True)
    settings = work / "servers" / "settings.json"
    collector = json.loads(settings.read_text())["events"]["collectorAddress"]
    try:
        a, b, c = (work / name for name in ("a", "b", "c"))

        summary = play(arguments.game, a, settings, "--headless", "--autoplay", "3", "--seed", "1")
        print("A: " + summary)

        game = play(arguments.game, b, settings, "--offscreen", "--autoplay-daily", "2", "--seed", "3",
                    background=True)
        instance_b = None
        deadline = time.time() + 60
        while time.time() < deadline and game.poll() is None:
            if (b / "analytics-instance.json").exists():
                instance_b = instance_of(b)
                if int(rows("SELECT count() FROM lexigrove.events WHERE instance_id = '%s'" % instance_b)[0][0]):
                    break
            time.sleep(0.05)
        stopped_mid_run = game.poll() is None
        analytics.stop(quiet=True)
        time.sleep(1.5)
        analytics.start(arguments.shards, fresh=False)
        out, _ = game.communicate(timeout=600)
        print("B: " + out.strip().splitlines()[-1])
        check(game.returncode == 0, "B played to its end")
        check(stopped_mid_run, "B: the server stopped and started again while the game played")

        print("C: " + play(arguments.game, c, settings, "--headless", "--offline", "--autoplay", "2", "--seed", "4"))
        sent = queue_lines(c)
        play(arguments.game, c, settings, "--headless", "--frames", "1")

        for name, folder in (("A", a), ("B", b), ("C", c)):
            check(queue_lines(folder) == [], "%s: the queue is empty" % name)

        instances = {name: instance_of(folder) for name, folder in (("A", a), ("B", b), ("C", c))}
        raw_c = [r[0] for r in rows("SELECT line FROM lexigrove.events_raw WHERE "
                                    "visitParamExtractString(line, 'instanceId') = '%s'" % instances["C"])]
        check(sorted(raw_c) == sorted(sent) and len(sent) > 0,
              "C: the server holds exactly the %d lines the queue held, byte for byte" % len(sent))

        # The same batch again, as after a lost answer.
        post(collector, "\n".join(sent) + "\n")
        raw_again = int(rows("SELECT count() FROM lexigrove.events_raw WHERE "
                             "visitParamExtractString(line, 'instanceId') = '%s'" % instances["C"])[0][0])
        check(raw_again == 2 * len(sent), "C: the batch sent twice is stored twice as lines (%d)" % raw_again)

        expected_wins = {"A": ("level", 3), "B": ("daily", 2), "C": ("level", 2)}
        for name, instance in instances.items():
            events = rows("SELECT session, event_number, toUInt32(time), name, puzzle_type FROM lexigrove.events "
                          "FINAL WHERE instance_id = '%s' ORDER BY event_number" % instance)
            numbers = [int(e[1]) for e in events]
            check(len(numbers) == len(set(numbers)), "%s: every event counts once (%d events)" % (name, len(numbers)))
            by_session = {}
            for session, number, *_ in events:
                by_session.setdefault(int(session), []).append(int(number))
            gapless = all(ns == list(range(ns[0], ns[0] + len(ns))) for ns in by_session.values())
            check(gapless and sorted(by_session) == list(range(1, len(by_session) + 1)),
                  "%s: no event is missing in any of its %d sessions" % (name, len(by_session)))
            times = [int(e[2]) for e in events]
            check(times == sorted(times), "%s: the events are in the order the game logged them" % name)
            kind, count = expected_wins[name]
            wins = sum(1 for e in events if e[3] == "puzzle_completed" and e[4] == kind)
            check(wins == count, "%s: %d %s puzzles completed, as the game played them" % (name, wins, kind))
            if arguments.shards > 1:
                holding = [k for k in range(arguments.shards) if int(rows(
                    "SELECT count() FROM lexigrove.events_local WHERE instance_id = '%s'" % instance,
                    analytics.http_port(k))[0][0])]
                check(len(holding) == 1, "%s: the instance lives on one shard (shard %s)" % (
                    name, ", ".join(str(k + 1) for k in holding)))

        total = int(rows("SELECT count() FROM lexigrove.events FINAL")[0][0])
        distinct = int(rows("SELECT uniqExact(instance_id, event_number) FROM lexigrove.events")[0][0])
        check(total == distinct, "the report's table counts %d events, one for each (instance, event number)" % total)
        import report
        page = report.write(work / "report")
        check(page.exists(), "the report runs against it: %s" % page)
    finally:
        analytics.stop(quiet=True)
    if failures:
        print("analytics check: %d failed" % len(failures), file=sys.stderr)
        for failure in failures:
            print("  " + failure, file=sys.stderr)
        sys.exit(1)
    shutil.rmtree(work, ignore_errors=True)
    print("analytics check: all passed (%d shard%s)" % (arguments.shards, "" if arguments.shards == 1 else "s"))


def post(address, body):
    import urllib.request
    request = urllib.request.Request(address, data=body.encode(), method="POST")
    with urllib.request.urlopen(request, timeout=60) as answer:
        answer.read()


if __name__ == "__main__":
    main()
