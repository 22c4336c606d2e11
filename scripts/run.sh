#!/usr/bin/env bash
# Installs what is missing, makes a release build, starts the local development server on a
# free loopback port and runs the app against it. Options go to folimo (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-config.sh

scripts/deps.sh
configure_release > /dev/null
cmake --build build/release -j "$(nproc)" --target folimo folimo-devserver

log=$(mktemp)
build/release/tools/devserver/folimo-devserver --port 0 > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q '^listening on ' "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.05
done
address=$(sed -n 's/^listening on //p' "$log" | head -n 1)
[ -n "$address" ] || { echo "the local server did not start" >&2; cat "$log" >&2; exit 1; }
echo "local server: http://$address"

export FOLIMO_URL_HOST="http://$address" FOLIMO_SERVER_URL="http://$address" FOLIMO_STATIC_HOST="http://$address"
# The local server's sample hot patch is signed with the build folder's key; it, the player and the book archives come over plain http.
FOLIMO_HOTFIX_PUBLIC_KEY=$(cat build/release/tools/devserver/hotpatch-key/hotfix_public.key)
export FOLIMO_HOTFIX_PUBLIC_KEY FOLIMO_HOTFIX_ALLOW_LOOPBACK_HTTP=1 FOLIMO_ARCHIVE_ALLOW_LOOPBACK_HTTP=1
build/release/folimo "$@"
