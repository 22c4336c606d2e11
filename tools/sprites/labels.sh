#!/usr/bin/env bash
# Draws the home buttons' label pictures (English "…2", Chinese "…3") into assets/sprites
# with labels.cpp, in the app's own fonts.
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=$(mktemp)
trap 'rm -f "$tool"' EXIT
c++ -O2 -o "$tool" tools/sprites/labels.cpp $(pkg-config --cflags --libs freetype2)
out=assets/sprites/Image/UI_2_0/HomeBtnLanImage
mkdir -p "$out"
en="assets/fonts/Mostardesign - Sofia Pro Soft Bold.ttf"
zh=assets/fonts/FZY4J.ttc
label() { "$tool" "$out/$1.png" 150 48 "$2" "$3" FFFFFF "$4"; }
label search2 "$en" 30 "Search";      label search3 "$zh" 30 "搜索"
label check-in2 "$en" 30 "Check-in";  label check-in3 "$zh" 30 "签到"
label "my books2" "$en" 28 "My books"; label "my books3" "$zh" 30 "我的书"
label "top picks2" "$en" 28 "Top picks"; label "top picks3" "$zh" 30 "排行榜"
label Sticker2 "$en" 30 "Stickers";   label sticker3 "$zh" 30 "贴纸"

# The rankings' names on their cards (hot 1, top 2, new 3), English and Chinese.
out=assets/sprites/Image/UI_2_0/Rank
mkdir -p "$out"
rank() { "$tool" "$out/$1.png" 360 96 "$2" "$3" FFFFFF "$4"; }
rank rankEn-1 "$en" 52 "Hot picks"; rank rankCn-1 "$zh" 56 "热门推荐"
rank rankEn-2 "$en" 52 "Top books"; rank rankCn-2 "$zh" 56 "好评榜"
rank rankEn-3 "$en" 52 "New books"; rank rankCn-3 "$zh" 56 "新书上架"
