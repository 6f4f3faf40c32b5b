#!/usr/bin/env bash
# Checks the web zip as a person who received it would: unpacked into an empty folder, every
# file in SHA256SUMS is there and matches, and the page is among them.
set -euo pipefail
zip=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
cmake -E tar xf "$zip"
grep -q '  zorvane\.html$' SHA256SUMS
sha256sum --strict -c SHA256SUMS
[ "$(ls | sort | tr '\n' ' ')" = "SHA256SUMS zorvane-sw.js zorvane.html zorvane.webmanifest " ]
