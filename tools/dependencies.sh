#!/bin/sh
# Installs, from Debian's packages, the libraries the build needs beyond g++, CMake, GoogleTest
# and libpng, when they are missing: giflib, which writes the GIF of --gif, and libjpeg-turbo,
# which reads JPEG pictures. As root, or through sudo.
set -e
missing=
[ -e /usr/include/gif_lib.h ] || missing="$missing libgif-dev"
[ -e /usr/include/jpeglib.h ] || missing="$missing libjpeg-dev"
[ -z "$missing" ] && exit 0
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
as_root apt-get update -qq
# shellcheck disable=SC2086 # the names, one word each
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing > /dev/null
