#!/usr/bin/env bash
# The translations' templates, made from the sources, and the po files brought up to
# date with them.
#   scripts/catalogs.sh templates OUT [BUILD]   writes OUT/veldo.pot and OUT/veldo-mazes.pot
#   scripts/catalogs.sh update [BUILD]          remakes po/veldo.pot and po/mazes/veldo-mazes.pot
#                                               and merges them into every po/*.po, po/mazes/*.po
# veldo.pot holds the texts marked in src/ (tr, trc, trn, N_, NC_), the desktop entry's and
# the AppStream metainfo's; veldo-mazes.pot the shipped mazes' and lessons' words (base/mazes,
# base/lessons), written by veldo-maze-words from BUILD (build/ by default).
set -euo pipefail
cd "$(dirname "$0")/.."

templates() {
  local out=$1 build=$2 work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  # shellcheck disable=SC2046
  xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=trc:1c,2 \
    --keyword=trn:1,2 --keyword=N_ --keyword=NC_:1c,2 --add-comments=TRANSLATORS: --package-name=Veldo \
    --package-version=1.0.0 --msgid-bugs-address=veldo@veldo.invalid -o "$work/code.pot" \
    $(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
  xgettext --language=Desktop -o "$work/desktop.pot" packaging/veldo.desktop
  xgettext -o "$work/metainfo.pot" packaging/veldo.metainfo.xml
  msgcat --use-first -o "$out/veldo.pot" "$work/code.pot" "$work/desktop.pot" "$work/metainfo.pot"
  "$build/veldo-maze-words" -o "$out/veldo-mazes.pot" base/mazes base/lessons
}

case "${1:-}" in
  templates)
    [ $# -ge 2 ] || { echo "usage: $0 templates OUT [BUILD]" >&2; exit 2; }
    templates "$2" "${3:-build}"
    ;;
  update)
    templates po "${2:-build}"
    mv po/veldo-mazes.pot po/mazes/veldo-mazes.pot
    for po in po/*.po; do msgmerge --quiet --update --backup=none "$po" po/veldo.pot; done
    for po in po/mazes/*.po; do msgmerge --quiet --update --backup=none "$po" po/mazes/veldo-mazes.pot; done
    ;;
  *)
    echo "usage: $0 templates OUT [BUILD] | update [BUILD]" >&2
    exit 2
    ;;
esac
