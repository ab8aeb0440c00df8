#!/usr/bin/env bash
# Runs a test program on Qt's X11 platform under a private X server without a
# window manager: on_x_server.sh PROGRAM [ARGUMENTS...]
ORVALIA=${ORVALIA:-unused} SAMPLE_DATA=${SAMPLE_DATA:-unused}
source "$(dirname "$0")/lib.sh"
start_display bare
QT_QPA_PLATFORM=xcb "$@"
