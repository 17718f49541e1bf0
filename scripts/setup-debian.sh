#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian machine (as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  cmake ninja-build g++ libgtest-dev libgmock-dev faketime unzip tmux man-db ca-certificates \
  libzip-dev pkg-config acl attr nlohmann-json3-dev python3
# The pictures of docs/pictures and their check (scripts/check-pictures.sh).
$SUDO apt-get install -y -q --no-install-recommends ansilove perl
# The lint tools (scripts/lint.sh).
$SUDO apt-get install -y -q --no-install-recommends clang-format clang-tidy cppcheck
