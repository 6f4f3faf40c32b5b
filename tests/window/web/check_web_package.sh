#!/usr/bin/env bash
# Checks the web zip as a person who received it would: unpacked into an empty folder, it holds
# the page, the app's two files, the licence, the README and SHA256SUMS; every other file is in
# SHA256SUMS and matches; the README says how to open, install and check it, and what a site
# that serves it should send; the page shows its version and licence.
set -euo pipefail
zip=$1
version=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
cmake -E tar xf "$zip"
[ "$(ls | sort | tr '\n' ' ')" = \
  "LICENSE.txt README.txt SHA256SUMS zorvane-sw.js zorvane.html zorvane.webmanifest " ]
[ "$(wc -l < SHA256SUMS)" -eq 5 ]
sha256sum --strict -c SHA256SUMS
grep -q '^MIT License' LICENSE.txt
for said in "Zorvane $version" "double-click zorvane.html" "install" "sha256sum -c SHA256SUMS" \
            "frame-ancestors 'none'" "X-Content-Type-Options: nosniff" "Referrer-Policy: no-referrer"; do
  grep -qF "$said" README.txt || { echo "README.txt does not say: $said"; exit 1; }
done
grep -qF "Zorvane $version, free software under the MIT License." zorvane.html
