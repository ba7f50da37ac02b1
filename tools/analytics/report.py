"""The weekly questions of a game team, answered from the events in ClickHouse
and written as one HTML page with its plots beside it.

Every count of events reads the table FINAL, so an event that reached the
server twice counts once; counts of players count distinct instances.
"""

import datetime
import html
import time
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

from analytics import rows  # noqa: E402

# The game's own look: its ink, leaf green, the found-line colours.
INK = "#2f3b45"
COLOURS = ["#3f9b5a", "#e5a53b", "#4f7fd1", "#c8553d", "#8a5fbf"]

QUERIES = {
    "totals": """
        SELECT count(), uniqExact(instance_id), toDate(min(time)), toDate(max(time))
        FROM lexigrove.events FINAL""",
    "new_players": """
        SELECT first_day, count() FROM (
          SELECT instance_id, toDate(min(time)) AS first_day FROM lexigrove.events GROUP BY instance_id)
        GROUP BY first_day ORDER BY first_day""",
    "active_players": """
        SELECT toDate(time) AS day, uniqExact(instance_id) FROM lexigrove.events
        GROUP BY day ORDER BY day""",
    "tutorial": """
        SELECT uniqExact(instance_id), uniqExactIf(instance_id, name = 'tutorial_begin'),
               uniqExactIf(instance_id, name = 'tutorial_complete')
        FROM lexigrove.events""",
    "level_reached": """
        SELECT level, count() FROM (
          SELECT instance_id, max(puzzle_number) AS level FROM lexigrove.events
          WHERE puzzle_type = 'level' GROUP BY instance_id)
        GROUP BY level ORDER BY level""",
    "daily": """
        SELECT toDate(time) AS day,
               countIf(name = 'puzzle_completed' AND puzzle_type = 'daily'), countIf(name = 'puzzle_failed')
        FROM lexigrove.events FINAL
        WHERE name IN ('puzzle_completed', 'puzzle_failed')
        GROUP BY day ORDER BY day""",
    "hints_and_videos": """
        SELECT toDate(time) AS day, countIf(name = 'highlighter_used'), countIf(name = 'video_ad_view')
        FROM lexigrove.events FINAL
        WHERE name IN ('highlighter_used', 'video_ad_view')
        GROUP BY day ORDER BY day""",
    "retention": """
        SELECT first_day, count(), countIf(has(days, first_day + 1)), countIf(has(days, first_day + 7))
        FROM (
          SELECT instance_id, min(day) AS first_day, groupUniqArray(day) AS days
          FROM (SELECT instance_id, toDate(time) AS day FROM lexigrove.events)
          GROUP BY instance_id)
        GROUP BY first_day ORDER BY first_day""",
}


def day(text):
    return datetime.date.fromisoformat(text)


def run_queries():
    """Every query's rows and the time each took, in seconds."""
    results, timings = {}, {}
    for name, sql in QUERIES.items():
        started = time.perf_counter()
        results[name] = rows(sql)
        timings[name] = time.perf_counter() - started
    return results, timings


def figure(title):
    fig, axes = plt.subplots(figsize=(8, 3.6), dpi=110)
    axes.set_title(title, color=INK, fontsize=12, loc="left")
    for side in ("top", "right"):
        axes.spines[side].set_visible(False)
    axes.tick_params(colors=INK)
    return fig, axes


def save(fig, folder, name):
    fig.tight_layout()
    fig.savefig(folder / name)
    plt.close(fig)
    return name


def plot_players(results, folder):
    fig, axes = figure("New and active players per day")
    new = [(day(d), int(n)) for d, n in results["new_players"]]
    active = [(day(d), int(n)) for d, n in results["active_players"]]
    if active:
        axes.plot([d for d, _ in active], [n for _, n in active], color=COLOURS[2], marker="o", label="active")
    if new:
        axes.bar([d for d, _ in new], [n for _, n in new], color=COLOURS[0], alpha=0.8, label="new")
    if active or new:
        axes.legend(frameon=False)
    fig.autofmt_xdate()
    return save(fig, folder, "players.png")


def plot_tutorial(results, folder):
    fig, axes = figure("Tutorial funnel (players)")
    players, begun, completed = (int(v) for v in results["tutorial"][0])
    steps = ["installs", "tutorial begun", "tutorial completed"]
    values = [players, begun, completed]
    bars = axes.barh(steps[::-1], values[::-1], color=COLOURS[:3][::-1])
    for bar, value in zip(bars, values[::-1]):
        share = " (%.0f %%)" % (100.0 * value / players) if players else ""
        axes.text(bar.get_width(), bar.get_y() + bar.get_height() / 2, " %d%s" % (value, share),
                  va="center", color=INK)
    return save(fig, folder, "tutorial.png")


def plot_levels(results, folder):
    fig, axes = figure("Highest level reached (players)")
    levels = [(int(level), int(n)) for level, n in results["level_reached"]]
    if levels:
        axes.bar([level for level, _ in levels], [n for _, n in levels], width=1.0, color=COLOURS[0])
    axes.set_xlabel("level", color=INK)
    return save(fig, folder, "levels.png")


def plot_daily(results, folder):
    fig, axes = figure("Daily challenges won and failed per day")
    daily = [(day(d), int(w), int(f)) for d, w, f in results["daily"]]
    if daily:
        days = [d for d, _, _ in daily]
        won = [w for _, w, _ in daily]
        axes.bar(days, won, color=COLOURS[0], label="won")
        axes.bar(days, [f for _, _, f in daily], bottom=won, color=COLOURS[3], label="failed (time up)")
        axes.legend(frameon=False)
        fig.autofmt_xdate()
    return save(fig, folder, "daily.png")


def plot_hints(results, folder):
    fig, axes = figure("Hints used and rewarded videos watched per day")
    data = [(day(d), int(h), int(v)) for d, h, v in results["hints_and_videos"]]
    if data:
        axes.plot([d for d, _, _ in data], [h for _, h, _ in data], color=COLOURS[1], marker="o", label="hints")
        axes.plot([d for d, _, _ in data], [v for _, _, v in data], color=COLOURS[2], marker="s", label="videos")
        axes.legend(frameon=False)
        fig.autofmt_xdate()
    return save(fig, folder, "hints.png")


def retention_rows(results):
    """(first day, players, day-1 share or None, day-7 share or None): a share is
    None while its day has not come yet in the data."""
    last = day(results["totals"][0][3]) if results["totals"] and int(results["totals"][0][0]) else None
    out = []
    for first, players, d1, d7 in results["retention"]:
        first, players, d1, d7 = day(first), int(players), int(d1), int(d7)
        share = lambda n, days: (100.0 * n / players) if last and first + datetime.timedelta(days) <= last else None
        out.append((first, players, share(d1, 1), share(d7, 7)))
    return out


def plot_retention(results, folder):
    fig, axes = figure("Day-1 and day-7 retention by first day (%)")
    data = retention_rows(results)
    for index, label in ((2, "day 1"), (3, "day 7")):
        points = [(r[0], r[index]) for r in data if r[index] is not None]
        if points:
            axes.plot([d for d, _ in points], [v for _, v in points], marker="o", label=label,
                      color=COLOURS[0 if index == 2 else 2])
    axes.set_ylim(0, 100)
    if axes.get_legend_handles_labels()[0]:
        axes.legend(frameon=False)
    fig.autofmt_xdate()
    return save(fig, folder, "retention.png")


def table(header, body):
    cells = "".join("<th>%s</th>" % html.escape(h) for h in header)
    lines = "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % html.escape(str(c)) for c in row) for row in body)
    return "<table><tr>%s</tr>%s</table>" % (cells, lines)


def percent(value):
    return "n/a" if value is None else "%.1f %%" % value


def write(folder):
    """Writes the report into folder and returns the HTML file's path."""
    folder.mkdir(parents=True, exist_ok=True)
    results, timings = run_queries()
    events, players, first, last = results["totals"][0] if results["totals"] else ("0", "0", "", "")
    sections = [
        ("Players", plot_players(results, folder),
         table(["day", "new", "active"], merge_days(results["new_players"], results["active_players"]))),
        ("Tutorial", plot_tutorial(results, folder),
         table(["installs", "begun", "completed"], results["tutorial"])),
        ("Level reached", plot_levels(results, folder), ""),
        ("Daily challenges", plot_daily(results, folder), table(["day", "won", "failed"], results["daily"])),
        ("Hints and videos", plot_hints(results, folder),
         table(["day", "hints used", "videos watched"], results["hints_and_videos"])),
        ("Retention", plot_retention(results, folder),
         table(["first day", "players", "day 1", "day 7"],
               [(r[0], r[1], percent(r[2]), percent(r[3])) for r in retention_rows(results)])),
    ]
    body = "".join('<section><h2>%s</h2><img src="%s" alt="%s">%s</section>' % (
        html.escape(title), image, html.escape(title), extra) for title, image, extra in sections)
    timing = ", ".join("%s %.0f ms" % (name, seconds * 1000) for name, seconds in timings.items())
    page = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Lexigrove analytics</title>
<style>
body {{ font-family: sans-serif; color: {ink}; max-width: 920px; margin: 2em auto; padding: 0 1em; }}
h1 {{ color: {green}; }} img {{ max-width: 100%; }}
table {{ border-collapse: collapse; margin: 0.5em 0 1.5em; font-size: 0.9em; }}
td, th {{ border-bottom: 1px solid #dde3e0; padding: 0.2em 0.8em; text-align: right; }}
.meta {{ color: #6b7a80; font-size: 0.85em; }}
</style></head><body>
<h1>Lexigrove analytics</h1>
<p>{events} events from {players} installs, {first} to {last}.</p>
{body}
<p class="meta">Made {made} UTC. Query times: {timing}.</p>
</body></html>
""".format(ink=INK, green=COLOURS[0], events=events, players=players, first=first, last=last, body=body,
           made=datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), timing=timing)
    (folder / "index.html").write_text(page)
    return folder / "index.html"


def merge_days(new, active):
    by_day = {}
    for d, n in new:
        by_day.setdefault(d, [0, 0])[0] = int(n)
    for d, n in active:
        by_day.setdefault(d, [0, 0])[1] = int(n)
    return [(d, v[0], v[1]) for d, v in sorted(by_day.items())]
