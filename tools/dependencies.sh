#!/bin/sh
# Installs, from Debian's packages, the libraries the build needs beyond g++, CMake, GoogleTest
# and libpng, when they are missing: giflib, which writes the GIF of --gif. As root, or through
# sudo.
set -e
[ -e /usr/include/gif_lib.h ] && exit 0
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libgif-dev > /dev/null
