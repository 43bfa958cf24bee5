#!/bin/sh
# Installs, from Debian's packages, what the build needs beyond g++, CMake, GoogleTest and
# libpng, when it is missing: giflib, which writes the GIF of --gif; libjpeg-turbo, which reads
# JPEG pictures; zlib, which compresses the worksheets' pages; and zlib for MinGW-w64 where that
# compiler is installed. With --tests also what the tests run: poppler-utils (pdftoppm,
# pdftotext, pdfinfo) and qpdf, which read the worksheets back, and FreeType and Droid Sans
# Fallback, from which make_glyphs makes the outlines of the Chinese characters that a worksheet
# draws: the build takes them from the table kept in src/text, and a test checks that table
# against the font. As root, or through sudo.
set -e
missing=
[ -e /usr/include/gif_lib.h ] || missing="$missing libgif-dev"
[ -e /usr/include/jpeglib.h ] || missing="$missing libjpeg-dev"
[ -e /usr/include/zlib.h ] || missing="$missing zlib1g-dev"
if command -v x86_64-w64-mingw32-g++ > /dev/null; then
  [ -e /usr/x86_64-w64-mingw32/lib/libz.a ] || missing="$missing libz-mingw-w64-dev"
fi
if [ "$1" = --tests ]; then
  command -v pdftoppm > /dev/null || missing="$missing poppler-utils"
  command -v qpdf > /dev/null || missing="$missing qpdf"
  [ -e /usr/include/freetype2/ft2build.h ] || missing="$missing libfreetype-dev"
  [ -e /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf ] ||
    missing="$missing fonts-droid-fallback"
fi
[ -z "$missing" ] && exit 0
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
as_root apt-get update -qq
# shellcheck disable=SC2086 # the names, one word each
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing > /dev/null
