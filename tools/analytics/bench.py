#!/usr/bin/env python3
"""Load figures for the publisher's end: events inserted a second and the
report's query times, for many simulated installs, on one server and on two
shards.

  bench.py GAME [--events 10000000] [--installs 100000] [--batch 10000] [--senders 4]

The events are made from the game's own queue: the game plays levels and
daily challenges offline, and its queued lines are the templates. Each
simulated install gets its own instance id, a first day in a 30-day window,
later days on which it comes back, and its own session and event numbers; the
lines keep the game's byte layout. They go to the collector's address in
batches, from several senders at once, as a batching relay would send them.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import uuid
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

DAY = 86400
START = 1798761600  # 2027-01-01 00:00 UTC


def templates(game, work):
    """The game's real queued lines, split around the fields an install changes."""
    data = work / "templates"
    subprocess.run([str(game), "--headless", "--offline", "--seed", "11", "--data-dir", str(data),
                    "--autoplay", "30"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([str(game), "--headless", "--offline", "--seed", "12", "--data-dir", str(data),
                    "--autoplay-daily", "3"], check=True, stdout=subprocess.DEVNULL)
    parts = []
    for line in (data / "events-queue.jsonl").read_text().splitlines():
        event = json.loads(line)
        # Everything after "time" up to the envelope, the envelope's fixed
        # members, then what follows the event number.
        head = line[line.index(",") + 1:line.index(',"instanceId":')]
        tail = line[line.index(',"eventNumber":'):]
        tail = tail[tail.index(str(event["eventNumber"])) + len(str(event["eventNumber"])):]
        parts.append((head, event["appVersion"], event["platform"], tail))
    return parts


def install_lines(rng, parts, count):
    """The lines of one simulated install: count events over the days it plays."""
    instance = str(uuid.UUID(int=rng.getrandbits(128), version=4))
    first = rng.randrange(30)
    days = [first] + [first + d for d in range(1, 30 - first) if rng.random() < 0.45 / (1 + 0.15 * d)]
    days = days[:count]
    per_day = max(1, count // len(days))
    lines = []
    number = 1
    index = 0
    # After the first pass through the templates, play goes on from the first
    # puzzle's start: one-time events (a new player, consent) come once.
    replay = next((i for i, p in enumerate(parts) if '"name":"game_started"' in p[0]), 0)
    for session, play_day in enumerate(days, start=1):
        t = START + play_day * DAY + rng.randrange(DAY // 2)
        take = per_day if session < len(days) else count - len(lines)
        for _ in range(take):
            head, version, platform, tail = parts[index]
            index = index + 1 if index + 1 < len(parts) else replay
            lines.append('{"time":%d,%s,"instanceId":"%s","appVersion":"%s","platform":"%s","session":%d,'
                         '"eventNumber":%d%s' % (t, head, instance, version, platform, session, number, tail))
            number += 1
            t += rng.randrange(1, 40)
        number = (number // 1000 + 1) * 1000 + 1  # the next session's reserved block
    return lines


def counts(rng, events, installs):
    """Events per install: most play a little, a few play a lot; the total is exact."""
    weights = [rng.expovariate(1.0) ** 1.5 for _ in range(installs)]
    scale = (events - installs) / sum(weights)
    result = [1 + int(w * scale) for w in weights]
    result[-1] += events - sum(result)
    return result


def batches(parts, events, installs, batch, seed):
    rng = random.Random(seed)
    pending = []
    for count in counts(rng, events, installs):
        pending.extend(install_lines(rng, parts, count))
        while len(pending) >= batch:
            yield "\n".join(pending[:batch]) + "\n"
            del pending[:batch]
    if pending:
        yield "\n".join(pending) + "\n"


def send_all(address, bodies, senders):
    lock = threading.Lock()
    errors = []
    sent = [0]

    def worker():
        while True:
            with lock:
                try:
                    body = next(bodies)
                except StopIteration:
                    return
            try:
                request = urllib.request.Request(address, data=body.encode(), method="POST")
                with urllib.request.urlopen(request, timeout=600) as answer:
                    answer.read()
                with lock:
                    sent[0] += body.count("\n")
            except Exception as error:  # noqa: BLE001 - the figure is void; say why
                errors.append(str(error))
                return

    threads = [threading.Thread(target=worker) for _ in range(senders)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if errors:
        raise RuntimeError("a batch was refused: " + errors[0])
    return sent[0]


def measure(shards, parts, arguments, work):
    os.environ["LEXIGROVE_ANALYTICS_DIR"] = str(work / ("servers-%d" % shards))
    import analytics
    import report
    analytics.start(shards, fresh=True)
    try:
        address = json.loads((work / ("servers-%d" % shards) / "settings.json").read_text())["events"][
            "collectorAddress"]
        # Making the lines is timed apart from sending them.
        started = time.perf_counter()
        bodies = list(batches(parts, arguments.events, arguments.installs, arguments.batch, 5))
        made = time.perf_counter() - started
        started = time.perf_counter()
        sent = send_all(address, iter(bodies), arguments.senders)
        seconds = time.perf_counter() - started
        del bodies
        stored = int(analytics.rows("SELECT count() FROM lexigrove.events")[0][0])
        if stored != sent:
            raise RuntimeError("%d events sent but %d stored" % (sent, stored))
        started = time.perf_counter()
        _, timings = report.run_queries()
        queries = time.perf_counter() - started
        started = time.perf_counter()
        page = report.write(work / ("report-%d" % shards))
        if arguments.keep_report:
            kept = Path(arguments.keep_report) / ("%d-shard%s" % (shards, "" if shards == 1 else "s"))
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(page.parent, kept)
        whole = time.perf_counter() - started
        return {"shards": shards, "events": sent, "made": made, "seconds": seconds, "rate": sent / seconds,
                "queries": queries, "report": whole, "timings": timings}
    finally:
        analytics.stop(quiet=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", type=Path)
    parser.add_argument("--events", type=int, default=10_000_000)
    parser.add_argument("--installs", type=int, default=100_000)
    parser.add_argument("--batch", type=int, default=10_000)
    parser.add_argument("--senders", type=int, default=4)
    parser.add_argument("--shards", type=int, nargs="+", default=[1, 2])
    parser.add_argument("--keep-report", metavar="DIR", help="copy each report into DIR")
    arguments = parser.parse_args()
    work = Path(tempfile.mkdtemp(prefix="lexigrove-analytics-bench-"))
    os.environ.setdefault("LEXIGROVE_ANALYTICS_PORT", "38123")
    try:
        parts = templates(arguments.game, work)
        print("bench: %d events from %d installs, %d template lines from the game's queue, batches of %d, "
              "%d senders" % (arguments.events, arguments.installs, len(parts), arguments.batch, arguments.senders))
        results = [measure(shards, parts, arguments, work) for shards in arguments.shards]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%-8s %12s %14s %14s %16s" % ("shards", "events", "insert s", "events/s", "report queries s"))
    for r in results:
        print("%-8d %12d %14.1f %14.0f %16.2f" % (r["shards"], r["events"], r["seconds"], r["rate"], r["queries"]))
    for r in results:
        print("  %d shard%s, each query: %s" % (r["shards"], "" if r["shards"] == 1 else "s", ", ".join(
            "%s %.0f ms" % (name, s * 1000) for name, s in r["timings"].items())))


if __name__ == "__main__":
    main()
