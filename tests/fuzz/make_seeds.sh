#!/usr/bin/env bash
# Makes the seed corpora of the fuzz harnesses from this project's own files and
# small inputs written here (run again to remake them; files the fuzzer found and
# that were added by hand stay). Needs sox, lame, flac and oggenc.
set -euo pipefail
cd "$(dirname "$0")"
src=../..
c=corpus
mkdir -p $c/{maze,maze_check,tga,speech_text,text_file,vfs_path,sound_file}

# Mazes: the smallest shipped maze, the loader's and the checker's fixtures.
for f in $src/base/mazes/1_First_steps.maze $src/tests/fixtures/maze/*.maze $src/tests/fixtures/app/*.maze \
         $src/tests/fixtures/tools/{good,short_row,grid_cut_short,magic_trailing,height_trailing,short_region_row,missing_sound,markup_description,lost_line}.maze; do
  cp "$f" $c/maze/seed_$(basename "$f")
  cp "$f" $c/maze_check/seed_$(basename "$f")
done
printf 'VELDOV.2\r\n3 1\r\nSXE\r\n1.0\r\n0\r\n0 0 0\r\n0\r\n\r\nCarriage returns\r\n' > $c/maze/seed_crlf.maze
cp $c/maze/seed_crlf.maze $c/maze_check/

# TGA images: 24 and 32 bits, an image ID and a colour map to skip, and the kinds
# the loader refuses (run-length encoded, 16 bits, pixels cut short, header only).
python3 - "$c/tga" <<'PY'
import struct, sys
out = sys.argv[1]
def tga(name, width, height, depth, image_type=2, id_bytes=b"", cmap_len=0, cmap_bits=0, cut=0):
    header = struct.pack("<BBBHHBHHhhBB", len(id_bytes), 0, image_type, 0, cmap_len, cmap_bits, 0, 0,
                         width, height, depth, 8 if depth == 32 else 0)
    pixels = bytes((i * 37) & 255 for i in range(width * height * depth // 8))
    data = header + id_bytes + bytes(cmap_len * ((cmap_bits + 7) // 8)) + pixels
    open(f"{out}/{name}", "wb").write(data[:len(data) - cut])
tga("rgb_2x2.tga", 2, 2, 24)
tga("rgba_3x2.tga", 3, 2, 32)
tga("with_id.tga", 2, 1, 24, id_bytes=b"Veldo")
tga("skipped_map.tga", 1, 1, 24, cmap_len=2, cmap_bits=15)
tga("rle.tga", 2, 2, 24, image_type=10)
tga("16bit.tga", 2, 2, 16)
tga("cut_short.tga", 4, 4, 32, cut=1)
tga("header_only.tga", 1, 1, 24, cut=3)
PY

# Message texts: ASCII, Windows-1252, UTF-8 with and without a byte-order mark,
# UTF-16 both ways, markup, a NUL, a lone continuation byte, an overlong form.
t=$c/speech_text
printf 'You found the exit' > $t/ascii.txt
printf 'Caf\xe9 \x93quoted\x94 \x80 5' > $t/cp1252.txt
printf 'Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x94' > $t/utf8.txt
printf '\xef\xbb\xbfWith a mark' > $t/utf8_bom.txt
printf '\xff\xfeH\x00i\x00 \x00=\xd8\x14\xdd' > $t/utf16le.txt
printf '\xfe\xff\x00H\x00i\xd8\x3d' > $t/utf16be_cut.txt
printf '<speak>Region <emphasis>one</emphasis></speak>' > $t/markup.txt
printf 'before\x00after \x80\xbf \xc0\xaf \xed\xa0\x80' > $t/broken.txt
cp $t/* $c/text_file/
cp $src/tests/fixtures/app/e2e/0readme.txt $c/text_file/seed_readme.txt

# Paths: the first byte is the open mode (odd: read, shared), then the path.
p=$c/vfs_path
printf '\x01mazes\\One.maze' > $p/plain
printf '\x01MAZES/one.MAZE' > $p/case
printf '\x00sounds|bell.wav' > $p/bar_separator
printf '\x01\\mazes\\' > $p/listing
printf '\x01a//b\\\\c/deep.txt' > $p/doubled
printf '\x01..\\veldo-canary' > $p/climb
printf '\x01mazes\\..\\..\\base-canary\\veldo-canary' > $p/climb_deep
printf '\x01./mazes/./One.maze' > $p/dots
printf '\x01/etc/passwd' > $p/absolute

# Sounds: a few milliseconds of tone in each format the game reads.
s=$c/sound_file
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 8000 -b 16 -c 1 $s/mono16.wav synth 0.01 sine 440
sox -n -r 8000 -b 8 -c 2 $s/stereo8.wav synth 0.01 sine 440 sine 660
sox -n -r 8000 -e floating-point -b 32 -c 1 $s/float.wav synth 0.01 sine 440
sox -n -r 8000 -b 16 -c 1 $s/tone.aiff synth 0.01 sine 440
sox -n -r 8000 -b 16 -c 1 $tmp/t.wav synth 0.05 sine 440
flac --silent --force -o $s/tone.flac $tmp/t.wav
oggenc --quiet -q 0 -o $s/tone.ogg $tmp/t.wav
lame --quiet -b 32 $tmp/t.wav $s/tone.mp3
head -c 40 $s/mono16.wav > $s/header_cut.wav
