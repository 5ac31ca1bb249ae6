#!/usr/bin/env bash
# End to end: Scroll Lock from the X keyboard extension of a private Xvfb server.
set -euo pipefail
check=$1

source "$(dirname "$0")/e2e_common.sh"

QT_QPA_PLATFORM=xcb "$check"
