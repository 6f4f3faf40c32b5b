# Writes DIRECTORY/SHA256SUMS with a line for each of FILES (paths; each named without its
# folder), in the form `sha256sum -c SHA256SUMS` reads. Run as
# cmake -DDIRECTORY=dir -DFILES="a;b" -P web-sha256sums.cmake.
set(sums "")
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME)
  file(SHA256 ${file} hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE ${DIRECTORY}/SHA256SUMS "${sums}")
