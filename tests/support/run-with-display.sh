#!/bin/sh
# Runs a test program that needs an X display (the web view tests) on a
# virtual X server of its own, so that no window appears on a desktop.
# Without xvfb-run (scripts/deps.sh installs it) an existing display is used;
# with neither, the tests are skipped (exit status 77) and say why.
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
echo "SKIPPED: the web view tests need an X display: no DISPLAY and no xvfb-run (install xvfb and xauth)" >&2
exit 77
