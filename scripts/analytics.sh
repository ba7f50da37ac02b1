#!/usr/bin/env bash
# The publisher's end of the game's events, on this machine's loopback address.
#   scripts/analytics.sh start [--shards N] [--fresh]  ClickHouse (one server a shard) with the schema,
#                                                      the remote values served over HTTP, and a settings
#                                                      file for the game (its path is the last line)
#   scripts/analytics.sh stop                          ends them; the data stays under build/analytics
#   scripts/analytics.sh report                        an HTML report with plots (its path is the last line)
#   scripts/analytics.sh check                         the end-to-end check (CI): the game against one
#                                                      server, then against two shards
#   scripts/analytics.sh bench [--events N ...]        load figures: events inserted a second, report time
# As root it installs Debian's ClickHouse and matplotlib (and the game's own packages) when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# The game's own packages too: the check and the load figures play it.
scripts/deps.sh clickhouse-server clickhouse-client python3 python3-matplotlib

case "${1:-}" in
  check | bench)
    command=$1
    shift
    game=build/release/src/lexigrove
    if [ ! -x "$game" ]; then
      cmake --preset release >/dev/null
      cmake --build --preset release --target lexigrove
    fi
    if [ "$command" = check ]; then
      /usr/bin/python3 tools/analytics/check.py "$game" --shards 1
      exec /usr/bin/python3 tools/analytics/check.py "$game" --shards 2
    fi
    exec /usr/bin/python3 tools/analytics/bench.py "$game" "$@"
    ;;
esac

# Debian's own Python, which has Debian's matplotlib (a python3 earlier on PATH may not).
exec /usr/bin/python3 tools/analytics/analytics.py "$@"
