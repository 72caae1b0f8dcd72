#!/bin/sh
# Ends with 7, then 255, then 12; each run counts itself in the file n.
n=$(cat n 2>/dev/null || echo 0)
echo $((n + 1)) > n
case $n in 0) exit 7 ;; 1) exit 255 ;; *) exit 12 ;; esac
