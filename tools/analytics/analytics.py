#!/usr/bin/env python3
"""The publisher's end of Lexigrove's events, on this machine's loopback.

  analytics.py start [--shards N] [--fresh]   ClickHouse (one server a shard), the schema,
                                              a static server for the remote values, and a
                                              settings file for the game (its path is the
                                              last line printed)
  analytics.py stop                           ends them; the data stays for the next start
  analytics.py report                         an HTML report with plots (its path is the
                                              last line printed)

Everything lives under build/analytics (LEXIGROVE_ANALYTICS_DIR moves it); the
ports start at 18123 (LEXIGROVE_ANALYTICS_PORT moves them): shard k answers HTTP
on base + 10k and its native protocol on base + 10k + 1, the remote values are
served on base + 5. Nothing listens beyond 127.0.0.1.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time
import urllib.error
import urllib.parse
import urllib.request
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent


def state_dir():
    return Path(os.environ.get("LEXIGROVE_ANALYTICS_DIR", ROOT / "build" / "analytics")).resolve()


def base_port():
    return int(os.environ.get("LEXIGROVE_ANALYTICS_PORT", "18123"))


def http_port(shard):
    return base_port() + 10 * shard


def tcp_port(shard):
    return base_port() + 10 * shard + 1


def config_port():
    return base_port() + 5


# The collector inserts every line whole into one String column. CSV with a
# delimiter of byte 1 reads a line as it stands: a JSON text never holds a raw
# control character, and CSV, unlike TabSeparated, reads backslashes as they are.
INSERT_QUERY = "INSERT INTO lexigrove.events_raw (line) FORMAT CSV"


def collector_address(port):
    query = urllib.parse.urlencode(
        {"query": INSERT_QUERY, "format_csv_delimiter": "\x01", "insert_distributed_sync": "1"},
        quote_via=urllib.parse.quote)
    return "http://127.0.0.1:%d/?%s" % (port, query)


def query(sql, port=None, body=None, timeout=600):
    """Runs one statement over HTTP and returns the answer's text."""
    port = port or http_port(0)
    if body is None:
        url = "http://127.0.0.1:%d/" % port
        data = sql.encode()
    else:
        url = "http://127.0.0.1:%d/?%s" % (port, urllib.parse.urlencode({"query": sql}))
        data = body
    request = urllib.request.Request(url, data=data, method="POST")
    try:
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            return answer.read().decode()
    except urllib.error.HTTPError as error:
        raise RuntimeError("ClickHouse refused a query: %s\n%s" % (error.read().decode().strip(), sql)) from None


def rows(sql, port=None):
    """The rows of a TabSeparated answer, each a list of strings."""
    text = query(sql.rstrip().rstrip(";") + " FORMAT TabSeparated", port)
    return [line.split("\t") for line in text.splitlines() if line]


def server_config(shard, shards, folder):
    replicas = "".join(
        "<shard><replica><host>127.0.0.1</host><port>%d</port></replica></shard>" % tcp_port(k)
        for k in range(shards))
    return """<?xml version="1.0"?>
<yandex>
  <logger>
    <level>warning</level>
    <log>{f}/log/server.log</log>
    <errorlog>{f}/log/error.log</errorlog>
    <size>10M</size>
    <count>2</count>
  </logger>
  <listen_host>127.0.0.1</listen_host>
  <http_port>{http}</http_port>
  <tcp_port>{tcp}</tcp_port>
  <path>{f}/data/</path>
  <tmp_path>{f}/tmp/</tmp_path>
  <user_files_path>{f}/user_files/</user_files_path>
  <format_schema_path>{f}/format_schemas/</format_schema_path>
  <users_config>{f}/users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
  <timezone>UTC</timezone>
  <mark_cache_size>268435456</mark_cache_size>
  <max_concurrent_queries>100</max_concurrent_queries>
  <remote_servers>
    <lexigrove>{replicas}</lexigrove>
  </remote_servers>
</yandex>
""".format(f=folder, http=http_port(shard), tcp=tcp_port(shard), replicas=replicas)


# One user, reachable from the loopback address only.
USERS = """<?xml version="1.0"?>
<yandex>
  <profiles>
    <default>
      <max_memory_usage>4000000000</max_memory_usage>
      <load_balancing>random</load_balancing>
    </default>
  </profiles>
  <users>
    <default>
      <password></password>
      <networks><ip>127.0.0.1</ip><ip>::1</ip></networks>
      <profile>default</profile>
      <quota>default</quota>
    </default>
  </users>
  <quotas>
    <default>
      <interval>
        <duration>3600</duration>
        <queries>0</queries><errors>0</errors><result_rows>0</result_rows>
        <read_rows>0</read_rows><execution_time>0</execution_time>
      </interval>
    </default>
  </quotas>
</yandex>
"""


def read_pid(path):
    try:
        return int(path.read_text().strip())
    except (OSError, ValueError):
        return None


def alive(pid):
    if not pid:
        return False
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A zombie is gone for our purposes.
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split(") ")[-1][:1] != "Z"
    except OSError:
        return False


def wait_until(condition, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return
        time.sleep(0.1)
    raise RuntimeError("timed out waiting for " + what)


def pinged(port):
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d/ping" % port, timeout=2) as answer:
            return answer.read().startswith(b"Ok")
    except (OSError, urllib.error.URLError):
        return False


def cluster_file():
    return state_dir() / "cluster.json"


def start(shards, fresh):
    state = state_dir()
    known = json.loads(cluster_file().read_text()) if cluster_file().exists() else None
    if known and known["shards"] != shards and not fresh:
        sys.exit("analytics: %s holds a %d-shard cluster; start it with --shards %d, or add --fresh "
                 "to begin again with %d" % (state, known["shards"], known["shards"], shards))
    stop(quiet=True)
    if fresh and state.exists():
        shutil.rmtree(state)
    state.mkdir(parents=True, exist_ok=True)
    cluster_file().write_text(json.dumps({"shards": shards, "basePort": base_port()}) + "\n")
    server = shutil.which("clickhouse-server") or "/usr/sbin/clickhouse-server"
    for shard in range(shards):
        folder = state / ("shard%d" % (shard + 1))
        for sub in ("data", "tmp", "user_files", "format_schemas", "log"):
            (folder / sub).mkdir(parents=True, exist_ok=True)
        (folder / "config.xml").write_text(server_config(shard, shards, folder))
        (folder / "users.xml").write_text(USERS)
        subprocess.run([server, "--config-file=%s" % (folder / "config.xml"),
                        "--pid-file=%s" % (folder / "server.pid"), "--daemon"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=folder)
    for shard in range(shards):
        wait_until(lambda: pinged(http_port(shard)), 60,
                   "ClickHouse on port %d (see %s)" % (http_port(shard), state / ("shard%d" % (shard + 1)) / "log"))
    statements = [s.strip() for s in (HERE / "schema.sql").read_text().split(";\n")]
    statements = ["\n".join(l for l in s.splitlines() if not l.lstrip().startswith("--")).strip()
                  for s in statements]
    for shard in range(shards):
        for statement in statements:
            if statement:
                query(statement, http_port(shard))

    served = state / "remote-config"
    served.mkdir(exist_ok=True)
    shutil.copyfile(HERE / "remote-config.json", served / "remote-config.json")
    log = open(state / "remote-config.log", "ab")
    web = subprocess.Popen([sys.executable, "-m", "http.server", str(config_port()), "--bind", "127.0.0.1",
                            "--directory", str(served)], stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                           start_new_session=True)
    (state / "remote-config.pid").write_text("%d\n" % web.pid)
    wait_until(lambda: remote_config_served(), 30, "the remote-configuration server")

    settings = json.loads((ROOT / "assets" / "settings.json").read_text())
    settings["remoteConfig"]["address"] = "http://127.0.0.1:%d/remote-config.json" % config_port()
    settings["events"]["collectorAddress"] = collector_address(http_port(0))
    (state / "settings.json").write_text(json.dumps(settings, indent=2) + "\n")
    print("analytics: ClickHouse %s, %d shard%s on 127.0.0.1 (HTTP %s)" % (
        query("SELECT version()").strip(), shards, "" if shards == 1 else "s",
        ", ".join(str(http_port(k)) for k in range(shards))))
    print("analytics: remote values served at http://127.0.0.1:%d/remote-config.json" % config_port())
    print("analytics: run the game with --settings %s" % (state / "settings.json"))
    print(state / "settings.json")


def remote_config_served():
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d/remote-config.json" % config_port(), timeout=2) as a:
            return a.status == 200
    except (OSError, urllib.error.URLError):
        return False


def stop(quiet=False):
    state = state_dir()
    pids = sorted(state.glob("shard*/server.pid")) + [state / "remote-config.pid"]
    stopped = 0
    for pid_file in pids:
        pid = read_pid(pid_file)
        if alive(pid):
            os.kill(pid, signal.SIGTERM)
            try:
                wait_until(lambda: not alive(pid), 30, "process %d to end" % pid)
            except RuntimeError:
                os.kill(pid, signal.SIGKILL)
                wait_until(lambda: not alive(pid), 10, "process %d to end" % pid)
            stopped += 1
        if pid_file.exists():
            pid_file.unlink()
    if not quiet:
        print("analytics: stopped %d process%s" % (stopped, "" if stopped == 1 else "es"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    start_command = commands.add_parser("start")
    start_command.add_argument("--shards", type=int, choices=range(1, 9), default=1, metavar="N")
    start_command.add_argument("--fresh", action="store_true", help="drop the data kept by earlier runs")
    commands.add_parser("stop")
    report_command = commands.add_parser("report")
    report_command.add_argument("--out", help="the report's folder (default: build/analytics/report)")
    arguments = parser.parse_args()
    try:
        if arguments.command == "start":
            start(arguments.shards, arguments.fresh)
        elif arguments.command == "stop":
            stop()
        else:
            import report
            print(report.write(Path(arguments.out) if arguments.out else state_dir() / "report"))
    except RuntimeError as error:
        sys.exit("analytics: %s" % error)


if __name__ == "__main__":
    main()
