#!/usr/bin/env bash
# Makes the Windows zip and installer, signed with a throwaway certificate made here, and checks
# them: SHA256SUMS, the signatures, the programs, README and version records in the zip, the
# installer's own version record, and the installer run silently under Wine, with its
# Start-menu entry, uninstall entry and PATH option, and the uninstaller after it; then that a
# package made without a certificate says so and is not signed: BUILD_DIR WINE.
set -euo pipefail
cd "$1"
wine=$2
wineserver="$(dirname "$wine")/wineserver"
fail() { echo "$*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A certificate authority of one day, and a code-signing certificate that it issues.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Zorvane test CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign \
  -keyout "$work/ca.key" -out "$work/ca.pem" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=Zorvane test signer" \
  -keyout "$work/sign.key" -out "$work/sign.csr" 2>/dev/null
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
  extendedKeyUsage=codeSigning >"$work/signer.ext"
openssl x509 -req -days 1 -in "$work/sign.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" \
  -CAcreateserial -extfile "$work/signer.ext" -out "$work/sign.pem" 2>/dev/null
signed() {
  osslsigncode verify -CAfile "$work/ca.pem" -TSA-CAfile "$work/ca.pem" -in "$1" >/dev/null 2>&1
}

version=$(sed -n 's/^#define ZORVANE_VERSION_TEXT "\(.*\)"/\1/p' src/generated/version.h)
zip=Zorvane-$version-win64.zip installer=Zorvane-$version-win64.exe
rm -f Zorvane-*-win64.zip Zorvane-*-win64.exe SHA256SUMS
ZORVANE_SIGN_CERT=$work/sign.pem ZORVANE_SIGN_KEY=$work/sign.key cpack >/dev/null
sha256sum --strict --quiet -c SHA256SUMS
[ "$(cut -d' ' -f3 SHA256SUMS | tr '\n' ' ')" = "$installer $zip " ] ||
  fail "SHA256SUMS does not list $installer and $zip: $(cat SHA256SUMS)"

# A version record: US English, and the fields that name the product and the file.
check_record() {
  local file=$1 name=$2 record value
  shift 2
  record=$(strings -el "$file")
  grep -qix '0409[0-9a-f]\{4\}' <<<"$record" || fail "$name: no US English version record"
  for field in "ProductName Zorvane" "FileVersion $version" "ProductVersion $version" "$@"; do
    set -- $field
    value=$(grep -A1 -x "$1" <<<"$record" | tail -n 1)
    [ "$value" = "$2" ] || fail "$name: no $field in its version record"
  done
}

# Read whole, not piped into grep -q, whose early exit would fail the pipe.
listing=$(unzip -l "$zip")
for file in Zorvane.exe zorvane-cli.exe LICENSE.txt README.txt; do
  grep -q "Zorvane-$version-win64/$file\$" <<<"$listing" || fail "$zip lacks $file"
done
unzip -q "$zip" -d "$work"
for program in Zorvane zorvane-cli; do
  file=$work/Zorvane-$version-win64/$program.exe
  check_record "$file" "$program.exe" "InternalName Zorvane" "OriginalFilename $program.exe"
  signed "$file" || fail "$program.exe in $zip: no valid signature"
done
check_record "$installer" "$installer" "OriginalFilename $installer"
signed "$installer" || fail "$installer: no valid signature"

export WINEPREFIX=$PWD/wineprefix-install WINEDEBUG=-all
rm -rf "$WINEPREFIX"
installed="$WINEPREFIX/drive_c/Program Files/Zorvane"
folder='C:\Program Files\Zorvane'
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zorvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvane'
run() { "$wine" "$@"; "$wineserver" -w; }
# A registry value as reg.exe shows it, or nothing where there is none.
registry() {
  { "$wine" reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
user_path() { registry 'HKCU\Environment' PATH; }

run "$installer" /S
for file in Zorvane.exe zorvane-cli.exe Uninstall.exe LICENSE.txt README.txt; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$menu/Zorvane.lnk" ] || fail "no Start-menu entry"
for file in Zorvane.exe zorvane-cli.exe Uninstall.exe; do
  signed "$installed/$file" || fail "installed $file: no valid signature"
done
for entry in "DisplayName Zorvane" "DisplayVersion $version" "Publisher The Zorvane developers" \
             "DisplayIcon $folder\\Zorvane.exe"; do
  value=$(registry "$uninstall_key" "${entry%% *}")
  [ "$value" = "${entry#* }" ] || fail "uninstall entry: ${entry%% *} is '$value'"
done
estimated=$(registry "$uninstall_key" EstimatedSize)
kib=$(find "$installed" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
[ -n "$estimated" ] && [ $((estimated)) -ge $((kib - 4)) ] && [ $((estimated)) -le $((kib + 4)) ] ||
  fail "uninstall entry: EstimatedSize is '$estimated', the files take $kib KiB"
[[ "$(user_path)" != *"$folder"* ]] || fail "the folder is on PATH, unasked"

# Installed again over itself, asked to add the folder to PATH: the installer first runs the
# uninstaller it finds, and the uninstaller takes the folder off again, leaving the rest.
run reg add 'HKCU\Environment' /v PATH /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null
run "$installer" /S /ADDTOPATH
[ "$(user_path)" = "C:\\Tools;$folder" ] || fail "PATH after /ADDTOPATH: $(user_path)"
run "$folder\\Uninstall.exe" /S
sleep 1
[ ! -e "$installed/Zorvane.exe" ] && [ ! -e "$menu" ] || fail "uninstall left files"
[ -z "$(registry "$uninstall_key" DisplayName)" ] || fail "uninstall left its entry"
[ "$(user_path)" = 'C:\Tools' ] || fail "PATH after uninstall: $(user_path)"
rm -rf "$WINEPREFIX"

# Without a certificate: one line says so, the programs are not signed, and SHA256SUMS follows.
said=$(env -u ZORVANE_SIGN_CERT -u ZORVANE_SIGN_KEY cpack -G ZIP | grep -c 'Not signed' || true)
[ "$said" = 1 ] || fail "an unsigned package is not said once to be unsigned"
sha256sum --strict --quiet -c SHA256SUMS
unzip -qo "$zip" -d "$work"
! signed "$work/Zorvane-$version-win64/Zorvane.exe" || fail "signed without a certificate"
echo "packages: $zip and $installer (SHA256SUMS, signatures, version records, installs," \
  "uninstall entry, PATH option, uninstalls)"
