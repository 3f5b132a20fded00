#!/usr/bin/env bash
# The studio's browser tests: starts `nql serve` on a free port, drives its page with Chromium
# (Playwright, no browser download), stops the server. NQL_CHROMIUM names another browser;
# NQL_STUDIO_SCREENSHOT=docs/studio.png keeps the screenshot of the open dialog.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${NQL_BUILD_DIR:-$root/build}

chromium=${NQL_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if [ -z "$chromium" ] || [ ! -x "$chromium" ]; then
    echo "tests/browser: no Chromium found: install it (scripts/setup.sh) or set NQL_CHROMIUM" >&2
    exit 1
fi
if [ ! -d "$here/node_modules/playwright-core" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

out=$(mktemp -d)
"$build/bin/nql" serve --port 0 >"$out/stdout" 2>"$out/stderr" &
server=$!
stop() {
    kill -INT "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$out"
}
trap stop EXIT

# The server's first line is the address to open, token included.
url=""
for _ in $(seq 300); do
    url=$(grep -m1 '^http://127\.0\.0\.1:[0-9]*/?token=' "$out/stdout" || true)
    [ -n "$url" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "tests/browser: nql serve stopped before it printed its address:" >&2
        cat "$out/stderr" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "tests/browser: nql serve printed no address within 30 s" >&2
    exit 1
fi

# A screenshot path is the caller's, not the test folder's.
if [ -n "${NQL_STUDIO_SCREENSHOT:-}" ]; then
    export NQL_STUDIO_SCREENSHOT=$(realpath -m "$NQL_STUDIO_SCREENSHOT")
fi
cd "$here"
NQL_STUDIO_URL=$url NQL_CHROMIUM=$chromium node --test --test-concurrency=1 ./*.test.mjs
