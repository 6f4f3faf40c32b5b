# Writes DIRECTORY/SHA256SUMS for the FILES in DIRECTORY (a list), in the format that
# `sha256sum -c SHA256SUMS` checks. Run with cmake -DDIRECTORY=... -DFILES=... -P.
set(sums "")
foreach(name IN LISTS FILES)
  file(SHA256 ${DIRECTORY}/${name} hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE ${DIRECTORY}/SHA256SUMS "${sums}")
