#!/usr/bin/env bash
# Makes the seed inputs in tests/fuzz/corpus/ from a build (build/ or $NQL_BUILD_DIR): documents
# and parameter files the built nql writes, the SVG and gradient test files, and the resources of
# the built plug-ins, whole and one by one; with a Windows build (build-windows/ or
# $NQL_WINDOWS_BUILD_DIR), one of its libraries cut down to its exports, imports and resources.
# Run it again when a format changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${NQL_BUILD_DIR:-$root/build}
nql=$build/bin/nql
corpus=$root/tests/fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$corpus"/{document_reader_fuzz,svg_import_fuzz,gradient_files_fuzz,params_file_fuzz,plugin_resources_fuzz}

"$nql" run weftblend --seed 1 -o "$corpus/document_reader_fuzz/weftblend.json" \
    --params "$corpus/params_file_fuzz/weftblend.params" >/dev/null
"$nql" run rampcraft --seed 1 -o "$corpus/document_reader_fuzz/rampcraft.json" >/dev/null
for svg in "$root"/tests/svg_import/fixtures/*.svg; do
    cp "$svg" "$corpus/svg_import_fuzz/"
    "$nql" convert "$svg" -o "$work/doc.json" 2>/dev/null &&
        cp "$work/doc.json" "$corpus/document_reader_fuzz/$(basename "$svg" .svg).json" || true
done
cp "$root"/tests/io/fixtures/*.ggr "$corpus/gradient_files_fuzz/"
printf '#ff0000,#00ff00,#0000ff' >"$corpus/gradient_files_fuzz/three_colours.txt"

# The resource stream of each plug-in (first byte 0), each resource by its reader (1 the property
# list, 2 a dialog template, 3 the version block), and a small ELF file carrying one (5).
for plugin in "$build"/bin/plugins/*.aip; do
    name=$(basename "$plugin" .aip)
    objcopy --dump-section .rsrc="$work/$name.res" "$plugin" "$work/copy"
    python3 - "$work/$name.res" "$corpus/plugin_resources_fuzz" "$name" <<'PY'
import struct, sys
data, out, name = open(sys.argv[1], 'rb').read(), sys.argv[2], sys.argv[3]
open(f'{out}/{name}_stream', 'wb').write(b'\0' + data)
def key(at):
    if data[at:at + 2] == b'\xff\xff':
        return struct.unpack_from('<H', data, at + 2)[0], at + 4
    end = at
    while data[end:end + 2] != b'\0\0': end += 2
    return data[at:end].decode('utf-16-le'), end + 2
at = 0
while at + 8 <= len(data):
    size, header = struct.unpack_from('<II', data, at)
    kind, after = key(at + 8)
    ident, _ = key(after)
    body = data[at + header:at + header + size]
    reader = {'PIPL': 1, 5: 2, 16: 3}.get(kind)
    if reader is not None and len(body) > 0:
        open(f'{out}/{name}_{kind}_{ident}', 'wb').write(bytes([reader]) + body)
    at += (header + size + 3) & ~3
PY
done
weft=$build/bin/plugins/QP27_Weftblend.aip
objcopy --dump-section .rsrc="$work/w.res" "$weft" "$work/copy"
head -c 600 "$work/w.res" >"$work/small.res"
(cd "$work" && objcopy -I binary -O elf64-x86-64 --rename-section .data=.rsrc small.res small.o)
{ printf '\5'; cat "$work/small.o"; } >"$corpus/plugin_resources_fuzz/small_elf"

# A Windows library (4): the Windows build's texture plug-in without its code and data, so the
# seed is small but keeps the headers, the export and import directories and the resources.
windows=${NQL_WINDOWS_BUILD_DIR:-$root/build-windows}
if [ -f "$windows/bin/plugins/QP27_Weftblend.aip" ]; then
    i686-w64-mingw32-objcopy --strip-all -R .text -R .eh_frame -R .rdata -R .reloc -R .data \
        -R .CRT -R .tls -R .bss "$windows/bin/plugins/QP27_Weftblend.aip" "$work/small.aip"
    { printf '\4'; cat "$work/small.aip"; } >"$corpus/plugin_resources_fuzz/windows_library"
fi
