#!/usr/bin/env bash
# Checks the built help document through its text, as a reader searching it
# or copying from it gets it (pdftotext): every activity has its heading, no
# character came out as a radical code point (Kangxi radicals U+2F00–U+2FDF,
# the radicals supplement U+2E80–U+2EFF, the compatibility ideographs
# U+F900–U+FAFF), and there are pictures for the activities.
# Usage: help_pdf_test.sh HELP.pdf
set -euo pipefail
pdf=$1
export LC_ALL=C.UTF-8
fail=0
[ -s "$pdf" ] || { echo "no help document at $pdf"; exit 1; }
text=$(pdftotext -enc UTF-8 "$pdf" -)

headings=(
  认识窗口 听课文 桌面字幕 会话目录 对话训练 选择性会话 朗读练习 分数和单词记号 对比 复习 学习记录
  选声音 录音 听写 用户课件 跟读检查 字幕编辑器 查字典 配置
  汉字卡片 手写输入 字帖和练习纸 汉字拼装 汉字关联 导入汉字 出试卷 做试卷和交卷
)
for h in "${headings[@]}"; do
  if ! grep -qx "[[:space:]]*$h[[:space:]]*" <<<"$text"; then
    echo "no heading \"$h\""
    fail=1
  fi
done

radicals=$(grep -oP '[\x{2E80}-\x{2FDF}\x{F900}-\x{FAFF}]' <<<"$text" | sort | uniq -c | sort -rn | head -20 || true)
if [ -n "$radicals" ]; then
  echo "radical code points in the text (count, character):"
  echo "$radicals"
  fail=1
fi

# Each activity shows a screenshot: at least as many pictures as headings.
images=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image"' | wc -l)
if [ "$images" -lt "${#headings[@]}" ]; then
  echo "$images pictures for ${#headings[@]} activities"
  fail=1
fi

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
echo "help: $pages pages, $images pictures, $(wc -m <<<"$text") characters of text"
exit $fail
