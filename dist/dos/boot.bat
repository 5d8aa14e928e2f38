#!/bin/sh
# Makes the boot floppy in drive A: and then creates pot.txt beside this script, the sign
# that the floppy is ready.
#
# Drive A: is the folder $QUINTREL_DRIVE_A (a floppy's mount point, or any folder), by
# default $XDG_DATA_HOME/quintrel/drive-a. The floppy's files come from image.img (read
# with mtools) or, where mtools or the image are missing, from the folder floppy/; the DOS
# programs that the user put into tools/ are added to them. What went wrong, if anything,
# is in boot.log beside this script: when the script ends without pot.txt, the setup shows
# the log's last lines and lets the user try again.

here=$(cd "$(dirname "$0")" && pwd) || exit 1
log="$here/boot.log"
exec >"$log" 2>&1

# The program's own default: a relative XDG_DATA_HOME does not count.
case ${XDG_DATA_HOME-} in
    /*) data=$XDG_DATA_HOME ;;
    *) data=$HOME/.local/share ;;
esac
drive=${QUINTREL_DRIVE_A:-$data/quintrel/drive-a}
echo "boot.bat: drive A: is $drive"
mkdir -p "$drive" || { echo "boot.bat: cannot reach drive A:"; exit 1; }

# A fresh floppy: the files that an earlier boot left there go. Only the toolset's own
# names are touched; anything else in the folder (install.sys included) stays. A BIOS image
# found there is kept beside this script first, as it may be the only copy.
for f in "$drive"/*; do
    case $(basename "$f" | tr '[:lower:]' '[:upper:]') in
        BIOS.BIN) [ -f "$f" ] && cp -f "$f" "$here/bios-floppy.bak" ;;
    esac
done
for name in AUTOEXEC.BAT AUTOEXEC1.BAT AUTOEXEC.BAT2 TEST.EPA BIOS.BIN; do
    find "$drive" -maxdepth 1 -type f -iname "$name" -exec rm -f {} + || exit 1
done

# Puts one file under its own name, replacing an entry whose name differs only in case,
# as FAT would.
put() {
    base=$(basename "$1")
    find "$drive" -maxdepth 1 -type f -iname "$base" ! -name "$base" -exec rm -f {} +
    cp -f "$1" "$drive/$base" || exit 1
}

if [ -f "$here/image.img" ] && command -v mcopy >/dev/null 2>&1; then
    echo "boot.bat: files from image.img"
    staging=$(mktemp -d) || exit 1
    trap 'rm -rf "$staging"' EXIT
    MTOOLS_NO_VFAT=0 mcopy -n -m -i "$here/image.img" '::*' "$staging/" || exit 1
    for f in "$staging"/*; do
        [ -f "$f" ] && put "$f"
    done
else
    echo "boot.bat: files from floppy/"
    for f in "$here"/floppy/*; do
        [ -f "$f" ] && put "$f"
    done
fi
for f in "$here"/tools/*; do
    case $(basename "$f") in README*) continue ;; esac
    [ -f "$f" ] && put "$f"
done

sync -f "$drive" 2>/dev/null || sync
echo "boot.bat: floppy ready"
: >"$here/pot.txt"
